#include "app/scenes.h"

#include "app/gallery.h"
#include "effects/effect_button.h"
#include "emojiquiz/emoji_menu_build.h"
#include "emojiquiz/picture_level_scene.h"
#include "engagement/engagement_scenes.h"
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

namespace {

// A mode whose own issue has not landed yet: it says so and leads back. The back key goes the
// same way.
void buildPlaceholder(const std::string& sceneName, const std::string& titleTerm, const std::string& title,
                      int backIndex) {
    AddStandardSceneObjects(sceneName);
    DialogTemplates::CreateDialogLayer();
    eng::Node* canvas = UiBuild::NewCanvas(sceneName + "Canvas");
    eng::Node* bg = eng::Node::createUI("Background", canvas);
    UiBuild::Stretch(bg);
    UiBuild::AddImage(bg, Theme::kBackground);
    eng::Node* card = UiBuild::Panel(canvas, "Card", {0, 0}, {Theme::kDialogWidth, 640}, Theme::kPanel);
    UiBuild::Label(card, "Title", InterfaceTerms::Term(titleTerm, title), {0, 180}, {800, 110}, Theme::kFontHeading,
                   Theme::kText)
        ->setFontStyle(eng::ui::FontStyle::Bold);
    UiBuild::TermLabel(card, "Message", "mode_not_available_message", "This mode is not available yet.",
                   {0, 30}, {800, 180}, Theme::kFontBody, Theme::kText)
        ->setHorizontalOverflow(eng::ui::HorizontalWrap::Wrap);
    eng::ui::Button* back = UiBuild::TermButton(card, "BackButton", "button_back", "Back", {0, -170},
                                            {Theme::kButtonWidth, Theme::kButtonHeight}, Theme::kPrimary);
    BackKeyRoad::Create(backIndex, back);
    UiBuild::NewEventSystem();
}

} // namespace

void registerScenes(eng::SceneRegistry& registry) {
    using namespace SceneIds;
    registry.add(kStartMenu, kStartMenuName, [] {
        StartMenu::Scene scene = StartMenu::Build();
        MainMenuManager* menu = PictureQuizMenu::AddToStartMenu(scene);
        EngagementScenes::AddToStartMenu(scene, menu ? menu->gdpr.get() : nullptr);
        AdScenes::PlaceAdControllers();
    });
    // One picture level under both indexes: a directory's saved level (1) and the chosen world
    // and level (4).
    EmojiMenu::SetPressEffect([](eng::Node& camera) { camera.addComponent<Effect_Button>()->cameraAudio = &camera; });
    registry.add(kPictureLevel, kPictureLevelName, [] { PictureLevelScene::Build(kPictureLevel); });
    registry.add(kEmojiLevel, kPictureLevelName, [] { PictureLevelScene::Build(kEmojiLevel); });
    registry.add(kWorldSelection, kWorldSelectionName,
                 [] { WorldScenes::BuildWorldSelectionSceneWith(ShopScenes::BuildShopCanvas); });
    registry.add(kLevelSelection, kLevelSelectionName, WorldScenes::BuildLevelSelectionScene);
    registry.add(kWordGame, kWordGameName, [] {
        WordGameScene::BuildWith([](eng::Node* canvas, ScreenController& screens) {
            ShopScenes::AddShopScreen(canvas, screens);
            EngagementScenes::AddToWordGame(canvas, screens);
        });
    });
    registry.add(kHexaPuzzle, kHexaPuzzleName, HexaPuzzleScene::Build);
#ifdef MENAGERIE_DEVELOPMENT
    registry.add(kLevelMaker, kLevelMakerName, LevelMakerScene::Build);
#endif
    registry.add(kRateFeedback, kRateFeedbackName,
                 [] { buildPlaceholder(kRateFeedbackName, "feedback_title", "Feedback", kStartMenu); });
    registry.add(kLockedWorld, kLockedWorldName, WorldScenes::BuildLockedWorldScene);
    registry.add(kNoIndex, kBadReviewName,
                 [] { buildPlaceholder(kBadReviewName, "thank_you_title", "Thank you", kStartMenu); });
    registerGallery(registry);
}

} // namespace app
