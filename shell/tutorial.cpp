/*
 * Builds the how-to-play panel and plays its timed run. Build creates the cards, gives each an
 * animator and hands their nodes to the TutorialController; Open shows the panel and calls
 * StartAnimate, which resets it and starts the routines. The routines play animator states by name
 * and change the counter texts, while onUpdate does the score count once startAnimation3 is set.
 * State names, node names and start positions are shared between the controller and the builders,
 * so a change to one side has to be made on the other.
 */
#include "shell/tutorial.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/clip.h"
#include "engine/anim/curve.h"
#include "engine/anim/properties.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/util/log.h"
#include "framework/buttons.h"
#include "framework/theme.h"
#include "framework/ui_build.h"

namespace {

using eng::Node;
using eng::Vector2;

// An empty reference or a node without a text is skipped silently, so a partly wired panel still
// runs its other steps.
void showText(const eng::Ref<Node>& node, const std::string& text) {
    if (Node* n = node.get())
        if (auto* t = n->getComponent<eng::ui::Text>()) t->setText(text);
}

// The state name has to match one registered in stepAnimator for that card. A missing node or
// animator is skipped silently.
void play(const eng::Ref<Node>& step, const char* state) {
    if (Node* n = step.get())
        if (auto* a = n->getComponent<eng::Animator>()) a->play(state);
}

} // namespace

// ---- the controller ----

void TutorialController::ToDefault() {
    // Step 1 gets no reset state here: StartAnimate plays its fade-in straight afterwards, and
    // that clip begins at alpha 0. The finger and letter do need moving back, because the step_1
    // clip leaves them at the slot.
    currentScore = 0;
    showText(cup_text, "1");
    showText(exp_text, "0");
    if (Node* f = finger.get()) f->setLocalPosition(kFingerStart);
    if (Node* l = letter.get()) l->setLocalPosition(kLetterStart);
    eng::log::info("to def 1");
    play(Step2, "default2");
    play(Step3, "default3");
    play(Step4, "default4");
    eng::log::info("to def 2");
}

// The reset comes first so that the fades start from hidden cards. The four routines begin waiting
// at the same moment, so their delays count from this call and do not add up.
void TutorialController::StartAnimate() {
    eng::log::info("start animate");
    ToDefault();
    play(Step1, "Fade_In_step1");
    startRoutine(Step_1_Animation());
    startRoutine(Step2Timer());
    startRoutine(Step3Timer());
    startRoutine(Step4Timer());
}

// Adds one point per update, so the length of the count depends on the frame rate: 100 points at
// 60 updates a second take about 1.7 seconds. The flag drops in the same update that reaches the
// target; with a target of 0 it drops at once and the text stays as it was.
void TutorialController::onUpdate() {
    if (!startAnimation3) return;
    if (currentScore < scoreToReach) {
        ++currentScore;
        showText(exp_text, std::to_string(currentScore));
    }
    if (currentScore == scoreToReach) startAnimation3 = false;
}

eng::Routine TutorialController::Step_1_Animation() {
    co_await eng::wait(1.2);
    play(Step1, "step_1");
}

// The cup count is a chain in which each routine starts the next after its own wait, so these
// delays do add up: 4 + 1.5 + 1 + 1 puts the last number at 7.5 seconds, just ahead of step 3 at
// 8.
eng::Routine TutorialController::Step2Timer() {
    co_await eng::wait(4);
    play(Step2, "Fade_In_step2");
    startRoutine(Before_Count_Cup1());
}

eng::Routine TutorialController::Before_Count_Cup1() {
    co_await eng::wait(1.5);
    showText(cup_text, "2");
    startRoutine(Before_Count_Cup2());
}

eng::Routine TutorialController::Before_Count_Cup2() {
    co_await eng::wait(1);
    showText(cup_text, "3");
    startRoutine(Before_Count_Cup3());
}

eng::Routine TutorialController::Before_Count_Cup3() {
    co_await eng::wait(1);
    showText(cup_text, "4");
}

eng::Routine TutorialController::Step3Timer() {
    co_await eng::wait(8);
    play(Step3, "Fade_In_Step3");
    // Hands over to onUpdate, which starts counting while the card is still fading in.
    startAnimation3 = true;
}

eng::Routine TutorialController::Step4Timer() {
    co_await eng::wait(11);
    play(Step4, "Fade_In_Step4");
}

// ---- the panel ----

namespace TutorialPanel {

namespace {

constexpr float kFadeSeconds = 0.5f;
constexpr float kCardHeight = 330;
constexpr float kCardWidth = 940;
// Step 1's illustration: the answer slot on the left, the tile to its right.
constexpr Vector2 kSlot{-70, 88};
constexpr float kStepOneSeconds = 1.6f;

// A length of 0 asks for a fixed alpha. It gets a flat curve of 0.01 seconds at the target value,
// since easing over no time would put both keys at the same moment.
eng::ClipPtr alphaClip(const std::string& name, float from, float to, float seconds) {
    eng::AnimationClip c(name, seconds);
    c.curve("", "CanvasGroup", "alpha", seconds > 0 ? eng::Curve::easeInOut(0, from, seconds, to)
                                                    : eng::Curve::easeInOut(0, to, 0.01f, to));
    return eng::makeClip(std::move(c));
}

// The finger reaches the tile, then carries it into the slot and lets go.
eng::ClipPtr stepOneClip() {
    eng::AnimationClip c("step_1", kStepOneSeconds);
    // Alpha is held at 1 throughout, because the card's own CanvasGroup is created at 0 and this
    // state follows the fade-in.
    c.curve("", "CanvasGroup", "alpha", eng::Curve::easeInOut(0, 1, kStepOneSeconds, 1));
    const auto& f = TutorialController::kFingerStart;
    const auto& l = TutorialController::kLetterStart;
    // The finger holds the tile 20 right of and 60 below its centre: the tile at (127, 88) is
    // grabbed at (147, 28). The keys at 1.2 seconds use the same offset from the slot, so finger
    // and tile both travel 197 to the left and stay together.
    const float grabX = l.x + 20, grabY = l.y - 60;
    c.curve("Illustration/Finger", eng::anim::kTransform, "position.x",
            eng::Curve::smooth({{0, f.x}, {0.4f, grabX}, {1.2f, kSlot.x + 20}, {1.6f, kSlot.x + 60}}));
    // The height stays at 28 during the carry, then falls to -22 as the finger lets go.
    c.curve("Illustration/Finger", eng::anim::kTransform, "position.y",
            eng::Curve::smooth({{0, f.y}, {0.4f, grabY}, {1.2f, kSlot.y - 60}, {1.6f, kSlot.y - 110}}));
    // The doubled values are holds: the tile waits until the finger arrives at 0.4 seconds and
    // rests in the slot from 1.2 seconds on.
    c.curve("Illustration/Letter", eng::anim::kTransform, "position.x",
            eng::Curve::smooth({{0, l.x}, {0.4f, l.x}, {1.2f, kSlot.x}, {1.6f, kSlot.x}}));
    c.curve("Illustration/Letter", eng::anim::kTransform, "position.y",
            eng::Curve::smooth({{0, l.y}, {0.4f, l.y}, {1.2f, kSlot.y}, {1.6f, kSlot.y}}));
    return eng::makeClip(std::move(c));
}

// States of one step: hidden (its reset state), the fade-in, and for step 1 its own animation.
eng::ControllerPtr stepAnimator(int step) {
    auto c = std::make_shared<eng::AnimatorController>();
    c->name = "TutorialStep" + std::to_string(step);
    // The spelling of these names is uneven and has to stay so: the controller plays "default2" to
    // "default4", "Fade_In_step1" and "Fade_In_step2" with a small s, but "Fade_In_Step3" and
    // "Fade_In_Step4" with a capital one.
    const std::string hidden = step == 1 ? "hidden1" : "default" + std::to_string(step);
    const std::string fadeIn = step == 1 ? "Fade_In_step1" : step == 2 ? "Fade_In_step2"
                                                      : "Fade_In_Step" + std::to_string(step);
    c->defaultState = hidden;
    c->state(hidden, alphaClip(hidden, 0, 0, 0), 1, false);
    c->state(fadeIn, alphaClip(fadeIn, 0, 1, kFadeSeconds), 1, false);
    if (step == 1) c->state("step_1", stepOneClip(), 1, false);
    return eng::ControllerPtr(c);
}

// The image takes no raycasts, so drawn parts do not catch taps; the same holds for box and bold
// below.
Node* disc(Node* parent, const std::string& name, Vector2 pos, float size, eng::Color colour) {
    Node* n = Node::createUI(name, parent);
    UiBuild::Place(n, pos, {size, size});
    auto* img = UiBuild::AddImage(n, colour);
    img->setSprite(Theme::Circle());
    img->raycastTarget = false;
    return n;
}

Node* box(Node* parent, const std::string& name, Vector2 pos, Vector2 size, eng::Color colour) {
    Node* n = UiBuild::Panel(parent, name, pos, size, colour);
    n->getComponent<eng::ui::Image>()->raycastTarget = false;
    return n;
}

eng::ui::Text* bold(Node* parent, const std::string& name, const std::string& text, Vector2 pos, Vector2 size,
                    int fontSize, eng::Color colour) {
    auto* t = UiBuild::Label(parent, name, text, pos, size, fontSize, colour);
    t->setFontStyle(eng::ui::FontStyle::Bold);
    t->raycastTarget = false;
    return t;
}

// A card with its number badge and its sentence on the right; the left part is the picture.
Node* stepCard(Node* parent, int step, float y, const char* term, const char* fallback) {
    // The animator sits on the card itself: the clips address its CanvasGroup with an empty path,
    // and step 1's picture as "Illustration/Finger" and "Illustration/Letter". Alpha starts at 0,
    // which keeps the card hidden before a state has played.
    Node* card = box(parent, "Step" + std::to_string(step), {0, y}, {kCardWidth, kCardHeight}, Theme::kPanel);
    auto* group = card->addComponent<eng::ui::CanvasGroup>();
    group->alpha = 0;
    group->blocksRaycasts = false;
    card->addComponent<eng::Animator>()->setController(stepAnimator(step));
    Node* badge = disc(card, "Number", {-kCardWidth / 2 + 56, kCardHeight / 2 - 56}, 76, Theme::kPrimary);
    bold(badge, "Text", std::to_string(step), {0, 0}, {76, 76}, Theme::kFontBody, Theme::kTextOnColour);
    // Centred at 190 and 520 wide, the sentence runs from -70 to 450, just inside the card's right
    // edge at 470.
    auto* text = UiBuild::TermLabel(card, "Text", term, fallback, {190, 0}, {520, kCardHeight - 40}, Theme::kFontBody,
                                    Theme::kText);
    text->setHorizontalOverflow(eng::ui::HorizontalWrap::Wrap);
    text->raycastTarget = false;
    return card;
}

// A pointing finger: a fingertip over a palm, in the panel's shade with a darker outline.
Node* buildFinger(Node* parent) {
    Node* finger = Node::createUI("Finger", parent);
    UiBuild::Place(finger, {0, 0}, {76, 124});
    // Siblings draw in the order they are created, so each outline comes before the smaller box
    // that covers its middle.
    box(finger, "Outline", {0, 10}, {46, 100}, Theme::kText);
    box(finger, "Tip", {0, 11}, {34, 88}, Theme::kCoin);
    box(finger, "PalmOutline", {0, -34}, {80, 58}, Theme::kText);
    box(finger, "Palm", {0, -34}, {68, 46}, Theme::kCoin);
    // The same constant is the clip's first key and ToDefault's target, so the finger does not
    // jump when the animation begins.
    finger->setLocalPosition(TutorialController::kFingerStart);
    return finger;
}

void buildStepOne(Node* card, TutorialController* tc) {
    Node* art = Node::createUI("Illustration", card);
    UiBuild::Place(art, {-250, -30}, {420, 300});
    // Slot, letter, finger is also the drawing order: the tile slides over the slot and the finger
    // stays on top of both.
    box(art, "Slot", kSlot, {110, 110}, Theme::kPanelShade);
    Node* letter = box(art, "Letter", {0, 0}, {110, 110}, Theme::kSecondary);
    bold(letter, "Text", "A", {0, 0}, {110, 110}, Theme::kFontHeading, Theme::kTextOnColour);
    letter->setLocalPosition(TutorialController::kLetterStart);
    Node* finger = buildFinger(art);
    tc->letter = letter;
    tc->finger = finger;
}

// A cup with the counter of solved levels on it.
void buildStepTwo(Node* card, TutorialController* tc) {
    Node* art = Node::createUI("Illustration", card);
    UiBuild::Place(art, {-250, -20}, {420, 300});
    box(art, "Base", {0, -100}, {150, 30}, Theme::kPrimary);
    box(art, "Stem", {0, -60}, {40, 60}, Theme::kPrimary);
    disc(art, "HandleLeft", {-95, 40}, 70, Theme::kPrimary);
    disc(art, "HandleRight", {95, 40}, 70, Theme::kPrimary);
    Node* cup = disc(art, "Cup", {0, 30}, 190, Theme::kCoin);
    // The controller gets the node that carries the Text, because showText looks for the component
    // on that very node. The initial "1" equals the value ToDefault sets.
    tc->cup_text = &bold(cup, "CupText", "1", {0, 0}, {190, 190}, Theme::kFontTitle, Theme::kText)->node();
}

// A star with the points counting up.
void buildStepThree(Node* card, TutorialController* tc) {
    Node* art = Node::createUI("Illustration", card);
    UiBuild::Place(art, {-250, -20}, {420, 300});
    disc(art, "Glow", {0, 0}, 240, Theme::kPanelShade);
    Node* star = disc(art, "Points", {0, 0}, 190, Theme::kPositive);
    tc->exp_text = &bold(star, "ExpText", "0", {0, 0}, {190, 190}, Theme::kFontTitle, Theme::kTextOnColour)->node();
}

// The three hint buttons of the game screen, small.
void buildStepFour(Node* card) {
    Node* art = Node::createUI("Illustration", card);
    UiBuild::Place(art, {-250, -20}, {420, 300});
    const eng::Color colours[] = {Theme::kSecondary, Theme::kNegative, Theme::kPositive};
    for (int i = 0; i < 3; ++i) {
        // The centres fall at -140, -20 and 100; boxes 104 wide at a step of 120 leave gaps of 16.
        Node* b = box(art, "Hint" + std::to_string(i + 1), {float(i - 1) * 120 - 20, 0}, {104, 104}, colours[i]);
        disc(b, "Coin", {0, -30}, 36, Theme::kCoin);
        // Reveal shows one letter, the bomb is a dark ball, solve fills the word.
        if (i == 1) disc(b, "Mark", {0, 14}, 54, Theme::kText);
        else bold(b, "Mark", i == 0 ? "A" : "ABC", {0, 14}, {104, 70}, Theme::kFontSmall + 6, Theme::kTextOnColour);
    }
}

} // namespace

TutorialController* Build(Node* parent) {
    Node* panel = Node::createUI(kNodeName, parent);
    UiBuild::Stretch(panel);
    UiBuild::AddImage(panel, Theme::kBackground); // holds every tap while it shows
    // The controller is added before the cards because the step builders write their nodes into
    // it.
    auto* tc = panel->addComponent<TutorialController>();
    UiBuild::TermLabel(panel, "Title", "how_to_play_title", "How to play", {0, 810}, {960, 130}, Theme::kFontTitle,
                       Theme::kTextOnColour)
        ->setFontStyle(eng::ui::FontStyle::Bold);
    // The cards stand 345 apart and are 330 high, which leaves 15 between neighbours.
    Node* s1 = stepCard(panel, 1, 560, "tutorial_step_1", "Tap the letters to spell the animal's name.");
    Node* s2 = stepCard(panel, 2, 215, "tutorial_step_2", "Solve the levels of a world to open the next one.");
    Node* s3 = stepCard(panel, 3, -130, "tutorial_step_3", "Every solved picture earns you points.");
    Node* s4 = stepCard(panel, 4, -475, "tutorial_step_4", "Stuck? A hint shows a letter, removes letters or solves it.");
    buildStepOne(s1, tc);
    buildStepTwo(s2, tc);
    buildStepThree(s3, tc);
    buildStepFour(s4);
    tc->Step1 = s1;
    tc->Step2 = s2;
    tc->Step3 = s3;
    tc->Step4 = s4;

    auto* ok = UiBuild::TermButton(panel, "OkButton", "button_ok", "OK", {0, -755},
                                   {Theme::kButtonWidth, Theme::kButtonHeight - 20}, Theme::kPrimary);
    tc->OkButton = &ok->node();
    // The listener keeps a Ref and looks the panel up at the click, so a press after the panel is
    // gone does nothing more than PlayButtonClick.
    eng::Ref<Node> panelRef(panel);
    ok->onClick.add([panelRef] {
        PlayButtonClick();
        if (Node* p = panelRef.get()) p->setActive(false);
    });
    panel->setActive(false);
    return tc;
}

// A null tutorial is ignored. The panel is made active before the run starts on it, and becoming
// the last sibling draws it over the rest of its parent.
void Open(TutorialController* tutorial) {
    if (!tutorial) return;
    tutorial->node().setActive(true);
    tutorial->node().setAsLastSibling();
    tutorial->StartAnimate();
}

} // namespace TutorialPanel
