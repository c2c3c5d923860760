#pragma once
// The count of achievements reached, shown on the journal's achievements tab as "N/25".
//
// Rules:
//   - It counts the flags "ac1" ... "ac24" whose value is exactly 1 when the screen starts and
//     each time it shows again (the journal opens); any other value counts as not reached.
//   - The total shown is 25 while 24 flags exist.
#include "engine/core/node.h"

class AcScreenController : public eng::Component {
    ENG_COMPONENT(AcScreenController, "AcScreenController")
public:
    static constexpr int kFlags = 24;
    static constexpr int kShownTotal = 25;

    // A node carrying a text label.
    eng::Ref<eng::Node> done_achievement_text;
    int NUMBER = 0;

    static inline eng::Ref<AcScreenController> instance;

    void Add_completeAc();
    void onStart() override;
    void onEnable() override { Add_completeAc(); }
};
