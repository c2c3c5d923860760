/*
 * Runs the quiz's main menu once its nodes exist. Initialize is a routine that wires the buttons;
 * after that the handlers and onUpdate move between the button panel and the directory list by
 * switching nodes on and off. The node states are the only record of which screen is open, so the
 * back key reads them directly.
 */
#include "picturequiz/main_menu_manager.h"

#include <filesystem>
#include <system_error>

#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/storage/files.h"
#include "framework/audio.h"
#include "picturequiz/data_manager.h"
#include "picturequiz/directory_popup.h"
#include "picturequiz/menu_sound.h"

namespace {

// Lets the handlers switch panels without testing each one: an unset reference is skipped.
void setActive(const eng::Ref<eng::Node>& n, bool on) {
    if (eng::Node* p = n.get()) p->setActive(on);
}

} // namespace

eng::Routine MainMenuManager::Initialize() {
    // ApplyDims does nothing without a sound manager, so going on too early would leave
    // switched-off buttons looking on. When the manager is already there, the wait is skipped.
    if (!MusicManager::Instance()) co_await eng::waitUntil([] { return MusicManager::Instance() != nullptr; });
    setActive(directorys, false);
    MenuSound::ApplyDims(music.get(), sounds.get());

    // Handlers are added, not replaced. A second run would double them, and each music or sound
    // tap would then switch twice and cancel itself.
    eng::Ref<MainMenuManager> self(this);
    if (auto* b = play.get()) b->onClick.add(eng::bind(self, &MainMenuManager::PlayHandler));
    if (auto* b = info.get())
        b->onClick.add([self] {
            if (MainMenuManager* m = self.get()) setActive(m->gameinfo, true);
            MenuSound::Play("blup");
        });
    if (auto* b = exit.get()) b->onClick.add([] { eng::App::quit(); });
    if (auto* b = back.get()) b->onClick.add(eng::bind(self, &MainMenuManager::BackHandler));
    if (auto* b = music.get())
        b->onClick.add([self] {
            if (MainMenuManager* m = self.get()) MenuSound::ToggleMusic(m->music.get());
        });
    if (auto* b = sounds.get())
        b->onClick.add([self] {
            if (MainMenuManager* m = self.get()) MenuSound::ToggleSounds(m->sounds.get());
        });

    // Read once: with no store or a single language, the button stays as the scene left it.
    DataManager* store = DataManager::Instance.get();
    if (store && store->Languages.size() >= 2)
        if (auto* b = language.get()) {
            b->node().setActive(true);
            b->onClick.add([self] {
                if (MainMenuManager* m = self.get()) setActive(m->languagePopup, true);
            });
            b->onClick.add([] { MenuSound::Play("blup"); });
        }
    initialized_ = true;
}

void MainMenuManager::PlayHandler() {
    MenuSound::Play("blup");
    setActive(gameinfo, false);
    setActive(buttons, false);
    setActive(directorys, true);
}

void MainMenuManager::BackHandler() {
    MenuSound::Play("blup");
    setActive(directorys, false);
    setActive(buttons, true);
}

void MainMenuManager::ClearSavedData() {
    std::optional<std::string> path = eng::files::privateFile(kSaveFile);
    if (!path) return;
    // The error code overloads report failure instead of throwing; a file that cannot be removed
    // simply stays.
    std::error_code ec;
    if (std::filesystem::exists(*path, ec)) std::filesystem::remove(*path, ec);
}

void MainMenuManager::onUpdate() {
    if (!eng::Input::getKeyDown(eng::Key::Back)) return;
    eng::Node* list = directorys.get();
    if (!list || !list->activeInHierarchy()) return;
    if (eng::Node* langs = languagePopup.get(); langs && langs->activeInHierarchy()) return;
    if (auto* popup = list->getComponentInChildren<DirectoryPopup>(true); popup && popup->OpenGallery()) return;
    BackHandler();
}
