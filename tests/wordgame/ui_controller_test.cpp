/*
 * Builds the word game's menus in code around a small made-up catalogue and drives them with taps,
 * screen changes and direct controller calls, then reads back texts, colours, sprites and
 * animations. A test stores its preferences first, because Start loads the scene and the menus
 * take their locks and counts from them; a second Start in one test needs a Fresh before it. Start
 * also fills gc, ui and sc, through which the tests reach the three controllers. List entries are
 * looked up through Packs and Levels, which see only the active ones.
 */
#include "wordgame/ui_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/localisation.h"
#include "engine/storage/prefs.h"
#include "engine/storage/resources.h"
#include "engine/test/runner.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "engine/util/log.h"
#include "framework/dialog.h"
#include "framework/dialog_controller.h"
#include "framework/screen_controller.h"
#include "framework/theme.h"
#include "framework/ui_animation.h"
#include "framework/ui_build.h"
#include "shell/terms_dialog.h"
#include "wordgame/catalogue.h"
#include "wordgame/game_controller.h"
#include "wordgame/list_items.h"

namespace {

// One step of an 8-bit channel is 1/255, about 0.0039, so this tolerance absorbs rounding but
// still tells neighbouring colours apart.
constexpr float kEps = 1e-3f;
const eng::Color kBlue{3 / 255.0f, 169 / 255.0f, 244 / 255.0f, 1};
const eng::Color kBrown{121 / 255.0f, 85 / 255.0f, 72 / 255.0f, 0.999f};

bool SameColour(eng::Color a, eng::Color b) {
    return std::fabs(a.r - b.r) < kEps && std::fabs(a.g - b.g) < kEps && std::fabs(a.b - b.b) < kEps &&
           std::fabs(a.a - b.a) < kEps;
}

// Packs of one category of 40 levels each, so the last levels are numbered 40, 80, … like the
// shipped worlds; a sixth pack (last level 240) names no world.
std::vector<PackInfo> SmallCatalogue(int packs = 6, int levels = 40) {
    std::vector<PackInfo> out;
    for (int p = 0; p < packs; ++p) {
        PackInfo pack;
        pack.packName = "Pack " + std::to_string(p);
        // Green rises from 0.4 for pack 0 to 0.9 for pack 5, so each pack has its own colour and
        // stays within 0 to 1.
        pack.color = eng::Color{0.2f, 0.4f + 0.1f * float(p), 0.6f, 1};
        CategoryInfo category;
        category.displayName = "Category " + std::to_string(p);
        // The ids run from p0l0 to p5l39. They must differ across packs as well as within one,
        // because the tests fetch a level's save record by id alone.
        for (int l = 0; l < levels; ++l)
            category.levelFiles.push_back(R"({"id":"p)" + std::to_string(p) + "l" + std::to_string(l) +
                                          R"(","type":1,"letters":"abc","words":[{"word":"ab"}]})");
        pack.categoryInfos.push_back(std::move(category));
        out.push_back(std::move(pack));
    }
    return out;
}

class UIControllerTest : public ::testing::Test {
protected:
    // The resource root is set before the engine is built and, in TearDown, cleared only after the
    // engine is gone, so no running game sees it change.
    void SetUp() override {
        eng::Resources::setRoot(std::string(MENAGERIE_SOURCE_DIR) + "/assets/resources");
        Fresh();
    }
    void TearDown() override {
        runnerPtr.reset();
        eng::Resources::setRoot("");
    }

    // A new engine with its own private folder and preferences; terms already agreed.
    void Fresh() {
        // These point into the engine that is about to be destroyed, so they are cleared first and
        // stay null until the next Start.
        gc = nullptr;
        ui = nullptr;
        sc = nullptr;
        // The old engine is destroyed before the new one is constructed. Assigning the new one
        // directly would construct it while the old one is still alive, and the two would overlap.
        runnerPtr.reset();
        runnerPtr = std::make_unique<eng::test::Runner>();
        eng::Prefs::setInt("firstLaunch", 1);
    }
    eng::test::Runner& runner() { return *runnerPtr; }

    // Registers the scene as a callback, starts the engine, which runs it, and fetches the
    // controllers three frames later. Preferences must be in place before this call. With
    // withDialogs a dialog controller that knows just the terms dialog is added; without it no
    // dialog can cover the menus.
    void Start(bool withDialogs = false) {
        runner().scenes().add(0, "WordGame", [this, withDialogs] {
            // The game controller comes first: its start builds the catalogue the menus list.
            eng::Node* game = eng::Node::create("GameController");
            // This local hides the member of the same name, as ui and sc do further down; the
            // members are set once the scene has started.
            auto* gc = game->addComponent<GameController>();
            gc->packInfos = SmallCatalogue();

            eng::Node* canvas = UiBuild::NewCanvas("Canvas");
            UiBuild::NewEventSystem();
            eng::Node* background = eng::Node::createUI("Background", canvas);
            UiBuild::Stretch(background);
            auto* backgroundImage = UiBuild::AddImage(background, eng::Color::white());
            backgroundImage->setSprite(gameBackground);

            eng::Node* menus = eng::Node::create("Menus");
            auto* ui = menus->addComponent<UIController>();
            WordGameMenusBuilder::UseDefaultTemplates(*ui);
            ui->backgroundImage = backgroundImage;
            ui->mainBackgroundSprite = mainBackground;

            std::vector<eng::Ref<Screen>> screens;
            for (const char* id : {"main", "pack", "level", "game", "settings"}) {
                eng::Node* n = eng::Node::createUI(id, canvas);
                UiBuild::Stretch(n);
                auto* s = n->addComponent<Screen>();
                s->id = id;
                screens.push_back(s);
                const std::string sid = id;
                if (sid == "main") WordGameMenusBuilder::BuildMainScreen(n, *ui);
                if (sid == "pack") WordGameMenusBuilder::BuildPackScreen(n, *ui);
                if (sid == "level") WordGameMenusBuilder::BuildLevelScreen(n, *ui);
            }
            WordGameMenusBuilder::BuildTopBar(canvas, *ui);

            eng::Node* overlay = eng::Node::createUI("HintOverlay", canvas);
            overlay->setActive(false);
            ui->hintSelectOverlay = overlay;
            eng::Node* icon = eng::Node::createUI("HintIcon", canvas);
            ui->hintSelectIcon = UiBuild::AddImage(icon, eng::Color::white());
            ui->hintSelectIcon->raycastTarget = false;
            ui->hintSelectIconActiveColor = Theme::kPrimary;
            for (auto* price : {&ui->coinsPerHintText, &ui->coinsPerMultiHintText, &ui->coinsPerTargetHintText})
                *price = UiBuild::AddText(eng::Node::createUI("Price", overlay), "", 30, Theme::kText);

            auto* sc = eng::Node::create("Screens")->addComponent<ScreenController>();
            sc->homeScreenId = "main";
            sc->screens = screens;

            if (withDialogs) {
                auto* dc = eng::Node::create("Dialogs")->addComponent<DialogController>();
                // The list is indexed by dialog type, so it must reach at least to FirstTime; any
                // other slot stays empty.
                dc->baseDialogs.resize(size_t(DialogType::FirstTime) + 1);
                dc->baseDialogs[size_t(DialogType::FirstTime)] = TermsDialog::Template();
            }
        });
        ASSERT_TRUE(runner().start());
        runner().runFrames(3);
        gc = GameController::Instance();
        ui = UIController::Instance();
        sc = ScreenController::Instance();
        ASSERT_TRUE(gc && ui && sc);
    }

    // Collects the T components on the active direct children, in child order, so index 2 of
    // Packs() is pack 2. Pooled entries that are switched off are skipped, and a null container
    // gives an empty list.
    template <class T>
    static std::vector<T*> Entries(eng::Node* container) {
        std::vector<T*> out;
        if (!container) return out;
        for (eng::Node* c : container->children())
            if (c->activeSelf())
                if (T* t = c->getComponent<T>()) out.push_back(t);
        return out;
    }
    std::vector<PackItemUI*> Packs() { return Entries<PackItemUI>(ui->packListContainer.get()); }
    std::vector<LevelItemUI*> Levels() { return Entries<LevelItemUI>(ui->levelListContainer.get()); }
    CategoryItemUI* CategoryOf(PackItemUI* pack) {
        auto c = Entries<CategoryItemUI>(pack->categoryListContainer.get());
        return c.empty() ? nullptr : c.front();
    }
    static eng::ui::Image* ImageOf(eng::Component* c) { return c->node().getComponent<eng::ui::Image>(); }
    // A node without a canvas group counts as opaque, so an expected 0 can be met only by a group
    // that has really faded out.
    static float Alpha(eng::Node* n) {
        auto* g = n->getComponent<eng::ui::CanvasGroup>();
        return g ? g->alpha : 1;
    }

    // The asserts need this helper to return void. A successful tap does not mean that something
    // reacted: the test of locked levels taps a locked button through here too. The frames let a
    // click take effect before the test goes on.
    void Tap(eng::Node* n) {
        ASSERT_NE(n, nullptr);
        ASSERT_TRUE(eng::ui::tapNode(*n));
        runner().runFrames(3);
    }

    // Two different sprites, so the background test can tell by pointer which one is shown. As
    // members of the fixture they outlive each engine that Fresh creates.
    eng::SpritePtr gameBackground = Theme::Shadow();
    eng::SpritePtr mainBackground = Theme::Circle();
    std::unique_ptr<eng::test::Runner> runnerPtr;
    GameController* gc = nullptr;
    UIController* ui = nullptr;
    ScreenController* sc = nullptr;
};

// ---------------------------------------------------------------------------- pack list ----

struct LockCase {
    size_t pack;
    // The highest completion count at which the pack is still locked; openAt is one more, the
    // lowest that opens it.
    int lockedAt;
    int openAt;
};

TEST_F(UIControllerTest, PacksLockByTheCompletionCountWithTheirWorldCategories) {
    // Packs 1 to 4 open at 5, 45, 100 and 140. Testing the value on both sides of each limit
    // catches an off-by-one: pack 2 must be locked at 44 and open at 45.
    for (LockCase c : {LockCase{1, 4, 5}, LockCase{2, 44, 45}, LockCase{3, 99, 100}, LockCase{4, 139, 140}}) {
        for (bool locked : {true, false}) {
            SCOPED_TRACE("pack " + std::to_string(c.pack) + (locked ? " locked" : " open"));
            Fresh();
            // Stored before Start, since the locks are worked out when the menus are built; hence
            // a new engine for each of the eight runs.
            eng::Prefs::setInt("TP", locked ? c.lockedAt : c.openAt);
            Start();
            auto packs = Packs();
            ASSERT_EQ(packs.size(), 6u);
            eng::ui::Image* image = ImageOf(packs[c.pack]);
            ASSERT_TRUE(image && image->sprite());
            CategoryItemUI* category = CategoryOf(packs[c.pack]);
            ASSERT_NE(category, nullptr);
            // The category names its world, and locks with it.
            EXPECT_EQ(category->categoryNameText->text(), "World " + std::to_string(c.pack + 1));
            EXPECT_EQ(category->lockedIcon->activeSelf(), locked);
            EXPECT_EQ(category->placeIcon->activeSelf(), !locked);
            EXPECT_EQ(category->UIButton()->interactable(), !locked);
            if (locked) {
                EXPECT_EQ(image->sprite()->name, "world_lock");
                EXPECT_TRUE(SameColour(image->color(), eng::Color::white()));
            } else {
                EXPECT_EQ(image->sprite()->name, "select_world");
                // The second pack keeps the entry's own look; the next three turn blue.
                EXPECT_TRUE(SameColour(image->color(), c.pack == 1 ? Theme::kPrimary : kBlue));
            }
            // The first pack and those after the fifth never lock.
            for (size_t always : {size_t(0), size_t(5)}) {
                EXPECT_EQ(ImageOf(packs[always])->sprite()->name, "select_world");
                EXPECT_FALSE(CategoryOf(packs[always])->lockedIcon->activeSelf());
            }
        }
    }
}

TEST_F(UIControllerTest, PackEntriesShowTheirNameProgressAndCompletion) {
    // The key counts worlds from 1, so worldProgress2 belongs to pack 1, whose category then shows
    // 17/40.
    eng::Prefs::setInt("worldProgress2", 17);
    Start();
    // Pack 0 completed: the next unplayed level is in pack 1.
    for (LevelData& l : gc->packInfos[0].categoryInfos[0].LevelDatas) {
        // The level is started before its save record is fetched, and the flag is then set on the
        // record directly, so the test need not solve 40 levels.
        gc->StartLevel(gc->packInfos[0], gc->packInfos[0].categoryInfos[0], l);
        gc->GetLevelSaveData(l.Id())->completed = true;
    }
    // Recalculates the next level from the flags just set. It has to come before UpdateUI, so that
    // the list is built with the next level already in pack 1.
    gc->SetNextLevelIndices();
    ui->UpdateUI();
    auto packs = Packs();
    ASSERT_EQ(packs.size(), 6u);
    EXPECT_EQ(packs[0]->displayNameText->text(), "Pack 0");
    EXPECT_TRUE(packs[0]->completedMark->activeSelf());
    EXPECT_FALSE(packs[1]->completedMark->activeSelf());
    EXPECT_TRUE(SameColour(packs[2]->packColorGraphic->color(), gc->packInfos[2].color));
    auto* progress = CategoryOf(packs[1])->progressText->getComponent<eng::ui::Text>();
    EXPECT_EQ(progress->text(), "17/40");
    // Pack 5's category names no world and keeps its own name.
    EXPECT_EQ(CategoryOf(packs[5])->categoryNameText->text(), "Category 5");
    // Rebuilding reuses the pooled entries instead of adding more.
    const size_t children = ui->packListContainer->childCount();
    // childCount also counts entries that are switched off, so it would grow if a rebuild hid the
    // old entries and added new ones, which Packs() would not show.
    ui->UpdateUI();
    ui->UpdateUI();
    EXPECT_EQ(ui->packListContainer->childCount(), children);
}

// --------------------------------------------------------------------------- level list ----

TEST_F(UIControllerTest, LevelButtonsLockByMaxLevelAndBoxEveryEighthFromTheFourth) {
    // The stored value is the highest open index: 3 opens indices 0 to 3, shown as levels 1 to 4.
    eng::Prefs::setInt("maxLevel0", 3);
    Start();
    // Level 12 (index 11) completed: it shows the tick and no gift box.
    CategoryInfo& category = gc->packInfos[0].categoryInfos[0];
    // Starting the level through the controller goes past the button's lock, so a level beyond the
    // open ones can be marked completed.
    gc->StartLevel(gc->packInfos[0], category, 11);
    gc->GetLevelSaveData(category.LevelDatas[11].Id())->completed = true;
    sc->Show("pack");
    runner().runFrames(2);

    Tap(&CategoryOf(Packs()[0])->node());
    ASSERT_EQ(sc->CurrentScreenId(), "level");
    auto levels = Levels();
    ASSERT_EQ(levels.size(), 40u);
    for (size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE("level index " + std::to_string(i));
        LevelItemUI* l = levels[i];
        const bool locked = i > 3, completed = i == 11;
        EXPECT_EQ(l->displayNameText->text(), std::to_string(i + 1));
        EXPECT_EQ(l->Index, int(i));
        EXPECT_EQ(l->lockedIndicator->activeSelf(), locked);
        EXPECT_EQ(l->UIButton()->interactable(), !locked);
        EXPECT_EQ(l->Completed->activeSelf(), completed);
        // i % 8 == 3 holds for 3, 11, 19, 27 and 35, the levels numbered 4, 12, 20, 28 and 36.
        // Index 11 is completed, so four boxes remain.
        EXPECT_EQ(l->Box->activeSelf(), !completed && i % 8 == 3);
    }
    // Only playable levels not yet completed pulse.
    runner().runFrames(10);
    // Finding an animation by its id does not show that it runs, so at least one of them must also
    // be playing.
    auto pulsing = [](LevelItemUI* l) {
        for (UIAnimation* a : UIAnimation::GetAnimationsById(&l->node(), ListItemTemplates::kLevelPulseId))
            if (a->IsPlaying()) return true;
        return false;
    };
    EXPECT_TRUE(pulsing(levels[3]));
    EXPECT_FALSE(pulsing(levels[4]));
    EXPECT_FALSE(pulsing(levels[11]));
    EXPECT_FLOAT_EQ(levels[4]->node().localScale().x, 1.0f);

    // A locked button takes no click.
    const ActiveLevel before = *gc->CurrentActiveLevel;
    // The copy in before keeps the level that was running, index 11, even if a click replaced the
    // current one. Levels are compared by address, as each has its own LevelData in the catalogue.
    Tap(&levels[4]->node());
    EXPECT_EQ(sc->CurrentScreenId(), "level");
    EXPECT_EQ(gc->CurrentActiveLevel->levelData, before.levelData);
}

TEST_F(UIControllerTest, LevelListIsEmptyWithoutAChosenCategory) {
    Start();
    EXPECT_TRUE(Levels().empty());
    ui->UpdateLevelListItems();
    EXPECT_TRUE(Levels().empty());
}

// ------------------------------------------------------------------------------ choosing ----

TEST_F(UIControllerTest, ChoosingACategoryThenALevelStartsItOnTheGameScreen) {
    eng::Prefs::setInt("maxLevel0", 5);
    Start();
    Tap(sc->GetScreenById("main")->node().find("MainContent/WorldsButton"));
    ASSERT_EQ(sc->CurrentScreenId(), "pack");
    Tap(&CategoryOf(Packs()[0])->node());
    ASSERT_EQ(sc->CurrentScreenId(), "level");
    // The selections are addresses inside gc->packInfos, so that list must not be reallocated
    // while the menus hold them.
    EXPECT_EQ(ui->selectedPackInfo, &gc->packInfos[0]);
    EXPECT_EQ(ui->selectedCategoryInfo, &gc->packInfos[0].categoryInfos[0]);
    runner().runSeconds(0.5);
    // The level screen titles the world, and the pack and category texts have faded in.
    EXPECT_EQ(ui->topBarCategoryText->text(), "World 1");
    EXPECT_FLOAT_EQ(Alpha(ui->topBarCategoryText->nodePtr()), 1.0f);
    EXPECT_FLOAT_EQ(Alpha(ui->topBarPackText->nodePtr()), 1.0f);
    EXPECT_FLOAT_EQ(Alpha(ui->topBar.get()), 1.0f);

    Tap(&Levels()[2]->node());
    ASSERT_EQ(sc->CurrentScreenId(), "game");
    ASSERT_TRUE(gc->CurrentActiveLevel);
    EXPECT_EQ(gc->CurrentActiveLevel->levelData, &gc->packInfos[0].categoryInfos[0].LevelDatas[2]);
    EXPECT_EQ(ui->topBarLevelText->text(), "Level 3");
    runner().runSeconds(0.5);
    EXPECT_FLOAT_EQ(Alpha(ui->topBarLevelText->nodePtr()), 1.0f);
    EXPECT_FLOAT_EQ(Alpha(ui->topBarCategoryText->nodePtr()), 0.0f);

    // A level started from the game screen itself (the popup's next level) is titled the same
    // way, in the player's language.
    gc->StartLevel(gc->packInfos[0], gc->packInfos[0].categoryInfos[0], 3);
    EXPECT_EQ(ui->topBarLevelText->text(), "Level 4");
    eng::platform::Localisation::get().setLanguageAndCode("Greek", "el");
    gc->StartLevel(gc->packInfos[0], gc->packInfos[0].categoryInfos[0], 4);
    EXPECT_EQ(ui->topBarLevelText->text(), "Επίπεδο 5");
    sc->Back();
    runner().runSeconds(0.5);
    Tap(&Levels()[5]->node());
    EXPECT_EQ(ui->topBarLevelText->text(), "Επίπεδο 6");
    // The fixture does not set the language itself, so it is put back here for tests that run
    // later in the same process and expect titles such as Level 3.
    eng::platform::Localisation::get().setLanguageAndCode("English", "en");
}

TEST_F(UIControllerTest, PlayStartsTheNextUnplayedLevel) {
    Start();
    CategoryInfo& category = gc->packInfos[0].categoryInfos[0];
    for (int i = 0; i < 2; ++i) {
        gc->StartLevel(gc->packInfos[0], category, i);
        gc->GetLevelSaveData(category.LevelDatas[size_t(i)].Id())->completed = true;
    }
    // Has to follow the two flags, because it works out the next level from them: indices 0 and 1
    // are completed, so Play leads to index 2, titled Level 3.
    gc->SetNextLevelIndices();
    EXPECT_EQ(ui->GetNextLevelData(), &category.LevelDatas[2]);
    Tap(sc->GetScreenById("main")->node().find("MainContent/PlayButton"));
    EXPECT_EQ(sc->CurrentScreenId(), "game");
    EXPECT_EQ(gc->CurrentActiveLevel->levelData, &category.LevelDatas[2]);
    EXPECT_EQ(ui->topBarLevelText->text(), "Level 3");
}

// ------------------------------------------------------------------------------ top bar ----

TEST_F(UIControllerTest, TopBarNamesTheWorldOfEachCategoryAndTheTitledScreens) {
    eng::Prefs::setInt("TP", 200);
    Start();
    sc->Show("pack");
    for (size_t p = 0; p < 5; ++p) {
        // The world follows from the number of the category's last level: pack 0 ends at 40 for
        // World 1, pack 4 at 200 for World 5.
        ui->OnCategorySelected(&gc->packInfos[p], 0);
        EXPECT_EQ(ui->topBarCategoryText->text(), "World " + std::to_string(p + 1));
        sc->Back();
    }
    // A category whose last level is not a world's leaves the text as it was.
    ui->OnCategorySelected(&gc->packInfos[5], 0);
    EXPECT_EQ(ui->topBarCategoryText->text(), "World 5");
    sc->Back();
    sc->Show("settings");
    EXPECT_EQ(ui->topBarCategoryText->text(), "Settings");
    runner().runSeconds(0.5);
    EXPECT_FLOAT_EQ(Alpha(ui->topBarCategoryText->nodePtr()), 1.0f);
    sc->Home();
    runner().runSeconds(0.5);
    EXPECT_FLOAT_EQ(Alpha(ui->topBarCategoryText->nodePtr()), 0.0f);
    // Faded out on the home screen, the bar takes no taps.
    EXPECT_FLOAT_EQ(Alpha(ui->topBar.get()), 0.0f);
    // Alpha 0 alone only hides the bar; blocksRaycasts must be off too, or the unseen bar could
    // still catch taps on the home screen.
    EXPECT_FALSE(ui->topBar->getComponent<eng::ui::CanvasGroup>()->blocksRaycasts);
}

// ------------------------------------------------------------------------- back refresh ----

TEST_F(UIControllerTest, GoingBackKeepsThePackColoursAndTheirCallbacks) {
    eng::Prefs::setInt("TP", 200);
    Start();
    sc->Show("pack");
    runner().runFrames(2);
    auto colours = [&] {
        std::vector<eng::Color> out;
        for (PackItemUI* p : Packs()) out.push_back(ImageOf(p)->color());
        return out;
    };
    const std::vector<eng::Color> before = colours();
    ASSERT_EQ(before.size(), 6u);
    for (size_t i = 2; i <= 4; ++i) EXPECT_TRUE(SameColour(before[i], kBlue)) << "pack " << i;

    // The second round shows that the entries still have their click callbacks after the first
    // return to the pack screen.
    for (int round = 0; round < 2; ++round) {
        Tap(&CategoryOf(Packs()[0])->node());
        ASSERT_EQ(sc->CurrentScreenId(), "level");
        Tap(ui->topBar->find("BackButton"));
        ASSERT_EQ(sc->CurrentScreenId(), "pack");
        const std::vector<eng::Color> after = colours();
        ASSERT_EQ(after.size(), before.size());
        for (size_t i = 0; i < after.size(); ++i) {
            EXPECT_TRUE(SameColour(after[i], before[i])) << "round " << round << " pack " << i;
            EXPECT_FALSE(SameColour(after[i], kBrown)) << "round " << round << " pack " << i;
        }
    }
    for (size_t i = 1; i <= 4; ++i) EXPECT_EQ(ImageOf(Packs()[i])->sprite()->name, "select_world");

    // The pooled entries still lead to the level list, and a full rebuild changes nothing.
    Tap(&CategoryOf(Packs()[0])->node());
    EXPECT_EQ(sc->CurrentScreenId(), "level");
    ui->UpdateUI();
    const std::vector<eng::Color> rebuilt = colours();
    for (size_t i = 0; i < rebuilt.size(); ++i) EXPECT_TRUE(SameColour(rebuilt[i], before[i])) << "pack " << i;
}

// --------------------------------------------------------------------------- background ----

TEST_F(UIControllerTest, MenuBackgroundFadesInOnceOverTheOldPicture) {
    Start();
    // The home screen's first showing happens before the menus listen.
    EXPECT_FALSE(ui->backgroundCopy.live());
    EXPECT_EQ(ui->backgroundImage->sprite(), gameBackground);

    // No frame runs between Show and the first checks, so the copy is seen at the very start of
    // its fade: alpha 0, with the old picture still underneath.
    sc->Show("pack");
    ASSERT_TRUE(ui->backgroundCopy.live());
    eng::ui::Image* copy = ui->backgroundCopy.get();
    EXPECT_EQ(copy->sprite(), mainBackground);
    EXPECT_NEAR(copy->color().a, 0.0f, kEps);
    EXPECT_EQ(ui->backgroundImage->sprite(), gameBackground);
    runner().runSeconds(0.5);
    EXPECT_NEAR(copy->color().a, 1.0f, kEps);

    // Going on to another menu screen must not fade again: the copy stays at alpha 1 and, after
    // two frames, no colour animation is on it.
    sc->Show("main");
    runner().runFrames(2);
    EXPECT_NEAR(copy->color().a, 1.0f, kEps);
    EXPECT_EQ(UIAnimation::GetAnimation(&copy->node(), UIAnimation::Type::Color), nullptr);
}

// ------------------------------------------------------------------ hints, badge, video ----

TEST_F(UIControllerTest, HintPricesAndTheArmedMarkerFollowTheController) {
    Start();
    EXPECT_EQ(ui->coinsPerHintText->text(), "10");
    EXPECT_EQ(ui->coinsPerMultiHintText->text(), "50");
    EXPECT_EQ(ui->coinsPerTargetHintText->text(), "25");
    gc->StartLevel(0, 0, 0);
    // More than each of the three prices, so arming the hint cannot fail for lack of coins.
    gc->Coins = 100;
    gc->TogglePlayerSelectingHint();
    EXPECT_TRUE(SameColour(ui->hintSelectIcon->color(), Theme::kPrimary));
    EXPECT_TRUE(ui->hintSelectOverlay->activeSelf());
    gc->TogglePlayerSelectingHint();
    EXPECT_TRUE(SameColour(ui->hintSelectIcon->color(), eng::Color::white()));
    EXPECT_FALSE(ui->hintSelectOverlay->activeSelf());
}

TEST_F(UIControllerTest, BadgeShowsRewardsToCollectAndTheVideoButtonIsKeptEnabled) {
    eng::Prefs::setInt("NoGrabedAc", 3);
    Start();
    ASSERT_TRUE(ui->addition.live());
    EXPECT_TRUE(ui->addition->activeSelf());
    EXPECT_EQ(ui->addition_text->getComponent<eng::ui::Text>()->text(), "3");
    EXPECT_TRUE(eng::log::capturedContains("number of achievements to grab is 3"));

    eng::Node* video = ui->watchVideoButton.get();
    ASSERT_NE(video, nullptr);
    // Switched off in both ways, not clickable and hidden. Nothing in the test turns it back on,
    // so the game itself must do so within the 7.6 seconds that follow.
    video->getComponent<eng::ui::Button>()->setInteractable(false);
    video->setActive(false);
    runner().runSeconds(7.6);
    EXPECT_TRUE(video->activeSelf());
    EXPECT_TRUE(video->getComponent<eng::ui::Button>()->interactable());

    // The new engine has no stored count, so the badge must be hidden rather than show 0.
    Fresh();
    Start();
    EXPECT_FALSE(ui->addition->activeSelf());
    EXPECT_TRUE(eng::log::capturedContains("there is no UNGRABED achievements"));
}

// ------------------------------------------------------------------------ first launch ----

TEST_F(UIControllerTest, TermsDialogOpensUntilTheTermsAreAccepted) {
    // Here -1 stands for a missing key. Fresh stores 1, so each round sets its own state after
    // Fresh and before Start, and the missing key has to be deleted.
    for (int firstLaunch : {-1, 0, 1}) {
        SCOPED_TRACE("firstLaunch " + std::to_string(firstLaunch));
        Fresh();
        if (firstLaunch < 0)
            eng::Prefs::deleteKey("firstLaunch");
        else
            eng::Prefs::setInt("firstLaunch", firstLaunch);
        Start(true);
        runner().runFrames(10);
        ASSERT_NE(DialogController::instance.get(), nullptr);
        // The type reads -1 while no dialog is open, which is expected only once the terms are
        // accepted.
        EXPECT_EQ(DialogController::instance->CurrentDialogType(),
                  firstLaunch == 1 ? -1 : int(DialogType::FirstTime));
    }
}

// ----------------------------------------------------------------------- list items ----

TEST_F(UIControllerTest, ClickWithoutCallbackWarnsWithTheEntryName) {
    Start();
    // The entry is made straight from the template, not by the list code, so no callback is set on
    // it.
    eng::Node* n = eng::instantiate(ListItemTemplates::LevelItem(), eng::findByName("Canvas"));
    n->setAnchoredPosition({300, 700});
    runner().runFrames(2);
    Tap(n);
    EXPECT_TRUE(eng::log::capturedContains("[ClickableListItem] OnListItemClicked has not been set on object " +
                                           n->name()));
}

TEST_F(UIControllerTest, PreviewTextPutsItsCharactersOnACircle) {
    Start();
    eng::Node* n = eng::Node::createUI("Preview", ui->levelListContainer.get());
    n->setSizeDelta({400, 100});
    auto* preview = n->addComponent<LevelPreviewText>();
    preview->radius = 100;
    preview->setFontSize(40);
    preview->setText("ABCD");
    auto quads = preview->glyphQuads();
    ASSERT_EQ(quads.size(), 4u);
    // Four characters stand 360 / 4 = 90 degrees apart, starting at the top and going
    // anticlockwise: A at the top, B at the left, C at the bottom, D at the right.
    const eng::Vector2 expected[4] = {{0, 100}, {-100, 0}, {0, -100}, {100, 0}};
    for (size_t k = 0; k < 4; ++k) {
        // Corners 0 and 2 lie opposite each other, so their midpoint is the glyph's centre.
        const auto& c = quads[k].corners;
        const float cx = (c[0].position.x + c[2].position.x) / 2, cy = (c[0].position.y + c[2].position.y) / 2;
        EXPECT_NEAR(cx, expected[k].x, 0.01f) << k;
        EXPECT_NEAR(cy, expected[k].y, 0.01f) << k;
        // Upright: the top edge stays above the bottom one.
        EXPECT_GT(c[1].position.y, c[0].position.y);
    }
    preview->setText("");
    EXPECT_TRUE(preview->glyphQuads().empty());
}

TEST_F(UIControllerTest, MenuPicturesAreFoundByName) {
    Start();
    // Each picture is asked for twice and compared by pointer, so an equal but separate second
    // sprite would fail.
    for (const char* name : {WordGameArt::kWorldLock, WordGameArt::kSelectWorld}) {
        eng::SpritePtr s = WordGameArt::LoadPicture(name);
        ASSERT_TRUE(s) << name;
        EXPECT_EQ(s->name, name);
        EXPECT_EQ(WordGameArt::LoadPicture(name), s);  // drawn once per engine
    }
}

} // namespace
