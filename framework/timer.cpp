/*
 * Checks the owner and the task, then starts a routine on the owner that waits and calls the task.
 */
#include "framework/timer.h"

#include "engine/util/log.h"

eng::Ref<eng::Component> Timer::behaviour;

namespace {
// Drops the static reference on an engine reset; the comma expression gives the constant its
// value.
const bool kResetRegistered = (eng::onReset([] { Timer::behaviour.reset(); }), true);
}

void Timer::Schedule(eng::Component* owner, float delay, Task task) {
    if (!owner) {
        eng::log::warning("[Timer] Schedule needs an owning component; the task is dropped");
        return;
    }
    if (!task) {
        eng::log::warning("[Timer] Schedule needs a task; nothing is scheduled");
        return;
    }
    behaviour = owner;
    owner->startRoutine(DoTask(std::move(task), delay));
}

eng::Routine Timer::DoTask(Task task, float delay) {
    co_await eng::wait(double(delay));
    task();
}
