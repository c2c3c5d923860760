#include "app/scenes.h"

#include "app/gallery.h"
#include "engine/core/input.h"
#include "framework/theme.h"
#include "framework/ui_build.h"
#include "engine/util/log.h"

namespace app {

namespace {

// Stands in for the start menu until the shell's real start-up scene exists: it says so in the
// log and leaves the game on the back key.
struct PlaceholderStartMenu : eng::Component {
    ENG_COMPONENT(PlaceholderStartMenu, "App.PlaceholderStartMenu")
public:
    void onStart() override { eng::log::info("[StartMenu] placeholder start menu is running"); }
    void onUpdate() override {
        if (eng::Input::getKeyDown(eng::Key::Back)) {
            eng::log::info("[StartMenu] back key: quitting");
            eng::App::quit();
        }
    }
};

} // namespace

void registerScenes(eng::SceneRegistry& registry) {
    registerGallery(registry);
    registry.add(0, "StartMenu", [] {
        eng::Node* root = UiBuild::NewCanvas("StartMenu");
        root->addComponent<PlaceholderStartMenu>();
        eng::Node* bg = eng::Node::createUI("Background", root);
        UiBuild::Stretch(bg);
        UiBuild::AddImage(bg, Theme::kBackground);
        UiBuild::Label(root, "Title", "menagerie", {0, 500}, {900, 160}, Theme::kFontTitle + 40, Theme::kTextOnColour);
        UiBuild::Label(root, "Subtitle", "Ζώα · 動物 · जानवर · Животные", {0, 360}, {1000, 90}, Theme::kFontHeading,
                       Theme::kCoin);
        UiBuild::Panel(root, "Card", {0, -100}, {Theme::kDialogWidth, 520}, Theme::kPanel);
        UiBuild::Label(root, "Soon", "The start menu comes next.", {0, -20}, {800, 90}, Theme::kFontBody, Theme::kText);
        UiBuild::Button(root, "Quit", "Quit", {0, -220}, {Theme::kButtonWidth, Theme::kButtonHeight}, Theme::kPrimary)
            ->onClick.add([] { eng::App::quit(); });
        UiBuild::NewEventSystem();
    });
}

} // namespace app
