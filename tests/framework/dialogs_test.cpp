/*
 * Taps through the ready-made dialogs (yes/no, OK, quit, pause, complete and gift) and checks the
 * tab and radio components on their own. The dialogs reach the rest of the game through the static
 * hooks and pointers in DialogServices, which the fixture aims at its own counters and values, so
 * a tap's effect can be read without real sound or scene loads. A typical test calls show, which
 * also runs frames for layout, then tap on a button, and then waits out the hide clip. The tab and
 * radio tests build their nodes by hand and call the components directly.
 */
#include "framework/dialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/storage/prefs.h"
#include "engine/test/runner.h"
#include "engine/ui/canvas.h"
#include "engine/ui/events.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/dialog_controller.h"
#include "framework/dialog_templates.h"

namespace {

const int kHideFrames = int(DialogTemplates::kHideSeconds * 60 + 0.999f);

std::string textOf(eng::Node* n) {
    auto* t = n ? n->getComponent<eng::ui::Text>() : nullptr;
    return t ? t->text() : "<none>";
}

// The framework's own templates in a scene with an event system, driven through taps.
class StandardDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        eng::ui::installEventSystem(runner.engine());
        runner.scenes().add(0, "Main", [] {
            eng::Node::create("EventSystem")->addComponent<eng::ui::EventSystem>();
            eng::Node::create("Quit")->addComponent<QuitGame>();
            DialogTemplates::CreateDialogLayer();
        });
        runner.scenes().add(1, "One", [] {});
        runner.scenes().add(3, "Level", [] {});
        // These hooks are static and the lambdas hold this, so they must be set again for each
        // fixture and cleared in TearDown before its members go away.
        DialogServices::playButtonSound = [this] { ++clicks; };
        DialogServices::replayLevel = [this] { ++replays; };
        // Records the request and loads nothing, so the current scene and its dialog layer stay
        // usable after a tap that asks for another level.
        DialogServices::loadScene = [this](int index, bool fade) { loads.emplace_back(index, fade); };
        DialogServices::chosenLevel = &level;
        DialogServices::hint = &hint;
        hint.onValueChanged = [this] { ++hintEvents; };
        ASSERT_TRUE(runner.start());
        runner.step();
        dc = DialogController::instance.get();
        ASSERT_NE(dc, nullptr);
    }
    void TearDown() override {
        DialogServices::playButtonSound = nullptr;
        DialogServices::replayLevel = nullptr;
        DialogServices::loadScene = nullptr;
        DialogServices::chosenLevel = nullptr;
        DialogServices::hint = nullptr;
    }

    template <class D>
    D* show(DialogType type) {
        // Replacing means a dialog left open by the previous round closes by itself, so loops may
        // call show repeatedly.
        dc->ShowDialog(type, DialogShow::REPLACE_CURRENT);
        runner.runFrames(30); // shown and laid out
        // Null if the template's dialog is not a D, which callers asking for a specific type
        // should check.
        return dynamic_cast<D*>(dc->current.get());
    }
    // A press and release at the centre of the node, as a finger would.
    void tap(eng::Node* n) {
        // A fatal assertion ends only this helper, not the calling test, so later checks still run
        // after a missing button.
        ASSERT_NE(n, nullptr);
        // Relies on the layout being done; a node that has not been through a few frames may not
        // yet have its final rectangle.
        eng::Vector2 p = eng::ui::screenRectOf(*n).center();
        eng::Input::injectPointerDown(p);
        // Press and release fall in separate frames, so one tap costs two frames, which matters
        // where a delay is running.
        runner.step();
        eng::Input::injectPointerUp(p);
        runner.step();
    }
    static eng::Node* button(Dialog* d, const std::string& path) { return d->node().find("Panel/" + path); }

    // Declared first and therefore destroyed last, after the values that the hooks point to.
    eng::test::Runner runner;
    DialogController* dc = nullptr;
    int clicks = 0, replays = 0, hintEvents = 0;
    std::vector<std::pair<int, bool>> loads;
    int32_t level = 1;
    StoredValue<int32_t> hint{"hint", 5};
};

TEST_F(StandardDialogs, YesNoAndOkFillTheirTextsAndCloseFromTheirButtons) {
    struct Case {
        const char* button;
        bool withListeners;
        // The order is part of the check: yes and no run their listener before the sound, while OK
        // plays the sound both before and after its listener.
        std::vector<std::string> calls; // in order, "click" for the button sound
    } cases[] = {
        {"YesButton", true, {"yes", "click"}},
        {"NoButton", true, {"no", "click"}},
        {"YesButton", false, {"click"}},
        {"OkButton", true, {"click", "ok", "click"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.withListeners ? " with listeners" : " alone"));
        std::vector<std::string> calls;
        // Bound again in each round because calls is a new vector each time and the previous
        // lambda refers to one that is gone.
        DialogServices::playButtonSound = [&] { calls.push_back("click"); };
        auto listener = [&](const char* what) -> std::function<void()> {
            // An empty function stands for a caller that passes no handler; the button must then
            // still click and close.
            if (!c.withListeners) return nullptr;
            return [&calls, what] { calls.push_back(what); };
        };
        if (std::string(c.button) == "OkButton")
            dc->ShowOkDialog("Note", "All saved", listener("ok"), DialogShow::REPLACE_CURRENT);
        else
            dc->ShowYesNoDialog("Sure?", "Really", listener("yes"), listener("no"), DialogShow::REPLACE_CURRENT);
        Dialog* d = dc->current.get();
        ASSERT_NE(d, nullptr);
        bool ok = std::string(c.button) == "OkButton";
        EXPECT_EQ(textOf(d->title.get()), ok ? "Note" : "Sure?");
        EXPECT_EQ(textOf(d->message.get()), ok ? "All saved" : "Really");
        runner.runFrames(30);
        tap(button(d, c.button));
        EXPECT_EQ(calls, c.calls);
        runner.runFrames(kHideFrames + 1);
        EXPECT_FALSE(dc->IsDialogShowing());
    }
}

TEST_F(StandardDialogs, QuitQuestionAlwaysQuitsOnYes) {
    // Another dialog open: the quit question replaces it.
    show<Dialog>(DialogType::Pause);
    auto* quit = dynamic_cast<QuitGameDialog*>(dc->GetDialog(DialogType::QuitGame));
    ASSERT_NE(quit, nullptr);
    bool earlier = false;
    // Set before the dialog is shown, and expected not to run: the tap on yes has to request the
    // quit instead.
    quit->onYesClick = [&] { earlier = true; };
    dc->ShowDialog(quit, DialogShow::REPLACE_CURRENT);
    runner.runFrames(30);
    tap(button(quit, "YesButton"));
    EXPECT_FALSE(earlier);
    EXPECT_TRUE(runner.quitRequested());
}

TEST_F(StandardDialogs, QuitGameOpensTheQuestionOverWhateverIsOpen) {
    show<Dialog>(DialogType::Pause);
    QuitGame::instance->ShowConfirmDialog();
    EXPECT_EQ(dc->CurrentDialogType(), int(DialogType::QuitGame));
    // Size 1 shows that the pause dialog was replaced, not stacked, so answering no leaves nothing
    // open.
    EXPECT_EQ(dc->dialogs.size(), 1u);
    runner.runFrames(30);
    tap(button(dc->current.get(), "NoButton"));
    runner.runFrames(kHideFrames + 1);
    EXPECT_FALSE(dc->IsDialogShowing());
    EXPECT_FALSE(runner.quitRequested());
}

TEST_F(StandardDialogs, ReplayButtonsCloseAndRestartTheLevel) {
    for (DialogType type : {DialogType::Pause, DialogType::Complete}) {
        SCOPED_TRACE(int(type));
        replays = clicks = 0;
        Dialog* d = show<Dialog>(type);
        tap(button(d, "ReplayButton"));
        EXPECT_EQ(replays, 1);
        EXPECT_EQ(clicks, 1);
        // Checked straight after the tap: the restart is requested while the dialog is still
        // animating out.
        EXPECT_TRUE(d->IsClosing());
        runner.runFrames(kHideFrames + 1);
        EXPECT_FALSE(dc->IsDialogShowing());
    }
}

TEST_F(StandardDialogs, NextGoesToTheNextLevelOrLeavesAfterTheLast) {
    struct Case {
        // Level before, level after, scene asked for. 59 still moves on to 60 in scene 3, but 60
        // has no successor, so the level stays and scene 1 is requested.
        int32_t level, levelAfter, scene;
    } cases[] = {{1, 2, 3}, {59, 60, 3}, {60, 60, 1}};
    for (auto c : cases) {
        SCOPED_TRACE(c.level);
        level = c.level;
        // Cleared each round so that exactly one request per tap can be required.
        loads.clear();
        tap(button(show<Dialog>(DialogType::Complete), "NextButton"));
        EXPECT_EQ(level, c.levelAfter);
        ASSERT_EQ(loads.size(), 1u);
        EXPECT_EQ(loads[0], std::make_pair(c.scene, true));
        runner.runFrames(kHideFrames + 1);
    }
}

TEST_F(StandardDialogs, GiftOpensOnceAndCreditsTheHintsThroughTheStoredValue) {
    struct Case {
        int32_t minHint, maxHint;
        bool many;
        const char* sentence;
        // Equal ends fix the random amount: 1 takes the single-hint view, whose texts are not
        // compared, and 2 the view with the number.
        const char* number;
    } cases[] = {{1, 1, false, "", ""}, {2, 2, true, "Congratulations! You got 2 hints", "2 x"}};
    for (auto c : cases) {
        SCOPED_TRACE(c.maxHint);
        hintEvents = 0;
        // Read anew each round because the first gift has already raised the balance by 1 when the
        // second adds 2.
        int32_t balance = hint.GetValue();
        auto* g = show<GiftDialog>(DialogType::LevelGift);
        ASSERT_NE(g, nullptr);
        // Changing the range after the dialog is shown still works, because the amount is not
        // settled until the box is opened.
        g->minHint = c.minHint;
        g->maxHint = c.maxHint;
        tap(button(g, "Before/OpenButton"));
        tap(button(g, "Before/OpenButton")); // while it opens: nothing more
        EXPECT_EQ(g->boxAnimator->currentStateName(), "Open");
        // The old view stays until the opening delay has passed; only then do the contents swap.
        EXPECT_TRUE(g->before->activeSelf());
        runner.runSeconds(GiftDialog::kOpenDelay);
        EXPECT_FALSE(g->before->activeSelf());
        EXPECT_TRUE(g->after->activeSelf());
        EXPECT_EQ(g->oneHint->activeSelf(), !c.many);
        EXPECT_EQ(g->multipleHints->activeSelf(), c.many);
        if (c.many) {
            EXPECT_EQ(g->multipleHintText->text(), c.sentence);
            EXPECT_EQ(g->multipleHintNumberText->text(), c.number);
        }
        EXPECT_EQ(hint.GetValue(), balance + c.maxHint);
        // One event means that the whole amount is credited in a single change and that the second
        // tap added nothing.
        EXPECT_EQ(hintEvents, 1);
        EXPECT_TRUE(dc->IsDialogShowing()) << "the gift waits for the player to close it";
        tap(button(g, "CloseButton"));
        runner.runFrames(kHideFrames + 1);
        EXPECT_FALSE(dc->IsDialogShowing());
    }
}

TEST_F(StandardDialogs, GiftRangeIncludesBothEnds) {
    int seen[3] = {0, 0, 0};
    for (int i = 0; i < 40; ++i) {
        int32_t before = hint.GetValue();
        auto* g = show<GiftDialog>(DialogType::LevelGift);
        // Calls the handler directly, without a tap, and uses the range that the template came
        // with.
        g->OnOkDialog();
        runner.runSeconds(GiftDialog::kOpenDelay);
        int n = hint.GetValue() - before;
        // Must come before the increment, since n is used as an index into seen; slot 0 exists
        // only so that 1 and 2 need no shifting.
        ASSERT_TRUE(n == 1 || n == 2) << n;
        ++seen[n];
        EXPECT_EQ(g->oneHint->activeSelf(), n == 1);
    }
    // Over 40 random draws both amounts must turn up at least 6 times; a range that left out one
    // end would leave a counter at 0.
    EXPECT_GT(seen[1], 5);
    EXPECT_GT(seen[2], 5);
}

// ---- tabs and radio group ----

struct Panel {
    std::vector<eng::Ref<eng::Node>> buttons, contents, markers;
};
Panel makePanel(eng::Node* parent, int n, int active) {
    Panel p;
    for (int k = 0; k < n; ++k) {
        p.buttons.push_back(parent->createChild("Tab" + std::to_string(k)));
        eng::Node* c = parent->createChild("Content" + std::to_string(k));
        // Content and marker k start on only where k equals active, so an index outside 0 to n - 1
        // leaves them all off.
        c->setActive(k == active);
        p.contents.push_back(c);
        eng::Node* m = parent->createChild("Marker" + std::to_string(k));
        m->setActive(k == active);
        p.markers.push_back(m);
    }
    return p;
}
std::vector<bool> activeOf(const std::vector<eng::Ref<eng::Node>>& nodes) {
    std::vector<bool> out;
    for (auto& n : nodes) out.push_back(n->activeSelf());
    return out;
}

TEST(Tabs, DialogSkipsTheCurrentTabBehaviourReselectsIt) {
    eng::test::Runner runner;
    int clicks = 0;
    DialogServices::playButtonSound = [&] { ++clicks; };
    runner.scenes().add(0, "Main", [] {
        eng::Node* d = eng::Node::create("TabDialog");
        d->addComponent<TabDialog>();
        eng::Node* b = eng::Node::create("TabBehaviour");
        b->addComponent<TabBehaviour>();
    });
    ASSERT_TRUE(runner.start());
    auto* dialog = eng::findFirst<TabDialog>();
    auto* tabs = eng::findFirst<TabBehaviour>();
    Panel dp = makePanel(&dialog->node(), 3, 0);
    // The lists are filled between start and the first step, because TabBehaviour works out its
    // current tab from the open content when it starts.
    dialog->tabButtons = dp.buttons;
    dialog->tabContents = dp.contents;
    Panel bp = makePanel(&tabs->node(), 3, 2);
    tabs->tabButtons = bp.buttons;
    tabs->tabContents = bp.contents;
    tabs->selectedTabs = bp.markers;
    runner.step();
    EXPECT_EQ(tabs->CurrentTab(), 2); // the content that was open

    dialog->SetCurrentTab(0);
    // Tab 0 is already current, so TabDialog returns without a sound.
    EXPECT_EQ(clicks, 0);
    dialog->SetCurrentTab(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(dialog->CurrentTab(), 1);
    EXPECT_EQ(activeOf(dp.contents), (std::vector<bool>{false, true, false}));

    tabs->SetCurrentTab(2);
    // TabBehaviour does the opposite: choosing its current tab 2 again still plays the sound,
    // taking the count from 1 to 2.
    EXPECT_EQ(clicks, 2);
    tabs->SetCurrentTab(0);
    EXPECT_EQ(activeOf(bp.contents), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(activeOf(bp.markers), (std::vector<bool>{true, false, false}));
    // There is no fixture to do this here, and the lambda refers to the local clicks.
    DialogServices::playButtonSound = nullptr;
}

TEST(Radio, StoredChoiceIsHighlightedAndOnlySavedOnRequest) {
    eng::test::Runner runner;
    runner.scenes().add(0, "Main", [] {
        eng::Node* g = eng::Node::create("Group");
        auto* radio = g->addComponent<RadioGroup>();
        radio->preferenceKey = "avatarChoice";
        for (int k = 0; k < 3; ++k) radio->highlights.push_back(g->createChild("H" + std::to_string(k))->addComponent<eng::ui::Image>());
    });
    ASSERT_TRUE(runner.start());
    runner.step();
    auto* radio = eng::findFirst<RadioGroup>();
    // Reads whether each highlight's node is active, not whether its image is enabled.
    auto lit = [&] {
        std::vector<bool> out;
        for (auto& h : radio->highlights) out.push_back(h->node().activeSelf());
        return out;
    };
    EXPECT_EQ(radio->GetSelectedIndex(), 0); // never stored
    EXPECT_EQ(lit(), (std::vector<bool>{true, false, false}));
    radio->OnItemClick(2);
    // The -1 default shows that the key is still absent: a click changes the choice in memory and
    // SaveChanged is what stores it.
    EXPECT_EQ(eng::SecurePrefs::getInt("avatarChoice", -1), -1);
    radio->SaveChanged();
    EXPECT_EQ(eng::SecurePrefs::getInt("avatarChoice", -1), 2);
    radio->OnItemClick(7); // outside the items: nothing lit, still the choice
    EXPECT_EQ(lit(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(radio->GetSelectedIndex(), 7);
}

} // namespace
