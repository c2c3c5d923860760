/*
 * Paints the shell's pictures in code and builds three scenes from them: world selection, level
 * selection and the locked world. The painters describe shapes as distance functions and go
 * through one sprite cache, so a picture is identified by its name. The scene builders create the
 * standard objects first, then canvas, screens and buttons, and fill in the references that the
 * controllers use once the scene runs. Button listeners hold Refs and look their target up at the
 * click. GameState and the preferences carry the chosen world and level from one scene to the
 * next.
 */
#include "shell/world_scenes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/clip.h"
#include "engine/anim/properties.h"
#include "engine/core/input.h"
#include "engine/storage/prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/events.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/back_key_road.h"
#include "framework/base_controller.h"
#include "framework/buttons.h"
#include "framework/dialog_templates.h"
#include "framework/interface_terms.h"
#include "framework/localized_text.h"
#include "framework/painter.h"
#include "framework/scene_ids.h"
#include "framework/screen_controller.h"
#include "framework/snap_scroll_list.h"
#include "framework/theme.h"
#include "framework/ui_build.h"
#include "shell/game_state.h"
#include "shell/level_selection.h"
#include "shell/locked_world.h"
#include "shell/world_controller.h"

// ===================================================================================== art ====

namespace ShellArt {

namespace {

using eng::Color;
using namespace Paint;

// A raised face: a darker lip along the bottom edge under a gradient face.
void paintFace(Painter& p, Color c, float radius, float lip) {
    // The y axis points up. The darker box fills the whole picture and the gradient face is
    // shorter by the lip and moved up by half of it, so their top edges meet. At a height of 420
    // with a lip of 14, the box spans 1 to 419 and the face 15 to 419.
    float w = float(p.width()), h = float(p.height());
    p.fill([=](float x, float y) { return sdBox(x, y, w / 2, h / 2, w / 2 - 1, h / 2 - 1, radius); }, shade(c, 0.72f));
    p.fillGradient([=](float x, float y) { return sdBox(x, y, w / 2, h / 2 + lip / 2, w / 2 - 1, h / 2 - 1 - lip / 2, radius); },
                   shade(c, 1.14f), shade(c, 0.94f));
    // A thin light rim along the top edge.
    p.fill([=](float x, float y) {
        // The maximum with a negated distance cuts one shape out of another. The cut copy lies 5
        // lower and is 3 narrower on each side, so a strip of 5 stays along the top, one of 3 down
        // the sides and none at the bottom.
        return std::max(sdBox(x, y, w / 2, h / 2 + lip / 2, w / 2 - 1, h / 2 - 1 - lip / 2, radius),
                        -sdBox(x, y, w / 2, h / 2 + lip / 2 - 5, w / 2 - 4, h / 2 - 1 - lip / 2, radius));
    }, Color{1, 1, 1, 0.35f});
}

// All measures are fractions of s, so one drawing serves every size. The parts are painted from
// back to front: shackle, body edge, body face, keyhole.
void paintPadlock(Painter& p, float cx, float cy, float s) {
    const float sy = cy + 0.12f * s, R = 0.28f * s, t = 0.06f * s;
    p.fill(
        [=](float x, float y) {
            // The second term keeps just the part of the ring above sy, which makes it an arch.
            // Two straight legs carry it down, and the minimum joins the three into one shape.
            float ring = std::max(std::fabs(std::hypot(x - cx, y - sy) - R) - t, sy - y);
            float left = sdSegment(x, y, cx - R, sy, cx - R, cy - 0.1f * s, t);
            float right = sdSegment(x, y, cx + R, sy, cx + R, cy - 0.1f * s, t);
            return std::min(ring, std::min(left, right));
        },
        Color{0.87f, 0.89f, 0.93f, 1});
    // The legs end at cy - 0.1s while the body's face reaches up to cy + 0.1s, so the body,
    // painted afterwards, hides their ends.
    const float by = cy - 0.2f * s;
    // The darker box reaches 0.055s further down than the face painted over it, which leaves a
    // visible lower edge of about 7 pixels at a size of 130.
    p.fill([=](float x, float y) { return sdBox(x, y, cx, by - 0.025f * s, 0.42f * s, 0.3f * s, 0.1f * s); },
           Color{0.72f, 0.50f, 0.10f, 1});
    p.fill(
        [=](float x, float y) { return sdBox(x, y, cx, by + 0.015f * s, 0.42f * s, 0.285f * s, 0.1f * s); },
        [=](float, float y) {
            // Runs from 0 at the bottom of the body to 1 at the top, so the gold gets lighter
            // upwards. The clamp holds the end colours beyond that range.
            float k = std::clamp((y - (by - 0.3f * s)) / (0.6f * s), 0.f, 1.f);
            return mix(Color{0.94f, 0.66f, 0.14f, 1}, Color{1.0f, 0.86f, 0.34f, 1}, k);
        });
    p.fill(
        [=](float x, float y) {
            // The keyhole is a circle joined to a narrow upright slot; the minimum of two
            // distances is their union.
            return std::min(sdCircle(x, y, cx, by + 0.05f * s, 0.075f * s),
                            sdBox(x, y, cx, by - 0.06f * s, 0.032f * s, 0.09f * s, 0.02f * s));
        },
        Color{0.42f, 0.27f, 0.07f, 1});
}

// The same size as kWorldButtonSize, so a world's picture keeps its proportions on the button.
constexpr int kWorldW = 460, kWorldH = 420;
constexpr int kLevelSize = 200;
constexpr Color kLockedFace{0.58f, 0.61f, 0.67f, 1};

// The static cache is created on the first call and shared by all the pictures below. Two
// different drawings therefore need two different names.
eng::SpritePtr cached(const std::string& name, int w, int h, const std::function<void(Painter&)>& paint) {
    static Paint::SpriteCache cache;
    return cache.get(name, w, h, paint);
}

} // namespace

eng::Color WorldColour(int world) {
    static constexpr std::array<Color, 6> colours{{
        Theme::kPrimary,
        Theme::kSecondary,
        Theme::kPositive,
        {0.90f, 0.38f, 0.52f, 1},
        {0.55f, 0.42f, 0.84f, 1},
        {0.18f, 0.55f, 0.52f, 1},
    }};
    // Clamped so that an out-of-range number still gives a colour: 0 takes the first entry, 9 the
    // sixth.
    return colours[size_t(std::clamp(world, 1, 6) - 1)];
}

eng::SpritePtr World(int world) {
    const Color c = WorldColour(world);
    // The colour is captured by value, so the paint function does not depend on this call's
    // locals. It follows from the world number, which is also in the name, so a name stands for
    // one colour.
    return cached("select_world_" + std::to_string(world), kWorldW, kWorldH, [c](Painter& p) {
        paintFace(p, c, 44, 14);
        // The emblem is centred 14 above the middle of the picture, moving it away from the lip
        // and towards the middle of the raised face.
        const float cx = kWorldW / 2.f, cy = kWorldH / 2.f + 14;
        p.fill([=](float x, float y) { return sdCircle(x, y, cx, cy, 90); }, Color{1, 1, 1, 0.22f});
        p.fill([=](float x, float y) { return sdCircle(x, y, cx, cy, 70); }, Color{1, 1, 1, 0.96f});
        p.fill([=](float x, float y) { return sdStar(x, y, cx, cy - 2, 50, 21); }, shade(c, 0.95f));
    });
}

eng::SpritePtr LockedWorld() {
    // The name continues the series of the world pictures with number 0, which is free because
    // worlds count from 1. WorldController::LockedSprite tries a shipped resource of that name
    // before it comes here.
    return cached(WorldController::kLockedSpriteName, kWorldW, kWorldH, [](Painter& p) {
        paintFace(p, kLockedFace, 44, 14);
        const float cx = kWorldW / 2.f, cy = kWorldH / 2.f + 14;
        p.fill([=](float x, float y) { return sdCircle(x, y, cx, cy, 90); }, Color{0, 0, 0, 0.14f});
        paintPadlock(p, cx, cy + 4, 130);
    });
}

eng::SpritePtr LevelPassed() {
    return cached("level_passed", kLevelSize, kLevelSize, [](Painter& p) {
        paintFace(p, Theme::kPositive, 36, 10);
        // The badge is centred at (166, 166) with a radius of 24, so it ends at 190, inside the
        // picture's 200.
        const float bx = kLevelSize - 34.f, by = kLevelSize - 34.f;
        p.fill([=](float x, float y) { return sdCircle(x, y, bx, by, 24); }, Color{1, 1, 1, 1});
        p.fill(
            [=](float x, float y) {
                // The tick is two strokes that share the point (bx - 3, by - 8): a short one
                // falling to it from the left and a long one rising to the right.
                return std::min(sdSegment(x, y, bx - 11, by + 1, bx - 3, by - 8, 3.5f),
                                sdSegment(x, y, bx - 3, by - 8, bx + 11, by + 9, 3.5f));
            },
            shade(Theme::kPositive, 0.85f));
    });
}

eng::SpritePtr LevelCurrent() {
    return cached("level_current", kLevelSize, kLevelSize, [](Painter& p) {
        paintFace(p, Theme::kPrimary, 36, 10);
        const float c = kLevelSize / 2.f;
        // Taking the absolute distance and subtracting 3.5 turns the filled box into an outline 7
        // wide, centred on the box's edge.
        p.fill([=](float x, float y) { return std::fabs(sdBox(x, y, c, c + 5, c - 12, c - 17, 28)) - 3.5f; },
               Color{1, 1, 1, 0.95f});
    });
}

eng::SpritePtr LevelLocked() {
    return cached("level_locked", kLevelSize, kLevelSize, [](Painter& p) {
        paintFace(p, kLockedFace, 36, 10);
        paintPadlock(p, kLevelSize / 2.f, kLevelSize / 2.f + 8, 92);
    });
}

eng::SpritePtr Star() {
    return cached("star", 96, 96, [](Painter& p) {
        // The larger, darker star lies 2 lower than the bright one painted over it, so it shows as
        // a rim that is heavier at the bottom.
        p.fill([](float x, float y) { return sdStar(x, y, 48, 46, 46, 20); }, Color{0.80f, 0.52f, 0.06f, 1});
        p.fill([](float x, float y) { return sdStar(x, y, 48, 48, 42, 18); }, Theme::kCoin);
    });
}

eng::SpritePtr Glow() {
    return cached("glow", 256, 256, [](Painter& p) {
        p.fill([](float x, float y) { return sdCircle(x, y, 128, 128, 128); },
               [](float x, float y) {
                   float d = std::clamp(std::hypot(x - 128, y - 128) / 128.f, 0.f, 1.f);
                   // Squaring makes the light fall off quickly near the centre and fade out
                   // gently: alpha is 1 in the middle, 0.25 halfway out and 0 at the rim, so no
                   // edge of the circle can be seen.
                   float a = (1 - d) * (1 - d);
                   return Color{1, 1, 1, a};
               });
    });
}

eng::SpritePtr Padlock() {
    return cached("padlock", 320, 320, [](Painter& p) {
        // The two faint discs overlap, so the inner 130 are lightened twice and the ring around
        // them once.
        p.fill([](float x, float y) { return sdCircle(x, y, 160, 160, 158); }, Color{1, 1, 1, 0.10f});
        p.fill([](float x, float y) { return sdCircle(x, y, 160, 160, 130); }, Color{1, 1, 1, 0.10f});
        paintPadlock(p, 160, 166, 230);
    });
}

} // namespace ShellArt

// ================================================================================= scenes ====

namespace WorldScenes {

namespace {

using eng::Node;
using eng::Vector2;
using Paint::shade;

// Clicks its button on the back key while no dialog is showing, so the key and the scene's back
// button always do the same.
struct BackKeyClick : eng::Component {
    // Has to sit on the button's own node, since it looks for the Button beside itself.
    ENG_COMPONENT(BackKeyClick, "Shell.BackKeyClick")
public:
    void onUpdate() override {
        if (!eng::Input::getKeyDown(eng::Key::Back) || AnyDialogShowing()) return;
        // Invoking the button's own event runs the same listeners as a tap. A button that is not
        // interactable ignores the key too.
        if (auto* b = getComponent<eng::ui::Button>(); b && b->isInteractable()) b->onClick.invoke();
    }
};

// Builds two states: "Hidden", the default, and the fade that the scene's controller plays by
// name. A button stays invisible until that state is played, so fadeState has to match the name
// used there.
eng::ControllerPtr fadeAnimator(const std::string& name, const std::string& fadeState, float from, float seconds) {
    eng::AnimationClip hidden("hidden", 0.05f);
    hidden.curve("", "CanvasGroup", "alpha", eng::Curve::constant(0, 0.05f, 0));
    // The rest pose holds the same scale and alpha that the fade starts from, so there is no jump
    // between the two states.
    hidden.curve("", eng::anim::kTransform, "scale.x", eng::Curve::constant(0, 0.05f, from));
    hidden.curve("", eng::anim::kTransform, "scale.y", eng::Curve::constant(0, 0.05f, from));
    eng::AnimationClip fade("fade", seconds);
    // Alpha is full after 70 percent of the time, while the scale overshoots to 1.05 at 65 percent
    // and then settles at 1. For a world button of 0.3 seconds that means 0.21 and 0.195 seconds.
    fade.curve("", "CanvasGroup", "alpha", eng::Curve::easeInOut(0, 0, seconds * 0.7f, 1));
    auto pop = eng::Curve::smooth({{0, from}, {seconds * 0.65f, 1.05f}, {seconds, 1}});
    fade.curve("", eng::anim::kTransform, "scale.x", pop);
    fade.curve("", eng::anim::kTransform, "scale.y", pop);
    auto c = std::make_shared<eng::AnimatorController>();
    c->name = name;
    c->defaultState = "Hidden";
    c->state("Hidden", eng::makeClip(std::move(hidden))).state(fadeState, eng::makeClip(std::move(fade)));
    return c;
}

void addFade(Node* n, eng::ControllerPtr controller) {
    // The alpha curves write to a CanvasGroup on the animated node itself, so it is added along
    // with the animator.
    n->addComponent<eng::ui::CanvasGroup>();
    n->addComponent<eng::Animator>()->setController(std::move(controller));
}

eng::ui::Text* bold(eng::ui::Text* t) {
    t->setFontStyle(eng::ui::FontStyle::Bold);
    return t;
}

// The bar along the top: a centred title, with room for a button at each end.
struct TopBar {
    Node* bar;
    eng::ui::Text* title;
};
TopBar topBar(Node* parent, const std::string& title) {
    Node* bar = Node::createUI("TopBar", parent);
    UiBuild::Pin(bar, {0.5f, 1}, {0, -40}, {1020, 150});
    UiBuild::AddPanel(bar, Theme::kBackgroundLight);
    // The title's width leaves 230 on either side of the bar, exactly a button of 210 plus its
    // inset of 20.
    eng::ui::Text* t = bold(UiBuild::Label(bar, "Title", title, {0, 0}, {560, 130}, Theme::kFontHeading, Theme::kTextOnColour));
    return {bar, t};
}

eng::ui::Button* barButton(Node* bar, const std::string& name, const std::string& caption, bool left, eng::Color colour) {
    eng::ui::Button* b = UiBuild::Button(bar, name, caption, {0, 0}, {210, 110}, colour);
    // The button is pinned to one end of the bar, and the offset changes sign with the side so
    // that it points inwards in both cases.
    UiBuild::Pin(&b->node(), {left ? 0.f : 1.f, 0.5f}, {left ? 20.f : -20.f, 0}, {210, 110});
    return b;
}

// The scene's back road (cards, then screens, then `sceneIndex` behind the fader) on the key and
// on the top bar's back button, so the two always take the same step.
BackKeyRoad* sceneBackButton(Node* bar, int sceneIndex) {
    eng::ui::Button* b = barButton(bar, "BackButton", InterfaceTerms::Term("button_back", "Back"), true, Theme::kSecondary);
    // The caption is set when the button is created; showing it through LocalizedText as well ties
    // it to the term for later language changes.
    LocalizedText::Show(b->node().getComponentInChildren<eng::ui::Text>()->node(), "button_back", "Back");
    return BackKeyRoad::Create(sceneIndex, b);
}

Node* background(Node* canvas) {
    Node* bg = Node::createUI("Background", canvas);
    UiBuild::Stretch(bg);
    UiBuild::AddImage(bg, Theme::kBackground);
    // A lighter glow behind the middle of the screen.
    Node* glow = Node::createUI("Glow", bg);
    UiBuild::Place(glow, {0, 60}, {1700, 1700});
    // The tint's low alpha weakens the glow picture, whose centre is fully opaque by itself.
    UiBuild::AddImage(glow, eng::Color{1, 1, 1, 0.12f})->setSprite(ShellArt::Glow());
    return bg;
}

void wideButton(eng::ui::Button* b) { b->node().getComponentInChildren<eng::ui::Text>()->setFontSize(Theme::kFontButton + 4); }

// ---- world selection ----

constexpr Vector2 kWorldButtonSize{460, 420};
constexpr int kLevelsPerWorld = SelectLevelController::kLevelCount;

// Builds one button with its picture, name, progress pill and click. The parent must hold nothing
// else, because ButtonWorld takes its world from its place among the siblings.
Node* worldButton(Node* parent, int world) {
    Node* n = Node::createUI("World" + std::to_string(world), parent);
    // Odd worlds stand on the left and even ones on the right. The integer division gives the row:
    // worlds 1 and 2 at y 470, 3 and 4 at 20, 5 and 6 at -430. Both directions leave 30 between
    // buttons.
    const float x = world % 2 == 1 ? -245.f : 245.f;
    const float y = 470.f - 450.f * float((world - 1) / 2);
    UiBuild::Place(n, {x, y}, kWorldButtonSize);
    // WorldController::Start looks for this image on the button's node and swaps its sprite when
    // the world is locked, so it cannot move to a child.
    auto* image = n->addComponent<eng::ui::Image>();
    image->setSprite(ShellArt::World(world));
    auto* button = n->addComponent<eng::ui::Button>();
    button->setTargetGraphic(image);
    addFade(n, WorldButtonAnimator());

    ShellText::ShowWorldName(bold(UiBuild::Label(n, "Name", ShellText::WorldName(world), {0, 152}, {420, 70},
                                                 Theme::kFontBody + 4, Theme::kTextOnColour))->node(),
                             world);
    Node* pill = UiBuild::Panel(n, "Progress", {0, -132}, {260, 70}, eng::Color{0, 0, 0, 0.24f});
    // The "0" is a placeholder until ButtonWorld::Init_World writes the count of passed levels.
    eng::ui::Text* count =
        bold(UiBuild::Label(pill, "Count", "0", {-76, 0}, {140, 64}, Theme::kFontBody, Theme::kTextOnColour));
    // Aligned towards each other, the two labels meet in the middle of the pill: the count ends at
    // -6 and the total starts at 8, so the pair stays together however many digits the count has.
    count->setAlignment(eng::ui::TextAnchor::MiddleRight);
    eng::ui::Text* total = UiBuild::Label(pill, "Total", "/ " + std::to_string(kLevelsPerWorld), {73, 0}, {130, 64},
                                          Theme::kFontSmall, eng::Color{1, 1, 1, 0.85f});
    total->setAlignment(eng::ui::TextAnchor::MiddleLeft);

    auto* bw = n->addComponent<ButtonWorld>();
    bw->progressText = eng::Ref<eng::ui::Text>(count);
    eng::Ref<ButtonWorld> ref(bw);
    button->onClick.add([ref] {
        PlayButtonClick();
        if (ButtonWorld* b = ref.get()) b->OnClick();
    });
    return n;
}

// The default shop card, used when the scene is built without a shop builder. It is returned
// inactive, and the caller links it to the shop button and the back road.
Node* buildShopCanvas() {
    Node* canvas = UiBuild::NewCanvas("ShopCanvas", 50);
    Node* dim = Node::createUI("Dim", canvas);
    UiBuild::Stretch(dim);
    UiBuild::AddImage(dim, Theme::kDim);
    Node* panel = UiBuild::Panel(canvas, "Panel", {0, 0}, {Theme::kDialogWidth, 760}, Theme::kPanel);
    bold(UiBuild::TermLabel(panel, "Title", "shop_title", "Shop", {0, 270}, {800, 110}, Theme::kFontTitle,
                        Theme::kText));
    Node* coin = Node::createUI("Coin", panel);
    UiBuild::Place(coin, {0, 60}, {200, 200});
    UiBuild::AddImage(coin, Theme::kCoin)->setSprite(Theme::Circle());
    bold(UiBuild::Label(coin, "Mark", "$", {0, 0}, {200, 200}, Theme::kFontTitle + 20, shade(Theme::kCoin, 0.7f)));
    eng::ui::Text* soon = UiBuild::TermLabel(panel, "Message", "shop_free_coins", "Free coins", {0, -120},
                                         {780, 90}, Theme::kFontBody, Theme::kText);
    soon->setHorizontalOverflow(eng::ui::HorizontalWrap::Wrap);
    // The close button hides the canvas and keeps it, so the shop can be opened again.
    eng::Ref<Node> self(canvas);
    UiBuild::TermButton(panel, "CloseButton", "button_close", "Close", {0, -270},
                    {Theme::kButtonWidth, Theme::kButtonHeight}, Theme::kPrimary)
        ->onClick.add([self] {
            PlayButtonClick();
            if (Node* n = self.get()) n->setActive(false);
        });
    canvas->setActive(false);
    return canvas;
}

} // namespace

eng::ControllerPtr WorldButtonAnimator() {
    // Created on the first call and shared by all six buttons; what differs between them is the
    // delay at which WorldController plays the fade.
    static eng::ControllerPtr c = fadeAnimator("WorldButton", WorldController::kFadeState, 0.85f, 0.3f);
    return c;
}

eng::ControllerPtr LevelButtonAnimator() {
    // Starts smaller and runs faster than the world buttons' fade: from a scale of 0.6 in 0.25
    // seconds.
    static eng::ControllerPtr c = fadeAnimator("LevelButton", SelectLevelController::kFadeState, 0.6f, 0.25f);
    return c;
}

// An empty builder selects the built-in shop card.
void BuildWorldSelectionScene() { BuildWorldSelectionSceneWith({}); }

// Builds both screens of the scene, the world map and world 1's bridge, and then the shop over
// them. The shop comes last because the back road and the shop button, made earlier, each need its
// node.
void BuildWorldSelectionSceneWith(const ShopCanvasBuilder& shopCanvasBuilder) {
    auto* controller = AddStandardSceneObjects<WorldController>(SceneIds::kWorldSelectionName, Music::Type::MainMusic);
    DialogTemplates::CreateDialogLayer();

    Node* canvas = UiBuild::NewCanvas("WorldCanvas");
    background(canvas);
    auto* sc = canvas->addComponent<ScreenController>();
    sc->homeScreenId = kWorldsScreen;

    // The world map.
    Node* worlds = ScreenBuild::NewScreen(canvas, "WorldsScreen", kWorldsScreen);
    TopBar bar = topBar(worlds, InterfaceTerms::Term("select_world_title", "Select a world"));
    LocalizedText::Show(bar.title->node(), "select_world_title", "Select a world");
    BackKeyRoad* road = sceneBackButton(bar.bar, SceneIds::kStartMenu);
    eng::ui::Button* shop = barButton(bar.bar, "ShopButton", InterfaceTerms::Term("shop_title", "Shop"), false, Theme::kCoin);
    shop->node().getComponentInChildren<eng::ui::Text>()->setColor(Theme::kText);
    LocalizedText::Show(shop->node().getComponentInChildren<eng::ui::Text>()->node(), "shop_title", "Shop");

    // A node of its own for the six buttons keeps their sibling indices at 0 to 5, from which
    // ButtonWorld derives worlds 1 to 6.
    Node* grid = Node::createUI("Worlds", worlds);
    UiBuild::Place(grid, {0, -20}, {1000, 1400});
    std::array<Node*, WorldTable::kWorldCount> buttons{};
    // Has to run in ascending order, since the order of creation sets the sibling index.
    for (int k = 1; k <= WorldTable::kWorldCount; ++k) buttons[size_t(k - 1)] = worldButton(grid, k);
    controller->world1 = buttons[0];
    controller->world2 = buttons[1];
    controller->world3 = buttons[2];
    controller->world4 = buttons[3];
    controller->world5 = buttons[4];
    controller->world6 = buttons[5];

    // The progress that opens worlds, so a locked world tells how far off it is.
    Node* total = UiBuild::Panel(worlds, "TotalProgress", {0, -800}, {420, 120}, Theme::kBackgroundLight);
    Node* star = Node::createUI("Star", total);
    UiBuild::Place(star, {-110, 0}, {86, 86});
    star->addComponent<eng::ui::Image>()->setSprite(ShellArt::Star());
    // The number is read while the scene is built and is not tied to later changes of the
    // preference.
    bold(UiBuild::Label(total, "Count", std::to_string(WorldTable::Progress()), {40, 0}, {240, 100}, Theme::kFontHeading,
                        Theme::kTextOnColour));

    // World 1's bridge into its level list.
    Node* levels = ScreenBuild::NewScreen(canvas, "LevelsScreen", kLevelsScreen);
    TopBar levelsBar = topBar(levels, ShellText::WorldName(1));
    ShellText::ShowWorldName(levelsBar.title->node(), 1);
    Node* card = UiBuild::Panel(levels, "Card", {0, 40}, {Theme::kDialogWidth, 1180}, Theme::kPanel);
    Node* face = Node::createUI("Picture", card);
    UiBuild::Place(face, {0, 260}, kWorldButtonSize);
    face->addComponent<eng::ui::Image>()->setSprite(ShellArt::World(1));
    ShellText::ShowWorldName(
        bold(UiBuild::Label(card, "Name", ShellText::WorldName(1), {0, -40}, {800, 100}, Theme::kFontTitle, Theme::kText))
            ->node(),
        1);
    UiBuild::TermLabel(card, "Levels", "select_level_title", "Select a level", {0, -130}, {800, 80},
                   Theme::kFontBody, shade(Theme::kText, 1.8f));
    eng::ui::Button* open = UiBuild::TermButton(card, "OpenLevels",
                                            "button_open_levels", "Open levels", {0, -300},
                                            {Theme::kButtonWidth + 160, Theme::kButtonHeight + 10}, Theme::kPrimary);
    wideButton(open);
    // The scene index alone does not say which world to list; ButtonWorld::OnClick stored world 1
    // in GameState before this screen was shown.
    auto* openGo = open->node().addComponent<ButtonGotoScene>();
    openGo->sceneIndex = SceneIds::kLevelSelection;
    openGo->useScreenFader = true;
    eng::ui::Button* back = UiBuild::TermButton(card, "BackButton", "button_back", "Back", {0, -470},
                                            {Theme::kButtonWidth, Theme::kButtonHeight - 20}, Theme::kSecondary);
    back->node().addComponent<ScreenButton>()->isBackButton = true;

    // Both screens are handed over once they are complete; the ids they were created with are what
    // homeScreenId and the bridge refer to.
    sc->screens = {eng::Ref<Screen>(worlds->getComponent<Screen>()), eng::Ref<Screen>(levels->getComponent<Screen>())};

    // A caller's builder replaces the default card entirely. Whatever node it returns is used for
    // both opening and the back road.
    Node* shopCanvas = shopCanvasBuilder ? shopCanvasBuilder() : buildShopCanvas();
    // As a card of the back road, an open shop is dealt with by a back step before that step can
    // leave the scene.
    road->cards.push_back(eng::Ref<Node>(shopCanvas));
    // The component gets a node of its own, as the shop canvas it opens is inactive at first.
    Node* shopNode = Node::create("ShopController");
    auto* shopper = shopNode->addComponent<SelectWorldControleller>();
    shopper->ShopCanvas = eng::Ref<Node>(shopCanvas);
    eng::Ref<SelectWorldControleller> shopRef(shopper);
    shop->onClick.add([shopRef] {
        PlayButtonClick();
        if (auto* s = shopRef.get()) s->ActivateShop();
    });

    UiBuild::NewEventSystem();
}

// ---- level selection ----

namespace {

constexpr float kPageW = 1080, kPageH = 1240;
constexpr Vector2 kLevelButtonSize{210, 210};

Node* levelButton(Node* page, int level) {
    // The index starts over on each page: the first level of page two gets 0 again and so the same
    // place as level 1.
    const int i = (level - 1) % SelectLevelController::kLevelsPerPage;
    const int row = i / SelectLevelController::kColumns, col = i % SelectLevelController::kColumns;
    Node* n = Node::createUI("Level" + std::to_string(level), page);
    // The grid starts at (-375, 500) and steps 250 right per column and 250 down per row. With
    // buttons of 210 that leaves gaps of 40.
    UiBuild::Place(n, {-375.f + 250.f * float(col), 500.f - 250.f * float(row)}, kLevelButtonSize);
    auto* image = n->addComponent<eng::ui::Image>();
    // Locked is the starting face. ButtonLevel receives all three faces below, along with the
    // number's text.
    image->setSprite(ShellArt::LevelLocked());
    auto* button = n->addComponent<eng::ui::Button>();
    button->setTargetGraphic(image);
    // The locked face says it all; no extra dimming on top.
    button->colors.disabled = eng::Color::white();
    addFade(n, LevelButtonAnimator());
    eng::ui::Text* number =
        bold(UiBuild::Label(n, "Number", std::to_string(level), {0, 6}, {200, 120}, Theme::kFontTitle, Theme::kTextOnColour));

    auto* bl = n->addComponent<ButtonLevel>();
    bl->levelText = eng::Ref<eng::ui::Text>(number);
    bl->pass = ShellArt::LevelPassed();
    bl->current = ShellArt::LevelCurrent();
    bl->locked = ShellArt::LevelLocked();
    eng::Ref<ButtonLevel> ref(bl);
    button->onClick.add([ref] {
        PlayButtonClick();
        if (ButtonLevel* b = ref.get()) b->OnClick();
    });
    return n;
}

} // namespace

// Builds the paged list of levels and the game chooser as two screens of one canvas.
// GameState::chosenWorld must be set before the scene is built, because both titles are made from
// it.
void BuildLevelSelectionScene() {
    auto* controller = AddStandardSceneObjects<SelectLevelController>(SceneIds::kLevelSelectionName, Music::Type::MainMusic);
    DialogTemplates::CreateDialogLayer();

    Node* canvas = UiBuild::NewCanvas("LevelCanvas");
    background(canvas);
    auto* sc = canvas->addComponent<ScreenController>();
    sc->homeScreenId = kListScreen;

    // The list.
    Node* list = ScreenBuild::NewScreen(canvas, "ListScreen", kListScreen);
    TopBar bar = topBar(list, SelectLevelController::InitialWorldTitle(GameState::chosenWorld));
    sceneBackButton(bar.bar, SceneIds::kWorldSelection);
    // The controller gets the title's text because the list's title is not bound to a term here,
    // unlike the chooser's title further down.
    controller->worldText = eng::Ref<eng::ui::Text>(bar.title);
    UiBuild::TermLabel(list, "Subtitle", "select_level_title", "Select a level", {0, 700}, {900, 80},
                   Theme::kFontBody, eng::Color{1, 1, 1, 0.8f});

    // The page count of 2 has to agree with the loop below, which indexes the pages with p.
    PagedList paged = BuildPagedList(list, "LevelList", {0, -40}, {kPageW, kPageH}, 2, true, "PageDots");
    SnapScrollRect* snap = paged.snap;
    Node* dots = paged.dots;
    controller->scroll = eng::Ref<SnapScrollRect>(snap);
    for (int p = 0; p < 2; ++p)
        for (int i = 0; i < SelectLevelController::kLevelsPerPage; ++i) {
            // Numbers run on across the pages, and each button is stored under its level less one,
            // so the controller's array is in level order.
            int level = p * SelectLevelController::kLevelsPerPage + i + 1;
            controller->levels[size_t(level - 1)] = levelButton(paged.pages[size_t(p)], level);
        }
    eng::Ref<SnapScrollRect> snapRef(snap);
    // The arrows go through the same snapping list that the pages belong to, and their Ref is
    // looked up at each press.
    UiBuild::Button(dots, "PreviousPage", "<", {-170, 0}, {110, 100}, Theme::kBackgroundLight)->onClick.add([snapRef] {
        if (auto* s = snapRef.get()) s->PreviousPage();
    });
    UiBuild::Button(dots, "NextPage", ">", {170, 0}, {110, 100}, Theme::kBackgroundLight)->onClick.add([snapRef] {
        if (auto* s = snapRef.get()) s->NextPage();
    });

    // The game chooser for the pressed level.
    Node* game = ScreenBuild::NewScreen(canvas, "GameScreen", kGameScreen);
    TopBar gameBar = topBar(game, ShellText::WorldName(GameState::chosenWorld));
    ShellText::ShowWorldName(gameBar.title->node(), GameState::chosenWorld);
    Node* card = UiBuild::Panel(game, "Card", {0, 0}, {Theme::kDialogWidth, 1100}, Theme::kPanel);
    eng::ui::Text* levelCaption = bold(UiBuild::TermLabel(card, "LevelCaption", "level_title", "Level",
                                                      {0, 400}, {800, 110}, Theme::kFontTitle, Theme::kText));
    Node* badge = Node::createUI("Badge", card);
    UiBuild::Place(badge, {0, 190}, kLevelButtonSize);
    badge->addComponent<eng::ui::Image>()->setSprite(ShellArt::LevelCurrent());
    // Left empty here: the level is not known until one is pressed, and the listener below fills
    // it in.
    eng::ui::Text* badgeNumber =
        bold(UiBuild::Label(badge, "Number", "", {0, 6}, {200, 120}, Theme::kFontTitle, Theme::kTextOnColour));

    eng::ui::Button* quiz = UiBuild::TermButton(card, "PictureQuiz",
                                            "game_picture_quiz", "Picture quiz", {0, -40},
                                            {Theme::kButtonWidth + 160, Theme::kButtonHeight + 10}, Theme::kPrimary);
    wideButton(quiz);
    // The two game buttons carry no level of their own and differ just in the scene they load.
    auto* quizGo = quiz->node().addComponent<ButtonGotoScene>();
    quizGo->sceneIndex = SceneIds::kEmojiLevel;
    quizGo->useScreenFader = true;
    eng::ui::Button* hexa = UiBuild::TermButton(card, "HexaPuzzle",
                                            "game_hexa_puzzle", "Hexa puzzle", {0, -220},
                                            {Theme::kButtonWidth + 160, Theme::kButtonHeight + 10}, Theme::kPositive);
    wideButton(hexa);
    auto* hexaGo = hexa->node().addComponent<ButtonGotoScene>();
    hexaGo->sceneIndex = SceneIds::kHexaPuzzle;
    hexaGo->useScreenFader = true;
    eng::ui::Button* back = UiBuild::TermButton(card, "BackButton", "button_back", "Back", {0, -400},
                                            {Theme::kButtonWidth, Theme::kButtonHeight - 20}, Theme::kSecondary);
    back->node().addComponent<ScreenButton>()->isBackButton = true;

    // The chooser names the level it was opened for.
    eng::Ref<eng::ui::Text> captionRef(levelCaption), numberRef(badgeNumber);
    // The event passes the id of the screen being shown, so other screens are filtered out first.
    // The level is read at that moment and not at build time; for level 7 the caption gets the
    // suffix " 7" and the badge reads "7".
    sc->OnShowingScreen.add([captionRef, numberRef](std::string id) {
        if (id != kGameScreen) return;
        const std::string n = std::to_string(GameState::chosenLevel);
        if (auto* t = captionRef.get()) LocalizedText::Show(t->node(), "level_title", "Level", " " + n);
        if (auto* t = numberRef.get()) t->setText(n);
    });

    // The chooser's back button has no target of its own; being marked as a back button, it relies
    // on the ScreenController that holds these two screens.
    sc->screens = {eng::Ref<Screen>(list->getComponent<Screen>()), eng::Ref<Screen>(game->getComponent<Screen>())};
    UiBuild::NewEventSystem();
}

// ---- locked world ----

void BuildLockedWorldScene() {
    AddStandardSceneObjects<HomeController>(SceneIds::kLockedWorldName, Music::Type::MainMusic);
    DialogTemplates::CreateDialogLayer();

    Node* canvas = UiBuild::NewCanvas("LockedWorldCanvas");
    background(canvas);
    // Written by ButtonWorld::OnClick just before the load. An absent value reads 0 and, like 1 or
    // anything above 6, leads to the general title and the neutral lock colour. World 1 is
    // excluded because it is open from the start.
    const int world = eng::Prefs::getInt(WorldTable::kLockedWorldKey, 0);
    const bool named = world >= 2 && world <= WorldTable::kWorldCount;
    TopBar bar = topBar(canvas, named ? ShellText::WorldName(world) : InterfaceTerms::Term("locked_world_title", "World locked"));
    // The bar was created with the right words already; showing them again binds the title to its
    // term.
    if (named) ShellText::ShowWorldName(bar.title->node(), world);
    else LocalizedText::Show(bar.title->node(), "locked_world_title", "World locked");

    Node* card = UiBuild::Panel(canvas, "Card", {0, 40}, {Theme::kDialogWidth, 1260}, Theme::kPanel);
    bold(UiBuild::TermLabel(card, "Title", "locked_world_title", "World locked", {0, 520}, {820, 110},
                        Theme::kFontTitle, Theme::kText));
    Node* lockBack = Node::createUI("LockGlow", card);
    UiBuild::Place(lockBack, {0, 270}, {360, 360});
    // The disc behind the padlock takes the world's own colour, which links this screen to the
    // button that was tapped.
    UiBuild::AddImage(lockBack, named ? ShellArt::WorldColour(world) : Theme::kLocked)->setSprite(Theme::Circle());
    Node* lock = Node::createUI("Padlock", lockBack);
    UiBuild::Place(lock, {0, 0}, {320, 320});
    lock->addComponent<eng::ui::Image>()->setSprite(ShellArt::Padlock());

    // Room for three lines: some languages need them.
    eng::ui::Text* message = UiBuild::TermLabel(card, "Message", "locked_world_message", "", {0, 12},
                                            {800, 150}, Theme::kFontBody - 6, Theme::kText);
    // Wrapping lets a long translation use the height of the box instead of running past the
    // card's width.
    message->setHorizontalOverflow(eng::ui::HorizontalWrap::Wrap);
    Node* amountPill = UiBuild::Panel(card, "AmountPill", {0, -140}, {360, 150}, Theme::kPanelShade);
    eng::ui::Text* amount = bold(UiBuild::Label(amountPill, "AmountToCollect", "0", {0, 0}, {340, 140},
                                                Theme::kFontTitle + 28, Theme::kPrimary));

    Node* controllerNode = Node::create("LockedWorldController");
    auto* lwc = controllerNode->addComponent<LockedWorldController>();
    // The field holds a node and not a text, so the label's node is handed over. The "0" above is
    // a placeholder.
    lwc->amountToCollect_text = eng::Ref<Node>(&amount->node());
    // Shared by the listeners of the watch button and the back button.
    eng::Ref<LockedWorldController> ref(lwc);

    eng::ui::Text* videoHint = UiBuild::TermLabel(card, "VideoHint", "locked_world_video", "", {0, -300},
                                              {800, 120}, Theme::kFontSmall + 4, shade(Theme::kText, 1.6f));
    videoHint->setHorizontalOverflow(eng::ui::HorizontalWrap::Wrap);
    eng::ui::Button* watch = UiBuild::TermButton(card, "WatchVideoButton", "button_watch_video", "Watch video",
                                             {0, -460}, {Theme::kButtonWidth + 160, Theme::kButtonHeight + 10},
                                             Theme::kPositive);
    wideButton(watch);
    watch->onClick.add([ref] {
        PlayButtonClick();
        if (auto* c = ref.get()) c->WatchVideo();
    });

    eng::ui::Button* back = UiBuild::TermButton(canvas, "BackButton", "button_back", "Back", {0, -770},
                                            {Theme::kButtonWidth, Theme::kButtonHeight - 10}, Theme::kSecondary);
    // There is no ScreenController and no back road in this scene, so the key is tied to the
    // button directly and runs the listener added below, including its PlayButtonClick.
    back->node().addComponent<BackKeyClick>();
    back->onClick.add([ref] {
        PlayButtonClick();
        if (auto* c = ref.get()) c->ClearVariables();
    });

    UiBuild::NewEventSystem();
}

} // namespace WorldScenes
