/*
 * Drives popups through a controller that finds them by id, and follows one popup from Show
 * through its fade-in, close callback and fade-out to the deactivation of its node. The fixture
 * scene holds a popup with a 30-frame fade and one that keeps the default duration, both inactive
 * at first. Tests step frames and read opacity, active state and the recorded callbacks, because
 * the order of these is what callers depend on. A separate test sends real taps at a button lying
 * behind a popup.
 */
#include "framework/popup_controller.h"

#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/test/runner.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/widgets.h"
#include "engine/util/log.h"
#include "framework/theme.h"
#include "framework/ui_build.h"

namespace {

constexpr float kEps = 1e-3f;

// A concrete popup in the manner of the level-complete panel: it fills itself from the data.
struct ResultPopup : Popup {
    ENG_COMPONENT(ResultPopup, "Test.ResultPopup")
public:
    int showings = 0;
    std::string level;
    void OnShowing(const std::optional<PopupData>& inData) override {
        Popup::OnShowing(inData);
        ++showings;
        // The cast throws std::bad_any_cast unless the value is exactly a std::string, so callers
        // wrap their literals: a bare "12" would be stored as a const char*.
        if (inData && !inData->empty()) level = std::any_cast<std::string>(inData->front());
    }
};

struct Closed {
    bool cancelled;
    std::optional<std::string> first; // the first result value, when there is a result
    // Opacity read inside the callback, which shows whether the fade-out had already begun by
    // then.
    float alphaDuringCall;
};

class PopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        runner.scenes().add(0, "Game", [] {
            eng::Node* result = eng::Node::createUI("level_complete");
            result->addComponent<eng::ui::Image>();
            auto* rp = result->addComponent<ResultPopup>();
            rp->fadeAnimationDuration = 0.5f; // 30 frames
            result->setActive(false);

            eng::Node* coins = eng::Node::createUI("not_enough_coins");
            auto* cp = coins->addComponent<Popup>();
            coins->setActive(false);

            auto* c = eng::Node::create("popups")->addComponent<PopupController>();
            // The ids callers pass to Show and GetPopupById. They are compared with case, so
            // "Level_complete" finds nothing.
            c->popupInfos = {{"level_complete", rp}, {"not_enough_coins", cp}};
        });
        ASSERT_TRUE(runner.start());
        runner.step();
        controller = PopupController::Instance();
        ASSERT_NE(controller, nullptr);
        // The cast is unchecked and relies on the scene above registering a ResultPopup under this
        // id. A null result stays null and is caught by the assertion below.
        result = static_cast<ResultPopup*>(controller->GetPopupById("level_complete"));
        coins = controller->GetPopupById("not_enough_coins");
        ASSERT_NE(result, nullptr);
        ASSERT_NE(coins, nullptr);
    }

    // The drawn opacity of the panel: 1 when no group is on it.
    static float alphaOf(Popup* p) {
        // A finished fade removes its group, so a missing group has to count as opaque.
        auto* g = p->node().getComponent<eng::ui::CanvasGroup>();
        return g ? g->alpha : 1.0f;
    }

    // Builds a close callback that appends to `into`. The vector is held by reference and must
    // outlive the popup's use of the callback. A close without data, or with an empty list, leaves
    // `first` unset.
    PopupClosed recorder(std::vector<Closed>& into, Popup* p) {
        return [&into, p](bool cancelled, const std::optional<PopupData>& out) {
            Closed c{cancelled, std::nullopt, alphaOf(p)};
            if (out && !out->empty()) c.first = std::any_cast<std::string>(out->front());
            into.push_back(c);
        };
    }

    eng::test::Runner runner;
    PopupController* controller = nullptr;
    ResultPopup* result = nullptr;
    Popup* coins = nullptr;
};

TEST_F(PopupTest, ShowFadesInOnceAndTheLastCallerHearsTheResultBeforeTheFadeOut) {
    std::vector<Closed> first, second;
    controller->Show("level_complete", PopupData{std::string("12")}, recorder(first, result));
    EXPECT_TRUE(result->node().activeSelf());
    EXPECT_TRUE(result->isShowing);
    EXPECT_EQ(alphaOf(result), 0) << "transparent in the frame it is activated";
    EXPECT_TRUE(result->node().getComponent<eng::ui::CanvasGroup>()->blocksRaycasts)
        << "the fade's group holds taps while the popup shows";
    EXPECT_EQ(result->showings, 1);
    EXPECT_EQ(result->level, "12");

    runner.runFrames(10);
    // A second show replaces the callback only: no restart, no second OnShowing.
    controller->Show("level_complete", PopupData{std::string("13")}, recorder(second, result));
    EXPECT_EQ(result->showings, 1);
    EXPECT_EQ(result->level, "12");
    runner.runFrames(5);
    // 10 + 5 of 30 frames give 0.5. Had the second Show restarted the fade, only 5 frames would
    // count and the opacity would be about 0.17.
    EXPECT_NEAR(alphaOf(result), 0.5f, kEps);
    runner.runFrames(15);
    EXPECT_EQ(result->node().getComponent<eng::ui::CanvasGroup>(), nullptr) << "the fade's group went with it";
    EXPECT_EQ(result->node().getComponents<UIAnimation>().size(), 0u);

    result->Hide(false, PopupData{std::string("play_next")});
    // No frame has run since Hide, so the callback was made inside that call. It is the one from
    // the second Show; the first was replaced.
    ASSERT_EQ(second.size(), 1u);
    EXPECT_TRUE(first.empty());
    EXPECT_FALSE(second[0].cancelled);
    EXPECT_EQ(second[0].first, std::optional<std::string>("play_next"));
    EXPECT_EQ(second[0].alphaDuringCall, 1) << "called before the fade-out starts";
    EXPECT_FALSE(result->isShowing);
    EXPECT_EQ(alphaOf(result), 1);

    runner.runFrames(15);
    EXPECT_NEAR(alphaOf(result), 0.5f, kEps);
    EXPECT_TRUE(result->node().activeSelf());
    runner.runFrames(15);
    EXPECT_FALSE(result->node().activeSelf()) << "deactivated when the fade-out ends";

    // Closing again is ignored.
    result->Hide(true);
    EXPECT_EQ(second.size(), 1u);
}

TEST_F(PopupTest, CancelledCloseAndZeroLengthFades) {
    std::vector<Closed> closed;
    controller->Show("not_enough_coins", std::nullopt, recorder(closed, coins));
    // The fixture sets no fade duration on this popup, and its end value is applied inside Show
    // without waiting for a frame.
    EXPECT_EQ(alphaOf(coins), 1) << "opaque as soon as Show returns";
    runner.step();

    coins->Hide(true);
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_TRUE(closed[0].cancelled);
    EXPECT_EQ(closed[0].first, std::nullopt);
    EXPECT_EQ(alphaOf(coins), 0) << "transparent at once";
    // Opacity and activation part here: the panel is already invisible, but its node stays active
    // until the next frame.
    EXPECT_TRUE(coins->node().activeSelf());
    runner.step();
    EXPECT_FALSE(coins->node().activeSelf()) << "deactivated at the next tween update";

    // Without a callback the popup still opens and closes.
    controller->Show("not_enough_coins");
    EXPECT_TRUE(coins->node().activeSelf());
    coins->Hide(false);
    runner.step();
    EXPECT_FALSE(coins->node().activeSelf());
}

TEST_F(PopupTest, ShowingAgainDuringTheFadeOutDropsItsDeactivation) {
    result->Show();
    runner.runFrames(40);
    result->Hide(false);
    // A third of the fade-out: the opacity is near 1 - 10/30 = 0.67 when the popup is shown again.
    runner.runFrames(10);
    UIAnimation* fade = UIAnimation::GetAnimation(&result->node(), UIAnimation::Type::Alpha);
    ASSERT_NE(fade, nullptr);
    EXPECT_TRUE(result->DeactivationPending());
    const float reached = alphaOf(result);

    result->Show();
    EXPECT_EQ(UIAnimation::GetAnimation(&result->node(), UIAnimation::Type::Alpha), fade)
        << "the fade-in takes over the running fade-out";
    // The fade object is reused, so the listener that deactivates the node has to be taken off.
    // Left on, it would fire at the end of the fade-in and switch off a popup that is showing.
    EXPECT_EQ(fade->OnAnimationFinished.count(), 0u);
    EXPECT_FALSE(result->DeactivationPending());
    // The fade-in starts from a lower opacity than the fade-out had reached; it does not continue
    // from there.
    EXPECT_LT(alphaOf(result), reached);
    runner.runFrames(40);
    EXPECT_TRUE(result->node().activeSelf());
    EXPECT_TRUE(result->isShowing);
    EXPECT_EQ(alphaOf(result), 1);
    // Hide had ended the first showing, so this Show counts as a new one and runs OnShowing again.
    EXPECT_EQ(result->showings, 2);
}

TEST_F(PopupTest, CallbacksThatOpenPopups) {
    // Opening another popup from the close callback: both fades run side by side.
    result->Show(std::nullopt, [&](bool, const std::optional<PopupData>&) { controller->Show("not_enough_coins"); });
    runner.runFrames(40);
    result->Hide(false);
    // Already true when Hide returns, since the callback runs within it.
    EXPECT_TRUE(coins->isShowing);
    runner.runFrames(40);
    EXPECT_FALSE(result->node().activeSelf());
    EXPECT_TRUE(coins->node().activeSelf());

    // Showing the same popup again from its own close callback keeps it open.
    coins->Show(std::nullopt, [&](bool, const std::optional<PopupData>&) { coins->Show(); });
    coins->Hide(true);
    // Showing again from inside the callback has to win over the rest of Hide, or the popup would
    // be deactivated a frame later.
    EXPECT_TRUE(coins->isShowing);
    runner.runFrames(5);
    EXPECT_TRUE(coins->node().activeSelf());
}

TEST_F(PopupTest, UnknownIdLogsAndOpensNothing) {
    bool called = false;
    // Dropping earlier lines lets the test index the log from 0 and expect exactly one entry.
    eng::log::clearCaptured();
    controller->Show("Level_complete", std::nullopt, [&](bool, const std::optional<PopupData>&) { called = true; });
    ASSERT_EQ(eng::log::captured().size(), 1u);
    EXPECT_EQ(eng::log::captured()[0].text, "[PopupController] Popup with id Level_complete does not exist");
    EXPECT_EQ(eng::log::captured()[0].level, eng::log::Level::Error);
    EXPECT_EQ(controller->GetPopupById("missing"), nullptr);
    runner.runFrames(5);
    EXPECT_FALSE(result->node().activeSelf());
    EXPECT_FALSE(coins->node().activeSelf());
    EXPECT_FALSE(result->isShowing);
    // A callback for an id that is not found is dropped, not called as cancelled, so a caller must
    // not wait for it.
    EXPECT_FALSE(called);
}

// A full-screen button behind a popup with a dim backdrop, as the gallery and the level-complete
// popup have them: the button must not take a tap while the popup fades in or stands open.
TEST(PopupTaps, NothingBehindAShowingPopupTakesATap) {
    // The popup node is created after the button on the same canvas and stretched over it, so it
    // lies in front. Its dim image gives the hit test something to meet.
    eng::test::Runner runner;
    eng::ui::installWidgets(runner.engine());
    eng::Ref<eng::Node> behindRef, popupRef;
    runner.scenes().add(0, "Game", [&] {
        UiBuild::NewEventSystem();
        eng::Node* canvas = UiBuild::NewCanvas("Canvas");
        behindRef = UiBuild::Button(canvas, "Behind", "Behind", {0, 0}, {1000, 1800}, Theme::kPrimary)->nodePtr();
        eng::Node* n = eng::Node::createUI("Popup", canvas);
        UiBuild::Stretch(n);
        UiBuild::AddImage(n, Theme::kDim);
        n->addComponent<Popup>()->fadeAnimationDuration = 0.25f; // 15 frames
        n->setActive(false);
        popupRef = n;
    });
    ASSERT_TRUE(runner.start());
    runner.step();
    eng::Node* behind = behindRef.get();
    eng::Node* popupNode = popupRef.get();
    ASSERT_NE(behind, nullptr);
    ASSERT_NE(popupNode, nullptr);
    int clicks = 0;
    behind->getComponent<eng::ui::Button>()->onClick.add([&] { ++clicks; });
    Popup* popup = popupNode->getComponent<Popup>();
    const eng::Vector2 centre = *eng::ui::screenCentreOf(*behind);

    // The button works while no popup shows.
    eng::ui::tapAt(centre);
    runner.runFrames(2);
    // Proves that this point reaches the button; without it, the "no new click" checks below could
    // pass for a tap that hits nothing.
    ASSERT_EQ(clicks, 1);

    // Taps the frame after the show, during the fade-in (two frames in) and once it stands open.
    for (int before : {0, 2, 20}) {
        SCOPED_TRACE(before);
        popup->Show();
        runner.runFrames(before);
        EXPECT_EQ(eng::ui::hitTestForTap(centre).hit, popupNode);
        eng::ui::tapAt(centre);
        runner.runFrames(2);
        EXPECT_EQ(clicks, 1);
        popup->Hide(true);
        // More than the 15 frames of the fade-out, so each round begins with a closed popup.
        runner.runFrames(20);
        ASSERT_FALSE(popupNode->activeSelf());
    }

    // Once the popup is gone the button takes taps again.
    eng::ui::tapAt(centre);
    runner.runFrames(2);
    EXPECT_EQ(clicks, 2);
}

} // namespace
