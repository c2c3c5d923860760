/*
 * Builds the rating prompt and runs its buttons. Register adds one template per style, each built
 * by buildView, which lays out the card and wires its buttons to the RateBoxUI handlers. Those
 * handlers pass the answer to RateBox and set the Hide trigger; the hide clip ends with the Die
 * event, which destroys the view. The styles share one layout, one animator controller and the
 * cached star sprites, and differ only in the three colours of Style.
 */
#include "engagement/rate_box_ui.h"

#include "engagement/rate_box.h"
#include "engine/anim/clip.h"
#include "engine/anim/properties.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/events.h"
#include "engine/util/log.h"
#include "framework/painter.h"
#include "framework/scene_ids.h"
#include "framework/scene_loader.h"
#include "framework/theme.h"
#include "framework/ui_build.h"

// ---- the view ----

// The hide clip's last event.
void RateBoxUI::onCreate() { registerCall("Die", &RateBoxUI::Die); }

// The two named strings act as switches: an empty one hides its button, and any other leaves the
// button with the label it was built with. The unnamed ones are ignored.
void RateBoxUI::SetUIText(const std::string&, const std::string&, const std::string& optOut, const std::string& later,
                          const std::string&) {
    // Off until Stars receives a rating of at least 1.
    if (eng::ui::Button* b = rateButton.get()) b->setInteractable(false);
    if (eng::Node* n = optOutButton.get(); n && optOut.empty()) n->setActive(false);
    if (eng::Node* n = laterButton.get(); n && later.empty()) n->setActive(false);
}

void RateBoxUI::Stars(int value) {
    // With five stars, 7 becomes 5 and -2 becomes 0, which empties the row and disables the rate
    // button.
    rating = std::max(0, std::min(value, int(stars.size())));
    if (eng::ui::Button* b = rateButton.get()) b->setInteractable(rating >= 1);
    // With a rating of 3, indexes 0 to 2 are filled and 3 and 4 are empty.
    for (size_t i = 0; i < stars.size(); ++i)
        if (eng::ui::Image* img = stars[i].get()) img->setSprite(int(i) < rating ? filledStar : emptyStar);
}

void RateBoxUI::Rate() {
    eng::ui::Button* b = rateButton.get();
    // Without a chosen star the prompt stays open and nothing reaches RateBox.
    if (rating < 1) {
        if (b) b->setInteractable(false);
        return;
    }
    if (b) b->setInteractable(true);
    // False covers both a rating below the threshold and the lack of a live controller; either way
    // the feedback scene follows.
    const bool thankYou = RateBox::Rate(rating);
    Hide();
    // The thank-you scene, once requested, is where the player goes.
    if (!thankYou) CUtils::LoadScene(SceneIds::kRateFeedback, true);
}

void RateBoxUI::Later() {
    // The buttons go at once, so no second answer can be tapped while the card fades.
    if (eng::Node* zone = buttonZone.get()) zone->setActive(false);
    eng::log::info("Later is pressed");
    Hide();
    RateBox::Later();
}

void RateBoxUI::OptOut() {
    Hide();
    // This removes the controller, not the view, which stays until its hide clip ends.
    RateBox::OptOut();
}

// The hide clip calls this by name, so the name registered in onCreate must match the clip's
// event.
void RateBoxUI::Die() { eng::destroy(&node()); }

void RateBoxUI::Hide() {
    // Only starts the fade; destruction waits for the clip's event.
    if (eng::Animator* a = showAnimator.get()) a->setTrigger("Hide");
}

// ---- templates ----

namespace RateBoxTemplates {

namespace {

using eng::Node;
using eng::Vector2;

constexpr float kShowSeconds = 0.3f;

// Built on the first call and shared by the views created after it.
eng::ControllerPtr viewAnimator() {
    static eng::ControllerPtr controller = [] {
        eng::AnimationClip show("RateBoxShow", kShowSeconds);
        show.curve("", "CanvasGroup", "alpha", eng::Curve::easeInOut(0, 0, kShowSeconds, 1));
        // The path follows the node names given in buildView; renaming "Panel" or "Card" there
        // means changing the curves too.
        show.curve("Panel/Card", eng::anim::kTransform, "scale.x", eng::Curve::easeInOut(0, 0.8f, kShowSeconds, 1));
        show.curve("Panel/Card", eng::anim::kTransform, "scale.y", eng::Curve::easeInOut(0, 0.8f, kShowSeconds, 1));
        eng::AnimationClip hide("RateBoxHide", kHideSeconds);
        hide.curve("", "CanvasGroup", "alpha", eng::Curve::easeInOut(0, 1, kHideSeconds, 0));
        hide.curve("Panel/Card", eng::anim::kTransform, "scale.x", eng::Curve::easeInOut(0, 1, kHideSeconds, 0.85f));
        hide.curve("Panel/Card", eng::anim::kTransform, "scale.y", eng::Curve::easeInOut(0, 1, kHideSeconds, 0.85f));
        // Placed at the clip's end, so the fade finishes before the view is destroyed.
        hide.event(kHideSeconds, "Die");
        auto c = std::make_shared<eng::AnimatorController>();
        c->name = "RateBoxUI";
        c->defaultState = "Show";
        c->state("Show", eng::makeClip(std::move(show))).state("Shown").state("Hide", eng::makeClip(std::move(hide)));
        c->trigger("Hide");
        // Show moves on after one full play. Hide can be entered from any state, so an answer
        // given during the opening 0.3 seconds still closes the prompt.
        c->transition("Show", "Shown").exitTime(1);
        c->anyTransition("Hide").when("Hide");
        return eng::ControllerPtr(c);
    }();
    return controller;
}

eng::SpritePtr starSprite(bool filled) {
    static Paint::SpriteCache cache;
    // Separate names keep the filled and empty drawings apart in the cache.
    const char* name = filled ? "RateStarFilled" : "RateStarEmpty";
    return cache.get(name, 128, 128, [filled](Paint::Painter& p) {
        if (filled) {
            // The smaller star drawn next covers the middle of this one, and what remains visible
            // forms the rim.
            p.fill([](float x, float y) { return Paint::sdStar(x, y, 64, 62, 62, 26); },
                   eng::Color{0.80f, 0.52f, 0.06f, 1});
            p.fill([](float x, float y) { return Paint::sdStar(x, y, 64, 64, 54, 22); }, Theme::kCoin);
        } else {
            p.fill([](float x, float y) { return Paint::sdStar(x, y, 64, 62, 62, 26); }, Theme::kPanelShade);
            p.fill([](float x, float y) { return Paint::sdStar(x, y, 64, 64, 50, 20); }, Theme::kPanel);
        }
    });
}

// Per style: the card's colour, whether its texts are light, and the rate button's colour.
struct Style {
    eng::Color card;
    eng::Color text;
    eng::Color rate;
};

// An unlisted value gets the first style's colours, the same fallback as RateBoxStyleName.
Style styleOf(RateBoxes s) {
    switch (s) {
    case RateBoxes::RateBoxUI02: return {Theme::kBackgroundLight, Theme::kTextOnColour, Theme::kPrimary};
    case RateBoxes::RateBoxUI03: return {Theme::kPanel, Theme::kText, Theme::kSecondary};
    case RateBoxes::RateBoxUI01: break;
    }
    return {Theme::kPanel, Theme::kText, Theme::kPositive};
}

eng::ui::Button* answerButton(Node* zone, const char* name, const char* term, const char* fallback, Vector2 pos,
                              Vector2 size, eng::Color colour) {
    return UiBuild::TermButton(zone, name, term, fallback, pos, size, colour);
}

void buildView(Node& root, RateBoxes which) {
    const Style style = styleOf(which);
    root.makeUIRect();
    // The clips fade this component through the empty path, which stands for the root, so the
    // whole view fades together.
    root.addComponent<eng::ui::CanvasGroup>();
    auto* animator = root.addComponent<eng::Animator>();
    animator->setController(viewAnimator());
    auto* ui = root.addComponent<RateBoxUI>();
    ui->showAnimator = animator;
    ui->emptyStar = starSprite(false);
    ui->filledStar = starSprite(true);

    // The first child (which the controller hands the view's scale) dims the scene and takes
    // its taps; the card sits on it.
    Node* dim = Node::createUI("Panel", &root);
    UiBuild::Stretch(dim);
    UiBuild::AddImage(dim, Theme::kDim);
    Node* panel = UiBuild::Panel(dim, "Card", {0, 0}, {Theme::kDialogWidth, 1080}, style.card);

    auto* title = UiBuild::TermLabel(panel, "Title", "rate_box_title", "Enjoying the game?", {0, 400}, {820, 110},
                                     Theme::kFontHeading, style.text);
    title->setFontStyle(eng::ui::FontStyle::Bold);
    UiBuild::TermLabel(panel, "Message", "rate_box_message", "Please rate us. Your support helps us a lot!",
                       {0, 250}, {800, 170}, Theme::kFontBody, style.text)
        ->setHorizontalOverflow(eng::ui::HorizontalWrap::Wrap);

    Node* row = Node::createUI("Stars", panel);
    UiBuild::Place(row, {0, 80}, {820, 150});
    // The click handlers hold this Ref and test it, so a click that outlives the view does
    // nothing.
    const eng::Ref<RateBoxUI> self(ui);
    for (int i = 0; i < 5; ++i) {
        Node* star = Node::createUI("Star" + std::to_string(i + 1), row);
        // The centres fall at -320, -160, 0, 160 and 320, even on both sides of the row's middle.
        UiBuild::Place(star, {-320 + 160.0f * i, 0}, {140, 140});
        auto* img = star->addComponent<eng::ui::Image>();
        img->setSprite(ui->emptyStar);
        auto* b = star->addComponent<eng::ui::Button>();
        b->setTargetGraphic(img);
        // Copied into the handler, so each star keeps its own number: i = 3 makes the fourth star
        // send 4.
        const int stars = i + 1;
        b->onClick.add([self, stars] {
            if (RateBoxUI* v = self.get()) v->Stars(stars);
        });
        // Added from left to right, the order in which Stars fills them; the number added is also
        // the highest rating.
        ui->stars.push_back(img);
    }

    Node* zone = Node::createUI("ButtonZone", panel);
    UiBuild::Place(zone, {0, -290}, {820, 460});
    // Later hides this node to take away the three answer buttons together, so they must stay its
    // children.
    ui->buttonZone = zone;
    auto* rate = answerButton(zone, "RateButton", "rate_now", "Rate", {0, 140}, {Theme::kButtonWidth + 120, 140},
                              style.rate);
    rate->onClick.add([self] {
        if (RateBoxUI* v = self.get()) v->Rate();
    });
    ui->rateButton = rate;
    auto* later = answerButton(zone, "LaterButton", "rate_later", "Later", {-200, -60}, {380, 130}, Theme::kSecondary);
    later->onClick.add([self] {
        if (RateBoxUI* v = self.get()) v->Later();
    });
    // The node is kept rather than the button, because SetUIText deactivates the whole object.
    ui->laterButton = eng::Ref<Node>(&later->node());
    auto* never = answerButton(zone, "NeverButton", "rate_never", "Never", {200, -60}, {380, 130}, Theme::kLocked);
    never->onClick.add([self] {
        if (RateBoxUI* v = self.get()) v->OptOut();
    });
    ui->optOutButton = eng::Ref<Node>(&never->node());
}

} // namespace

// RateBox calls this at creation and again before each spawn, so the same names are added
// repeatedly.
void Register() {
    eng::Templates::add(kLayer, eng::Template(kLayer, [](Node& root) { UiBuild::MakeCanvas(root, kLayerSortingOrder); }));
    eng::Templates::add(kEventSystem,
                        eng::Template(kEventSystem, [](Node& root) { root.addComponent<eng::ui::EventSystem>(); }));
    // SpawnRateBox finds a view through the same name function, which keeps both sides in step.
    // The style is captured by value, since the builder outlives the loop variable.
    for (RateBoxes s : {RateBoxes::RateBoxUI01, RateBoxes::RateBoxUI02, RateBoxes::RateBoxUI03})
        eng::Templates::add(RateBoxStyleName(s), eng::Template(RateBoxStyleName(s), [s](Node& root) { buildView(root, s); }));
}

} // namespace RateBoxTemplates
