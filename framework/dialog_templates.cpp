/*
 * Builds the node trees of the dialogs in code and wraps each one as a template that runs its
 * builder on a root node. A builder calls BuildFrame for the canvas, blocker, shadow and panel,
 * then AddDialog for the component, and only then adds the buttons, because their clicks are bound
 * to that component. The animation clips and state machines are made once and shared by the
 * dialogs. They address nodes by name, so the child called "Panel" is part of the contract between
 * BuildFrame and the clips. CreateDialogLayer builds the separate root on which the manager and
 * the dim live.
 */
#include "framework/dialog_templates.h"

#include <memory>

#include "engine/anim/curve.h"
#include "engine/anim/properties.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "framework/dialog_controller.h"
#include "framework/dialogs.h"
#include "framework/interface_terms.h"
#include "framework/localized_text.h"
#include "framework/theme.h"
#include "framework/ui_build.h"

namespace DialogTemplates {

namespace {

using UiBuild::Place;
using UiBuild::Stretch;

// D is deduced from both the pointer and the method, and the two must agree. For a method
// inherited from a base class the caller therefore has to pass a base pointer, as the Continue
// button in Pause does with its cast to Dialog.
template <class D>
void onClick(eng::ui::Button* b, D* d, void (D::*method)()) {
    b->onClick.add(eng::bind(eng::Ref<D>(d), method));
}

// The starting slope is twice the average one and the final slope is 0, which are the end slopes
// of a parabola. For the show scale, 0.85 to 1 in 0.25 s, it starts at 2 * 0.15 / 0.25 = 1.2 per
// second. t1 must differ from t0, since their difference is the divisor.
eng::Curve easeOut(float t0, float v0, float t1, float v1) {
    // Steep start, flat finish: the panel settles into place.
    float slope = 2 * (v1 - v0) / (t1 - t0);
    return eng::Curve({{t0, v0, slope, slope}, {t1, v1, 0, 0}});
}

} // namespace

// ---- animation ----

eng::ClipPtr ShowClip() {
    // Built on the first call and kept for the life of the program; later calls return the same
    // clip.
    static eng::ClipPtr clip = [] {
        eng::AnimationClip c("show", kShowSeconds);
        // The fade takes 0.8 of the clip, 0.25 * 0.8 = 0.2 s, so the dialog is fully opaque while
        // the panel is still settling for the last 0.05 s. The empty path means the root, which is
        // where BuildFrame puts the CanvasGroup.
        c.curve("", "CanvasGroup", "alpha", eng::Curve::easeInOut(0, 0, kShowSeconds * 0.8f, 1));
        c.curve("Panel", eng::anim::kTransform, "scale.x", easeOut(0, 0.85f, kShowSeconds, 1));
        c.curve("Panel", eng::anim::kTransform, "scale.y", easeOut(0, 0.85f, kShowSeconds, 1));
        return eng::makeClip(std::move(c));
    }();
    return clip;
}

// AddDialog also stores this clip in the dialog's hidingAnimation, so the state machine and the
// component work from the same length and curves.
eng::ClipPtr HideClip() {
    static eng::ClipPtr clip = [] {
        eng::AnimationClip c("hide", kHideSeconds);
        c.curve("", "CanvasGroup", "alpha", eng::Curve::easeInOut(0, 1, kHideSeconds, 0));
        // Starts from scale 1, where the show clip ends, so a fully shown panel does not jump when
        // it begins to hide.
        c.curve("Panel", eng::anim::kTransform, "scale.x", eng::Curve::easeInOut(0, 1, kHideSeconds, 0.9f));
        c.curve("Panel", eng::anim::kTransform, "scale.y", eng::Curve::easeInOut(0, 1, kHideSeconds, 0.9f));
        return eng::makeClip(std::move(c));
    }();
    return clip;
}

eng::ControllerPtr DialogAnimator() {
    static eng::ControllerPtr controller = [] {
        auto c = std::make_shared<eng::AnimatorController>();
        c->name = "Dialog";
        c->defaultState = "Idle";
        c->state("Idle").state("Show", ShowClip()).state("Hide", HideClip());
        c->trigger("show").trigger("hide");
        c->transition("Idle", "Show").when("show");
        // Show needs no trigger to end: its exit time alone leads back to Idle.
        c->transition("Show", "Idle").exitTime(1);
        // Hide can be entered from any state, so a dialog closed in the middle of its show
        // animation need not finish it first. No transition leads from Hide back to Idle, and Show
        // is entered only from Idle.
        c->anyTransition("Hide").when("hide");
        return eng::ControllerPtr(c);
    }();
    return controller;
}

namespace {

eng::ControllerPtr giftBoxAnimator() {
    static eng::ControllerPtr controller = [] {
        eng::AnimationClip open("open", GiftDialog::kOpenDelay);
        // The box rocks to both sides with shrinking swings and is level again at 0.75 s. The
        // scale curves below swell it to 1.15 by that moment and then shrink it to nothing at 1 s.
        // The key times are plain seconds that end at kOpenDelay, so a change to that constant
        // means moving the keys as well.
        open.curve("", eng::anim::kTransform, "rotation.z",
                   eng::Curve::smooth({{0, 0}, {0.15f, 12}, {0.3f, -12}, {0.45f, 10}, {0.6f, -8}, {0.75f, 0}}));
        open.curve("", eng::anim::kTransform, "scale.x", eng::Curve::smooth({{0, 1}, {0.75f, 1.15f}, {1, 0}}));
        open.curve("", eng::anim::kTransform, "scale.y", eng::Curve::smooth({{0, 1}, {0.75f, 1.15f}, {1, 0}}));
        auto c = std::make_shared<eng::AnimatorController>();
        c->name = "GiftBox";
        c->defaultState = "Closed";
        c->state("Closed").state("Open", eng::makeClip(std::move(open)));
        c->trigger("open");
        c->transition("Closed", "Open").when("open");
        return eng::ControllerPtr(c);
    }();
    return controller;
}

} // namespace

// ---- building blocks ----

Frame BuildFrame(eng::Node& root, float panelHeight, const std::string& title, bool withMessage, float panelWidth) {
    Frame f;
    f.root = &root;
    // Zero, the default argument, or a negative width selects the theme's dialog width.
    if (panelWidth <= 0) panelWidth = Theme::kDialogWidth;
    UiBuild::MakeCanvas(root, kDialogSortingOrder);
    // The group has to sit on the root itself, because the clips animate its alpha under the empty
    // path.
    root.addComponent<eng::ui::CanvasGroup>();
    root.addComponent<eng::Animator>()->setController(DialogAnimator());

    // Taps outside the panel stop here instead of reaching the scene or a dialog underneath.
    eng::Node* blocker = root.createUIChild("Blocker");
    Stretch(blocker);
    blocker->addComponent<eng::ui::HitArea>();

    eng::Node* shadow = root.createUIChild("Shadow");
    // The shadow is 20 units larger on each side and shifted down by 12, so it shows 32 units
    // below the panel and 8 above. It is a sibling of the panel, not a child, so the scale curves
    // leave it alone while the fade on the root still covers it.
    Place(shadow, {0, -12}, {panelWidth + 40, panelHeight + 40});
    auto* sh = shadow->addComponent<eng::ui::Image>();
    sh->setSprite(Theme::Shadow());
    sh->setType(eng::ui::ImageType::Sliced);
    sh->raycastTarget = false;

    f.panel = root.createUIChild("Panel");
    Place(f.panel, {0, 0}, {panelWidth, panelHeight});
    UiBuild::AddPanel(f.panel, Theme::kPanel);

    // Positions inside the panel are measured from its centre with y pointing up, so the top edge
    // lies at half the height.
    const float top = panelHeight / 2;
    const float inner = panelWidth - 2 * Theme::kMargin;
    // A dialog with a message gets a title node even when the title is empty: YesNo and Ok pass ""
    // here and have their text filled in later.
    if (!title.empty() || withMessage) {
        auto* t = AddText(f.panel, "Title", title, Theme::kFontTitle, {0, top - Theme::kMargin - 50}, {inner, 110},
                          Theme::kText);
        t->setFontStyle(eng::ui::FontStyle::Bold);
        // One line, as a button's caption: a longer title in some language is shrunk into it.
        t->setHorizontalOverflow(eng::ui::HorizontalWrap::Overflow);
        f.title = f.panel->find("Title");
    }
    if (withMessage) {
        // The 420 units held back leave room for the title above and the buttons below. A panel
        // 700 high gets a body of 280, from -100 to 180 around the centre; panelHeight has to stay
        // above 420 for the body to have any height.
        auto* body = AddText(f.panel, "Message", "", Theme::kFontBody, {0, 40}, {inner, panelHeight - 420},
                             Theme::kText);
        body->setHorizontalOverflow(eng::ui::HorizontalWrap::Wrap);
        f.message = f.panel->find("Message");
    }
    root.setActive(false);
    return f;
}

eng::ui::Text* AddText(eng::Node* parent, const std::string& name, const std::string& text, int fontSize,
                       eng::Vector2 pos, eng::Vector2 size, eng::Color colour) {
    return UiBuild::Label(parent, name, text, pos, size, fontSize, colour);
}

eng::ui::Button* AddButton(eng::Node* parent, const std::string& name, const std::string& label, eng::Color colour,
                           eng::Vector2 pos, eng::Vector2 size) {
    return UiBuild::Button(parent, name, label, pos, size, colour);
}

eng::ui::Text* TermText(eng::Node* parent, const std::string& name, const std::string& term,
                        const std::string& fallback, int fontSize, eng::Vector2 pos, eng::Vector2 size,
                        eng::Color colour) {
    // The term is looked up here for the first text and attached below for later language changes.
    // Both calls take the same term and fallback, so the wording stays consistent.
    eng::ui::Text* t = AddText(parent, name, InterfaceTerms::Term(term, fallback), fontSize, pos, size, colour);
    LocalizedText::Attach(t->node(), term, fallback);
    return t;
}

eng::ui::Button* TermButton(eng::Node* parent, const std::string& name, const std::string& term,
                            const std::string& fallback, eng::Color colour, eng::Vector2 pos, eng::Vector2 size) {
    eng::ui::Button* b = AddButton(parent, name, InterfaceTerms::Term(term, fallback), colour, pos, size);
    // The caption is a child found by the name "Label". Without such a child the button keeps its
    // first text and does not follow the language.
    if (eng::Node* label = b->node().find("Label")) LocalizedText::Attach(*label, term, fallback);
    return b;
}

void TermTitle(const Frame& f, const std::string& term, const std::string& fallback) {
    // A frame built with an empty title and no message has no title node, and the call then does
    // nothing.
    if (f.title) LocalizedText::Attach(*f.title, term, fallback);
}

// Call this after AddDialog: the click is bound to the Dialog found on the root, and with none
// there the button is drawn but does nothing.
eng::ui::Button* AddCloseButton(const Frame& f) {
    const eng::Vector2 size = f.panel->sizeDelta();
    eng::Node* n = f.panel->createUIChild("CloseButton");
    // The centre lies 30 units inside the corner and the radius is 55, so the circle sticks out 25
    // units past both edges of the panel.
    Place(n, {size.x / 2 - 30, size.y / 2 - 30}, {110, 110});
    auto* img = n->addComponent<eng::ui::Image>();
    img->setSprite(Theme::Circle());
    img->setColor(Theme::kNegative);
    auto* b = n->addComponent<eng::ui::Button>();
    b->setTargetGraphic(img);
    AddText(n, "Label", "X", Theme::kFontButton, {0, 0}, {110, 110}, Theme::kTextOnColour)
        ->setFontStyle(eng::ui::FontStyle::Bold);
    if (Dialog* d = f.root->getComponent<Dialog>()) onClick(b, d, &Dialog::Close);
    return b;
}

// ---- the framework's templates ----

namespace {

// Two buttons side by side at the bottom of the panel.
constexpr float kPairWidth = 360;
// `side` is 1 for the right button and -1 for the left. The centres lie at 180 + 24 = 204 units
// from the middle, which leaves a gap of 48 between the two, and the lower edges rest one margin
// above the bottom of the panel.
eng::Vector2 pairPos(const Frame& f, int side) {
    float y = -f.panel->sizeDelta().y / 2 + Theme::kMargin + Theme::kButtonHeight / 2;
    return {side * (kPairWidth / 2 + 24), y};
}
constexpr eng::Vector2 kPairSize{kPairWidth, Theme::kButtonHeight};

template <class D>
void yesNoButtons(const Frame& f, D* d) {
    onClick(TermButton(f.panel, "YesButton", "button_yes", "Yes", Theme::kPrimary, pairPos(f, 1), kPairSize), d,
            &D::OnYesClick);
    onClick(TermButton(f.panel, "NoButton", "button_no", "No", Theme::kSecondary, pairPos(f, -1), kPairSize), d,
            &D::OnNoClick);
}

} // namespace

eng::Template QuitGame() {
    return eng::Template("QuitGameDialog", [](eng::Node& root) {
        Frame f = BuildFrame(root, 640, InterfaceTerms::Term("quit_title", "Quit game"), true);
        TermTitle(f, "quit_title", "Quit game");
        LocalizedText::Show(*f.message, "quit_message", "Do you really want to quit?");
        auto* d = AddDialog<QuitGameDialog>(f);
        // The base class is named explicitly because OnYesClick and OnNoClick are members of
        // YesNoDialog; with D as QuitGameDialog, onClick could not deduce a single class.
        yesNoButtons<YesNoDialog>(f, d);
    });
}

eng::Template YesNo() {
    return eng::Template("YesNoDialog", [](eng::Node& root) {
        Frame f = BuildFrame(root, 700, "", true);
        auto* d = AddDialog<YesNoDialog>(f);
        yesNoButtons(f, d);
    });
}

eng::Template Ok() {
    return eng::Template("OkDialog", [](eng::Node& root) {
        Frame f = BuildFrame(root, 700, "", true);
        auto* d = AddDialog<OkDialog>(f);
        float y = -f.panel->sizeDelta().y / 2 + Theme::kMargin + Theme::kButtonHeight / 2;
        onClick(TermButton(f.panel, "OkButton", "button_ok", "OK", Theme::kPrimary, {0, y}, {Theme::kButtonWidth, Theme::kButtonHeight}),
                d, &OkDialog::OnOkClick);
    });
}

eng::Template Pause() {
    return eng::Template("PauseDialog", [](eng::Node& root) {
        Frame f = BuildFrame(root, 720, "Paused", false);
        TermTitle(f, "pause_title", "Paused");
        auto* d = AddDialog<PauseDialog>(f);
        const eng::Vector2 size{Theme::kButtonWidth, Theme::kButtonHeight};
        onClick(TermButton(f.panel, "ContinueButton", "button_continue", "Continue", Theme::kPrimary, {0, 20}, size),
                static_cast<Dialog*>(d), &Dialog::Close);
        onClick(TermButton(f.panel, "ReplayButton", "button_replay", "Replay", Theme::kSecondary, {0, -180}, size), d,
                &PauseDialog::OnReplayClick);
    });
}

eng::Template Complete() {
    return eng::Template("CompleteDialog", [](eng::Node& root) {
        Frame f = BuildFrame(root, 700, "Level complete!", true);
        TermTitle(f, "level_complete_title", "Level complete!");
        f.message->getComponent<eng::ui::Text>()->setText(
            InterfaceTerms::Term("level_complete_message", "Well done! Ready for the next one?"));
        LocalizedText::Attach(*f.message, "level_complete_message", "Well done! Ready for the next one?");
        auto* d = AddDialog<CompleteDialog>(f);
        onClick(TermButton(f.panel, "NextButton", "button_next", "Next", Theme::kPrimary, pairPos(f, 1), kPairSize), d,
                &CompleteDialog::OnNextClick);
        onClick(TermButton(f.panel, "ReplayButton", "button_replay", "Replay", Theme::kSecondary, pairPos(f, -1),
                           kPairSize),
                d, &CompleteDialog::OnReplayClick);
    });
}

eng::Template LevelGift() {
    return eng::Template("GiftDialog", [](eng::Node& root) {
        const float height = 1000;
        Frame f = BuildFrame(root, height, "Free gift!", false);
        TermTitle(f, "gift_title", "Free gift!");
        auto* d = AddDialog<GiftDialog>(f);
        const float inner = Theme::kDialogWidth - 2 * Theme::kMargin;

        // "Before" and "After" both fill the panel and take turns: GiftDialog::OpenBox hides the
        // first and shows the second.
        eng::Node* before = f.panel->createUIChild("Before");
        Stretch(before);
        eng::Node* box = before->createUIChild("Box");
        Place(box, {0, 60}, {320, 300});
        UiBuild::AddPanel(box, Theme::kPrimary)->raycastTarget = false;
        eng::Node* ribbon = box->createUIChild("Ribbon");
        Place(ribbon, {0, 0}, {70, 300});
        UiBuild::AddPanel(ribbon, Theme::kNegative)->raycastTarget = false;
        auto* boxAnim = box->addComponent<eng::Animator>();
        boxAnim->setController(giftBoxAnimator());
        // Room for two lines between the box and the button: some languages need them.
        TermText(before, "Caption", "gift_open_caption", "Open the box to get free hints", Theme::kFontBody,
                 {0, -190}, {inner, 150}, Theme::kText);
        onClick(TermButton(before, "OpenButton", "gift_open", "Open", Theme::kPositive, {0, -height / 2 + 150},
                           {Theme::kButtonWidth, Theme::kButtonHeight}),
                d, &GiftDialog::OnOkDialog);

        eng::Node* after = f.panel->createUIChild("After");
        Stretch(after);
        eng::Node* one = after->createUIChild("OneHint");
        Stretch(one);
        TermText(one, "Text", "gift_one_hint", "You got 1 hint!", Theme::kFontHeading, {0, 0}, {inner, 200},
                 Theme::kText)
            ->setHorizontalOverflow(eng::ui::HorizontalWrap::Wrap);
        eng::Node* many = after->createUIChild("MultipleHints");
        Stretch(many);
        auto* count = AddText(many, "NumberText", "", Theme::kFontTitle + 24, {0, 110}, {inner, 160}, Theme::kPrimary);
        count->setFontStyle(eng::ui::FontStyle::Bold);
        auto* sentence = AddText(many, "Text", "", Theme::kFontHeading, {0, -90}, {inner, 200}, Theme::kText);
        sentence->setHorizontalOverflow(eng::ui::HorizontalWrap::Wrap);
        // Only "Before" is visible at the start. OpenBox activates "After" and picks one of its
        // two children by the number of hints.
        one->setActive(false);
        many->setActive(false);
        after->setActive(false);

        // GiftDialog checks these references before using them, so one left unset raises no error;
        // its part of the reveal just does not happen.
        d->before = before;
        d->after = after;
        d->oneHint = one;
        d->multipleHints = many;
        d->multipleHintText = sentence;
        d->multipleHintNumberText = count;
        d->boxAnimator = boxAnim;
        AddCloseButton(f);
    });
}

std::vector<eng::Template> Standard() {
    // The numeric value of a DialogType is its slot index, so kDialogTypeCount must be larger than
    // each value used below.
    std::vector<eng::Template> slots(kDialogTypeCount);
    slots[size_t(DialogType::QuitGame)] = QuitGame();
    slots[size_t(DialogType::Pause)] = Pause();
    slots[size_t(DialogType::YesNo)] = YesNo();
    slots[size_t(DialogType::Ok)] = Ok();
    slots[size_t(DialogType::Complete)] = Complete();
    slots[size_t(DialogType::LevelGift)] = LevelGift();
    return slots;
}

DialogController* CreateDialogLayer(std::vector<eng::Template> templates) {
    eng::Node* root = eng::Node::createUI("DialogController");
    UiBuild::MakeCanvas(*root, kDimSortingOrder);
    auto* dc = root->addComponent<DialogController>();
    dc->baseDialogs = std::move(templates);
    eng::Node* dim = root->createUIChild("Overlay");
    Stretch(dim);
    auto* img = dim->addComponent<eng::ui::Image>();
    img->setColor(Theme::kDim);
    // Only the image is disabled. The node stays active so that the DialogOverlay on it can run
    // and switch the image on when a dialog opens.
    img->setEnabled(false);
    dim->addComponent<DialogOverlay>();
    return dc;
}

} // namespace DialogTemplates
