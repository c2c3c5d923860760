// The screen starts the mode of the level's game type on the picture, and only that one.
#include "picturequiz/reveal_start.h"

#include <string>

#include "engine/physics/collider.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "picturequiz/erasure_manager.h"
#include "picturequiz/image_text_manager.h"
#include "picturequiz/level_manager.h"
#include "picturequiz/pixel_manager.h"
#include "picturequiz/planks_manager.h"
#include "picturequiz/zoom_manager.h"
#include "reveal_fixture.h"

namespace {

class RevealStartTest : public RevealTest {};

TEST_F(RevealStartTest, EachGameTypeStartsItsOwnModeAndDefaultStartsNone) {
    // The flags say which mode must have started for the type; each row has at most one set.
    struct Case {
        GameType type;
        bool pixel, zoom, erasure, planks, caption;
    };
    const Case cases[] = {
        {GameType::Default, false, false, false, false, false}, {GameType::Pixel, true, false, false, false, false},
        {GameType::Zoom, false, true, false, false, false},     {GameType::Erasure, false, false, true, false, false},
        {GameType::Planks, false, false, false, true, false},   {GameType::ImageText, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        eng::Node* picture = nullptr;
        eng::Node* caption = nullptr;
        // Start makes a new runner for each case, so a mode started by the previous row cannot
        // show up in this one. The builder runs before Start returns, which is why the pointers it
        // fills by reference can be used below.
        Start([&] {
            picture = eng::Node::createUI("taskImage");
            picture->addComponent<eng::ui::Image>();
            picture->addComponent<eng::phys::BoxCollider2D>();
            // The managers begin disabled, so an enabled ErasureManager at the end can only have
            // been switched on by StartRevealMode.
            picture->addComponent<PixelManager>()->setEnabled(false);
            picture->addComponent<ZoomManager>()->setEnabled(false);
            picture->addComponent<ErasureManager>()->setEnabled(false);
            auto* planks = picture->addComponent<PlanksManager>();
            // A bare rectangle is enough for a plank, as the test only counts them.
            planks->plankTemplate = eng::Template("Plank", [](eng::Node& root) { root.makeUIRect(); });
            caption = eng::Node::createUI("caption");
            auto* text = caption->addComponent<eng::ui::Text>();
            // Hidden at first, so an active caption is the sign that the text mode started.
            caption->setActive(false);
            auto* imageText = picture->addComponent<ImageTextManager>();
            imageText->textArea = caption;
            imageText->text = text;
        });
        // The caption text is taken from this static, so it is set before the mode starts.
        LevelManager::imageText = "A striped horse";
        StartRevealMode(*picture, c.type, LevelInfo("animals", 1));
        EXPECT_EQ(picture->getComponent<PixelManager>()->isSetUp(), c.pixel);
        EXPECT_EQ(picture->getComponent<ZoomManager>()->isSetUp(), c.zoom);
        EXPECT_EQ(picture->getComponent<ErasureManager>()->enabled(), c.erasure);
        // Starting the planks mode lays 25 planks at once; with the other types the list stays
        // empty.
        EXPECT_EQ(picture->getComponent<PlanksManager>()->planks.size(), c.planks ? 25u : 0u);
        EXPECT_EQ(caption->activeSelf(), c.caption);
        if (c.caption) {
            EXPECT_EQ(caption->getComponent<eng::ui::Text>()->text(), "A striped horse");
        }
    }
}

} // namespace
