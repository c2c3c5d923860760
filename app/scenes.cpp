/*
 * Fills the registry with the callable that builds each scene, keyed by build index and name.
 * Several scenes pass a module's build function straight through, while the start menu and the
 * word game are put together here from several modules. main calls registerScenes once the host
 * exists and before host.start(), with the first scene's index already in the host's config.
 */
#include "app/scenes.h"

#include "app/gallery.h"
#include "effects/effect_button.h"
#include "emojiquiz/emoji_menu_build.h"
#include "emojiquiz/picture_level_scene.h"
#include "engagement/engagement_scenes.h"
#include "engagement/journal_features.h"
#include "engagement/rate_scenes.h"
#include "framework/back_key_road.h"
#include "framework/base_controller.h"
#include "framework/dialog_templates.h"
#include "framework/interface_terms.h"
#include "framework/scene_ids.h"
#include "framework/theme.h"
#include "framework/ui_build.h"
#include "monetisation/ad_scenes.h"
#include "monetisation/shop_scenes.h"
#include "picturequiz/main_menu.h"
#include "shell/start_menu_scene.h"
#include "shell/world_controller.h"
#include "shell/world_scenes.h"
#include "tilepuzzle/hexa_scene.h"
#include "tilepuzzle/level_maker_scene.h"
#include "wordgame/word_game_scene.h"

namespace app {

void registerScenes(eng::SceneRegistry& registry) {
    using namespace SceneIds;
    registry.add(kStartMenu, kStartMenuName, [] {
        // The scene has to be built first, because the quiz, journal and engagement parts are all
        // added to this object.
        StartMenu::Scene scene = StartMenu::Build();
        MainMenuManager* menu = PictureQuizMenu::AddToStartMenu(scene);
        JournalFeatures::AddToStartMenu(scene);
        // The menu pointer can be null, and the engagement part then gets a null pointer in place
        // of the menu's gdpr.
        EngagementScenes::AddToStartMenu(scene, menu ? menu->gdpr.get() : nullptr);
        AdScenes::PlaceAdControllers();
        RateScenes::AddRateBox();
    });
    // One picture level under both indexes: a directory's saved level (1) and the chosen world
    // and level (4).
    EmojiMenu::SetPressEffect([](eng::Node& camera) { camera.addComponent<Effect_Button>()->cameraAudio = &camera; });
    // Both entries share kPictureLevelName, so the name cannot tell them apart; the index handed
    // to Build does.
    registry.add(kPictureLevel, kPictureLevelName, [] { PictureLevelScene::Build(kPictureLevel); });
    registry.add(kEmojiLevel, kPictureLevelName, [] { PictureLevelScene::Build(kEmojiLevel); });
    registry.add(kWorldSelection, kWorldSelectionName,
                 [] { WorldScenes::BuildWorldSelectionSceneWith(ShopScenes::BuildShopCanvas); });
    registry.add(kLevelSelection, kLevelSelectionName, WorldScenes::BuildLevelSelectionScene);
    // BuildWith takes a callback that receives the canvas and its ScreenController, and the shop,
    // rate and engagement screens are added through it in this order.
    registry.add(kWordGame, kWordGameName, [] {
        WordGameScene::BuildWith([](eng::Node* canvas, ScreenController& screens) {
            ShopScenes::AddShopScreen(canvas, screens);
            RateScenes::AddRateScreen(canvas, screens);
            EngagementScenes::AddToWordGame(canvas, screens);
        });
    });
    registry.add(kHexaPuzzle, kHexaPuzzleName, HexaPuzzleScene::Build);
#ifdef MENAGERIE_DEVELOPMENT
    registry.add(kLevelMaker, kLevelMakerName, LevelMakerScene::Build);
#endif
    registry.add(kRateFeedback, kRateFeedbackName, RateScenes::BuildRateFeedbackScene);
    registry.add(kLockedWorld, kLockedWorldName, WorldScenes::BuildLockedWorldScene);
    registry.add(kNoIndex, kBadReviewName, RateScenes::BuildThankYouScene);
    registerGallery(registry);
}

} // namespace app
