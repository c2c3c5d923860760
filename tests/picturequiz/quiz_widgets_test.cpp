// The small widgets of the picture quiz: its texts and balance label, the pulsing fade, and
// the pause menu of a picture level (pausing, its sound, its buttons and the back key).
#include "picturequiz/hint_effect.h"
#include "picturequiz/menu_popup.h"
#include "picturequiz/quiz_text.h"

#include <algorithm>

#include "engine/anim/audio.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/storage/prefs.h"
#include "engine/storage/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "engine/util/log.h"
#include "framework/audio.h"
#include "framework/ui_build.h"
#include "picturequiz/level_manager.h"
#include "store_fixture.h"

namespace {

// Adds to StoreTest a resource root, a language file whose play text holds a non-ASCII letter, and
// a running store.
class QuizWidgetsTest : public StoreTest {
protected:
    void SetUp() override {
        // The base comes first because it makes the streaming folder that the language file is
        // written to, and the file has to be there before MakeStore.
        StoreTest::SetUp();
        eng::Resources::setRoot(std::string(MENAGERIE_SOURCE_DIR) + "/assets/resources");
        WriteStreaming("English.json", LanguageFile("Play é"));
        Start();
        store = MakeStore();
    }
    void TearDown() override {
        // The base ends the runner first, so the engine is gone before the resource root is
        // emptied.
        StoreTest::TearDown();
        eng::Resources::setRoot("");
    }
    eng::ui::Text* Label(const std::string& name) {
        return eng::Node::createUI(name)->addComponent<eng::ui::Text>();
    }
    DataManager* store = nullptr;
};

TEST_F(QuizWidgetsTest, TextsShowTheStoresValuesWhenTheyStart) {
    struct Case {
        ElementType key;
        bool upper;
        const char* shown;
    } cases[] = {{ElementType::play_button, false, "Play é"},
                 {ElementType::play_button, true, "PLAY É"},
                 {ElementType::rate, true, "???"}};
    std::vector<eng::ui::Text*> labels;
    for (const Case& c : cases) {
        eng::ui::Text* t = Label("Localized");
        auto* lt = t->node().addComponent<PictureQuiz::LocalizedText>();
        lt->key = c.key;
        lt->isToUpperNeeded = c.upper;
        labels.push_back(t);
    }
    eng::ui::Text* coins = Label("Coins");
    // HintText sits on a node of its own and is given no pointer to this label; the tag is the
    // only link, so it is set before the frame that starts HintText.
    coins->node().setTag(HintText::kCoinTextTag);
    eng::Node::create("HintText")->addComponent<HintText>();
    runner->runFrames(1);
    for (size_t i = 0; i < labels.size(); ++i) EXPECT_EQ(labels[i]->text(), cases[i].shown) << i;
    EXPECT_EQ(coins->text(), std::to_string(store->GetCoinsCount()));
    // Set once: a later change of the balance is not followed.
    store->EarnCoins(9);
    runner->runFrames(2);
    // The balance is now 9 higher than when the label was filled, so taking 9 off gives the number
    // the label must still show.
    EXPECT_EQ(coins->text(), std::to_string(store->GetCoinsCount() - 9));
}

TEST_F(QuizWidgetsTest, HintEffectPulsesBetweenItsBoundsForever) {
    eng::Node* n = eng::Node::createUI("Pulse");
    n->addComponent<HintEffect>();
    // Each bound starts at the opposite end of the alpha range, so the first sample replaces both.
    float low = 1, high = 0;
    for (int frame = 0; frame < 60 * 5; ++frame) {
        runner->step();
        // The first two steps are left out so that start-up values count towards neither bound.
        if (frame < 2) continue;
        const float a = n->getComponent<eng::ui::CanvasGroup>()->alpha;
        low = std::min(low, a);
        high = std::max(high, a);
    }
    // Alpha is read once a frame and can miss the exact turning point, hence the tolerance.
    EXPECT_NEAR(low, HintEffect::kLow, 0.02f);
    EXPECT_NEAR(high, HintEffect::kHigh, 0.02f);
    // 0.3 s into a cycle the value is half way, rising or falling.
    runner->runFrames(36);
    const float a = n->getComponent<eng::ui::CanvasGroup>()->alpha;
    EXPECT_GT(a, HintEffect::kLow);
    EXPECT_LT(a, HintEffect::kHigh);
}

// Builds the pause menu in the level's scene, with a music manager whose music starts off, and
// leaves the panel hidden for Show to open.
class MenuPopupTest : public QuizWidgetsTest {
protected:
    void SetUp() override {
        QuizWidgetsTest::SetUp();
        // The level plays in scene 1; the main menu is scene 0.
        eng::Engine::get().loadScene(1);
        // The frame lets the scene change finish before the canvas and its nodes are created, so
        // that they belong to scene 1.
        runner->runFrames(1);
        // The setting is stored before the music manager is built, so music starts off. Nothing is
        // stored for sound, which starts on.
        eng::Prefs::setInt("Music", 0);
        BuildMusicManager(*eng::Node::create("MusicManager"), "");
        eng::Node* canvas = UiBuild::NewCanvas("Canvas");
        panel = eng::Node::createUI("menuPopup", canvas);
        UiBuild::Stretch(panel);
        // The buttons sit on a card inside the panel, as the level's panel has them.
        eng::Node* card = UiBuild::Panel(panel, "Card", {0, 0}, {900, 1500}, {1, 1, 1, 1});
        // Rows are 250 apart and 150 high: the centres run 600, 350, 100, -150, -400, which keeps
        // all five buttons on the 1500-high card.
        float y = 600;
        for (const char* name : {"sound", "music", "backToGame", "backToMainMenu", "exit"}) {
            UiBuild::Button(card, name, name, {0, y}, {400, 150}, {0.2f, 0.4f, 0.6f, 1});
            y -= 250;
        }
        // Attached once the buttons exist and before the panel is hidden, so showing it later is a
        // real change from inactive to active.
        menu = MenuPopup::Attach(*panel);
        panel->setActive(false);
        UiBuild::NewEventSystem();
        runner->runFrames(3);
        // The flag is static and not tied to the panel; clearing it last means a true value in a
        // test comes from Show.
        LevelManager::isPaused = false;
    }
    void Show() {
        // Sounds recorded earlier are dropped, so the entries read after Show belong to this
        // opening alone.
        eng::Audio::recording()->clear();
        panel->setActive(true);
        runner->runFrames(2);
    }
    void Tap(const char* name) {
        // A failed ASSERT here leaves only Tap; the calling test carries on with its next line.
        ASSERT_TRUE(eng::ui::tapNode(*panel->find(std::string("Card/") + name)));
        runner->runFrames(3);
    }
    // The button images are built with alpha 1, so 0.5 means dimmed to half.
    float Alpha(const char* name) {
        return panel->find(std::string("Card/") + name)->getComponent<eng::ui::Image>()->color().a;
    }

    eng::Node* panel = nullptr;
    MenuPopup* menu = nullptr;
};

TEST_F(MenuPopupTest, ShowingPausesThePlayAndPlaysMenus) {
    Show();
    EXPECT_TRUE(LevelManager::isPaused);
    auto shots = eng::Audio::recording()->entriesOf(eng::RecordingAudioBackend::Kind::OneShot);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].clip, "menus");
    // Music was off at the start: its button shows half its alpha; sound keeps its own.
    EXPECT_FLOAT_EQ(Alpha("music"), 0.5f);
    EXPECT_FLOAT_EQ(Alpha("sound"), 1.f);
    Tap("backToGame");
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(LevelManager::isPaused);

    // The second round closes the panel with the back key, which must hide it and resume play just
    // as the button does.
    Show();
    eng::Input::injectKeyPress(eng::Key::Back);
    runner->runFrames(2);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(LevelManager::isPaused);
}

TEST_F(MenuPopupTest, ButtonsSwitchAudioLeaveForTheMenuAndQuit) {
    Show();
    // Music goes from off to on and sound from on to off, so both directions of the dimming are
    // covered.
    Tap("music");
    EXPECT_TRUE(MusicManager::Instance()->isMusic);
    EXPECT_FLOAT_EQ(Alpha("music"), 1.f);
    Tap("sound");
    EXPECT_FALSE(MusicManager::Instance()->isSounds);
    EXPECT_FLOAT_EQ(Alpha("sound"), 0.5f);

    // Last step of the test, since the panel belongs to the scene that this tap replaces. The
    // three frames in Tap give the load time to finish.
    Tap("backToMainMenu");
    EXPECT_EQ(eng::Engine::get().activeScene().buildIndex, 0);
}

TEST_F(MenuPopupTest, ExitQuits) {
    Show();
    Tap("exit");
    EXPECT_TRUE(runner->quitRequested());
}

} // namespace
