/*
 * Exercises navigation between full-width screens: a controller keeps the current screen and a
 * stack of earlier ones, slides screens in and out, and tells listeners about each switch. The
 * fixture builds a menu scene from a small setup, and logs transitions per screen and events per
 * switch in two separate lists. Forward moves bring the new screen in from the right, back and
 * home from the left. A slide takes 30 frames, and the screen that leaves is hidden only once that
 * time has passed. The tests therefore look at positions and opacity during and after a slide.
 */
#include "framework/screen_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/test/runner.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/events.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/selectable.h"
#include "engine/util/log.h"

namespace {

// Tolerance in pixels for positions reached by a slide.
constexpr float kEps = 1e-2f;
constexpr float kWidth = 1080;

// What the word-connect menu does with the back key: go back one screen.
struct BackKeyListener : eng::Component {
    ENG_COMPONENT(BackKeyListener, "Test.BackKeyListener")
public:
    void onUpdate() override {
        // Runs in the update phase, so a key injected before a step is handled during that step.
        if (eng::Input::getKeyDown(eng::Key::Back)) ScreenController::Instance()->Back();
    }
};

struct SceneSetup {
    std::string home = "main";
    // Screens by id; every one slides over 0.5 s unless listed as instant.
    std::vector<std::string> ids = {"main", "level", "game"};
    // Ids listed here get no slide, for showing as well as for hiding.
    std::vector<std::string> instant;
};

class ScreenControllerTest : public ::testing::Test {
protected:
    void build(SceneSetup setup = {}) {
        // The builder runs later, from start(), and keeps its own copy of the setup. It also needs
        // the fixture, whose `transitions` list the screens write to.
        runner.scenes().add(0, "Menu", [this, setup] {
            // The controller comes first, so it sets the screens up before their own creation.
            eng::Node* controllerNode = eng::Node::create("controller");
            eng::Node* canvas = eng::Node::createUI("canvas");
            canvas->addComponent<eng::ui::Canvas>();
            canvas->addComponent<eng::ui::Raycaster>();
            eng::Node::create("events")->addComponent<eng::ui::EventSystem>();
            controllerNode->addComponent<BackKeyListener>();

            std::vector<eng::Ref<Screen>> screens;
            for (const auto& id : setup.ids) {
                eng::Node* n = eng::Node::createUI(id, canvas);
                // The width is also the distance of a slide: a screen that is out stands at +1080
                // or -1080.
                n->setSizeDelta({kWidth, 1920});
                auto* s = n->addComponent<Screen>();
                s->id = id;
                bool animate = std::find(setup.instant.begin(), setup.instant.end(), id) == setup.instant.end();
                for (TransitionInfo* t : {&s->showTransition, &s->hideTransition}) {
                    t->animate = animate;
                    t->animationDuration = 0.5f;
                }
                // Attached while the scene is built, so the transitions of start-up are recorded
                // too.
                s->showTransition.onTransition.add([this, id] { transitions.push_back("show " + id); });
                s->hideTransition.onTransition.add([this, id] { transitions.push_back("hide " + id); });
                screens.push_back(s);
            }
            // Configured like a scene file: fields set before the controller is created.
            auto* c = controllerNode->addComponent<ScreenController>();
            c->homeScreenId = setup.home;
            c->screens = screens;
        });
        ASSERT_TRUE(runner.start());
        controller = ScreenController::Instance();
        ASSERT_NE(controller, nullptr);
        // Added after start(), so showing the home screen at start-up leaves nothing in `events`.
        controller->OnSwitchingScreens.add(
            [this](std::string from, std::string to) { events.push_back("switch " + from + ">" + to); });
        controller->OnShowingScreen.add([this](std::string id) { events.push_back("showing " + id); });
    }

    eng::Node* screen(const std::string& id) { return eng::findByName(id); }
    float x(const std::string& id) { return screen(id)->anchoredPosition().x; }
    // The fixture puts no group on the screens; one has to be there once the controller has set
    // them up.
    float alpha(const std::string& id) { return screen(id)->getComponent<eng::ui::CanvasGroup>()->alpha; }
    bool takesInput(const std::string& id) {
        auto* g = screen(id)->getComponent<eng::ui::CanvasGroup>();
        // Both flags have to be on. A false result therefore says that at least one is off, not
        // which.
        return g->interactable && g->blocksRaycasts;
    }
    // Uses up one frame, which a test counting slide frames has to keep in mind.
    void pressBack() {
        eng::Input::injectKeyPress(eng::Key::Back);
        runner.step();
    }

    eng::test::Runner runner;
    ScreenController* controller = nullptr;
    std::vector<std::string> transitions;
    std::vector<std::string> events;
};

TEST_F(ScreenControllerTest, StartUpHidesEveryScreenAndShowsHomeAtOnce) {
    build();
    EXPECT_EQ(controller->CurrentScreenId(), "main");
    EXPECT_TRUE(controller->backStack.empty());
    // Home is hidden along with the rest and then shown, so start-up does not depend on which
    // screen is home.
    EXPECT_EQ(transitions, (std::vector<std::string>{"hide main", "hide level", "hide game", "show main"}));
    EXPECT_TRUE(eng::log::capturedContains("[ScreenController] Showing screen main"));
    EXPECT_EQ(alpha("main"), 1);
    EXPECT_TRUE(takesInput("main"));
    EXPECT_EQ(x("main"), 0);
    for (const char* id : {"level", "game"}) {
        EXPECT_EQ(alpha(id), 0) << id;
        EXPECT_FALSE(takesInput(id)) << id;
        // A hidden screen stays active: it is put away by opacity, input flags and position, so
        // its components can still be found.
        EXPECT_TRUE(screen(id)->activeSelf()) << id;
        EXPECT_EQ(x(id), -kWidth) << id << " parked at its hidden position";
    }
    // Nothing waits to hide anything.
    runner.runFrames(40);
    EXPECT_EQ(alpha("main"), 1);
}

TEST_F(ScreenControllerTest, ForwardSlidesAndTheBackKeyWalksTheStack) {
    build();
    runner.step();
    controller->Show("level");
    // Shown in the same frame as "level", so "level" is sent out before its own slide has moved.
    controller->Show(ScreenController::GameScreenId);
    EXPECT_EQ(controller->backStack, (std::vector<std::string>{"main", "level"}));
    EXPECT_EQ(events, (std::vector<std::string>{"switch main>level", "showing level", "switch level>game",
                                                "showing game"}));
    // Start values are applied at once: "game" enters from the right.
    EXPECT_EQ(x("game"), kWidth);
    runner.runFrames(15);
    EXPECT_NEAR(x("game"), kWidth / 2, kEps);
    // The way out starts at 0, not where "level" stood: from 0 to -1080 the midpoint is -540,
    // while from 1080 it would be 0.
    EXPECT_NEAR(x("level"), -kWidth / 2, kEps);
    EXPECT_EQ(alpha("level"), 1) << "visible while it slides";
    // Frame 29 of 30; the next step is the one that hides "level".
    runner.runFrames(14);
    EXPECT_EQ(alpha("level"), 1);
    runner.step();
    EXPECT_NEAR(x("game"), 0, kEps);
    EXPECT_NEAR(x("level"), -kWidth, kEps);
    EXPECT_EQ(alpha("level"), 0) << "hidden once the slide's time has passed";
    EXPECT_FALSE(takesInput("level"));

    // Back: "level" enters from the left, "game" leaves to the right, the stack keeps "main".
    events.clear();
    pressBack();
    EXPECT_EQ(controller->CurrentScreenId(), "level");
    // Going back takes "level" off the stack and does not push "game", so repeated presses walk
    // towards home.
    EXPECT_EQ(controller->backStack, std::vector<std::string>{"main"});
    EXPECT_EQ(events, (std::vector<std::string>{"switch game>level", "showing level"}));
    // The key is handled in the update phase, after the new tweens' start: they advance from the
    // next frame on.
    runner.runFrames(15);
    EXPECT_NEAR(x("level"), -kWidth / 2, kEps);
    EXPECT_NEAR(x("game"), kWidth / 2, kEps);
    runner.runFrames(20);
    EXPECT_EQ(alpha("game"), 0);
    EXPECT_EQ(alpha("level"), 1);

    pressBack();
    EXPECT_EQ(controller->CurrentScreenId(), "main");
    EXPECT_TRUE(controller->backStack.empty());

    // An empty stack: a warning and no switch.
    events.clear();
    eng::log::clearCaptured();
    // Lets the last slide end first, so the press that follows meets a resting screen and an empty
    // stack.
    runner.runFrames(40);
    pressBack();
    EXPECT_EQ(controller->CurrentScreenId(), "main");
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(eng::log::capturedContains("[ScreenController] There is no screen on the back stack to go back to."));
}

TEST_F(ScreenControllerTest, BackRunsTheMenuRefreshEveryTimeWhenOneIsInstalled) {
    build();
    // Made before the hook is set, so it is not among the two counted below.
    controller->Back(); // no hook: skipped
    int refreshes = 0;
    ScreenController::RefreshMenuOnBack = [&] { ++refreshes; };
    controller->Show("level");
    controller->Back();
    controller->Back();
    // The hook is static and outlives this test, while its lambda refers to a local. It is cleared
    // before the checks so that no later Back can call it.
    ScreenController::RefreshMenuOnBack = nullptr;
    EXPECT_EQ(refreshes, 2) << "also with an empty stack";
    EXPECT_EQ(controller->CurrentScreenId(), "main");
}

TEST_F(ScreenControllerTest, HomeClearsTheStackAndShowingTheCurrentScreenPushesItself) {
    build();
    controller->Show("level");
    controller->Show("game");
    runner.runFrames(40);
    controller->Home();
    EXPECT_TRUE(controller->backStack.empty());
    EXPECT_EQ(controller->CurrentScreenId(), "main");
    // Home counts as a move back, so it enters from the left and the screen it replaces leaves to
    // the right.
    EXPECT_EQ(x("main"), -kWidth) << "home comes in from the left";
    runner.runFrames(40);
    EXPECT_EQ(x("main"), 0);
    EXPECT_EQ(x("game"), kWidth);

    transitions.clear();
    controller->Show("main");
    EXPECT_EQ(controller->backStack, std::vector<std::string>{"main"});
    // The hide comes first and the show second. Showing has to cancel the hide still waiting, or
    // the screen would vanish when the slide ends.
    EXPECT_EQ(transitions, (std::vector<std::string>{"hide main", "show main"}));
    runner.runFrames(40);
    EXPECT_EQ(alpha("main"), 1) << "its own hide does not blank it";
    controller->ClearBackStack();
    EXPECT_TRUE(controller->backStack.empty());
}

TEST_F(ScreenControllerTest, APendingHideIsCancelledWhenTheScreenIsShownAgain) {
    build();
    controller->Show("level");
    // 10 of 30 frames: "main" is still sliding out and its hide is still to come.
    runner.runFrames(10);
    ASSERT_TRUE(screen("main")->getComponent<Screen>()->HidePending());
    controller->Back();
    // Left pending, it would take effect about 20 frames later and blank the screen the user has
    // just gone back to.
    EXPECT_FALSE(screen("main")->getComponent<Screen>()->HidePending());
    runner.runFrames(40);
    EXPECT_EQ(controller->CurrentScreenId(), "main");
    EXPECT_EQ(alpha("main"), 1);
    EXPECT_TRUE(takesInput("main"));
    EXPECT_NEAR(x("main"), 0, kEps);
    EXPECT_EQ(alpha("level"), 0);
}

TEST_F(ScreenControllerTest, ImmediateAndInstantSwitches) {
    SceneSetup setup;
    setup.ids = {"main", "level", "shop"};
    setup.instant = {"shop"};
    build(setup);
    // The last argument asks for a switch without a slide, although both screens are set up to
    // animate. End positions and the hide are in place before a frame has run.
    controller->Show("level", false, true);
    EXPECT_EQ(x("level"), 0);
    EXPECT_EQ(x("main"), -kWidth);
    EXPECT_EQ(alpha("main"), 0) << "hidden at once";
    EXPECT_EQ(alpha("level"), 1);

    // A screen without a slide is never moved.
    screen("shop")->setAnchoredPosition({33, 12});
    controller->Show("shop");
    EXPECT_EQ(alpha("shop"), 1);
    runner.runFrames(40);
    EXPECT_EQ(screen("shop")->anchoredPosition(), (eng::Vector2{33, 12}));
    // Each side follows its own setting: "level" still slides out and is hidden in the end, while
    // "shop" appeared at once.
    EXPECT_EQ(alpha("level"), 0);
    controller->Back();
    EXPECT_EQ(alpha("shop"), 0) << "an instant hide is immediate";
    EXPECT_EQ(screen("shop")->anchoredPosition(), (eng::Vector2{33, 12}));
}

TEST_F(ScreenControllerTest, UnknownIdsLogBothErrorsAndChangeNothing) {
    build();
    controller->Show("level");
    events.clear();
    transitions.clear();
    eng::log::clearCaptured();
    // Ids are compared with case, so this one is unknown although "level" exists.
    controller->Show("Level");
    std::vector<std::string> lines;
    for (const auto& e : eng::log::captured()) lines.push_back(e.text);
    // The first line is logged before the lookup, so by itself it does not prove that a screen was
    // shown.
    EXPECT_EQ(lines, (std::vector<std::string>{"[ScreenController] Showing screen Level",
                                               "[ScreenTransitionController] No Screen exists with the id Level",
                                               "[ScreenController] Could not find screen with the given screenId: Level"}));
    EXPECT_EQ(eng::log::captured()[2].level, eng::log::Level::Error);
    EXPECT_EQ(controller->CurrentScreenId(), "level");
    // The current screen must not be pushed for a switch that fails, or Back would later lead to
    // the screen already showing.
    EXPECT_EQ(controller->backStack, std::vector<std::string>{"main"});
    EXPECT_TRUE(events.empty());
    // The current screen's hide has to wait until the target is known, or an unknown id would
    // leave nothing on show.
    EXPECT_TRUE(transitions.empty());
    EXPECT_EQ(controller->GetScreenById("game"), screen("game")->getComponent<Screen>());
}

TEST_F(ScreenControllerTest, HomeNamingNoScreenLeavesEveryScreenHidden) {
    SceneSetup setup;
    setup.home = "start";
    build(setup);
    // No screen becomes current. All of them were hidden before the home screen was looked up, and
    // they stay so.
    EXPECT_EQ(controller->CurrentScreenId(), "");
    EXPECT_TRUE(eng::log::capturedContains("[ScreenTransitionController] No Screen exists with the id start"));
    EXPECT_TRUE(eng::log::capturedContains("[ScreenController] Could not find screen with the given screenId: start"));
    for (const char* id : {"main", "level", "game"}) EXPECT_EQ(alpha(id), 0) << id;
}

TEST_F(ScreenControllerTest, ScreenButtonsShowTheirScreenOrGoBackWhenTapped) {
    build();
    eng::ui::installEventSystem(runner.engine());
    // The button becomes a child of its screen and slides with it, and `y` is its offset within
    // that screen.
    auto addButton = [&](const std::string& name, const std::string& on, float y) {
        eng::Node* b = eng::Node::createUI(name, screen(on));
        b->setSizeDelta({300, 120});
        b->setAnchoredPosition({0, y});
        b->addComponent<eng::ui::Image>();
        b->addComponent<eng::ui::Button>();
        return b->addComponent<ScreenButton>();
    };
    addButton("play", "main", 300)->screenIdToShow = "level";
    addButton("back", "level", -300)->isBackButton = true;
    runner.runFrames(2);

    auto tap = [&](const std::string& name) {
        // Worked out at each tap, since the button's place changes while its screen slides.
        eng::Rect r = eng::ui::screenRectOf(*eng::findByName(name));
        eng::Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
        eng::Input::injectPointerDown(centre);
        // Press and release are handled in separate frames, as with a real finger.
        runner.step();
        eng::Input::injectPointerUp(centre);
        runner.step();
    };
    tap("play");
    EXPECT_EQ(controller->CurrentScreenId(), "level");
    // "level" enters from the right, so its button is under the computed point at rest only after
    // the slide.
    runner.runFrames(40);
    tap("back");
    EXPECT_EQ(controller->CurrentScreenId(), "main");
    EXPECT_TRUE(controller->backStack.empty());
}

TEST_F(ScreenControllerTest, BannerStripTakesTheBottomOfTheScreen) {
    runner.scenes().add(0, "Banner", [] {
        eng::Node* n = eng::Node::createUI("shop");
        n->setSizeDelta({kWidth, 1920});
        eng::Node::createUI("title", n)->setAnchoredPosition({0, 800});
        eng::Node::createUI("list", n);
        auto* s = n->addComponent<Screen>();
        s->id = "shop";
        s->showBannerAd = true;
        s->bannerPlacementColor = eng::Color{0.2f, 0.3f, 0.4f, 1};
        auto* c = eng::Node::create("controller")->addComponent<ScreenController>();
        // Set before the controller is created, which is when it hides the screens, builds the
        // banner strip and shows home.
        c->homeScreenId = "shop";
        c->screens = {s};
    });
    ASSERT_TRUE(runner.start());
    EXPECT_TRUE(eng::log::capturedContains("bannerHeight = 130"));
    EXPECT_TRUE(eng::log::capturedContains("screenHeight = 1920"));
    eng::Node* shop = eng::findByName("shop");
    // Still two children, but no longer the same ones: the title and the list now sit inside the
    // first, and the second is the strip. Being last in a vertical layout puts the strip at the
    // bottom.
    ASSERT_EQ(shop->childCount(), 2u);
    eng::Node* content = shop->child(0);
    eng::Node* strip = shop->child(1);
    EXPECT_EQ(content->name(), "screen_content");
    EXPECT_EQ(strip->name(), "ad_placement");
    // The strip's height comes off the content: 1920 - 130 = 1790.
    EXPECT_EQ(content->getComponent<eng::ui::LayoutElement>()->preferredHeight, 1790);
    EXPECT_EQ(strip->getComponent<eng::ui::LayoutElement>()->preferredHeight, 130);
    EXPECT_EQ(strip->getComponent<eng::ui::Image>()->color(), (eng::Color{0.2f, 0.3f, 0.4f, 1}));
    ASSERT_EQ(content->childCount(), 2u);
    // Moving the children must keep their order, which also decides which one is drawn on top.
    EXPECT_EQ(content->child(0)->name(), "title");
    EXPECT_EQ(content->child(1)->name(), "list");
    EXPECT_EQ(content->child(0)->anchoredPosition().y, 800) << "local placement kept";
    EXPECT_NE(shop->getComponent<eng::ui::VerticalLayoutGroup>(), nullptr);
    EXPECT_EQ(shop->getComponent<Screen>()->adPlacement.get(), strip);
    // Up to here only preferred heights were set. The layout pass installed now turns them into
    // the real rectangles checked below.
    eng::ui::installLayout(runner.engine());
    runner.runFrames(2);
    EXPECT_NEAR(strip->rectHeight(), 130, kEps);
    EXPECT_NEAR(content->rectHeight(), 1790, kEps);
}

} // namespace
