/*
 * Flips the music and sound states on a release over their sprites and keeps their holders in
 * step: the MusicManager when it lives, the framework's Music and Sound, and two preferences. The
 * setters push the new state out, then Refresh reads it back through MusicOn and SoundsOn and
 * updates the preferences and the sprites.
 */
#include "emojiquiz/menu_audio_switches.h"

#include "emojiquiz/world_tap.h"
#include "engine/render/sprite.h"
#include "engine/storage/prefs.h"
#include "framework/audio.h"

namespace {
constexpr const char* kMusicSprite = "musicButton";
constexpr const char* kSoundsSprite = "soundsButton";

eng::Node* SwitchSprite(const char* name) {
    eng::Node* menu = eng::findByName("MENU");
    return menu ? menu->find(name) : nullptr;
}

// Only the alpha is touched, so the sprite keeps its tint. A missing sprite is skipped.
void Dim(const char* name, bool on) {
    eng::Node* n = SwitchSprite(name);
    if (auto* sr = n ? n->getComponent<eng::SpriteRenderer>() : nullptr) sr->color.a = on ? 1.0f : MenuAudioSwitches::kDimmed;
}
} // namespace

bool MenuAudioSwitches::MusicOn() {
    if (MusicManager* mm = MusicManager::Instance()) return mm->isMusic;
    return Music::IsEnabled();
}

bool MenuAudioSwitches::SoundsOn() {
    if (MusicManager* mm = MusicManager::Instance()) return mm->isSounds;
    return Sound::IsEnabled();
}

void MenuAudioSwitches::SetMusic(bool on) {
    if (MusicManager* mm = MusicManager::Instance()) mm->SetMusic(on);
    if (Music* music = Music::instance.get()) music->SetEnabled(on, true);
    eng::Prefs::setInt("music", on ? 1 : 0);
    Refresh();
}

void MenuAudioSwitches::SetSounds(bool on) {
    if (MusicManager* mm = MusicManager::Instance()) mm->SetSound(on);
    if (Sound* sound = Sound::instance.get()) sound->SetEnabled(on);
    eng::Prefs::setInt("sounds", on ? 1 : 0);
    Refresh();
}

// The state flows from the holders to the preferences, not back: a key changed elsewhere is
// overwritten here.
void MenuAudioSwitches::Refresh() {
    const bool music = MusicOn(), sounds = SoundsOn();
    eng::Prefs::setInt("music", music ? 1 : 0);
    eng::Prefs::setInt("sounds", sounds ? 1 : 0);
    Dim(kMusicSprite, music);
    Dim(kSoundsSprite, sounds);
}

void MenuAudioSwitches::onUpdate() {
    const std::string name = EmojiMenu::ReleasedOn();
    if (name == kMusicSprite) SetMusic(!MusicOn());
    else if (name == kSoundsSprite) SetSounds(!SoundsOn());
}
