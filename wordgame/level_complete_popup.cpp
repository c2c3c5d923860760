/*
 * Runs one showing of the popup: it fills the texts, advances the world's stored progress by a
 * step, animates points and bar, and on gift levels plays a box round. That round is a chain of
 * timed routines: StartBoxGame shakes and then unlocks the boxes, Click_Box marks a gift as owed,
 * BoomTimer opens the box and reads its amount, and two later timers pay it and bring the buttons
 * back. The chain shares boxToBoom, tip_coins and giftPending_, and Close settles whatever is
 * still owed. The builder at the end creates the nodes and the animation states that the chain
 * plays by name.
 */
#include "wordgame/level_complete_popup.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/curve.h"
#include "engine/anim/properties.h"
#include "engine/core/time.h"
#include "engine/particles/particle_system.h"
#include "engine/storage/prefs.h"
#include "engine/ui/canvas_group.h"
#include "engine/util/log.h"
#include "engine/util/numbers.h"
#include "engine/util/text.h"
#include "framework/interface_terms.h"
#include "framework/localized_text.h"
#include "framework/ad_service.h"
#include "framework/theme.h"
#include "framework/ui_build.h"
#include "framework/video_reward_targets.h"
#include "framework/wordgame_utils.h"
#include "shell/game_state.h"
#include "wordgame/catalogue.h"
#include "wordgame/coin_controller.h"
#include "wordgame/game_controller.h"

// Points at the popup shown last and is set at the start of OnShowing. It is emptied on an engine
// reset, so nothing carries over from an earlier run.
eng::Ref<LevelCompletePopup> LevelCompletePopup::instance;

// Each row is one possible round, with the amounts for boxes 1 to 3 from left to right.
// GiveMoneyToBox picks the row; adding or removing rows means changing its random range as well.
const int LevelCompletePopup::kBoxAmounts[5][3] = {
    {75, 75, 75}, {75, 125, 200}, {200, 75, 125}, {125, 200, 75}, {100, 150, 175},
};

namespace {

// The comma expression registers the reset handler while statics are initialised and then yields
// true. The constant exists just to make that registration happen.
const bool kResetRegistered = (eng::onReset([] { LevelCompletePopup::instance.reset(); }), true);

// The bar's value at zero progress, so that a short piece of the fill is visible from the start.
// progressAt spreads the steps over the rest, up to 1.
constexpr float kProgressStart = 0.095f;
constexpr int kProgressSteps = 40;
constexpr const char* kProgressKey = "valueSlider";
constexpr const char* kBoxVideoKey = "fromBoxGame";

// ---- reading the completion's data (never throws: a wrong entry reads as its default) ----

const std::any* entry(const std::optional<PopupData>& data, size_t i) {
    // A missing list and an index past its end both give null, which the readers below turn into
    // their default without a warning. They warn just when an entry exists but has the wrong type.
    if (!data || i >= data->size()) return nullptr;
    return &(*data)[i];
}

// std::any_cast needs the exact stored type, so each accepted number type is tried in turn. A
// float loses its fraction (2.9 reads as 2), and a 64-bit value is narrowed to int.
int intAt(const std::optional<PopupData>& data, size_t i) {
    const std::any* a = entry(data, i);
    if (!a) return 0;
    if (auto* v = std::any_cast<int32_t>(a)) return *v;
    if (auto* v = std::any_cast<int64_t>(a)) return int(*v);
    if (auto* v = std::any_cast<float>(a)) return int(*v);
    eng::log::warning("[LevelCompletePopup] entry " + std::to_string(i) + " of the popup data is not a number");
    return 0;
}

// An int32_t is accepted as a flag too, with any value but 0 meaning true. A missing entry reads
// as false, which OnShowing takes as a normal showing and not a replay.
bool boolAt(const std::optional<PopupData>& data, size_t i) {
    const std::any* a = entry(data, i);
    if (!a) return false;
    if (auto* v = std::any_cast<bool>(a)) return *v;
    if (auto* v = std::any_cast<int32_t>(a)) return *v != 0;
    eng::log::warning("[LevelCompletePopup] entry " + std::to_string(i) + " of the popup data is not a flag");
    return false;
}

// The level may have been stored plain or wrapped in an optional, and std::any treats these as two
// different types. A wrapped but empty optional comes back as empty, without a warning.
std::optional<ActiveLevel> levelAt(const std::optional<PopupData>& data, size_t i) {
    const std::any* a = entry(data, i);
    if (!a) return std::nullopt;
    if (auto* v = std::any_cast<ActiveLevel>(a)) return *v;
    if (auto* v = std::any_cast<std::optional<ActiveLevel>>(a)) return *v;
    eng::log::warning("[LevelCompletePopup] entry 0 of the popup data is not the completed level");
    return std::nullopt;
}

void setShown(const eng::Ref<eng::Node>& n, bool on) {
    if (eng::Node* node = n.get()) node->setActive(on);
}
// Takes references to components and switches the whole node that carries them. References to
// nodes go to the plain overload above, which C++ prefers over a template when both fit equally.
template <class C>
void setShown(const eng::Ref<C>& c, bool on) {
    if (C* comp = c.get()) comp->node().setActive(on);
}

// Maps 0..1 onto kProgressStart..1: a fraction of 0.5 gives 0.095 + 0.905 * 0.5 = 0.5475.
// Fractions outside 0..1 are clamped, so the result stays within the bar.
float progressAt(float fraction) {
    return kProgressStart + (1.0f - kProgressStart) * std::clamp(fraction, 0.0f, 1.0f);
}

} // namespace

// ---- showing ----

void LevelCompletePopup::OnShowing(const std::optional<PopupData>& inData) {
    instance = this;
    // A video watched from the gift round buys one more round of the popup shown last.
    VideoRewardTargets::RegisterSecondWaveBox(this, eng::bind(instance, &LevelCompletePopup::ShowSecondWaveBox));
    Popup::OnShowing(inData);

    // The upper bound is exclusive, so n runs from 1 to 10 and selects one of the terms
    // complete_level_1_title to complete_level_10_title.
    const int n = eng::Random::range(1, 11);
    if (auto* t = packNameText.get())
        LocalizedText::Show(t->node(), "complete_level_" + std::to_string(n) + "_title", "Well done!");

    GameController* game = GameController::Instance();
    if (auto* t = levelText.get()) t->setText(game ? eng::text::toUpper(game->word) : std::string());
    // The picture needs both a game controller and a sprite on its task image. Without them the
    // image is cleared and hidden, so the sprite of an earlier level cannot linger.
    eng::ui::Image* task = game ? game->taskImage.get() : nullptr;
    const bool hasPicture = task && task->sprite();
    if (auto* pic = solvedPicture.get()) pic->setSprite(hasPicture ? task->sprite() : nullptr);
    setShown(solvedPicture, hasPicture);

    // GiveCoinsToPlayer hides this icon once a gift is paid, so each showing has to bring it back.
    setShown(categoryCoinPrizeIcon, true);
    setShown(extraWordsCoinMarker, true);

    if (boolAt(inData, 1)) {
        // A replay shows the texts only: no progress step, no count-up, no gifts.
        setShown(categoryText, false);
        setShown(extraWordsText, false);
        setShown(categoryProgressSlider, false);
        return;
    }

    // The caption goes with the bar: a replay before this showing hid it.
    setShown(categoryText, true);
    setShown(extraWordsText, intAt(inData, 7) > 0);
    setShown(categoryProgressSlider, true);

    // A world outside 1..6 leaves valueWorldIndex as it was: the world of an earlier showing, or 0
    // at first. The index picks the stored counter, so world 3 uses the key "valueSlider3".
    if (GameState::chosenWorld >= 1 && GameState::chosenWorld <= 6) valueWorldIndex = float(GameState::chosenWorld);
    const std::string key = kProgressKey + std::to_string(int(valueWorldIndex));
    const float stored = eng::Prefs::getFloat(key, 0);
    // Counts the world's completions from 1 to 40 and then starts over: 0 becomes 1, 39 becomes
    // 40, and 40 becomes 1. Comparing floats with == works here because the counter holds small
    // whole numbers, which a float represents exactly.
    Value = stored == float(kProgressSteps) ? 1 : stored + 1;
    // Saved before any animation starts, so closing the popup early does not lose the step.
    eng::Prefs::setFloat(key, Value);
    eng::log::info("value is " + eng::shortest(Value));

    // The bar moves from the previous step to the new one. For Value 1 that is 0.095 to 0.095 +
    // 0.905 / 40, about 0.118; for Value 40 it is about 0.977 to 1. After the wrap the bar begins
    // again at the left end.
    const float from = progressAt((Value - 1) / kProgressSteps);
    const float to = progressAt(Value / kProgressSteps);
    if (auto* s = categoryProgressSlider.get()) s->setValue(from);

    const std::optional<ActiveLevel> level = levelAt(inData, 0);
    if (auto* bar = categoryProgressBar.get())
        if (level && level->packInfo) bar->setColor(level->packInfo->color);

    // Without level data the number counts as 0, and 0 % 8 is not 4, so no gift round starts.
    // Level 12 does start one, since 12 % 8 is 4.
    const int k = level && level->levelData ? level->levelData->CategoryLevelNumber : 0;
    const bool boxLevel = k % 8 == 4;
    setShown(BoxGameZone, boxLevel);
    // Overrides the earlier choice for the picture, because it and the box zone are built around
    // the same point of the card and would overlap.
    setShown(solvedPicture, hasPicture && !boxLevel);
    if (boxLevel) StartBoxGame();

    // The handle is kept so that Close can stop the count-up. The gift round's timers are started
    // without keeping theirs.
    animationEnumerator = startRoutine(Animate(intAt(inData, 2), intAt(inData, 3), from, to));
}

// Runs in two stages, first the points and then the bar, half a second each. Both ends of the bar
// are passed in, so the routine does not depend on the stored counter.
eng::Routine LevelCompletePopup::Animate(int currentPoints, int awardedPoints, float sliderFrom, float sliderTo) {
    using WordGame::Utilities;
    // Lets the popup finish fading in before anything moves. With the builder's fade of 0.25 s the
    // wait comes to half a second.
    co_await eng::wait(double(fadeAnimationDuration) + 0.25);

    // The clock is read once per frame and the loop ends on that same reading, so the last
    // text shown is always the full total even when the real clock moves on meanwhile.
    double end = Utilities::SystemTimeInMilliseconds() + 500;
    for (;;) {
        const double now = Utilities::SystemTimeInMilliseconds();
        // Share of the half second that has passed: with 250 ms left it is 1 - 250 / 500 = 0.5.
        // The clamp holds it at 1 when a slow frame lands past the end.
        const float t = std::clamp(float(1.0 - (end - now) / 500.0), 0.0f, 1.0f);
        // Counts from 1 up to the award and drops the fraction for display. With 120 points before
        // and 10 awarded, the halfway value is 1 + 9 * 0.5 = 5.5, shown as 125; the end shows 130.
        const float points = 1.0f + (float(awardedPoints) - 1.0f) * t;
        if (auto* text = gamePointsText.get()) text->setText(std::to_string(currentPoints + int(std::trunc(points))));
        if (now >= end) break;
        co_await eng::nextFrame();
    }

    // The end time is taken afresh, so the bar gets its own full half second however long the
    // counting took.
    end = Utilities::SystemTimeInMilliseconds() + 500;
    for (;;) {
        const double now = Utilities::SystemTimeInMilliseconds();
        const float t = std::clamp(float(1.0 - (end - now) / 500.0), 0.0f, 1.0f);
        if (auto* s = categoryProgressSlider.get()) s->setValue(sliderFrom + (sliderTo - sliderFrom) * t);
        if (now >= end) break;
        co_await eng::nextFrame();
    }

    co_await eng::wait(2 * 0.25);
    // Clearing the handle marks the animation as finished, so a later Close finds nothing to stop.
    animationEnumerator.reset();
}

// ---- the gift-box game ----

eng::ui::Button* LevelCompletePopup::BoxButton(int boxIndex) const {
    // Boxes are numbered from 1. Any other number gives null, which the callers check before using
    // the result.
    switch (boxIndex) {
    case 1: return Box1.get();
    case 2: return Box2.get();
    case 3: return Box3.get();
    default: return nullptr;
    }
}

// State names have to match those boxAnimator creates for that box. A missing button or animator
// makes the call do nothing, so the round's timers keep running without the picture.
void LevelCompletePopup::PlayBoxState(int boxIndex, const std::string& state) {
    eng::ui::Button* box = BoxButton(boxIndex);
    if (!box) return;
    if (auto* animator = box->node().getComponent<eng::Animator>()) animator->play(state);
}

// Starts the first round and the one bought with a video alike, so it has to undo whatever an
// earlier round left behind. The boxes stay locked here: the builder creates them locked,
// Click_Box locks them again, and ShakeTimer3 unlocks them.
void LevelCompletePopup::StartBoxGame() {
    // The number of coins that fly to the counter, not their worth. GiveCoinsToPlayer pays nothing
    // while this is 0 or less.
    toAnimateCoins = 10;
    setShown(WatchVideoButton, false);
    setShown(PlayNextButton, false);
    // Besides blocking a press, this makes OnBackKey ignore the back key until the round is over.
    if (auto* b = PlayNextButton.get()) b->setInteractable(false);

    // Puts the closed pictures back and hides the opened ones, since a box opened in an earlier
    // round still shows its opened picture.
    for (const auto* full : {&fullBox1, &fullBox2, &fullBox3}) setShown(*full, true);
    for (const auto* top : {&topBox1, &topBox2, &topBox3}) setShown(*top, false);

    // The amounts are written while the opened pictures are hidden, so the player does not see
    // them before choosing.
    GiveMoneyToBox();
    for (int i = 1; i <= 3; ++i) PlayBoxState(i, "FadeIn");

    // The shakes begin 0.5, 1.0 and 1.5 s from now, one box after the other. The first starts
    // after the 0.4 s FadeIn clip has ended.
    startRoutine(ShakeTimer1());
    startRoutine(ShakeTimer2());
    startRoutine(ShakeTimer3());
}

// The labels are the sole record of the round's amounts: BoomTimer and Close read the chosen one
// back as a number. They must therefore hold a bare integer, because text that does not parse
// counts as 0. With r = 2 the boxes get 75, 125 and 200.
void LevelCompletePopup::GiveMoneyToBox() {
    const int r = eng::Random::range(1, 6);
    const int* row = kBoxAmounts[r - 1];
    const eng::Ref<eng::ui::Text>* texts[3] = {&money1, &money2, &money3};
    for (int i = 0; i < 3; ++i)
        if (auto* t = texts[i]->get()) t->setText(std::to_string(row[i]));
}

eng::Routine LevelCompletePopup::ShakeTimer1() {
    co_await eng::wait(0.5);
    PlayBoxState(1, "GB_IdleShake");
}

eng::Routine LevelCompletePopup::ShakeTimer2() {
    co_await eng::wait(1.0);
    PlayBoxState(2, "GB_IdleShake");
}

eng::Routine LevelCompletePopup::ShakeTimer3() {
    co_await eng::wait(1.5);
    PlayBoxState(3, "GB_IdleShake");
    // Taps are accepted once the last box has begun to shake, so a choice cannot interrupt the
    // opening sequence.
    for (int i = 1; i <= 3; ++i)
        if (auto* b = BoxButton(i)) b->setInteractable(true);
}

void LevelCompletePopup::Click_Box(int boxIndex) {
    if (boxIndex < 1 || boxIndex > 3) {
        eng::log::warning("[LevelCompletePopup] there is no box " + std::to_string(boxIndex));
        return;
    }
    // Remembered for BoomTimer, which runs later and takes no argument, and for Close, which may
    // have to pay before the box has opened.
    boxToBoom = boxIndex;
    // From this moment the coins are owed. Whichever of GiveCoinsToPlayer and Close comes first
    // clears the flag, and the other then pays nothing.
    giftPending_ = true;
    // Locks all three boxes, so a second tap cannot change boxToBoom or start another BoomTimer
    // for the same round.
    for (int i = 1; i <= 3; ++i)
        if (auto* b = BoxButton(i)) b->setInteractable(false);

    // The names follow no common pattern, so they are listed by box. The same list stands in
    // boxAnimator, and the two must stay equal.
    static const char* const kToCentre[3] = {"Go_To_Center_Box", "Box_2_toCenter", "Box_3_toCenter"};
    for (int i = 1; i <= 3; ++i)
        if (i != boxIndex) PlayBoxState(i, "Fade_out");
    PlayBoxState(boxIndex, kToCentre[boxIndex - 1]);

    startRoutine(BoomTimer());
}

eng::Routine LevelCompletePopup::BoomTimer() {
    // The move to the centre takes 0.6 s, so the box rests there enlarged for about as long again
    // before it opens.
    co_await eng::wait(1.2);
    // Both timers wait 2.5 s, so payment and buttons come about 3.7 s after the tap. tip_coins is
    // set further down in this same step, with no wait in between, and is therefore ready long
    // before GiveCoinsTimer uses it.
    startRoutine(WatchButtonTimer());
    startRoutine(GiveCoinsTimer());

    // The third box's state is "GiftBox" without a number. boxAnimator uses the same list, so a
    // rename has to be made in both places.
    static const char* const kOpening[3] = {"GiftBox1", "GiftBox2", "GiftBox"};
    const int box = boxToBoom;
    if (box < 1 || box > 3) co_return;
    const eng::Ref<eng::ui::Text>* amounts[3] = {&money1, &money2, &money3};
    const eng::Ref<eng::Node>* closed[3] = {&fullBox1, &fullBox2, &fullBox3};
    const eng::Ref<eng::Node>* opened[3] = {&topBox1, &topBox2, &topBox3};
    const eng::Ref<eng::Node>* bursts[3] = {&boomEffect1, &boomEffect2, &boomEffect3};

    const eng::ui::Text* amount = amounts[box - 1]->get();
    // Reads the amount back from the label. A missing label or one that is not a number makes the
    // gift 0 coins.
    tip_coins = amount ? eng::parseInt(amount->text()).value_or(0) : 0;
    PlayBoxState(box, kOpening[box - 1]);
    setShown(*closed[box - 1], false);
    setShown(*opened[box - 1], true);
    if (eng::Node* burst = bursts[box - 1]->get()) {
        // The node is activated first, then the sparks are started by hand, because buildBurst
        // switches off playing on activation.
        burst->setActive(true);
        if (auto* effect = burst->getComponent<eng::ParticleSystem>()) effect->play();
    }
}

eng::Routine LevelCompletePopup::WatchButtonTimer() {
    co_await eng::wait(2.5);
    ShowWatchSecondTime();
}

// Ends the round for the controls: Next can be pressed again, which also revives the back key, and
// the video for another round is offered.
void LevelCompletePopup::ShowWatchSecondTime() {
    setShown(PlayNextButton, true);
    if (auto* b = PlayNextButton.get()) b->setInteractable(true);
    setShown(WatchVideoButton, true);
}

eng::Routine LevelCompletePopup::GiveCoinsTimer() {
    co_await eng::wait(2.5);
    GiveCoinsToPlayer();
}

void LevelCompletePopup::GiveCoinsToPlayer() {
    eng::log::info("Start give coins to player");
    eng::log::info("tip coins are " + std::to_string(tip_coins));
    // Paid once per tapped box: closing the popup early pays it at once (see Close).
    if (toAnimateCoins <= 0 || !giftPending_) return;
    // Cleared before the payment, so a Close that follows does not pay the same gift again.
    giftPending_ = false;

    GameController* game = GameController::Instance();
    if (!game) {
        eng::log::warning("[LevelCompletePopup] no GameController: the gift cannot be paid");
        return;
    }
    // Taken before the gift is added, so the counter runs from the old total to the new one: 300
    // coins and a gift of 125 count from 300 to 425.
    const int balance = game->Coins;
    if (CoinController* counter = CoinController::Instance()) {
        // One entry per flying coin, each naming the same icon, so all the coins take off from one
        // point.
        std::vector<eng::Node*> sources(size_t(toAnimateCoins), categoryCoinPrizeIcon.get());
        counter->AnimateCoins(balance, balance + tip_coins, sources);
    }
    // This call adds the coins to the balance; AnimateCoins above is given just the numbers to
    // show.
    game->GiveTipCoins(tip_coins);
    setShown(categoryCoinPrizeIcon, false);
}

void LevelCompletePopup::ShowVideoFromBoxGame() {
    // Marks the video as started from the gift round. The mark is stored before the ad is
    // requested, so it is in place by the time a reward is handled.
    eng::Prefs::setInt(kBoxVideoKey, 1);
    AdService::Current().ShowRewardBasedVideo();
}

// Replays just the box round. The texts, the progress step and the level's picture stay as
// OnShowing left them.
void LevelCompletePopup::ShowSecondWaveBox() {
    eng::log::info("will start second time");
    StartBoxGame();
}

void LevelCompletePopup::SetBoxToDefault() {
    PlayBoxState(1, "DefaultBox1");
    PlayBoxState(2, "DefaultBox2");
    PlayBoxState(3, "DefaultBox3");
}

// ---- closing ----

void LevelCompletePopup::Close(const char* result, bool resetBoxes) {
    // Stops a count-up that is still running, so it no longer writes to the texts and the bar
    // while the popup closes.
    if (animationEnumerator) {
        animationEnumerator->stop();
        animationEnumerator.reset();
    }
    if (GameController* game = GameController::Instance()) {
        game->ClearChildrenLetters();
        game->ClearChildrenLetterFields();
        game->CompleteWasShown = false;
    }
    // The round's timers die with the popup once it is hidden. A gift already chosen is still
    // the player's, and the next showing must not inherit a locked next-level button.
    if (giftPending_) {
        // The flag is cleared before paying, so a GiveCoinsTimer that still fires finds nothing to
        // pay.
        giftPending_ = false;
        // The amount is read from the label again because BoomTimer sets tip_coins 1.2 s after the
        // tap. Before that, tip_coins still holds the value of an earlier round.
        if (boxToBoom >= 1 && boxToBoom <= 3) {
            const eng::ui::Text* amount = (boxToBoom == 1 ? money1 : boxToBoom == 2 ? money2 : money3).get();
            tip_coins = amount ? eng::parseInt(amount->text()).value_or(0) : 0;
        }
        if (GameController* game = GameController::Instance()) {
            game->GiveTipCoins(tip_coins);
            // There is no time left for flying coins, so the counter is set straight to the new
            // balance. It is read after GiveTipCoins so that it includes the gift.
            if (CoinController* counter = CoinController::Instance()) counter->SetCoinsText(game->Coins);
        }
    }
    setShown(PlayNextButton, true);
    if (auto* b = PlayNextButton.get()) b->setInteractable(true);

    // Next puts the boxes back in place, Back leaves them as they are. The next round does not
    // rely on this, since its FadeIn clip sets position, rotation, scale and alpha itself.
    if (resetBoxes) SetBoxToDefault();
    // The result is wrapped in a std::string because std::any keeps the exact type: a bare const
    // char* could not be read back as a std::string.
    Hide(false, PopupData{std::string(result)});
}

void LevelCompletePopup::OnPlayNextClicked() { Close("play_next", true); }

void LevelCompletePopup::OnBackClicked() { Close("back", false); }

// The key is ignored while Next is hidden or locked, so it cannot cut a gift round short before
// the buttons return.
void LevelCompletePopup::OnBackKey() {
    eng::ui::Button* next = PlayNextButton.get();
    if (next && next->node().activeInHierarchy() && next->isInteractable()) OnPlayNextClicked();
}

// ---- builder ----

namespace LevelCompletePopupBuilder {

namespace {

using UiBuild::Place;
using UiBuild::Stretch;

constexpr float kCardWidth = 940;
constexpr float kCardHeight = 1560;
constexpr float kBoxSize = 220;
// Distance between box centres. With boxes 220 wide it leaves 55 between neighbours, and it also
// sets the home positions used in the clips.
constexpr float kBoxSpacing = 275;

// Box colours: a berry-red box with a gold ribbon.
constexpr eng::Color kBoxBody{0.84f, 0.25f, 0.35f, 1};
constexpr eng::Color kBoxLid{0.93f, 0.34f, 0.43f, 1};
constexpr eng::Color kBoxInside{0.45f, 0.10f, 0.17f, 1};
constexpr eng::Color kRibbon = Theme::kCoin;

// Decoration must not catch taps, or it would take them from the control beneath it. This helper,
// plainImage and disc therefore all switch off raycastTarget.
eng::ui::Image* panelImage(eng::Node* n, eng::Color c) {
    auto* img = UiBuild::AddPanel(n, c);
    img->raycastTarget = false;
    return img;
}

eng::Node* rectChild(eng::Node* parent, const std::string& name, eng::Vector2 pos, eng::Vector2 size) {
    eng::Node* n = eng::Node::createUI(name, parent);
    Place(n, pos, size);
    return n;
}

eng::ui::Image* plainImage(eng::Node* n, eng::Color c) {
    auto* img = UiBuild::AddImage(n, c);
    img->raycastTarget = false;
    return img;
}

eng::ui::Image* disc(eng::Node* n, eng::Color c) {
    auto* img = n->addComponent<eng::ui::Image>();
    img->setSprite(Theme::Circle());
    img->setColor(c);
    img->raycastTarget = false;
    return img;
}

// The closed box: body, lid, crossed ribbons and a bow. Returns the body image (the tap target).
eng::ui::Image* buildClosedBox(eng::Node* full) {
    eng::Node* body = rectChild(full, "Body", {0, -22}, {kBoxSize * 0.86f, kBoxSize * 0.66f});
    // Calls AddPanel directly instead of panelImage, which would switch the body's tap target off.
    // buildBox makes this image the button's target.
    auto* bodyImage = UiBuild::AddPanel(body, kBoxBody);
    plainImage(rectChild(body, "RibbonV", {0, 0}, {34, kBoxSize * 0.66f}), kRibbon);
    eng::Node* lid = rectChild(full, "Lid", {0, 50}, {kBoxSize * 0.98f, kBoxSize * 0.24f});
    panelImage(lid, kBoxLid);
    plainImage(rectChild(lid, "RibbonV", {0, 0}, {34, kBoxSize * 0.24f}), kRibbon);
    disc(rectChild(full, "BowLeft", {-30, 88}, {56, 46}), kRibbon);
    disc(rectChild(full, "BowRight", {30, 88}, {56, 46}), kRibbon);
    disc(rectChild(full, "Knot", {0, 84}, {30, 30}), eng::Color{0.85f, 0.6f, 0.1f, 1});
    return bodyImage;
}

// The opened box: the inside, the body in front, the lid tipped back, and the amount shown above.
eng::ui::Text* buildOpenedBox(eng::Node* top) {
    // The inside is created before the body, so the body covers its lower part and leaves a dark
    // strip as the opening.
    panelImage(rectChild(top, "Inside", {0, 10}, {kBoxSize * 0.80f, 40}), kBoxInside);
    eng::Node* body = rectChild(top, "Body", {0, -30}, {kBoxSize * 0.86f, kBoxSize * 0.58f});
    panelImage(body, kBoxBody);
    plainImage(rectChild(body, "RibbonV", {0, 0}, {34, kBoxSize * 0.58f}), kRibbon);
    eng::Node* lid = rectChild(top, "Lid", {-70, 70}, {kBoxSize * 0.9f, kBoxSize * 0.2f});
    lid->setLocalEulerAngles({0, 0, 28});
    panelImage(lid, kBoxLid);

    eng::Node* prize = rectChild(top, "Prize", {0, 124}, {200, 70});
    panelImage(prize, Theme::kPanel);
    eng::Node* coin = eng::Node::createUI("Coin", prize);
    UiBuild::Pin(coin, {0, 0.5f}, {8, 0}, {54, 54});
    CoinControllerBuilder::AddCoinPicture(coin);
    eng::Node* amountNode = eng::Node::createUI("Amount", prize);
    amountNode->setAnchors({0, 0}, {1, 1});
    // The left inset leaves room for the coin, which is 54 wide and starts at 8, so it ends at 62,
    // 4 short of the text.
    amountNode->setOffsetMin({66, 0});
    amountNode->setOffsetMax({-10, 0});
    // The "75" is a starting text that GiveMoneyToBox overwrites in each round. This label is also
    // where the gift's amount is read from later.
    auto* amount = UiBuild::AddText(amountNode, "75", Theme::kFontBody, Theme::kText);
    amount->setFontStyle(eng::ui::FontStyle::Bold);
    amount->setHorizontalOverflow(eng::ui::HorizontalWrap::Overflow);
    return amount;
}

// Gold sparks thrown out of the opened box, falling as they fade.
eng::Node* buildBurst(eng::Node* parent) {
    eng::Node* burst = rectChild(parent, "Boom", {0, 20}, {kBoxSize * 1.4f, kBoxSize * 1.4f});
    auto* sparks = burst->addComponent<eng::ParticleSystem>();
    sparks->playOnEnable = false;
    sparks->loop = false;
    sparks->duration = 0.6f;
    // No steady stream: all 36 sparks come from the one burst at time 0, and without looping each
    // play() gives a single shower.
    sparks->rateOverTime = 0;
    sparks->bursts = {{0, 36}};
    sparks->shape = eng::ParticleShape::Circle;
    sparks->radius = kBoxSize * 0.2f;
    sparks->startLifetime = {0.6f, 1.1f};
    sparks->startSpeed = {260, 620};
    sparks->startSize = {18, 40};
    sparks->startColor = kRibbon;
    sparks->gravity = 900;
    sparks->alphaFadeOverLifetime = true;
    burst->setActive(false);
    return burst;
}

// The box's animation states. Every clip writes only what it moves, so a state picks up where
// the one before left the box; the ones that start a round set every property.
eng::ControllerPtr boxAnimator(int boxIndex, float homeX) {
    using eng::Curve;
    // Curves with an empty path move the box node itself, so the closed and opened pictures and
    // the sparks below it move along.
    const char* T = eng::anim::kTransform;
    auto c = std::make_shared<eng::AnimatorController>();
    c->name = "GiftBox" + std::to_string(boxIndex);

    auto still = [&](eng::AnimationClip& clip, float x, float scale, float alpha) {
        clip.curve("", T, "position.x", Curve::constant(0, clip.length, x));
        clip.curve("", T, "rotation.z", Curve::constant(0, clip.length, 0));
        clip.curve("", T, "scale.x", Curve::constant(0, clip.length, scale));
        clip.curve("", T, "scale.y", Curve::constant(0, clip.length, scale));
        clip.curve("", "CanvasGroup", "alpha", Curve::constant(0, clip.length, alpha));
    };

    // Starts a round from any leftover state: a box may sit at the centre enlarged or be faded
    // out. The scale grows from 0.5, overshoots to 1.08 and settles at 1.
    eng::AnimationClip fadeIn("FadeIn", 0.4f);
    fadeIn.curve("", T, "position.x", Curve::constant(0, 0.4f, homeX));
    fadeIn.curve("", T, "rotation.z", Curve::constant(0, 0.4f, 0));
    fadeIn.curve("", T, "scale.x", Curve::smooth({{0, 0.5f}, {0.3f, 1.08f}, {0.4f, 1}}));
    fadeIn.curve("", T, "scale.y", Curve::smooth({{0, 0.5f}, {0.3f, 1.08f}, {0.4f, 1}}));
    fadeIn.curve("", "CanvasGroup", "alpha", Curve::easeInOut(0, 0, 0.3f, 1));

    // Loops with half a second of wobble followed by 1.1 s of rest. Every curve starts and ends on
    // the same value, so the loop has no visible jump.
    eng::AnimationClip shake("GB_IdleShake", 1.6f, true);
    shake.curve("", T, "rotation.z",
                Curve::smooth({{0, 0}, {0.1f, 7}, {0.2f, -7}, {0.3f, 5}, {0.4f, -4}, {0.5f, 0}, {1.6f, 0}}));
    shake.curve("", T, "scale.y", Curve::smooth({{0, 1}, {0.25f, 1.05f}, {0.5f, 1}, {1.6f, 1}}));

    eng::AnimationClip fadeOut("Fade_out", 0.35f);
    // The tap can come in the middle of a wobble, so the tilt is set back to 0 explicitly;
    // otherwise the box would fade out crooked.
    fadeOut.curve("", T, "rotation.z", Curve::constant(0, 0.35f, 0));
    fadeOut.curve("", T, "scale.x", Curve::easeInOut(0, 1, 0.35f, 0.7f));
    fadeOut.curve("", T, "scale.y", Curve::easeInOut(0, 1, 0.35f, 0.7f));
    fadeOut.curve("", "CanvasGroup", "alpha", Curve::easeInOut(0, 1, 0.35f, 0));

    static const char* const kToCentre[3] = {"Go_To_Center_Box", "Box_2_toCenter", "Box_3_toCenter"};
    eng::AnimationClip toCentre(kToCentre[boxIndex - 1], 0.6f);
    // Slides the box from its home to the middle of the zone. Box 1 goes from -275 to 0, while box
    // 2 is already there and just grows.
    toCentre.curve("", T, "position.x", Curve::easeInOut(0, homeX, 0.6f, 0));
    toCentre.curve("", T, "rotation.z", Curve::constant(0, 0.6f, 0));
    toCentre.curve("", T, "scale.x", Curve::easeInOut(0, 1, 0.6f, 1.3f));
    toCentre.curve("", T, "scale.y", Curve::easeInOut(0, 1, 0.6f, 1.3f));
    toCentre.curve("", "CanvasGroup", "alpha", Curve::constant(0, 0.6f, 1));

    static const char* const kOpening[3] = {"GiftBox1", "GiftBox2", "GiftBox"};
    eng::AnimationClip open(kOpening[boxIndex - 1], 0.5f);
    // Starts at 1.3, the scale the move to the centre ends on, so the two clips join without a
    // jump. Widening to 1.5 while the height drops to 1.15 squashes the box before it settles at
    // 1.35.
    open.curve("", T, "scale.x", Curve::smooth({{0, 1.3f}, {0.15f, 1.5f}, {0.5f, 1.35f}}));
    open.curve("", T, "scale.y", Curve::smooth({{0, 1.3f}, {0.15f, 1.15f}, {0.5f, 1.35f}}));
    open.curve("", T, "rotation.z", Curve::constant(0, 0.5f, 0));

    eng::AnimationClip reset("DefaultBox" + std::to_string(boxIndex), 0.05f);
    still(reset, homeX, 1, 1);

    // The default state has no clip, so a box keeps the pose it was built in until PlayBoxState
    // names another state.
    c->state("Idle");
    c->defaultState = "Idle";
    for (eng::AnimationClip* clip : {&fadeIn, &shake, &fadeOut, &toCentre, &open, &reset}) {
        // Name and loop flag are copied out first because the clip is moved in the same call.
        // Reading them there could hit an already emptied clip, as C++ does not fix the order in
        // which arguments are evaluated.
        std::string name = clip->name;
        const bool loop = clip->loop;
        c->state(name, eng::makeClip(std::move(*clip)), 1, loop);
    }
    return eng::ControllerPtr(c);
}

// Carries one box's pieces back to Build, which stores them in the popup's references. The nodes
// themselves belong to the node tree, so these pointers own nothing.
struct BoxParts {
    eng::ui::Button* button;
    eng::ui::Text* money;
    eng::Node* full;
    eng::Node* top;
    eng::Node* boom;
};

BoxParts buildBox(eng::Node* zone, int boxIndex) {
    // Box 2 is the middle one: the indexes 1, 2 and 3 give -275, 0 and 275. The same value goes to
    // boxAnimator, so the clips return the box to where it was built.
    const float homeX = kBoxSpacing * float(boxIndex - 2);
    eng::Node* box = rectChild(zone, "Box" + std::to_string(boxIndex), {homeX, -30}, {kBoxSize, kBoxSize});
    // The clips fade the box through this group's alpha, which covers the whole box at once, so it
    // has to sit on the same node as the animator.
    box->addComponent<eng::ui::CanvasGroup>();
    BoxParts parts{};
    parts.boom = buildBurst(box);
    parts.top = rectChild(box, "topBox" + std::to_string(boxIndex), {0, 0}, {kBoxSize, kBoxSize});
    parts.money = buildOpenedBox(parts.top);
    parts.top->setActive(false);
    parts.full = rectChild(box, "fullBox" + std::to_string(boxIndex), {0, 0}, {kBoxSize, kBoxSize});
    eng::ui::Image* target = buildClosedBox(parts.full);

    // The closed box's body takes the tap.
    parts.button = box->addComponent<eng::ui::Button>();
    // With no transition the button does not recolour the box when it is locked or pressed; its
    // look is left to the animator.
    parts.button->transition = eng::ui::Selectable::Transition::None;
    parts.button->setTargetGraphic(target);
    parts.button->setInteractable(false);
    box->addComponent<eng::Animator>()->setController(boxAnimator(boxIndex, homeX));
    return parts;
}

eng::ui::Text* label(eng::Node* parent, const std::string& name, const std::string& text, eng::Vector2 pos,
                     eng::Vector2 size, int fontSize, eng::Color colour, bool bold) {
    auto* t = UiBuild::Label(parent, name, text, pos, size, fontSize, colour);
    if (bold) t->setFontStyle(eng::ui::FontStyle::Bold);
    return t;
}

// A label showing an interface term, following language changes.
eng::ui::Text* termLabel(eng::Node* parent, const std::string& name, const std::string& term, const std::string& fallback,
                         eng::Vector2 pos, eng::Vector2 size, int fontSize, eng::Color colour, bool bold) {
    auto* t = UiBuild::TermLabel(parent, name, term, fallback, pos, size, fontSize, colour);
    if (bold) t->setFontStyle(eng::ui::FontStyle::Bold);
    return t;
}

} // namespace

LevelCompletePopup* Build(eng::Node* parent) {
    // The terms have to be loaded before the header below reads one directly with
    // InterfaceTerms::Term.
    InterfaceTerms::EnsureLoaded();
    eng::Node* root = eng::Node::createUI("LevelCompletePopup", parent);
    Stretch(root);
    // The dim backdrop takes every tap outside the card.
    UiBuild::AddImage(root, Theme::kDim);

    eng::Node* shadow = rectChild(root, "Shadow", {0, -14}, {kCardWidth + 44, kCardHeight + 44});
    auto* sh = shadow->addComponent<eng::ui::Image>();
    sh->setSprite(Theme::Shadow());
    sh->setType(eng::ui::ImageType::Sliced);
    sh->raycastTarget = false;
    eng::Node* card = rectChild(root, "Card", {0, 0}, {kCardWidth, kCardHeight});
    UiBuild::AddPanel(card, Theme::kPanel);

    const float inner = kCardWidth - 2 * Theme::kMargin;
    auto* popup = root->addComponent<LevelCompletePopup>();
    popup->fadeAnimationDuration = 0.25f;

    // Header band with the congratulation.
    eng::Node* band = rectChild(card, "Header", {0, 680}, {kCardWidth, 200});
    panelImage(band, Theme::kPrimary);
    // This text is a starting value; OnShowing replaces it with one of the ten random
    // congratulations.
    popup->packNameText = label(band, "Title", InterfaceTerms::Term("level_complete_title", "Level complete!"), {0, 0},
                                {inner, 160}, Theme::kFontTitle, Theme::kTextOnColour, true);

    popup->levelText = label(card, "Word", "", {0, 510}, {inner, 100}, Theme::kFontTitle, Theme::kText, true);

    eng::Node* points = rectChild(card, "Points", {0, 390}, {360, 100});
    panelImage(points, Theme::kSecondary);
    popup->gamePointsText = label(points, "Value", "0", {0, 0}, {340, 90}, Theme::kFontHeading,
                                  Theme::kTextOnColour, true);

    popup->categoryText = termLabel(card, "CategoryText", "world_progress_title", "World progress",
                                {0, 280}, {inner, 70}, Theme::kFontBody, Theme::kText, false);

    // The progress bar: a shaded track with a rounded fill the slider stretches.
    eng::Node* sliderNode = rectChild(card, "ProgressSlider", {0, 200}, {inner - 60, 56});
    panelImage(sliderNode, Theme::kPanelShade);
    eng::Node* fillArea = eng::Node::createUI("FillArea", sliderNode);
    Stretch(fillArea);
    // With stretched anchors a size of -12 means 12 less than the parent, which leaves a margin of
    // 6 on each side of the track around the fill.
    fillArea->setSizeDelta({-12, -12});
    eng::Node* fill = eng::Node::createUI("Fill", fillArea);
    // The fill begins with no width at the left edge, and the slider widens it according to its
    // value.
    fill->setAnchors({0, 0}, {0, 1});
    fill->setSizeDelta({0, 0});
    auto* fillImage = panelImage(fill, Theme::kPositive);
    auto* slider = sliderNode->addComponent<eng::ui::Slider>();
    slider->setFillRect(fill);
    slider->transition = eng::ui::Selectable::Transition::None;
    // The slider is used purely as a display: the player cannot drag it, and Animate sets its
    // value.
    slider->setInteractable(false);
    slider->setValueWithoutNotify(kProgressStart);
    popup->categoryProgressSlider = slider;
    popup->categoryProgressBar = fillImage;

    eng::Node* extra = rectChild(card, "ExtraWords", {0, 110}, {inner, 70});
    popup->extraWordsText = termLabel(extra, "ExtraWordsText", "extra_words_title", "Extra words", {30, 0},
                                  {inner - 120, 70}, Theme::kFontBody, Theme::kText, false);
    eng::Node* marker = rectChild(extra, "ExtraWordsCoin", {-190, 0}, {56, 56});
    CoinControllerBuilder::AddCoinPicture(marker);
    popup->extraWordsCoinMarker = marker;

    eng::Node* picture = rectChild(card, "SolvedPicture", {0, -250}, {440, 440});
    auto* pictureImage = picture->addComponent<eng::ui::Image>();
    pictureImage->setPreserveAspect(true);
    pictureImage->raycastTarget = false;
    popup->solvedPicture = pictureImage;
    // Hidden until OnShowing finds a sprite for it, so no blank square appears for a level without
    // a picture.
    picture->setActive(false);

    // The gift-box game.
    eng::Node* zone = rectChild(card, "BoxGameZone", {0, -250}, {inner, 560});
    panelImage(zone, Theme::kBackgroundLight);
    termLabel(zone, "Prompt", "gift_box_title", "Pick a gift box!", {0, 220}, {inner - 40, 80},
          Theme::kFontHeading, Theme::kTextOnColour, true);
    // Where the gift coins take off: the middle of the zone, behind the opened box.
    eng::Node* prizeIcon = rectChild(zone, "CoinPrizeIcon", {0, 0}, {96, 96});
    CoinControllerBuilder::AddCoinPicture(prizeIcon);
    popup->categoryCoinPrizeIcon = prizeIcon;
    // Elements of a braced list are evaluated from left to right, so the boxes are created as
    // children in the order 1, 2, 3.
    BoxParts boxes[3] = {buildBox(zone, 1), buildBox(zone, 2), buildBox(zone, 3)};
    popup->BoxGameZone = zone;
    popup->Box1 = boxes[0].button;
    popup->Box2 = boxes[1].button;
    popup->Box3 = boxes[2].button;
    popup->money1 = boxes[0].money;
    popup->money2 = boxes[1].money;
    popup->money3 = boxes[2].money;
    popup->fullBox1 = boxes[0].full;
    popup->fullBox2 = boxes[1].full;
    popup->fullBox3 = boxes[2].full;
    popup->topBox1 = boxes[0].top;
    popup->topBox2 = boxes[1].top;
    popup->topBox3 = boxes[2].top;
    popup->boomEffect1 = boxes[0].boom;
    popup->boomEffect2 = boxes[1].boom;
    popup->boomEffect3 = boxes[2].boom;
    // The zone stays hidden until OnShowing meets a gift level.
    zone->setActive(false);

    // Back, Watch video, Play next along the bottom.
    const float y = -kCardHeight / 2 + Theme::kMargin + Theme::kButtonHeight / 2;
    // Back and Watch video have fixed widths, and Next takes what remains: inner - 220 - 300 - 2 *
    // 32, that is inner - 584. Positions count from the card's centre, so the row runs from -inner
    // / 2 to inner / 2.
    const float left = -inner / 2, gap = 32, backW = 220, watchW = 300, nextW = inner - backW - watchW - 2 * gap;
    auto* back = UiBuild::TermButton(card, "BackButton", "button_back", "Back",
                                 {left + backW / 2, y}, {backW, Theme::kButtonHeight}, Theme::kLocked);
    auto* watch = UiBuild::TermButton(card, "WatchVideoButton", "button_watch_video", "Watch video",
                                  {left + backW + gap + watchW / 2, y}, {watchW, Theme::kButtonHeight},
                                  Theme::kSecondary);
    auto* next = UiBuild::TermButton(card, "PlayNextButton", "button_next", "Next",
                                 {inner / 2 - nextW / 2, y}, {nextW, Theme::kButtonHeight}, Theme::kPrimary);
    popup->WatchVideoButton = watch;
    popup->PlayNextButton = next;
    // Starts hidden and appears at the end of a gift round, through ShowWatchSecondTime.
    watch->node().setActive(false);

    eng::Ref<LevelCompletePopup> ref(popup);
    back->onClick.add(eng::bind(ref, &LevelCompletePopup::OnBackClicked));
    next->onClick.add(eng::bind(ref, &LevelCompletePopup::OnPlayNextClicked));
    watch->onClick.add(eng::bind(ref, &LevelCompletePopup::ShowVideoFromBoxGame));
    // The box number is bound in with the handler, so one method serves all three buttons. It has
    // to be 1 to 3, the range Click_Box accepts.
    popup->Box1->onClick.add(eng::bind(ref, &LevelCompletePopup::Click_Box, 1));
    popup->Box2->onClick.add(eng::bind(ref, &LevelCompletePopup::Click_Box, 2));
    popup->Box3->onClick.add(eng::bind(ref, &LevelCompletePopup::Click_Box, 3));

    root->setActive(false);
    return popup;
}

} // namespace LevelCompletePopupBuilder
