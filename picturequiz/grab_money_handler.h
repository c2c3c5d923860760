#pragma once
// The grab button of an achievement reward: its press credits the reward to the picture quiz's
// balance and saves it at once (with a "money" entry holding the amount), lowers the count of
// rewards not yet collected ("NoGrabedAc"), and then counts the two labels by one a frame:
// the reward label down to `scoreToreach`, the balance label ("HintBalance") up.
//
// Rules:
//   - A reward pays once: the first grab disables the button and later presses do nothing.
//   - "NoGrabedAc" never goes below 0.
//   - The reward and balance labels must hold whole numbers: a label that does not reads as 0,
//     logs, and the grab stores nothing.
//   - The journal's achievement rows carry these items, one per reached achievement.
#include <string>

#include "engine/core/node.h"
#include "engine/ui/text.h"
#include "picturequiz/level_info.h"

class GrabMoneyHandler : public eng::Component {
    ENG_COMPONENT(GrabMoneyHandler, "GrabMoneyHandler")
public:
    static constexpr const char* kNotGrabbedKey = "NoGrabedAc";
    static constexpr const char* kBalanceName = "HintBalance";
    static constexpr const char* kMoneyEntry = "money";

    eng::Ref<eng::Node> GrabButton;
    eng::Ref<eng::ui::Text> scoreAmountText;
    eng::Ref<eng::ui::Text> myBallance;
    int moneyToAdd = 0;
    int currentScore = 0;
    int scoreToAdd = 0;
    int scoreToreach = 0;
    bool startAnimation = false;
    bool rewardGrabed = false;

    static inline LevelInfo infoTosave;

    void GrabMoney();
    void RefreshGrabedAcAmount();
    void SaveMyMoney();

    void onUpdate() override;

    // The whole number a label shows; 0 with a log line when it shows none.
    static int LabelNumber(const eng::ui::Text* label, const char* what);
};
