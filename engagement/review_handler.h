#pragma once
// The coin reward of the thank-you scene: the grab press counts the reward label down and the
// balance label up by one a frame, then credits 50 coins to the picture quiz's balance and
// saves it with a "money" entry; the next press goes back to the start scene behind the fade.
//
// Order and rules:
//   - It starts after the balance label (myBallance) has been given the quiz's balance
//     (kPriority), and reads that label once; a label that shows no whole number reads 0.
//   - The count ends as soon as currentScore is at or below scoreToreach, so a count that
//     starts below its goal still ends. The credit is always 50 and happens once per visit.
//   - The grab button is disabled while the count runs.
#include "engine/core/node.h"
#include "engine/ui/text.h"
#include "picturequiz/level_info.h"

class ReviewHandler : public eng::Component {
    ENG_COMPONENT(ReviewHandler, "ReviewHandler")
public:
    static constexpr int kPriority = 10;
    static constexpr int kReward = 50;
    static constexpr const char* kMoneyEntry = "money";
    static constexpr const char* kBackCaption = "Вернуться к игре";
    int executionPriority() const override { return kPriority; }

    eng::Ref<eng::Node> GrabButton;
    eng::Ref<eng::ui::Text> GrabButtonText;
    int scoreToreach = 0;
    int currentScore = kReward;
    int scoreToAdd = 0;
    eng::Ref<eng::ui::Text> scoreAmountText;
    eng::Ref<eng::ui::Text> myBallance;
    bool startAnimation = false;
    bool rewardGrabed = false;

    static inline LevelInfo infoTosave;

    void GrabCoins();
    void SaveMyMoneyFromRate();

    void onStart() override;
    void onUpdate() override;

private:
    void SetGrabInteractable(bool on);
};
