#pragma once
// Raises `onActionReached` when it starts, at most once every `dayInterval` local calendar
// days per `actionName`. Components sharing a name share one record, so only the first to start
// on a due day fires.
#include <cstdint>
#include <string>

#include "engine/core/engine.h"

struct DayAction : eng::Component {
    ENG_COMPONENT(DayAction, "DayAction")
public:
    int32_t dayInterval = 1;
    std::string actionName;
    eng::Event<> onActionReached;

    void onStart() override;

    // The preference key holding the local day number of the last firing.
    std::string StorageKey() const;
};
