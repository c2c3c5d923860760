#pragma once
// The popup shown after a picture has been answered (id "level_complete"): a random
// congratulation, the answered word, a count-up of the game points and the world's progress bar;
// on every eighth level of a category (4, 12, 20, ...) a gift-box game as well: three boxes
// shake, the player taps one, it opens, its coins fly into the coin counter and are added to the
// balance, and a rewarded video buys one more round. It closes with "play_next" or "back".
//
// Input data (11 values, built by the level completion): 0 ActiveLevel, 1 bool replay,
// 2 int points before, 3 int points awarded, 4-6 category award (int), 7 int extra words,
// 8-9 extra-word balances (int), 10 bool last-level flag. Output: {std::string result}.
#include <optional>
#include <string>

#include "engine/core/node.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "framework/popup_controller.h"

class LevelCompletePopup : public Popup {
    ENG_COMPONENT(LevelCompletePopup, "WordGame.LevelCompletePopup")
public:
    static constexpr const char* kPopupId = "level_complete";

    // Scene references.
    eng::Ref<eng::ui::Text> packNameText;
    eng::Ref<eng::ui::Text> levelText;
    eng::Ref<eng::ui::Text> categoryText;
    eng::Ref<eng::ui::Text> extraWordsText;
    eng::Ref<eng::Node> extraWordsCoinMarker;
    eng::Ref<eng::ui::Text> gamePointsText;
    eng::Ref<eng::ui::Slider> categoryProgressSlider;
    eng::Ref<eng::ui::Image> categoryProgressBar;
    // Start point of the flying gift coins.
    eng::Ref<eng::Node> categoryCoinPrizeIcon;
    eng::Ref<eng::ui::Button> WatchVideoButton;
    eng::Ref<eng::ui::Button> PlayNextButton;
    eng::Ref<eng::Node> BoxGameZone;
    // The answered picture, in the card's middle where the gift boxes stand on their levels.
    eng::Ref<eng::ui::Image> solvedPicture;
    // Each box node carries an eng::Animator whose states are the box's animation states.
    eng::Ref<eng::ui::Button> Box1, Box2, Box3;
    eng::Ref<eng::ui::Text> money1, money2, money3;
    eng::Ref<eng::Node> fullBox1, fullBox2, fullBox3; // closed pictures
    eng::Ref<eng::Node> topBox1, topBox2, topBox3;    // opened pictures
    // Bursts: shown when the box opens; the eng::ParticleSystem on each throws out its sparks.
    eng::Ref<eng::Node> boomEffect1, boomEffect2, boomEffect3;

    // Working state.
    float valueWorldIndex = 0;
    float Value = 0;
    int boxToBoom = 0;
    int tip_coins = 0;
    int toAnimateCoins = 10;
    // The running count-up, so the buttons can stop it.
    std::optional<eng::RoutineHandle> animationEnumerator;
    // The popup shown last (the ad layer calls ShowSecondWaveBox on it).
    static eng::Ref<LevelCompletePopup> instance;

    void OnShowing(const std::optional<PopupData>& inData) override;

    // Bound to the controls.
    void OnPlayNextClicked();
    void OnBackClicked();
    // The back key does what Next does while Next can be pressed (not during the gift round).
    void OnBackKey() override;
    void Click_Box(int boxIndex);
    void ShowVideoFromBoxGame();
    // Called by the ad layer when a video started from the box game earned its reward.
    void ShowSecondWaveBox();

    // Internal steps.
    void StartBoxGame();
    void GiveMoneyToBox();
    void SetBoxToDefault();
    void GiveCoinsToPlayer();
    void ShowWatchSecondTime();

    eng::Routine Animate(int currentPoints, int awardedPoints, float sliderFrom, float sliderTo);
    eng::Routine ShakeTimer1();
    eng::Routine ShakeTimer2();
    eng::Routine ShakeTimer3();
    eng::Routine BoomTimer();
    eng::Routine WatchButtonTimer();
    eng::Routine GiveCoinsTimer();

    // The box's button (1..3), or null.
    eng::ui::Button* BoxButton(int boxIndex) const;
    // Plays an animation state on a box's animation-state player.
    void PlayBoxState(int boxIndex, const std::string& state);

    // The amount table of the gift boxes: row r (1..5) -> amounts of boxes 1..3.
    static const int kBoxAmounts[5][3];

private:
    void Close(const char* result, bool resetBoxes);
    // A box was tapped and its coins are not yet paid.
    bool giftPending_ = false;
};

namespace LevelCompletePopupBuilder {

// The popup's nodes in the theme (dim backdrop, card, title, word, points, progress slider, the
// gift-box zone with three boxes drawn in code, Watch video, Play next and Back), inactive, as a
// child of `parent`, with every scene reference of the component set and the controls bound.
// Register the result with the PopupController under LevelCompletePopup::kPopupId.
LevelCompletePopup* Build(eng::Node* parent);

} // namespace LevelCompletePopupBuilder
