#pragma once
// A development switchboard for a start scene: when it starts it can set the currency store's
// balance, store a world's highest unlocked level, and delete every preference. All its fields
// are set on the scene object; no scene of the shipped game places it.
//
// Order at start: the balance, then the unlocked level, then the deletion (which also undoes
// the two before it, as on the device).
#include <cstdint>

#include "engine/core/node.h"

class DevelopmentOnly : public eng::Component {
    ENG_COMPONENT(DevelopmentOnly, "DevelopmentOnly")
public:
    bool setRuby = false;
    int32_t ruby = 0;
    bool setUnlockLevel = false;
    int32_t unlockLevel = 0;
    int32_t unlockWorld = 0;
    bool clearAllPrefs = false;

    void onStart() override;
};
