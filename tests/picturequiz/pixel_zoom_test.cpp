// The pixelate and zoom reveal modes, driven as the level does: the mode is switched on by
// enabling it, and its button is tapped through injected input.
#include <cmath>
#include <memory>
#include <vector>

#include "engine/render/material.h"
#include "engine/ui/image.h"
#include "engine/ui/widgets.h"
#include "framework/popup_controller.h"
#include "framework/ui_build.h"
#include "picturequiz/pixel_manager.h"
#include "picturequiz/zoom_manager.h"
#include "reveal_fixture.h"

namespace {

struct Level {
    PixelManager* pixel = nullptr;
    ZoomManager* zoom = nullptr;
    eng::ui::Button* button = nullptr;
    Popup* notEnough = nullptr;
    FakeWordGame* wordGame = nullptr;
};

// A picture with both modes dormant, one buy button, the "not_enough_coins" popup and, unless
// told otherwise, the word game's controller holding `coins`.
std::function<void()> BuildLevel(Level& out, int coins, bool withWordGame = true, bool pixelMode = true) {
    return [&out, coins, withWordGame, pixelMode] {
        eng::Node* canvas = UiBuild::NewCanvas("Canvas");
        UiBuild::NewEventSystem();
        eng::Node* picture = eng::Node::createUI("taskImage", canvas);
        UiBuild::Place(picture, {0, 300}, {800, 800});
        picture->addComponent<eng::ui::Image>();
        out.pixel = picture->addComponent<PixelManager>();
        out.pixel->pixelMaterial = std::make_shared<eng::Material>("pixelate");
        out.pixel->setEnabled(false);
        out.zoom = picture->addComponent<ZoomManager>();
        out.zoom->setEnabled(false);
        out.button = UiBuild::Button(canvas, "pixelateButton", "Reveal", {0, -500}, {400, 150}, eng::Color::white());
        out.pixel->pixelateButton = out.button;
        out.zoom->pixelateButton = out.button;
        if (pixelMode) out.button->onClick.add(eng::bind(eng::Ref<PixelManager>(out.pixel), &PixelManager::StartPixel));
        else out.button->onClick.add(eng::bind(eng::Ref<ZoomManager>(out.zoom), &ZoomManager::StartZoom));

        eng::Node* popupNode = eng::Node::createUI("not_enough_coins", canvas);
        out.notEnough = popupNode->addComponent<Popup>();
        popupNode->setActive(false);
        eng::Node::create("popups")->addComponent<PopupController>()->popupInfos = {{"not_enough_coins", out.notEnough}};

        if (withWordGame) {
            out.wordGame = eng::Node::create("GameController")->addComponent<FakeWordGame>();
            out.wordGame->coins = coins;
        } else {
            eng::Node::create("OtherGame")->addComponent<OtherWallet>();
        }
    };
}

float Grid(const PixelManager& p) { return p.taskImage->material->getFloat("_PixelCountU"); }

class PixelZoomTest : public RevealTest {
protected:
    // Taps the buy button and records the grid after every frame until it holds still for a
    // while; consecutive repeats are dropped.
    std::vector<int> TapAndRecordGrid() {
        std::vector<int> seen;
        EXPECT_TRUE(eng::ui::tapNode(level.button->node()));
        for (int i = 0; i < 60; ++i) {
            runner->step();
            int g = int(Grid(*level.pixel));
            if (seen.empty() || seen.back() != g) seen.push_back(g);
        }
        return seen;
    }
    void Tap() {
        ASSERT_TRUE(eng::ui::tapNode(level.button->node()));
        Frames(3);
    }
    Level level;
};

std::vector<int> Range(int from, int to) {
    std::vector<int> v;
    for (int i = from; from <= to ? i <= to : i >= to; i += from <= to ? 1 : -1) v.push_back(i);
    return v;
}

TEST_F(PixelZoomTest, PixelateSetsUpOnEnableAndEachStepWalksTheGridDownThenUp) {
    Start(BuildLevel(level, 100));
    EXPECT_FALSE(level.pixel->isSetUp()) << "dormant until the level switches it on";
    level.pixel->setEnabled(true);
    EXPECT_EQ(level.pixel->taskImage->material, level.pixel->pixelMaterial);
    EXPECT_EQ(Grid(*level.pixel), 16);

    struct Step {
        int down, bottom, top;
    };
    const Step steps[] = {{21, 13, 28}, {34, 26, 48}, {49, 41, 65}};
    int start = 16;
    for (const Step& s : steps) {
        std::vector<int> want{start};
        for (int g : Range(s.down, s.bottom)) want.push_back(g);
        for (int g : Range(s.bottom + 1, s.top)) want.push_back(g);
        EXPECT_EQ(TapAndRecordGrid(), want) << "step from " << start;
        start = s.top;
    }
    EXPECT_EQ(level.wordGame->coins, 10);
    EXPECT_EQ(level.pixel->openedPics, 3);
    EXPECT_FALSE(level.button->interactable()) << "no fourth step";
    EXPECT_EQ(LogLines("we in pixelate"), 3);
    EXPECT_EQ(LogLines("enough coins"), 3);
}

// Balance 30 buys exactly one step; 29, or no word game in the scene at all (another game's
// wallet does not pay), refuses with the popup and changes nothing.
TEST_F(PixelZoomTest, PixelateBelowThePriceOrWithoutTheWordGameOpensThePopupAndChangesNothing) {
    struct Case {
        const char* what;
        int coins;
        bool withWordGame;
        bool bought;
    };
    const Case cases[] = {{"exactly the price", 30, true, true},
                          {"one below", 29, true, false},
                          {"no word game", 0, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        level = {};
        Start(BuildLevel(level, c.coins, c.withWordGame));
        level.pixel->setEnabled(true);
        Tap();
        EXPECT_EQ(level.pixel->openedPics, c.bought ? 1 : 0);
        EXPECT_TRUE(level.button->interactable());
        EXPECT_EQ(level.notEnough->isShowing, !c.bought);
        EXPECT_EQ(LogLines("not enough coins"), c.bought ? 0 : 1);
        if (c.withWordGame) {
            EXPECT_EQ(level.wordGame->coins, c.bought ? 0 : c.coins);
        }
        if (!c.bought) {
            Frames(30);
            EXPECT_EQ(Grid(*level.pixel), 16);
        }
    }
}

TEST_F(PixelZoomTest, ZoomOverhangsItsFrameAndEachStepTakesAboutAFifthOfWhatIsLeft) {
    Start(BuildLevel(level, 60, true, false));
    eng::Node& picture = level.zoom->node();
    level.zoom->setEnabled(true);
    EXPECT_EQ(picture.offsetMin(), (eng::Vector2{-550, -550}));
    EXPECT_EQ(picture.offsetMax(), (eng::Vector2{550, 550}));

    // A tapped step first spends the frame's 1/60 s of its 0.5 s, then 0.02 s per fixed step:
    // 26 moves of 1 %, so 550 x 0.99^26 is left (about 23 % removed).
    Tap();
    Frames(40);
    const float k = std::pow(0.99f, 26.0f);
    const float left = 550.0f * k;
    EXPECT_NEAR(picture.offsetMax().x, left, 0.05f);
    EXPECT_NEAR(picture.offsetMin().y, -left, 0.05f);
    Tap();
    Frames(40);
    EXPECT_NEAR(picture.offsetMax().y, left * k, 0.05f);
    EXPECT_GT(picture.offsetMax().y, 0) << "the overhang never quite goes";
    EXPECT_EQ(level.wordGame->coins, 0);

    // With nothing left the third step is refused and the picture stays put.
    const eng::Vector2 before = picture.offsetMax();
    Tap();
    Frames(40);
    EXPECT_EQ(picture.offsetMax(), before);
    EXPECT_TRUE(level.notEnough->isShowing);
    EXPECT_EQ(level.zoom->openedPics, 2);
}

TEST_F(PixelZoomTest, ZoomWithoutCloseUpKeepsTheSceneOffsetsAndStillMovesThemTowardTheFrame) {
    Start(BuildLevel(level, 30, true, false));
    eng::Node& picture = level.zoom->node();
    picture.setOffsetMin({-100, -40});
    picture.setOffsetMax({60, 20});
    level.zoom->imageCloseupZoom = 0;
    level.zoom->setEnabled(true);
    EXPECT_EQ(picture.offsetMin(), (eng::Vector2{-100, -40}));
    Tap();
    Frames(40);
    const float k = std::pow(0.99f, 26.0f);
    EXPECT_NEAR(picture.offsetMin().x, -100 * k, 0.02f);
    EXPECT_NEAR(picture.offsetMax().y, 20 * k, 0.02f);
    EXPECT_EQ(level.wordGame->coins, 0);
}

} // namespace
