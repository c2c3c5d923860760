/*
 * Runs cameras and canvases in a test engine and checks how they fit a design size to screens of
 * different shapes, and how related components follow a camera, a parent rectangle or a scene
 * load. A test hands the fixture a build function; the fixture starts an engine on the wanted
 * screen and runs one frame, and the test compares what it finds with worked numbers. Later
 * changes also need a frame before they can be read. The UICamera numbers rest on 100 design units
 * to one world unit: a 400-wide design has a half-width of 2.
 */
#include "framework/virtual_camera.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/storage/prefs.h"
#include "engine/test/runner.h"
#include "engine/ui/canvas.h"
#include "engine/util/log.h"
#include "framework/cutils_helpers.h"
#include "framework/ad_service.h"
#include "framework/ui_build.h"
#include "framework/ui_camera_extents.h"

namespace {

// The configuration of the worked examples: one design width, heights from 600 to 800.
void ConfigurePortrait(CCamera* c) {
    c->minWidth = c->maxWidth = 400;
    c->minHeight = 600;
    c->maxHeight = 800;
}

// Owns the engine of the running test. Start may be called more than once in a test, and each call
// replaces the engine, so raw pointers taken before it must be fetched again.
class VirtualCameraTest : public ::testing::Test {
protected:
    // The default screen has a height to width ratio of 1600 / 900 = 1.78, inside the 1.5 to 2.0
    // range of ConfigurePortrait, so no limit applies at first.
    void Start(std::function<void()> build, int w = 900, int h = 1600) {
        eng::test::RunnerConfig cfg;
        cfg.screenWidth = w;
        cfg.screenHeight = h;
        runner.reset(); // one engine at a time
        runner = std::make_unique<eng::test::Runner>(cfg);
        runner->scenes().add(0, "Main", build);
        // Two bare scenes whose main cameras differ in name, so that a test loading them by index
        // can tell which scene's camera was picked up.
        runner->scenes().add(1, "Second", [] { MainCamera("Main Camera 1"); });
        runner->scenes().add(2, "Third", [] { MainCamera("Main Camera 2"); });
        // A failed ASSERT leaves this helper only; the test body that called it carries on.
        ASSERT_TRUE(runner->start());
        runner->step();
    }
    static eng::Camera* MainCamera(const char* name) {
        eng::Node* n = eng::Node::create(name);
        n->setTag("MainCamera");
        return n->addComponent<eng::Camera>();
    }
    // The portrait numbers are only a starting point: a build function may overwrite them after
    // this call, because the aspect limits are worked out later, when the engine starts.
    static UICamera* AddUICamera(bool landscape = false) {
        eng::Node* n = eng::Node::create("UICamera");
        n->addComponent<eng::Camera>();
        auto* ui = n->addComponent<UICamera>();
        ui->landscape = landscape;
        ConfigurePortrait(ui);
        return ui;
    }
    // The cameras notice a new size during a frame, so without the step the checks would still see
    // the old fit.
    void Resize(int w, int h) {
        runner->resize(w, h);
        runner->step();
    }
    std::unique_ptr<eng::test::Runner> runner;
};

TEST_F(VirtualCameraTest, PortraitFittingKeepsTheDesignWidthOnEveryScreen) {
    Start([] { AddUICamera(); });
    UICamera* ui = UICamera::instance.get();
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(ui->matchWidth);
    // With a single design width the limits are height over width: 600 / 400 = 1.5 and 800 / 400 =
    // 2.0.
    EXPECT_FLOAT_EQ(ui->minAspect, 1.5f);
    EXPECT_FLOAT_EQ(ui->maxAspect, 2.0f);
    int notified = 0;
    // Added after the first fit, which is therefore not counted.
    ui->onScreenSizeChanged.add([&] { ++notified; });

    struct Case {
        int w, h;
        float height, halfHeight, virtualW, virtualH;
    };
    // 1600 / 900 = 1.778 is within the limits, so the half-height is 2 * 1.778 = 3.5556. At 2200 /
    // 1000 = 2.2 the fitted half-height stops at 2 * 2.0 = 4, while the camera shows 2 * 2.2 =
    // 4.4, or 880 units. At 1600 / 1200 = 1.333 it stops at 2 * 1.5 = 3, and the visible width
    // grows to 600 / 1.333 = 450.
    for (const Case& k : {Case{900, 1600, 3.5556f, 3.5556f, 400, 711.11f}, Case{800, 1600, 4, 4, 400, 800},
                          Case{1000, 2200, 4, 4.4f, 400, 880}, Case{1200, 1600, 3, 3, 450, 600}}) {
        SCOPED_TRACE(k.w * 10000 + k.h);
        // The first case is the starting screen and needs no resize, which leaves three changes
        // for the count below.
        if (k.w != ui->screenWidth || k.h != ui->screenHeight) Resize(k.w, k.h);
        EXPECT_FLOAT_EQ(ui->width, 2);
        EXPECT_NEAR(ui->height, k.height, 1e-3);
        EXPECT_NEAR(ui->cam->orthographicSize, k.halfHeight, 1e-3);
        EXPECT_NEAR(ui->virtualWidth, k.virtualW, 0.05);
        EXPECT_NEAR(ui->virtualHeight, k.virtualH, 0.05);
        // The geometry helpers read the same fitted half-extents.
        EXPECT_FLOAT_EQ(UICameraExtents::width, ui->GetWidth());
        EXPECT_FLOAT_EQ(UICameraExtents::height, ui->GetHeight());
    }
    EXPECT_EQ(notified, 3); // one per change, in the first frame that sees it
    runner->runFrames(10);
    EXPECT_EQ(notified, 3);
    // The last case left half-extents of 2 by 3, so x = 2.5 is outside and (1.5, 2.9) is just
    // inside.
    EXPECT_TRUE(CUtils::IsOutOfScreen({2.5f, 0, 0}, 0));
    EXPECT_FALSE(CUtils::IsOutOfScreen({1.5f, 2.9f, 0}, 0));
}

// With a single design height the limits turn into width over height: 800 / 500 = 1.6 and 1000 /
// 500 = 2.0.
TEST_F(VirtualCameraTest, LandscapeFittingWithOneDesignHeight) {
    Start(
        [] {
            UICamera* ui = AddUICamera(true);
            ui->minWidth = 800;
            ui->maxWidth = 1000;
            ui->minHeight = ui->maxHeight = 500;
        },
        1500, 1000);
    UICamera* ui = UICamera::instance.get();
    EXPECT_FALSE(ui->matchWidth);
    EXPECT_FLOAT_EQ(ui->minAspect, 1.6f);
    EXPECT_FLOAT_EQ(ui->maxAspect, 2.0f);
    // Narrower than the design allows: the whole fitted width stays in view.
    EXPECT_FLOAT_EQ(ui->height, 2.5f);
    // The screen's 1.5 is under 1.6, so the fitted half-width is 2.5 * 1.6 = 4, and the camera
    // needs a half-height of 4 / 1.5 = 2.67 to show it.
    EXPECT_FLOAT_EQ(ui->width, 4);
    EXPECT_NEAR(ui->cam->orthographicSize, 4 / 1.5f, 1e-4);
    EXPECT_NEAR(ui->virtualWidth, ui->virtualHeight * 1.5f, 1e-3);
    Resize(1800, 1000);
    // 1.8 is within the limits: the half-width is 2.5 * 1.8 = 4.5, the height needs no extra room,
    // and 500 * 1.8 = 900 units fit across.
    EXPECT_FLOAT_EQ(ui->width, 4.5f);
    EXPECT_FLOAT_EQ(ui->cam->orthographicSize, 2.5f);
    EXPECT_NEAR(ui->virtualWidth, 900, 1e-3);
    EXPECT_NEAR(ui->virtualHeight, 500, 1e-3);
}

// Two design heights (900..1200 wide, 500..600 high) tell the pairings apart: the camera pairs the
// narrowest width with the shortest height (limit 1.8) and the widest with the tallest (2.0); the
// other pairing would give 1.5 and 2.4.
TEST_F(VirtualCameraTest, LandscapeLimitsPairWidthsAndHeightsInOrder) {
    Start(
        [] {
            UICamera* ui = AddUICamera(true);
            ui->minWidth = 900;
            ui->maxWidth = 1200;
            ui->minHeight = 500;
            ui->maxHeight = 600;
        },
        2400, 1000);
    UICamera* ui = UICamera::instance.get();
    EXPECT_FLOAT_EQ(ui->minAspect, 1.8f);
    EXPECT_FLOAT_EQ(ui->maxAspect, 2.0f);
    // Wider than the limit: the fitted width stops at 2.0 times the design height.
    EXPECT_FLOAT_EQ(ui->height, 2.5f);
    // The screen's ratio is 2.4, so the view reaches 2.5 * 2.4 = 6 to each side, past the fitted
    // 2.5 * 2.0 = 5.
    EXPECT_FLOAT_EQ(ui->width, 5);
    EXPECT_FLOAT_EQ(ui->cam->orthographicSize, 2.5f);
    // Narrower than the limit: 1.8 times the height is kept in view.
    Resize(1500, 1000);
    EXPECT_FLOAT_EQ(ui->width, 4.5f);
    // 4.5 / 1.5 = 3.
    EXPECT_NEAR(ui->cam->orthographicSize, 3.0f, 1e-4);
}

// Two areas are followed: the fitted one, which stops at the aspect limits, and the visible one,
// which does not. Nodes in canvases take the first and nodes in screensizeCanvases the second,
// just as a CanvasRefiner does without and with isFullScreen.
TEST_F(VirtualCameraTest, RefinersFollowTheFittedAndTheVisibleArea) {
    eng::Ref<eng::Node> fitted, full, a, b;
    Start([&] {
        AddUICamera();
        eng::Node* canvas = UiBuild::NewCanvas("Canvas");
        fitted = eng::Node::createUI("Fitted", canvas);
        fitted->addComponent<CanvasRefiner>();
        full = eng::Node::createUI("Full", canvas);
        full->addComponent<CanvasRefiner>()->isFullScreen = true;
        a = eng::Node::createUI("A", canvas);
        b = eng::Node::createUI("B", canvas);
        auto* r = canvas->addComponent<RefineCanvas>();
        r->canvases = {a};
        r->screensizeCanvases = {b};
    });
    // Within the limits both areas are 400 * 1.778 = 711.11 high; only a screen outside them, as
    // in the next step, tells the two kinds apart.
    EXPECT_NEAR(fitted->sizeDelta().y, 711.11f, 0.05);
    EXPECT_NEAR(full->sizeDelta().y, 711.11f, 0.05);
    Resize(1000, 2200);
    EXPECT_EQ(fitted->sizeDelta(), (eng::Vector2{400, 800}));
    EXPECT_EQ(a->sizeDelta(), (eng::Vector2{400, 800}));
    EXPECT_NEAR(full->sizeDelta().y, 880, 1e-3);
    EXPECT_NEAR(b->sizeDelta().y, 880, 1e-3);
    EXPECT_FLOAT_EQ(b->sizeDelta().x, 400);

    // A destroyed refiner drops out; the others keep following.
    const size_t before = UICamera::instance->onScreenSizeChanged.count();
    eng::destroy(fitted.get());
    runner->step();
    Resize(1200, 1600);
    EXPECT_EQ(UICamera::instance->onScreenSizeChanged.count(), before - 1);
    EXPECT_EQ(full->sizeDelta(), (eng::Vector2{450, 600}));
}

// The game's canvases hold the 1080-wide design on every portrait shape: the full design width
// on tall phones (more height), the full design height on tablets (more width), exactly the
// design on 16:9, and they follow a window resize. A dialog made later fits the same way.
TEST_F(VirtualCameraTest, GameCanvasesHoldTheDesignOnEveryPortraitShape) {
    // The expected canvas is the smallest one of the screen's shape that still contains 1080 by
    // 1920.
    eng::Ref<eng::Node> canvas, inner;
    Start([&] {
        CreateUICamera();
        canvas = UiBuild::NewCanvas("Canvas");
        inner = UiBuild::Panel(canvas.get(), "Panel", {0, 0}, {100, 100}, eng::Color::white());
    }, 1080, 1920);
    struct Case {
        int w, h;
        float canvasW, canvasH;
    };
    // 1536 by 2048 is wider than 9:16, so the height stays 1920 and the width becomes 1920 * 0.75
    // = 1440. 720 by 1680 is taller, so the width stays 1080 and the height becomes 1080 * 2.333 =
    // 2520.
    for (const Case& k : {Case{1080, 1920, 1080, 1920}, Case{1080, 2400, 1080, 2400}, Case{1536, 2048, 1440, 1920},
                          Case{720, 1680, 1080, 2520}, Case{540, 960, 1080, 1920}, Case{1200, 1600, 1440, 1920}}) {
        SCOPED_TRACE(std::to_string(k.w) + "x" + std::to_string(k.h));
        Resize(k.w, k.h);
        EXPECT_NEAR(canvas->rectWidth(), k.canvasW, 0.05f);
        EXPECT_NEAR(canvas->rectHeight(), k.canvasH, 0.05f);
        // The canvas covers the screen and a design unit keeps its shape.
        const eng::Rect r = eng::ui::screenRectOf(*inner);
        EXPECT_NEAR(r.width, r.height, 0.01f);
        // Screen width over canvas width is the scale: at 1536 pixels the panel is 100 * 1536 /
        // 1440 = 106.67 pixels wide.
        EXPECT_NEAR(r.width, 100 * float(k.w) / k.canvasW, 0.01f);
        EXPECT_NEAR(r.x + r.width / 2, k.w / 2.f, 0.01f);
    }
    // Exactly 1 where the screen has the design's width: nothing drawn between pixels.
    Resize(1080, 2400);
    EXPECT_EQ(canvas->getComponent<eng::ui::CanvasScaler>()->constantScaleFactor, 1.f);

    // A canvas instantiated into the running scene fits from its first start.
    eng::Template t("Dialog", [](eng::Node& root) { UiBuild::MakeCanvas(root, 10); });
    // The window is still 1080 by 2400 from the resize above, hence the expected height.
    eng::Node* dialog = eng::instantiate(t);
    runner->step();
    EXPECT_NEAR(dialog->rectHeight(), 2400, 0.05f);
}

TEST_F(VirtualCameraTest, AspectUtilityLetterboxesAndDropsTheBarsWhenTheRatioMatches) {
    struct Case {
        int w, h;
        eng::Rect viewport;
        bool bars;
    };
    // The ratio kept is 0.625, width over height. 900 / 1600 = 0.5625 is narrower, so 0.5625 /
    // 0.625 = 0.9 of the height is used, with 0.05 left at either end. 1200 / 1600 = 0.75 is
    // wider, so 0.625 / 0.75 = 10/12 of the width is used. 0.6249 is close enough to count as a
    // match.
    for (const Case& k : {Case{900, 1600, {0, 0.05f, 1, 0.9f}, true}, Case{1200, 1600, {1 / 12.f, 0, 10 / 12.f, 1}, true},
                          Case{6249, 10000, {0, 0, 1, 1}, false}}) {
        SCOPED_TRACE(k.w);
        Start([] { eng::Node::create("Cam")->addComponent<eng::Camera>()->node().addComponent<AspectUtility>(); }, k.w,
              k.h);
        eng::Camera* c = AspectUtility::cam.get();
        ASSERT_NE(c, nullptr);
        EXPECT_NEAR(c->viewportRect.x, k.viewport.x, 1e-4);
        EXPECT_NEAR(c->viewportRect.y, k.viewport.y, 1e-4);
        EXPECT_NEAR(c->viewportRect.width, k.viewport.width, 1e-4);
        EXPECT_NEAR(c->viewportRect.height, k.viewport.height, 1e-4);
        eng::Node* bg = eng::findByName(AspectUtility::kBackgroundName);
        EXPECT_EQ(bg != nullptr, k.bars);
        if (bg) {
            auto* bc = bg->getComponent<eng::Camera>();
            // The bars come from a second camera at the lowest depth, with an empty culling mask
            // and a black background.
            EXPECT_EQ(bc->depth, std::numeric_limits<int32_t>::min());
            EXPECT_EQ(bc->cullingMask, 0u);
            EXPECT_EQ(bc->backgroundColor, eng::Color::black());
        }
        if (k.w == 1200) {
            // The pixel helpers describe the picture between the bars, not the window: 1200 / 12 =
            // 100 pixels on the left, and 1200 - 2 * 100 = 1000 across.
            EXPECT_EQ(AspectUtility::xOffset(), 100);
            EXPECT_EQ(AspectUtility::screenWidth(), 1000);
            EXPECT_EQ(AspectUtility::screenHeight(), 1600);
        }
    }
    // A matching screen later removes the bars made before.
    Start([] { eng::Node::create("Cam")->addComponent<eng::Camera>()->node().addComponent<AspectUtility>(); }, 900, 1600);
    ASSERT_NE(eng::findByName(AspectUtility::kBackgroundName), nullptr);
    // 1000 / 1600 is exactly 0.625. The test calls SetCamera itself after the resize and runs a
    // frame before it looks for the bars.
    Resize(1000, 1600);
    AspectUtility::SetCamera();
    runner->step();
    EXPECT_EQ(eng::findByName(AspectUtility::kBackgroundName), nullptr);
    EXPECT_EQ(AspectUtility::cam->viewportRect, (eng::Rect{0, 0, 1, 1}));

    // With no Camera in the scene the component has nothing to fit and reports that in the log.
    Start([] { eng::Node::create("NoCam")->addComponent<AspectUtility>(); });
    EXPECT_TRUE(eng::log::capturedContains("No camera available"));
}

TEST_F(VirtualCameraTest, ScaleToFitOnlyShrinksAndCopyCameraFollowsTheZoom) {
    eng::Ref<eng::Node> big, small;
    eng::Ref<eng::Camera> from, to;
    Start([&] {
        eng::Node* canvas = UiBuild::NewCanvas("Canvas");
        eng::Node* parent = eng::Node::createUI("Parent", canvas);
        UiBuild::Place(parent, {0, 0}, {100, 100});
        big = eng::Node::createUI("Big", parent);
        UiBuild::Place(big.get(), {0, 0}, {200, 100});
        big->addComponent<ScaleToFit>();
        small = eng::Node::createUI("Small", parent);
        UiBuild::Place(small.get(), {0, 0}, {50, 80});
        small->addComponent<ScaleToFit>();
        from = eng::Node::create("From")->addComponent<eng::Camera>();
        to = eng::Node::create("To")->addComponent<eng::Camera>();
        auto* copy = to->node().addComponent<CopyCamera>();
        copy->target = from;
        copy->copySize = true;
    });
    // The scale is the smaller of parent over own width and parent over own height: 100 / 200 =
    // 0.5 against 100 / 100 = 1. It goes on x and y, while z stays 1.
    EXPECT_FLOAT_EQ(big->localScale().x, 0.5f);
    EXPECT_FLOAT_EQ(big->localScale().z, 1);
    // 100 / 50 = 2 and 100 / 80 = 1.25 would both enlarge it, so the cap of 1 applies.
    EXPECT_FLOAT_EQ(small->localScale().x, 1);
    // A size changed after the start is fitted again within a frame: 100 / 400 = 0.25.
    big->setSizeDelta({100, 400});
    runner->step();
    EXPECT_FLOAT_EQ(big->localScale().y, 0.25f);

    // Changed after the start, so this holds only if the size is copied while running and not just
    // once.
    from->orthographicSize = 7;
    runner->step();
    EXPECT_FLOAT_EQ(to->orthographicSize, 7);
}

TEST_F(VirtualCameraTest, PersistentCanvasTakesEachScenesMainCameraAndStartsTheFetch) {
    std::vector<eng::Component*> fetches;
    eng::Ref<eng::ui::Canvas> canvas;
    Start([&] {
        // The hook records the component that asks for the fetch, so the size of the vector counts
        // the fetches.
        GTil::initHook = [&](eng::Component* owner) { fetches.push_back(owner); };
        MainCamera("Main Camera 0");
        eng::Node* n = UiBuild::NewCanvas("PersistentUI");
        canvas = n->getComponent<eng::ui::Canvas>();
        n->addComponent<DDOLCameraUI>();
        // Without this the canvas would go away with scene 0 and the later checks would have
        // nothing to read.
        eng::keepAcrossLoads(n);
    });
    ASSERT_EQ(fetches.size(), 1u); // the first scene's own load
    EXPECT_EQ(canvas->camera()->node().name(), "Main Camera 0");
    // Scene 1 is loaded twice to show that a repeat visit fetches again: 1 + 3 loads make 4 calls.
    for (int scene : {1, 2, 1}) {
        runner->engine().loadScene(scene);
        runner->step();
    }
    EXPECT_EQ(fetches.size(), 4u);
    EXPECT_EQ(fetches.back(), canvas->node().getComponent<DDOLCameraUI>());
    EXPECT_EQ(canvas->camera()->node().name(), "Main Camera 1");

    // Disabled, it no longer follows the loads.
    canvas->node().getComponent<DDOLCameraUI>()->setEnabled(false);
    runner->engine().loadScene(2);
    runner->step();
    EXPECT_EQ(fetches.size(), 4u);
}

} // namespace
