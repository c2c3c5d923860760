#pragma once
// A panel over a menu that the back key closes: the press switches its object off. It runs
// after the scene's default steps (priority 10), so the start scene's quit question, which
// waits while such a panel is open, still sees the panel open in the frame of the press, and
// one press is one step.
#include "engine/core/node.h"

class BackKeyHides : public eng::Component {
    ENG_COMPONENT(BackKeyHides, "BackKeyHides")
    ENG_PRIORITY(10)
public:
    void onUpdate() override;
};
