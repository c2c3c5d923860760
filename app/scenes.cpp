#include "app/scenes.h"

#include "app/gallery.h"
#include "framework/base_controller.h"
#include "framework/buttons.h"
#include "framework/dialog_templates.h"
#include "framework/theme.h"
#include "framework/ui_build.h"
#include "shell/start_menu_scene.h"
#include "shell/world_controller.h"
#include "shell/world_scenes.h"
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
    UiBuild::Label(card, "Title", ShellText::TermOr(titleTerm, title), {0, 180}, {800, 110}, Theme::kFontHeading,
                   Theme::kText)
        ->setFontStyle(eng::ui::FontStyle::Bold);
    UiBuild::Label(card, "Message", ShellText::TermOr("mode_not_available_message", "This mode is not available yet."),
                   {0, 30}, {800, 180}, Theme::kFontBody, Theme::kText)
        ->setHorizontalOverflow(eng::ui::HorizontalWrap::Wrap);
    eng::ui::Button* back = UiBuild::Button(card, "BackButton", ShellText::TermOr("button_back", "Back"), {0, -170},
                                            {Theme::kButtonWidth, Theme::kButtonHeight}, Theme::kPrimary);
    auto* go = back->node().addComponent<ButtonGotoScene>();
    go->sceneIndex = backIndex;
    go->useScreenFader = true;
    go->useKeyCode = true;
    go->keyCode = eng::Key::Back;
    UiBuild::NewEventSystem();
}

} // namespace

void registerScenes(eng::SceneRegistry& registry) {
    registry.add(StartMenu::kBuildIndex, StartMenu::kSceneName, BuildStartMenuScene);
    registry.add(1, "PictureLevel", [] { buildPlaceholder("PictureLevel", "game_picture_quiz", "Picture quiz", 2); });
    registry.add(4, "PictureLevel", [] { buildPlaceholder("PictureLevel", "game_picture_quiz", "Picture quiz", 2); });
    registry.add(WorldScenes::kWorldSelectionIndex, WorldScenes::kWorldSelectionName, WorldScenes::BuildWorldSelectionScene);
    registry.add(WorldScenes::kLevelSelectionIndex, WorldScenes::kLevelSelectionName, WorldScenes::BuildLevelSelectionScene);
    registry.add(WordGameScene::kBuildIndex, WordGameScene::kSceneName, WordGameScene::Build);
    registry.add(6, "HexaPuzzle", [] { buildPlaceholder("HexaPuzzle", "game_hexa_puzzle", "Hexa puzzle", 3); });
    registry.add(9, "RateFeedback", [] { buildPlaceholder("RateFeedback", "feedback_title", "Feedback", 0); });
    registry.add(WorldScenes::kLockedWorldIndex, WorldScenes::kLockedWorldName, WorldScenes::BuildLockedWorldScene);
    registry.add(-1, "BadReviewHandlerScene",
                 [] { buildPlaceholder("BadReviewHandlerScene", "thank_you_title", "Thank you", 0); });
    registerGallery(registry);
}

} // namespace app
