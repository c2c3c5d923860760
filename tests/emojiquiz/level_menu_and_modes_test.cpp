// The picture level as built: it opens on the emoji menu with the board hidden behind it, and
// the picture carries every reveal mode, dormant, since every level is announced as Default.
#include "emojiquiz/board_reveal.h"
#include "emojiquiz/menu.h"
#include "engine/physics/collider.h"
#include "engine/ui/canvas_group.h"
#include "picturequiz/erasure_manager.h"
#include "picturequiz/image_text_manager.h"
#include "picturequiz/pixel_manager.h"
#include "picturequiz/planks_manager.h"
#include "picturequiz/zoom_manager.h"
#include "level_fixture.h"

namespace {

// The scene is loaded and left alone first, then played, so the same objects are checked on both
// sides of the press.
TEST_F(PictureLevelTest, TheLevelOpensOnTheMenuAndItsPictureHoldsTheRevealModesDormant) {
    Start();
    GameState::chosenWorld = 1;
    GameState::chosenLevel = 1;
    runner->engine().loadScene(SceneIds::kEmojiLevel);
    runner->runSeconds(1);

    auto* board = Find("PictureLevelCanvas")->getComponent<eng::ui::CanvasGroup>();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->alpha, 0) << "the board waits behind the menu";
    // The hit test names the node that would take the tap. Any answer but the button itself
    // passes, whether another node or none lies there.
    EXPECT_NE(eng::ui::hitTestNode(*Find("HintsButton")).clickHandler, Find("HintsButton")) << "and takes no taps";
    // The menu sits at x = -8 and the board at x = 0, so the camera's x tells which of the two is
    // in view.
    EXPECT_NEAR(eng::Camera::main()->node().position().x, -8, 1e-4f) << "the camera looks at the menu";

    eng::Node* picture = Find("taskImage");
    EXPECT_TRUE(picture->getComponent<PixelManager>() && !picture->getComponent<PixelManager>()->isSetUp());
    EXPECT_TRUE(picture->getComponent<ZoomManager>() && !picture->getComponent<ZoomManager>()->isSetUp());
    EXPECT_FALSE(picture->getComponent<ErasureManager>()->enabled());
    EXPECT_TRUE(picture->getComponent<PlanksManager>()->planks.empty());
    EXPECT_FALSE(picture->getComponent<ImageTextManager>()->textArea->activeSelf());
    EXPECT_FALSE(picture->getComponent<eng::phys::BoxCollider2D>()->enabled()) << "no physics target while dormant";

    PressPlay();
    // The wait has to outlast the pan, because the alpha of 1 and the camera x of 0 checked next
    // are its end state.
    runner->runSeconds(1.5);
    EXPECT_EQ(board->alpha, 1);
    EXPECT_NEAR(eng::Camera::main()->node().position().x, 0, 1e-3f);
    // The button that was out of reach behind the menu must now take the tap, as Tap fails when
    // the node cannot be hit.
    Tap("HintsButton");
    EXPECT_TRUE(Find("hintsPopup")->activeSelf());
}

} // namespace
