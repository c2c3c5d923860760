/*
 * Runs the layout components in small scenes at chosen screen sizes and compares positions, sizes
 * and visibility with numbers worked out from the design area. Scene() does the common work: it
 * makes a runner, registers one scene, starts it and runs the first frame, so a test sees the
 * state after start-up and one update. Many tests then resize the screen or step further to tell
 * work done once from work done every frame. Warnings are checked through the captured log.
 */
#include "framework/layout_adjusters.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/storage/prefs.h"
#include "engine/test/runner.h"
#include "engine/util/log.h"
#include "framework/theme.h"
#include "framework/ui_build.h"
#include "framework/virtual_camera.h"

namespace {

using eng::Vector2;
using eng::Vector3;

// Only the screen size is set; the scenes have to be registered before start() is called on the
// result.
std::unique_ptr<eng::test::Runner> MakeRunner(int w, int h) {
    eng::test::RunnerConfig c;
    c.screenWidth = w;
    c.screenHeight = h;
    return std::make_unique<eng::test::Runner>(c);
}

// The portrait UI camera the screens are designed for: 400 wide, 600 to 800 high.
void AddUICamera() {
    eng::Node* n = eng::Node::create("UICamera");
    n->addComponent<eng::Camera>();
    auto* ui = n->addComponent<UICamera>();
    // Equal limits fix the width, so only the height can follow the screen, between 1.5 and 2.0
    // times the width.
    ui->minWidth = ui->maxWidth = 400;
    ui->minHeight = 600;
    ui->maxHeight = 800;
}

// A started scene with the camera and whatever `build` adds, after its first frame.
std::unique_ptr<eng::test::Runner> Scene(int w, int h, std::function<void()> build, bool camera = true) {
    auto r = MakeRunner(w, h);
    // Both values are captured by copy, because the runner keeps this lambda after Scene() has
    // returned.
    r->scenes().add(0, "Screen", [build, camera] {
        if (camera) AddUICamera();
        build();
    });
    // A fatal gtest assertion needs a function returning void, so this one is only an EXPECT.
    EXPECT_TRUE(r->start());
    r->step();
    return r;
}

// Moves its object far out every frame, in update and late update.
struct Wanderer : eng::Component {
    // It writes in late update too, so a limiter on the same node has the last word only if it
    // runs after that.
    ENG_COMPONENT(Wanderer, "Test.Wanderer")
public:
    void onUpdate() override { node().setPosition({5, -9, 2}); }
    void onLateUpdate() override { node().setPosition({-7, 4, 2}); }
};

TEST(MarginObject, PinsAtTheFittedAreaEdgesOnceAtStart) {
    // 16:9 portrait: half-extents 2.0 × 3.5556.
    auto r = Scene(1080, 1920, [] {
        // The left edge is at x = -2.0, so a margin of 0.5 gives -1.5, while y and z stay 1 and 3.
        auto* left = eng::Node::create("Left")->addComponent<MarginObject>();
        left->isMarginLeft = true;
        left->marginLeft = 0.5f;
        left->node().setPosition({9, 1, 3});
        auto* both = eng::Node::create("Both")->addComponent<MarginObject>();
        // Left is applied first and gives -1.5, then right replaces it with 2.0 - 0.25 = 1.75.
        both->isMarginLeft = both->isMarginRight = true;
        both->marginLeft = 0.5f;
        both->marginRight = 0.25f;
        auto* corner = eng::Node::create("Corner")->addComponent<MarginObject>();
        corner->isMarginTop = corner->isMarginBottom = true;
        corner->marginTop = 1;
        corner->marginBottom = 0.5f;
        auto* topOnly = eng::Node::create("Top")->addComponent<MarginObject>();
        topOnly->isMarginTop = true;
        topOnly->marginTop = 1;
        topOnly->node().setPosition({0.3f, 0, 0});
        // Under a flattened parent no world position can be reached.
        eng::Node* flat = eng::Node::create("Flat");
        // A scale of 0 on z cannot be divided out to turn a world position into a local one. The
        // object must keep its local position and log why.
        flat->setLocalScale({1, 1, 0});
        auto* stuck = eng::Node::create("Stuck", flat)->addComponent<MarginObject>();
        stuck->isMarginLeft = true;
        stuck->node().setLocalPosition({1, 2, 0});
    });
    EXPECT_EQ(eng::findByName("Left")->position(), (Vector3{-1.5f, 1, 3}));
    EXPECT_FLOAT_EQ(eng::findByName("Both")->position().x, 1.75f) << "the right margin is applied second";
    EXPECT_NEAR(eng::findByName("Corner")->position().y, 0.5f - 3.5556f, 1e-4) << "bottom wins over top";
    Vector3 top = eng::findByName("Top")->position();
    EXPECT_NEAR(top.y, 3.5556f - 1, 1e-4);
    EXPECT_FLOAT_EQ(top.x, 0.3f);
    EXPECT_EQ(eng::findByName("Stuck")->localPosition(), (Vector3{1, 2, 0}));
    EXPECT_TRUE(eng::log::capturedContains("[MarginObject] 'Stuck' sits under a zero scale"));

    // Once only: a later move is not undone.
    eng::findByName("Left")->setPosition({4, 4, 4});
    // Three more frames would pull the object back to -1.5 if the margin were applied again.
    r->runFrames(3);
    EXPECT_EQ(eng::findByName("Left")->position(), (Vector3{4, 4, 4}));
}

TEST(LimitPosition, ClampsWorldXAndYAfterTheOtherFrameWork) {
    auto r = Scene(1080, 1920, [] {
        eng::Node* n = eng::Node::create("Ball");
        n->setPosition({3, 0.5f, 7});
        // Only x = 3 lies outside the limits and is cut to 1. The z of 7 has no limit and is kept.
        auto* lim = n->addComponent<LimitPosition>();
        lim->minXAndY = {-1, -1};
        lim->maxXAndY = {1, 1};
        eng::Node* w = eng::Node::create("Wanderer");
        w->addComponent<Wanderer>();
        // Wanderer ends late update at (-7, 4, 2), which is clamped to (-2, 2, 2). If the limit
        // ran earlier, the raw position would show here.
        auto* wl = w->addComponent<LimitPosition>();
        wl->minXAndY = {-2, -2};
        wl->maxXAndY = {2, 2};
    });
    EXPECT_EQ(eng::findByName("Ball")->position(), (Vector3{1, 0.5f, 7}));
    EXPECT_EQ(eng::findByName("Wanderer")->position(), (Vector3{-2, 2, 2}));
    // A second move shows that the limit is applied on later frames as well: y goes from -4 to -1,
    // and x is already inside.
    eng::findByName("Ball")->setPosition({-0.5f, -4, 1});
    r->step();
    EXPECT_EQ(eng::findByName("Ball")->position(), (Vector3{-0.5f, -1, 1}));
}

TEST(LimitRectSize, SizeFollowsTheAspectWithinTheLimits) {
    // The ratio is long side to short side, limited to 1.5 and 2.0. With match 0 the width is kept
    // and with 1 the height, until the screen passes a limit on the other side. At 4:3 in
    // portrait, 400 wide gives 400 × 1.3333 = 533.33 high; that is below the ratio 1.5, so the
    // width shrinks to 533.33 / 1.5 = 355.56. At 2.2 the height is simply cut to 800.
    struct Case {
        const char* what;
        bool landscape;
        int match;
        int w, h;
        Vector2 size;
    } cases[] = {
        // Portrait, keeping a 400 width; limits 1.5 and 2.0.
        {"16:9", false, 0, 1080, 1920, {400, 711.11f}},
        {"2.2", false, 0, 1000, 2200, {400, 800}},
        {"4:3", false, 0, 1536, 2048, {355.56f, 533.33f}},
        // Portrait, keeping the height: minHeight 600.
        {"16:9 by height", false, 1, 1080, 1920, {337.5f, 600}},
        {"2.2 by height", false, 1, 1000, 2200, {272.73f, 545.45f}},
        {"4:3 by height", false, 1, 1536, 2048, {400, 600}},
        // Landscape, 900..1200 wide and 600 high (limits 1.5 and 2.0).
        {"landscape 16:9 by height", true, 1, 1920, 1080, {1066.67f, 600}},
        {"landscape 4:3 by height", true, 1, 2048, 1536, {800, 533.33f}},
        {"landscape 2.4 by height", true, 1, 2400, 1000, {1200, 600}},
        {"landscape 16:9 by width", true, 0, 1920, 1080, {900, 506.25f}},
        {"landscape 2.4 by width", true, 0, 2400, 1000, {750, 375}},
        {"landscape 4:3 by width", true, 0, 2048, 1536, {900, 600}},
    };
    for (const auto& c : cases) {
        // Capturing the row by reference is fine, since the scene is built inside this call and
        // the runner ends with the iteration.
        auto r = Scene(c.w, c.h, [&c] {
            eng::Node* n = eng::Node::createUI("Panel", UiBuild::NewCanvas("Canvas"));
            UiBuild::AddPanel(n, Theme::kPanel);
            auto* lim = n->addComponent<LimitRectSize>();
            lim->landscape = c.landscape;
            lim->matchWidthHeight = c.match;
            if (c.landscape) {
                lim->minWidth = 900;
                lim->maxWidth = 1200;
                lim->minHeight = lim->maxHeight = 600;
            } else {
                lim->minWidth = lim->maxWidth = 400;
                lim->minHeight = 600;
                lim->maxHeight = 800;
            }
        });
        auto* lim = eng::findFirst<LimitRectSize>();
        ASSERT_TRUE(lim);
        // The limits come from the four sizes: 600 / 400 and 800 / 400 in portrait, 900 / 600 and
        // 1200 / 600 in landscape.
        EXPECT_FLOAT_EQ(lim->minAspect, 1.5f) << c.what;
        EXPECT_FLOAT_EQ(lim->maxAspect, 2.0f) << c.what;
        Vector2 got = lim->node().sizeDelta();
        EXPECT_NEAR(got.x, c.size.x, 0.01f) << c.what;
        EXPECT_NEAR(got.y, c.size.y, 0.01f) << c.what;
        // The component's own width and height must agree with the size it gave the node.
        EXPECT_EQ(lim->width, got.x);
        EXPECT_EQ(lim->height, got.y);
    }
}

// Two design heights (900..1200 wide, 500..600 high) tell the pairings apart: the narrowest width
// goes with the tallest height (limit 1.5) and the widest with the shortest (2.4). Pairing min with
// min and max with max would give 1.8 and 2.0.
TEST(LimitRectSize, LandscapeLimitsPairTheNarrowestWidthWithTheTallestHeight) {
    // The kept side is the smaller design size: 500 by height and 900 by width. At 2.6 by width
    // the height is 900 / 2.6 = 346.15, and the limit then cuts the width to 346.15 × 2.4 =
    // 830.77.
    struct Case {
        const char* what;
        int match;
        int w, h;
        Vector2 size;
    } cases[] = {
        {"2.4 by height", 1, 2400, 1000, {1200, 500}},
        {"1.5 by height", 1, 1500, 1000, {750, 500}},
        {"1.6 by width", 0, 1600, 1000, {900, 562.5f}},
        {"2.6 by width", 0, 2600, 1000, {830.77f, 346.15f}},
    };
    for (const auto& c : cases) {
        auto r = Scene(c.w, c.h, [&c] {
            eng::Node* n = eng::Node::createUI("Panel", UiBuild::NewCanvas("Canvas"));
            auto* lim = n->addComponent<LimitRectSize>();
            lim->landscape = true;
            lim->matchWidthHeight = c.match;
            lim->minWidth = 900;
            lim->maxWidth = 1200;
            lim->minHeight = 500;
            lim->maxHeight = 600;
        });
        auto* lim = eng::findFirst<LimitRectSize>();
        ASSERT_TRUE(lim);
        EXPECT_FLOAT_EQ(lim->minAspect, 1.5f) << c.what;
        EXPECT_FLOAT_EQ(lim->maxAspect, 2.4f) << c.what;
        EXPECT_NEAR(lim->node().sizeDelta().x, c.size.x, 0.01f) << c.what;
        EXPECT_NEAR(lim->node().sizeDelta().y, c.size.y, 0.01f) << c.what;
    }
}

TEST(LimitRectSize, SkipsAnEmptyScreenThenFollowsTheResize) {
    // A 0x0 screen has no aspect to work with. The panel starts with a size no calculation here
    // would give, so any write to it would show.
    auto r = Scene(0, 0, [] {
        eng::Node* n = eng::Node::createUI("Panel", UiBuild::NewCanvas("Canvas"));
        n->setSizeDelta({10, 20});
        auto* lim = n->addComponent<LimitRectSize>();
        lim->minWidth = lim->maxWidth = 400;
        lim->minHeight = 600;
        lim->maxHeight = 800;
    });
    // Together with the frame inside Scene() the component has met the empty screen on several
    // frames, yet the warning may appear only once.
    r->runFrames(3);
    eng::Node* panel = eng::findByName("Panel");
    EXPECT_EQ(panel->sizeDelta(), (Vector2{10, 20})) << "kept as it was";
    size_t warnings = 0;
    for (const auto& e : eng::log::captured())
        if (e.text.find("[LimitRectSize] screen size 0x0") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1u) << "said once, not every frame";

    // The empty screen must not have stopped the component for good: both resizes have to reach
    // the panel on the next step. The sizes match the portrait rows that keep the width, which are
    // the defaults used here.
    r->resize(1536, 2048);
    r->step();
    EXPECT_NEAR(panel->sizeDelta().x, 355.56f, 0.01f);
    r->resize(1080, 1920);
    r->step();
    EXPECT_NEAR(panel->sizeDelta().y, 711.11f, 0.01f);
}

struct Bars {
    eng::Node *left, *right, *above, *below;
    // Hidden bars are not found by name; the cover holds them all.
    static Bars Find() {
        // The true argument lets the search include hidden objects. The result holds plain
        // pointers taken once, so it stays usable while bars are switched off and on.
        Cover* c = eng::findFirst<Cover>(true);
        return {c->left.get(), c->right.get(), c->above.get(), c->below.get()};
    }
};

eng::Node* AddCover() {
    eng::Node* canvas = UiBuild::NewCanvas("Canvas");
    auto* cover = canvas->addComponent<Cover>();
    // Each bar hangs off an edge of the design area and grows outwards, so a generous size
    // never covers the screen's content.
    auto bar = [canvas](const char* name, Vector2 anchor) {
        eng::Node* n = eng::Node::createUI(name, canvas);
        UiBuild::Pin(n, anchor, {0, 0}, {0, 0});
        // The pivot mirrors the anchor: the left bar is anchored at x = 0 with its pivot at x = 1,
        // so its inner edge stays on the design area's edge and extra width goes outwards.
        n->setPivot({1 - anchor.x, 1 - anchor.y});
        UiBuild::AddImage(n, Theme::kBackground);
        return eng::Ref<eng::Node>(n);
    };
    cover->left = bar("CoverLeft", {0, 0.5f});
    cover->right = bar("CoverRight", {1, 0.5f});
    cover->above = bar("CoverAbove", {0.5f, 1});
    cover->below = bar("CoverBelow", {0.5f, 0});
    // Each bar starts with no thickness, which counts as narrower than any real gap, so the first
    // update gives it the gap itself.
    cover->left->setSizeDelta({0, 1920});
    cover->right->setSizeDelta({0, 1920});
    cover->above->setSizeDelta({1080, 0});
    cover->below->setSizeDelta({1080, 0});
    return canvas;
}

TEST(Cover, BarsFillTheGapsOutsideTheFittedArea) {
    // 4:3: visible 450 × 600, fitted 400 × 600, so 25 at each side and nothing above or below.
    auto r = Scene(1536, 2048, [] { AddCover(); });
    Bars b = Bars::Find();
    EXPECT_TRUE(b.left->activeSelf());
    EXPECT_TRUE(b.right->activeSelf());
    EXPECT_FALSE(b.above->activeSelf());
    EXPECT_FALSE(b.below->activeSelf());
    // Its own scene's load and its start both update it: the gap first, then the generous width.
    EXPECT_FLOAT_EQ(b.left->sizeDelta().x, 800);

    // Back to zero width, so that the next update takes the gap branch again: (450 - 400) / 2 =
    // 25.
    b.left->setSizeDelta({0, 1920});
    b.right->setSizeDelta({0, 1920});
    eng::findFirst<Cover>()->UpdateCover();
    EXPECT_FLOAT_EQ(b.left->sizeDelta().x, 25);
    EXPECT_FLOAT_EQ(b.right->sizeDelta().x, 25);
    EXPECT_FLOAT_EQ(b.left->sizeDelta().y, 1920) << "heights of the side bars are kept";
    // Nothing is missing above, so a bar of height 0 is already no narrower than the gap of 0 and
    // gets the generous height of 400.
    EXPECT_FLOAT_EQ(b.above->sizeDelta().y, 400) << "a hidden bar is still sized";

    // The same gap again: the bar is no narrower than the gap, so it gets the generous width.
    eng::findFirst<Cover>()->UpdateCover();
    EXPECT_FLOAT_EQ(b.left->sizeDelta().x, 800);
    EXPECT_FLOAT_EQ(b.right->sizeDelta().x, 800);

    // A screen of 2.2 : visible 400 × 880, fitted 400 × 800: 40 above and below, even while disabled.
    b.above->setSizeDelta({1080, 0});
    // Disabling stops the reaction to scene loads but not to the camera, so the resize below must
    // still update the bars.
    eng::findFirst<Cover>()->setEnabled(false);
    r->resize(1000, 2200);
    r->step();
    EXPECT_FALSE(b.left->activeSelf());
    EXPECT_TRUE(b.above->activeSelf());
    EXPECT_TRUE(b.below->activeSelf());
    EXPECT_FLOAT_EQ(b.above->sizeDelta().y, 40);
    // This bar was not put back to zero height beforehand, yet it gets the gap of 40 like its
    // partner.
    EXPECT_FLOAT_EQ(b.below->sizeDelta().y, 40);
    EXPECT_FLOAT_EQ(b.above->sizeDelta().x, 1080);

    // A destroyed cover hears no more of the camera.
    eng::destroy(eng::findFirst<Cover>());
    // Only the component is destroyed; the bar nodes remain, so their pointers in b can still be
    // read.
    r->step();
    // A cover still listening would show the side bars and hide the upper one at this 4:3 size.
    r->resize(1536, 2048);
    r->runFrames(2);
    EXPECT_FALSE(b.left->activeSelf());
    EXPECT_FLOAT_EQ(b.above->sizeDelta().y, 40);
}

TEST(Cover, FollowsSceneLoadsWhileEnabled) {
    auto r = MakeRunner(1536, 2048);
    r->scenes().add(0, "First", [] {
        AddUICamera();
        // The canvas carries the cover and its bars into the second scene, which brings nothing
        // but a new camera.
        eng::keepAcrossLoads(AddCover());
    });
    r->scenes().add(1, "Second", [] { AddUICamera(); });
    ASSERT_TRUE(r->start());
    r->step();
    Bars b = Bars::Find();
    // Start-up updates the cover twice, from 0 to 25 and then to 800.
    ASSERT_FLOAT_EQ(b.left->sizeDelta().x, 800);
    // From zero, one update gives 25 and a second would give 800, so the check below also proves
    // that a load updates the cover just once.
    b.left->setSizeDelta({0, 1920});
    r->engine().loadScene(1);
    r->step();
    EXPECT_FLOAT_EQ(b.left->sizeDelta().x, 25) << "updated with the new scene's camera";

    eng::findFirst<Cover>()->setEnabled(false);
    // Zero again, so that any update during the next load would leave a visible width.
    b.left->setSizeDelta({0, 1920});
    r->engine().loadScene(1);
    r->step();
    EXPECT_FLOAT_EQ(b.left->sizeDelta().x, 0) << "a disabled cover ignores scene loads";
}

// Every handler with its elements at y = 0 under one canvas.
void AddHandlers() {
    eng::Node* canvas = UiBuild::NewCanvas("Canvas");
    auto el = [canvas](const char* name) {
        eng::Node* n = eng::Node::createUI(name, canvas);
        // With y at 0, the final y of an element is the distance it was moved. The x of 10 shows
        // whether a handler disturbs the other axis.
        UiBuild::Place(n, {10, 0}, {100, 100});
        return eng::Ref<eng::Node>(n);
    };
    auto* h = canvas->addComponent<Header_X_Handler>();
    h->TopBar = el("TopBar");
    h->Coins = el("Coins");
    h->TopZone = el("TopZone");
    // Hidden at first, as is HintsPadZone below, so a handler has to switch them on for the checks
    // to pass.
    h->TopZone->setActive(false);
    h->World_Choose_Rect = el("World_Choose_Rect");
    h->Level_Choose_Rect = el("Level_Choose_Rect");
    h->again_button = el("again_button");
    h->progressBar_completeLevel = el("progressBar_completeLevel");
    h->ImageZone = el("ImageZone");
    h->LettersFieldZone = el("LettersFieldZone");
    h->HintsPhoneZone = el("HintsPhoneZone");
    h->HintsPadZone = el("HintsPadZone");
    h->HintsPadZone->setActive(false);
    auto* g = canvas->addComponent<GameScene_X_Handler>();
    // The prefixes keep names apart, since several handlers have a header and lookups go by name.
    g->header = el("g.header");
    g->shadow = el("g.shadow");
    g->level = el("g.level");
    g->task = el("g.task");
    g->hints_buttons = el("g.hints_buttons");
    g->letterFields = el("g.letterFields");
    g->letters = el("g.letters");
    auto* s = canvas->addComponent<Settings_X_Handler>();
    s->header = el("s.header");
    s->header_shadow = el("s.header_shadow");
    s->soundButton = el("s.soundButton");
    s->infoButton = el("s.infoButton");
    canvas->addComponent<Rate_X_Handler>()->header = el("r.header");
}

// By name, hidden ones included.
eng::Node* Named(const char* name) {
    eng::Node* found = nullptr;
    // The first match wins, so names within a scene have to be unique. The last argument includes
    // hidden nodes, which a search by name would miss.
    eng::forEachLiveNode([&](eng::Node& n) { if (!found && n.name() == name) found = &n; }, true);
    EXPECT_TRUE(found) << name;
    return found;
}

float Y(const char* name) { return Named(name)->localPosition().y; }

TEST(ScreenHandlers, TallPhonesAndTabletsGetTheirFixedMoves) {
    // Orientation does not matter: 1125x2436 and 2436x1125 count as the same tall phone. A ratio
    // of exactly 1.67 (1002 / 600) still counts as a tablet, though with another move than 4:3. At
    // 18.5:9 the screen is neither tall nor a tablet and nothing moves.
    struct Case {
        const char* what;
        int w, h;
        bool tall, tablet;
        float letters; // LettersFieldZone
    } cases[] = {
        {"19.5:9 phone", 1125, 2436, true, false, -200},
        {"19.5:9 landscape", 2436, 1125, true, false, -200},
        {"16:9 phone", 1080, 1920, false, false, -45},
        {"4:3 tablet", 1536, 2048, false, true, -210},
        {"exactly 1.67", 600, 1002, false, true, -255},
        {"18.5:9 phone", 1080, 2220, false, false, 0},
    };
    for (const auto& c : cases) {
        // No camera is added, so the handlers have to work from the screen size alone.
        auto r = Scene(c.w, c.h, AddHandlers, false);
        SCOPED_TRACE(c.what);
        EXPECT_FLOAT_EQ(Y("LettersFieldZone"), c.letters);
        EXPECT_FLOAT_EQ(Named("LettersFieldZone")->localPosition().x, 10) << "x is kept";
        EXPECT_EQ(Named("TopZone")->activeSelf(), c.tall);
        EXPECT_EQ(Named("HintsPadZone")->activeSelf(), c.tablet);
        // The two hint zones swap: a tablet shows the pad zone and hides the phone zone.
        EXPECT_EQ(Named("HintsPhoneZone")->activeSelf(), !c.tablet);
        // The message may appear on tall screens only, which needs a captured log that starts
        // afresh with each row's runner.
        EXPECT_EQ(eng::log::capturedContains("iphone x rect"), c.tall);
        if (c.tall) {
            const std::pair<const char*, float> moved[] = {
                {"TopBar", -75}, {"Coins", -75}, {"TopZone", 100}, {"World_Choose_Rect", -78},
                {"Level_Choose_Rect", -70}, {"progressBar_completeLevel", -100}, {"again_button", -130},
                {"ImageZone", -60}, {"HintsPhoneZone", -180}, {"g.header", -55}, {"g.shadow", -55},
                {"g.level", -55}, {"g.hints_buttons", 25}, {"g.letterFields", 25}, {"g.letters", 45},
                {"s.header", -65}, {"s.header_shadow", -65}, {"s.infoButton", -65}, {"s.soundButton", -15},
                {"r.header", -65}, {"g.task", 0},
            };
            for (auto [name, dy] : moved) EXPECT_FLOAT_EQ(Y(name), dy) << name;
            // The task area is not moved but shrunk, and its z scale becomes 0.
            EXPECT_EQ(Named("g.task")->localScale(), (Vector3{0.85f, 0.85f, 0}));
        } else {
            for (const char* name : {"TopBar", "g.header", "s.soundButton", "r.header"}) EXPECT_FLOAT_EQ(Y(name), 0) << name;
            EXPECT_EQ(Named("g.task")->localScale(), (Vector3{1, 1, 1}));
        }
        // Made once: a later resize changes nothing.
        float before = Y("LettersFieldZone");
        // A tall size, so a second pass would move the letters in the rows that are not tall, such
        // as the one at -45.
        r->resize(1125, 2436);
        r->runFrames(2);
        EXPECT_FLOAT_EQ(Y("LettersFieldZone"), before);
    }
}

TEST(ScreenHandlers, EmptyScreenAndMissingElementsAreLogged) {
    auto r = Scene(0, 0, AddHandlers, false);
    EXPECT_TRUE(eng::log::capturedContains("[Header_X_Handler] screen size 0x0: nothing moved"));
    EXPECT_FLOAT_EQ(Y("LettersFieldZone"), 0);

    // On this tall size the handler has its header to move, so the unset reference matters and
    // must be logged.
    auto r2 = Scene(1125, 2436, [] { eng::Node::create("Rate")->addComponent<Rate_X_Handler>(); }, false);
    EXPECT_TRUE(eng::log::capturedContains("[Rate_X_Handler] element 'header' is not set"));
}

TEST(BackgroundChanger, PictureOfTheCurrentLevelBand) {
    // The lookup reads only levelIndexes, so a plain object without a scene is enough.
    BackgroundChanger b;
    b.levelIndexes = {1, 10, 30};
    // The result is the last entry that is not above the level: 29 lies between 10 and 30 and
    // gives 1, while 30 itself gives 2. Levels below the first entry give 0, and so does an empty
    // list.
    const std::pair<int, int> bands[] = {{1, 0}, {9, 0}, {10, 1}, {29, 1}, {30, 2}, {500, 2}, {0, 0}, {-4, 0}};
    for (auto [level, index] : bands) EXPECT_EQ(b.GetLevelIndex(level), index) << level;
    b.levelIndexes.clear();
    EXPECT_EQ(b.GetLevelIndex(12), 0);

    // Through a scene, from the stored level (1 when nothing is stored).
    const std::pair<int, int> stored[] = {{-1, 0}, {15, 1}, {40, 2}, {0, 0}};
    for (auto [level, index] : stored) {
        auto r = MakeRunner(1080, 1920);
        // Stored before start(), because the scene picks its picture while it starts.
        if (level >= 0) eng::SecurePrefs::setInt("current_level", level);
        // Three different sprites, so comparing pointers tells which index was chosen.
        std::vector<eng::SpritePtr> pictures = {Theme::RoundedRect(), Theme::Circle(), Theme::Shadow()};
        r->scenes().add(0, "Game", [pictures] {
            eng::Node* n = eng::Node::createUI("Background", UiBuild::NewCanvas("Canvas"));
            auto* bc = n->addComponent<BackgroundChanger>();
            bc->image = UiBuild::AddImage(n, Theme::kBackground);
            bc->sprites = pictures;
            bc->levelIndexes = {1, 10, 30};
        });
        ASSERT_TRUE(r->start());
        r->step();
        EXPECT_EQ(eng::findByName("Background")->getComponent<eng::ui::Image>()->sprite(), pictures[size_t(index)])
            << "stored level " << level;
    }
}

} // namespace
