#include "app/scenes.h"

#include "engine/core/input.h"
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
    registry.add(0, "StartMenu", [] { eng::Node::create("StartMenu")->addComponent<PlaceholderStartMenu>(); });
}

} // namespace app
