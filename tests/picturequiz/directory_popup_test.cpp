// The list of picture sets and the gallery, opened from the main menu as a player does: the
// tiles in order, their pictures and progress, the roads of open, finished and locked sets,
// the unlocking of further sets and the gallery's paging.
#include "picturequiz/directory_popup.h"

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "menu_fixture.h"
#include "picturequiz/menu_templates.h"
#include "shell/game_state.h"

namespace {

constexpr const char* kList = "PictureSetsCanvas/DirectoryPanel/Frame/Scroll/Viewport/Directories";

class DirectoryTest : public MenuTest {
protected:
    // Each launch starts at world 1, level 1, as a new run does; tests choose a level after it.
    void OpenList() {
        Tap("PictureQuizCanvas/Buttons/PlayButton");
        ASSERT_TRUE(Active(kList));
    }
    static std::vector<std::string> Tiles() {
        std::vector<std::string> out;
        for (eng::Node* c : Find(kList)->children()) out.push_back(c->name());
        return out;
    }
    static std::string Tile(const std::string& set, const std::string& child = "") {
        return std::string(kList) + "/" + set + (child.empty() ? "" : "/" + child);
    }
    static eng::ui::Image* Image(const std::string& path) { return Find(path)->getComponent<eng::ui::Image>(); }
    // How far the progress fill has moved right, as a share of its width.
    static float Progress(const std::string& set) {
        eng::Node* bar = Find(Tile(set, "Bar/ProgressBar"));
        return (bar->anchoredPosition().x + bar->sizeDelta().x) / bar->sizeDelta().x;
    }
    static DirectoryPopup* List() { return Find(kList)->getComponent<DirectoryPopup>(); }
};

TEST_F(DirectoryTest, TilesInOrderWithPictureNameAndProgress) {
    WriteStreaming("English.json", SetsFile({{"birds", 3, 4}, {"animals", 1, 4}, {"fish", 2, 4}, {"cats", 2, 4}}));
    for (const char* set : {"birds", "animals", "fish", "cats"}) Pictures(set, 4);
    Launch();
    // The chosen world and level place every set at level 3.
    GameState::chosenLevel = 3;
    OpenList();
    // Order numbers first, equal numbers in file order.
    EXPECT_EQ(Tiles(), (std::vector<std::string>{"animals", "fish", "cats", "birds"}));
    EXPECT_EQ(Text(Tile("animals", "Text1")), "ANIMALS SET");
    EXPECT_NE(Image(Tile("animals", "Image"))->sprite(), nullptr);
    EXPECT_NE(Image(Tile("animals", "Image"))->sprite(), List()->defaultPicture);
    EXPECT_FLOAT_EQ(Progress("animals"), 0.5f);
    // The list grew by one tile (and its spacing) per set.
    EXPECT_FLOAT_EQ(Find(kList)->sizeDelta().y,
                    4 * (PictureQuizTemplates::kTileHeight + DirectoryPopup::kTileSpacing));
}

TEST_F(DirectoryTest, ASetAtItsFirstLevelShowsTheDefaultPictureAndLoadsTheLevel) {
    WriteStreaming("English.json", SetsFile({{"animals", 1, 3}}));
    Pictures("animals", 3);
    Launch();
    OpenList();
    EXPECT_EQ(Image(Tile("animals", "Image"))->sprite(), List()->defaultPicture);
    EXPECT_FLOAT_EQ(Progress("animals"), 0.f);
    DataManager::Instance->currentDir = "";
    Tap(Tile("animals"));
    EXPECT_EQ(DataManager::Instance->currentDir, "animals");
    EXPECT_EQ(eng::Engine::get().activeScene().buildIndex, SceneIds::kPictureLevel);
}

TEST_F(DirectoryTest, AFinishedSetOpensItsGalleryThatPagesWithinBounds) {
    WriteStreaming("English.json", SetsFile({{"animals", 1, 3}}));
    Pictures("animals", 3);
    Launch();
    GameState::chosenLevel = 4; // one past the last level: finished
    OpenList();
    EXPECT_FLOAT_EQ(Progress("animals"), 1.f);
    Tap(Tile("animals"));
    EXPECT_EQ(eng::Engine::get().activeScene().buildIndex, SceneIds::kStartMenu);
    Gallery* g = List()->OpenGallery();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->directory->text(), "ANIMALS SET");
    auto shows = [&](const std::string& answer, const std::string& reward, const std::string& number) {
        EXPECT_EQ(g->task->text(), answer);
        EXPECT_EQ(g->reward->text(), reward);
        EXPECT_EQ(g->number->text(), number);
        EXPECT_NE(g->image->sprite(), nullptr);
    };
    shows("ANIMALS-1", "+1", "1");
    Played();
    Tap("PictureSetsCanvas/Gallery(Clone)/ArrowLeft");
    shows("ANIMALS-1", "+1", "1");
    EXPECT_TRUE(Played().empty()) << "no move, no sound";
    // Level 2 is worth 0 coins: the store's default win coins.
    Tap("PictureSetsCanvas/Gallery(Clone)/ArrowRight");
    shows("ANIMALS-2", "+" + std::to_string(DataManager::Instance->defaultWinCoins), "2");
    Tap("PictureSetsCanvas/Gallery(Clone)/ArrowRight");
    shows("ANIMALS-3", "+3", "3");
    Tap("PictureSetsCanvas/Gallery(Clone)/ArrowRight");
    shows("ANIMALS-3", "+3", "3");
    EXPECT_EQ(Played(), (std::vector<std::string>{"blup", "blup"}));

    // The back key closes the gallery only; the next one closes the list.
    Back();
    EXPECT_EQ(List()->OpenGallery(), nullptr);
    EXPECT_TRUE(Active(kList));
    EXPECT_EQ(DialogType(), -1);
    Back();
    EXPECT_FALSE(Active(kList));
    EXPECT_EQ(DialogType(), -1);
}

TEST_F(DirectoryTest, GalleryBackButtonAndAMissingPicture) {
    WriteStreaming("English.json", SetsFile({{"animals", 1, 2}}));
    Pictures("animals", 1); // the second picture is missing
    Launch();
    GameState::chosenLevel = 3;
    OpenList();
    // The tile shows the last solved level's picture, which is missing.
    EXPECT_EQ(Image(Tile("animals", "Image"))->sprite(), nullptr);
    EXPECT_TRUE(eng::log::capturedContains("No sprite (2) founded in animals"));
    Tap(Tile("animals"));
    Tap("PictureSetsCanvas/Gallery(Clone)/ArrowRight");
    EXPECT_EQ(List()->OpenGallery()->image->sprite(), nullptr);
    Tap("PictureSetsCanvas/Gallery(Clone)/BackButton");
    EXPECT_EQ(List()->OpenGallery(), nullptr);
    EXPECT_TRUE(Active(kList));
}

TEST_F(DirectoryTest, WithLockingOnLockedSetsRefuseAndFinishedOnesOpenTheNext) {
    WriteStreaming("English.json", SetsFile({{"a", 1, 2}, {"b", 2, 2}, {"c", 3, 2}, {"d", 4, 2}}));
    for (const char* set : {"a", "b", "c", "d"}) Pictures(set, 2);
    struct Case {
        int level;                  // the level GetData reports for every set
        std::vector<bool> locked;   // a, b, c, d
    } cases[] = {
        {1, {false, false, true, true}},  // sets 1 and 2 are open from the start
        {3, {false, false, false, true}}, // both finished: the next one opens in the same pass
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Launch();
        GameState::chosenLevel = c.level;
        DataManager::Instance->enableLevelLocking = true;
        OpenList();
        for (size_t i = 0; i < 4; ++i) {
            const std::string set(1, char('a' + i));
            EXPECT_EQ(List()->CheckIsLocked(set), c.locked[i]) << set;
            EXPECT_FLOAT_EQ(Image(Tile(set))->color().a, c.locked[i] ? 0.6f : 1.f) << set;
        }
        Played();
        Tap(Tile("d"));
        EXPECT_EQ(Played(), std::vector<std::string>{"wrong"});
        EXPECT_EQ(eng::Engine::get().activeScene().buildIndex, SceneIds::kStartMenu);
    }
    // The set opened by progress has an entry of its own; the others open by their numbers.
    EXPECT_EQ(DataManager::Instance->saveInstance().GetUnlockedDirectories(), std::vector<std::string>{"c"});
}

TEST_F(DirectoryTest, VeryTallScreensGetARoomierList) {
    WriteStreaming("English.json", SetsFile({{"animals", 1, 3}}));
    Pictures("animals", 3);
    struct Case {
        int width, height;
        bool tall;
    } cases[] = {{1080, 1920, false}, {1080, 2160, true}, {1080, 2340, true}, {2160, 1080, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        screenWidth = c.width;
        screenHeight = c.height;
        Launch();
        auto* scaler = Find("PictureSetsCanvas")->getComponent<eng::ui::CanvasScaler>();
        const float before = scaler->referenceResolution.y;
        const float frameWidth = Find("PictureSetsCanvas/DirectoryPanel/Frame")->sizeDelta().x;
        auto* menuScaler = Find("PictureQuizCanvas")->getComponent<eng::ui::CanvasScaler>();
        const eng::Vector2 menuBefore = menuScaler->referenceResolution;
        OpenList();
        EXPECT_FLOAT_EQ(scaler->referenceResolution.y - before, c.tall ? DirectoryPopup::kTallExtraHeight : 0.f);
        // The menu's buttons keep their scale, beside the start menu's.
        EXPECT_EQ(menuScaler->referenceResolution, menuBefore);
        EXPECT_FLOAT_EQ(Find("PictureSetsCanvas/DirectoryPanel/Frame")->sizeDelta().x - frameWidth,
                        c.tall ? DirectoryPopup::kTallExtraWidth : 0.f);
    }
}

TEST_F(DirectoryTest, TheListWaitsForTheLanguageFile) {
    Launch(); // no language file: the store is not ready
    OpenList();
    EXPECT_TRUE(Tiles().empty());
    EXPECT_FALSE(List()->Filled());
    WriteStreaming("English.json", SetsFile({{"animals", 1, 3}}));
    DataManager::Instance->LoadLocalizedText("English");
    runner->runFrames(2);
    EXPECT_EQ(Tiles(), std::vector<std::string>{"animals"});
}

} // namespace
