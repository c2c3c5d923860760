#pragma once
// The locked-world screen: how much progress the tapped world needs, and two ways out. A watched
// rewarded video opens that world's level list for this one visit (nothing is unlocked or
// stored); the back button returns to the world selection.
//
// The reward arrives only through the placement flag "fromLockedWorld" (0 idle, 1 asked for here,
// 2 earned, set by the ad layer), read once per frame.
#include <cstdint>

#include "engine/core/node.h"

class LockedWorldController : public eng::Component {
    ENG_COMPONENT(LockedWorldController, "LockedWorldController")
public:
    static constexpr const char* kPlacementKey = "fromLockedWorld";

    // The object whose text label shows the amount.
    eng::Ref<eng::Node> amountToCollect_text;
    // The "TP" the locked world needs; 0 when "lockedWorld" names no lockable world.
    int32_t calculation = 0;

    void WatchVideo();
    void ClearVariables();

    void onStart() override;
    void onUpdate() override;
};
