/*
 * Exercises how DialogController and Dialog work together: showing under each policy, closing
 * through the back key or by call, and the stack kept in dc->dialogs, whose top is dc->current.
 * Each fixture test starts a scene with a dialog layer built from small templates, then steps
 * frames so that the show and hide animations play. The opened and closed counters record the
 * controller's events: opened rises each time a dialog is shown or brought back, closed when the
 * last one has gone. Dialogs that may be destroyed during a test are held in eng::Ref, so that
 * alive() can be asked afterwards.
 */
#include "framework/dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/system.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/test/runner.h"
#include "engine/ui/events.h"
#include "engine/util/log.h"
#include "framework/dialog_controller.h"
#include "framework/dialog_templates.h"

namespace {

// Plain dialogs in a few slots: 0 and 1 with the shared animations, 2 without a hide clip,
// 3 without a state machine; slot 4 stays empty.
constexpr DialogType kA = DialogType(0);
constexpr DialogType kB = DialogType(1);
constexpr DialogType kNoHideClip = DialogType(2);
constexpr DialogType kNoAnimator = DialogType(3);
constexpr DialogType kEmpty = DialogType(4);

eng::Template plain(const std::string& name, bool hideClip = true, bool animator = true) {
    // The flags are captured by value because the builder runs later, when the template is
    // instantiated, after plain has returned.
    return eng::Template(name, [hideClip, animator](eng::Node& root) {
        auto f = DialogTemplates::BuildFrame(root, 600, "Title", true);
        if (!animator) root.getComponent<eng::Animator>()->setController(nullptr);
        auto* d = DialogTemplates::AddDialog<Dialog>(f);
        if (!hideClip) d->hidingAnimation = nullptr;
    });
}

// Frames for the hide clip at 60 frames per second.
const int kHideFrames = int(DialogTemplates::kHideSeconds * 60 + 0.999f);

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::ui::installEventSystem(runner.engine());
        runner.scenes().add(0, "Main", [] {
            std::vector<eng::Template> slots(5);
            slots[0] = plain("A");
            slots[1] = plain("B");
            slots[2] = plain("NoHideClip", false);
            slots[3] = plain("NoAnimator", true, false);
            DialogTemplates::CreateDialogLayer(slots);
        });
        ASSERT_TRUE(runner.start());
        // The first frame lets the layer's components start before the controller is fetched and
        // listened to.
        runner.step();
        dc = DialogController::instance.get();
        ASSERT_NE(dc, nullptr);
        dc->onDialogsOpened.add([this] { ++opened; });
        dc->onDialogsClosed.add([this] { ++closed; });
        // Drops what the scene load recorded, so that entries counts only what the test itself
        // causes.
        eng::anim::clearHistory();
    }

    Dialog* top() const { return dc->current.get(); }
    bool overlayOn() const {
        // Looked up on each call rather than cached; a scene without an overlay counts as off.
        auto* o = eng::findFirst<DialogOverlay>();
        return o && o->overlay->enabled();
    }
    void back() {
        eng::Input::injectKeyPress(eng::Key::Back);
        runner.step();
    }
    // How often the node's state machine entered a state, from the animation history.
    static int entries(const eng::Node* n, const std::string& state) {
        // Counts since the last clearHistory, so a dialog shown, hidden and shown again gives 2
        // for "Show".
        int k = 0;
        for (auto& h : eng::anim::history())
            if (h.node.get() == n && h.kind == eng::anim::HistoryEntry::Kind::State && h.name == state) ++k;
        return k;
    }
    // Frames until the predicate holds, or -1.
    int framesUntil(const std::function<bool()>& done, int max = 300) {
        // Steps before asking, so the smallest result is 1 even if the predicate already held at
        // the call.
        for (int i = 1; i <= max; ++i) {
            runner.step();
            if (done()) return i;
        }
        return -1;
    }

    eng::test::Runner runner;
    DialogController* dc = nullptr;
    int opened = 0, closed = 0;
};

TEST_F(DialogTest, WithNoDialogOpenEveryCallerPolicyPushesAndShows) {
    for (DialogShow policy : {DialogShow::DONT_SHOW_IF_OTHERS_SHOWING, DialogShow::REPLACE_CURRENT, DialogShow::STACK,
                              DialogShow::OVER_CURRENT}) {
        SCOPED_TRACE(int(policy));
        // The four policies share one fixture, so the counters restart here, and each round must
        // close its dialog completely or the next would not begin with an empty stack.
        opened = closed = 0;
        dc->ShowDialog(kB, policy);
        Dialog* d = top();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(dc->CurrentDialogType(), 1);
        EXPECT_TRUE(dc->IsDialogShowing());
        EXPECT_TRUE(dc->IsDialogShowing(kB));
        EXPECT_FALSE(dc->IsDialogShowing(kA));
        EXPECT_EQ(dc->dialogs.size(), 1u);
        EXPECT_EQ(opened, 1);
        EXPECT_TRUE(d->IsShowing());
        EXPECT_TRUE(d->node().activeInHierarchy());
        runner.runFrames(2);
        EXPECT_TRUE(overlayOn());
        EXPECT_EQ(d->anim->currentStateName(), "Show");
        runner.runFrames(30);
        EXPECT_EQ(d->anim->currentStateName(), "Idle"); // the show animation has played
        back();
        // back() has already spent the frame in which closing began; the extra frame leaves room
        // after the hide clip for the dialog to be removed.
        runner.runFrames(kHideFrames + 1);
        EXPECT_EQ(dc->CurrentDialogType(), -1);
        EXPECT_EQ(closed, 1);
        EXPECT_FALSE(overlayOn());
    }
}

TEST_F(DialogTest, DontShowIfOthersShowingDestroysTheNewCopyOnly) {
    dc->ShowDialog(kA, DialogShow::REPLACE_CURRENT);
    Dialog* a = top();
    // GetDialog creates a copy without pushing it, which gives the test a handle on the dialog
    // that is about to be refused.
    eng::Ref<Dialog> refused = dc->GetDialog(kB);
    EXPECT_EQ(refused->dialogType, kB);
    dc->ShowDialog(refused.get(), DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
    dc->ShowDialog(int(kB)); // the button form uses the same policy
    // The refused copies are checked after a frame has passed, when their destruction has taken
    // effect.
    runner.step();
    EXPECT_FALSE(refused.alive());
    EXPECT_EQ(eng::findAll<Dialog>(true).size(), 1u);
    EXPECT_EQ(top(), a);
    EXPECT_TRUE(a->IsShowing());
    EXPECT_EQ(dc->dialogs.size(), 1u);
    EXPECT_EQ(opened, 1);
}

TEST_F(DialogTest, StackHidesThePreviousAndShowsItAgainWhenTheTopHasClosed) {
    dc->ShowDialog(kA, DialogShow::REPLACE_CURRENT);
    eng::Ref<Dialog> a = top();
    runner.runFrames(30);
    dc->ShowDialog(kB, DialogShow::STACK);
    eng::Ref<Dialog> b = top();
    // Stacking switches the lower dialog's node off within the call, with no hide animation, while
    // it keeps its place in the stack.
    EXPECT_FALSE(a->node().activeSelf());
    EXPECT_FALSE(a->IsShowing());
    EXPECT_EQ(dc->dialogs.size(), 2u);
    runner.runFrames(30);

    back(); // only the top reacts: the one below is inactive
    EXPECT_TRUE(b->IsClosing());
    EXPECT_FALSE(a->node().activeSelf());
    // Closing began in the frame stepped by back(), and the dialog goes exactly kHideFrames later;
    // the same moment brings a back.
    EXPECT_EQ(framesUntil([&] { return !b.alive(); }), kHideFrames);
    EXPECT_EQ(top(), a.get());
    EXPECT_TRUE(a->node().activeSelf());
    EXPECT_TRUE(a->IsShowing());
    EXPECT_EQ(entries(&a->node(), "Show"), 2);
    EXPECT_EQ(opened, 3); // a, b, a again
    // The stack never became empty, so closing the upper dialog raises no closed event.
    EXPECT_EQ(closed, 0);

    runner.runFrames(30);
    back();
    runner.runFrames(kHideFrames + 1);
    EXPECT_FALSE(a.alive());
    EXPECT_TRUE(dc->dialogs.empty());
    EXPECT_EQ(closed, 1);
}

TEST_F(DialogTest, ReplaceLetsTheOldOneAnimateOutWhileTheNewOneIsCurrent) {
    dc->ShowDialog(kA, DialogShow::REPLACE_CURRENT);
    eng::Ref<Dialog> a = top();
    runner.runFrames(30);
    dc->ShowDialog(kB, DialogShow::REPLACE_CURRENT);
    eng::Ref<Dialog> b = top();
    EXPECT_TRUE(a->IsClosing());
    // The replaced dialog leaves the stack at once though its node lives on to play the hide clip.
    // That is why its end neither raises closed nor changes the current dialog.
    EXPECT_EQ(dc->dialogs.size(), 1u);
    runner.runFrames(kHideFrames + 1);
    EXPECT_FALSE(a.alive());
    EXPECT_EQ(top(), b.get());
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(overlayOn());

    runner.runFrames(30);
    dc->CloseCurrentDialog();
    runner.runFrames(kHideFrames + 1);
    EXPECT_TRUE(dc->dialogs.empty());
    EXPECT_EQ(closed, 1);
}

TEST_F(DialogTest, BackKeyKeepsTheDialogShowingUntilItsHideAnimationHasPlayed) {
    dc->ShowDialog(kA, DialogShow::REPLACE_CURRENT);
    eng::Ref<Dialog> a = top();
    runner.runFrames(30);
    back();
    // The two questions differ during the hide clip: the dialog stops showing as soon as it begins
    // to close, but the controller reports one until it has left the stack.
    EXPECT_FALSE(a->IsShowing());
    EXPECT_TRUE(dc->IsDialogShowing()); // a scene's own back handler stays quiet this frame
    EXPECT_EQ(framesUntil([&] { return !dc->IsDialogShowing(); }), kHideFrames);
    EXPECT_EQ(closed, 1);
    back(); // nothing left to close
    EXPECT_EQ(closed, 1);
}

TEST_F(DialogTest, OverCurrentClosesBothOnOneBackPressAndRaisesClosedOnce) {
    dc->ShowDialog(kA, DialogShow::REPLACE_CURRENT);
    eng::Ref<Dialog> a = top();
    runner.runFrames(30);
    dc->ShowDialog(kB, DialogShow::OVER_CURRENT);
    eng::Ref<Dialog> b = top();
    EXPECT_TRUE(a->node().activeSelf());
    EXPECT_TRUE(a->IsShowing());
    runner.runFrames(30);
    // Both nodes are active, so both dialogs react to the same key press; in the stacked case the
    // lower one is inactive and misses it.
    back();
    EXPECT_TRUE(a->IsClosing());
    EXPECT_TRUE(b->IsClosing());
    runner.runFrames(kHideFrames + 5);
    EXPECT_FALSE(a.alive());
    EXPECT_FALSE(b.alive());
    EXPECT_TRUE(dc->dialogs.empty());
    EXPECT_EQ(dc->CurrentDialogType(), -1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(opened, 2); // the lower one was not brought back on its way out
}

TEST_F(DialogTest, AFinishedDialogIsNeverShownAgain) {
    // The lower dialog of an over-current pair closes on its own first: it leaves the stack, so
    // closing the top later does not bring it back.
    dc->ShowDialog(kA, DialogShow::REPLACE_CURRENT);
    eng::Ref<Dialog> a = top();
    runner.runFrames(30);
    dc->ShowDialog(kB, DialogShow::OVER_CURRENT);
    runner.runFrames(30);
    a->Close();
    runner.runFrames(kHideFrames + 1);
    EXPECT_FALSE(a.alive());
    // The entry removed is the one below the top, so the current dialog must stay in place.
    EXPECT_EQ(dc->dialogs.size(), 1u);
    dc->CloseCurrentDialog();
    runner.runFrames(kHideFrames + 1);
    EXPECT_TRUE(dc->dialogs.empty());
    EXPECT_EQ(closed, 1);

    // Stacking over a dialog that is on its way out lets it finish instead of parking it.
    eng::anim::clearHistory();
    opened = closed = 0;
    dc->ShowDialog(kA, DialogShow::REPLACE_CURRENT);
    eng::Ref<Dialog> c = top();
    runner.runFrames(30);
    dc->CloseCurrentDialog();
    // One frame into the hide clip, so that c is still alive but already closing when the next
    // dialog arrives.
    runner.step();
    dc->ShowDialog(kB, DialogShow::STACK);
    eng::Ref<Dialog> d = top();
    // Size 1 rather than 2: the closing dialog was dropped from the stack, so d will uncover
    // nothing when it closes.
    EXPECT_EQ(dc->dialogs.size(), 1u);
    runner.runFrames(kHideFrames + 1);
    EXPECT_FALSE(c.alive()) << "its close ran to the end";
    EXPECT_EQ(top(), d.get());
    runner.runFrames(30);
    dc->CloseCurrentDialog();
    runner.runFrames(kHideFrames + 1);
    EXPECT_TRUE(dc->dialogs.empty());
    // Only d's end raises closed, since c had left the stack before its clip finished.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(opened, 2);
}

TEST_F(DialogTest, ClosingIsIgnoredWhereThereIsNothingToClose) {
    dc->CloseCurrentDialog();
    dc->CloseDialog(kA);
    dc->ShowDialog(kA, DialogShow::REPLACE_CURRENT);
    Dialog* a = top();
    int heard = 0;
    a->onDialogClosed.add([&](Dialog*) { ++heard; });
    runner.runFrames(30);
    dc->CloseDialog(kB); // another type
    EXPECT_TRUE(a->IsShowing());
    dc->CloseDialog(kA);
    // Comes while the hide clip is still playing, so a repeated close must neither restart it nor
    // notify the listener twice.
    a->Close(); // a second close is ignored
    runner.runFrames(kHideFrames + 1);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(closed, 1);
}

TEST_F(DialogTest, MisconfiguredTemplates) {
    // An empty slot, or one past the list, logs and shows nothing.
    dc->ShowDialog(kEmpty, DialogShow::REPLACE_CURRENT);
    dc->ShowDialog(42);
    EXPECT_TRUE(eng::log::capturedContains("no template for dialog type 4"));
    EXPECT_TRUE(eng::log::capturedContains("no template for dialog type 42"));
    EXPECT_FALSE(dc->IsDialogShowing());
    EXPECT_EQ(opened, 0);

    // Without a hide clip the dialog closes at once.
    dc->ShowDialog(kNoHideClip, DialogShow::REPLACE_CURRENT);
    runner.runFrames(30);
    dc->CloseCurrentDialog();
    // No frame is stepped between the call and this check: the dialog has left the stack before
    // CloseCurrentDialog returns.
    EXPECT_FALSE(dc->IsDialogShowing());
    EXPECT_EQ(closed, 1);

    // Without a state machine in "Idle" it shows without its animation and the back key still
    // closes it, at once.
    dc->ShowDialog(kNoAnimator, DialogShow::REPLACE_CURRENT);
    eng::Ref<Dialog> bare = top();
    EXPECT_TRUE(bare->node().activeSelf());
    EXPECT_TRUE(bare->IsShowing());
    back();
    EXPECT_FALSE(dc->IsDialogShowing());
    EXPECT_TRUE(dc->dialogs.empty());
    EXPECT_EQ(closed, 2);
    // The controller forgets the dialog during the back key's frame; its object is checked one
    // frame later.
    runner.step();
    EXPECT_FALSE(bare.alive());
}

TEST_F(DialogTest, ReplacingTheTopOfAStackedPairLeavesTheOneBeneath) {
    dc->ShowDialog(kA, DialogShow::REPLACE_CURRENT);
    eng::Ref<Dialog> a = top();
    runner.runFrames(30);
    dc->ShowDialog(kB, DialogShow::STACK);
    eng::Ref<Dialog> b = top();
    runner.runFrames(30);
    dc->ShowDialog(kNoHideClip, DialogShow::REPLACE_CURRENT);
    eng::Ref<Dialog> c = top();
    EXPECT_TRUE(b->IsClosing());
    ASSERT_EQ(dc->dialogs.size(), 2u);
    // Index 0 is the bottom of the stack. It goes from a, b to a, c, so replacing touches the top
    // entry and leaves a parked.
    EXPECT_EQ(dc->dialogs[0].get(), a.get());
    runner.runFrames(30);
    EXPECT_FALSE(b.alive());
    EXPECT_EQ(top(), c.get()) << "the replacement is current";

    dc->CloseCurrentDialog();
    // c has no hide clip, so a returns within the close call and no frame is needed.
    EXPECT_EQ(top(), a.get()) << "the stacked one is current again";
    EXPECT_TRUE(a->node().activeSelf());
    EXPECT_TRUE(a->IsShowing());
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(opened, 4); // a, b, c, a again
}

TEST(DialogOverlayTest, SceneLoadSwitchesTheOverlayOff) {
    eng::test::Runner runner;
    runner.scenes().add(0, "Main", [] {
        DialogController* dc = DialogTemplates::CreateDialogLayer({});
        // Saved switched on, as a scene might be.
        dc->node().find("Overlay")->getComponent<eng::ui::Image>()->setEnabled(true);
    });
    ASSERT_TRUE(runner.start());
    runner.step();
    // The builder turned the image on, so finding it off shows that the overlay resets itself at
    // startup instead of keeping the saved state.
    EXPECT_FALSE(eng::findFirst<DialogOverlay>()->overlay->enabled());
}

} // namespace
