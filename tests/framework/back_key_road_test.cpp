/*
 * Sets up one scene in which a popup, a card, a second screen and a scene to go back to can each
 * answer the back key. Four presses then check that each press is used up by the topmost of them.
 * Between presses the test compares what moved with what had to stay put. The first three steps
 * stay in scene 0, and the last press loads scene 1.
 */
#include "framework/back_key_road.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/test/runner.h"
#include "engine/ui/canvas.h"
#include "framework/popup_controller.h"
#include "framework/screen_controller.h"

namespace {

struct CountingPopup : Popup {
    ENG_COMPONENT(CountingPopup, "Test.CountingPopup")
public:
    int backs = 0;
    void OnBackKey() override { ++backs; }
};

// One press of the back key, as the player gives it, and the frames it needs to act.
void pressBack(eng::test::Runner& r) {
    // The press is only queued here; the frames that follow let it be read and acted on.
    eng::Input::injectKeyPress(eng::Key::Back);
    r.runFrames(3);
}

TEST(BackKeyRoad, TakesOneStepFromTheTopDown) {
    eng::test::Runner runner;
    CountingPopup* popup = nullptr;
    eng::Node* card = nullptr;
    // The builder runs during start, so popup and card are still null until then.
    runner.scenes().add(0, "Map", [&] {
        eng::Node* canvas = eng::Node::createUI("canvas");
        canvas->addComponent<eng::ui::Canvas>();
        std::vector<eng::Ref<Screen>> screens;
        for (const char* id : {"main", "level"}) {
            auto* s = eng::Node::createUI(id, canvas)->addComponent<Screen>();
            s->id = id;
            // Without animation a screen change settles within the few frames run after it.
            s->showTransition.animate = s->hideTransition.animate = false;
            screens.push_back(s);
        }
        auto* sc = eng::Node::create("screens")->addComponent<ScreenController>();
        sc->homeScreenId = "main";
        sc->screens = screens;

        eng::Node* p = eng::Node::createUI("popup", canvas);
        popup = p->addComponent<CountingPopup>();
        p->setActive(false);
        eng::Node::create("popups")->addComponent<PopupController>()->popupInfos = {{"p", popup}};

        card = eng::Node::createUI("ShopCard", canvas);
        card->setActive(false);
        auto* road = eng::Node::create("road")->addComponent<BackKeyRoad>();
        road->cards = {eng::Ref<eng::Node>(card)};
        road->backScene = 1;
    });
    runner.scenes().add(1, "Menu", [] {});
    ASSERT_TRUE(runner.start());
    runner.step();
    ScreenController* sc = ScreenController::Instance();
    // Leaves the home screen, so that a later press has a screen to step back from.
    sc->Show("level");
    runner.runFrames(2);
    card->setActive(true);
    // The flag is set by hand, so the popup's node stays inactive and no show sequence runs.
    popup->isShowing = true;

    pressBack(runner); // the popup has the key, and nothing under it moves
    EXPECT_EQ(popup->backs, 1);
    EXPECT_TRUE(card->activeSelf());
    EXPECT_EQ(sc->CurrentScreenId(), "level");

    popup->isShowing = false;
    pressBack(runner); // then the card
    EXPECT_FALSE(card->activeSelf());
    EXPECT_EQ(sc->CurrentScreenId(), "level");

    pressBack(runner); // then the screen
    EXPECT_EQ(sc->CurrentScreenId(), "main");
    EXPECT_EQ(runner.activeScene().buildIndex, 0);

    pressBack(runner); // then the scene, behind the fader
    runner.runSeconds(0.5);
    EXPECT_EQ(runner.activeScene().buildIndex, 1);
    EXPECT_EQ(popup->backs, 1);
}

} // namespace
