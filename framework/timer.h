#pragma once
// Runs a parameterless task a little later, as a routine owned by a component the caller names.
// The wait is in game time (scaled), so it freezes while the time scale is 0, and it dies with its
// owner: when the owner's object is destroyed or leaves the active hierarchy the task never runs.
#include <functional>

#include "engine/core/node.h"
#include "engine/core/routine.h"

class Timer {
public:
    using Task = std::function<void()>;

    // The owner given to the most recent Schedule; kept for inspection only.
    static eng::Ref<eng::Component> behaviour;

    // Calls `task` once, `delay` seconds of scaled time from now, never synchronously: a delay of
    // 0 or less runs it on the next frame. Several waits may run at once on the same owner.
    static void Schedule(eng::Component* behaviour, float delay, Task task);

    // The routine Schedule starts: wait `delay`, then call `task`.
    static eng::Routine DoTask(Task task, float delay);

    Timer() = delete;
};
