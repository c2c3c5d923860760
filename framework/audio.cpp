/*
 * Drives three separate sets of players from stored switches. Music changes tracks through a fade
 * routine, Sound sends its enumerated effects through one checked helper, MusicManager plays clips
 * by key from a table built at start, and Sounds turns taps on menu sprites into switch flips.
 * Setters store the switch first and then bring the players in line, because the refresh steps
 * read the stored value back. Players are held as references and tested before use, so a missing
 * one leaves a call without sound rather than failing.
 */
#include "framework/audio.h"

#include <string>

#include "engine/core/input.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/storage/prefs.h"
#include "engine/util/log.h"

eng::Ref<Music> Music::instance;
eng::Ref<Sound> Sound::instance;
eng::Ref<MusicManager> MusicManager::instance_;

namespace {

const bool kResetRegistered = (eng::onReset([] {
                                   Music::instance.reset();
                                   Sound::instance.reset();
                               }),
                               true);

constexpr const char* kMusicEnabledKey = "music_enabled";
constexpr const char* kSoundEnabledKey = "sound_enabled";
// These two differ from the menu keys below only in the case of the first letter and, for that
// reason alone, are separate entries; changing the spelling of either pair would tie the picture
// quiz's switches to the menu's or lose the stored choice.
constexpr const char* kPictureMusicKey = "Music";
constexpr const char* kPictureSoundsKey = "Sounds";
constexpr const char* kMenuMusicKey = "music";
constexpr const char* kMenuSoundsKey = "sounds";

// An index outside the list gives the same empty clip as an unfilled slot, so callers have a
// single case to test.
eng::AudioClipPtr ClipAt(const std::vector<eng::AudioClipPtr>& clips, int index) {
    if (index < 0 || size_t(index) >= clips.size()) return nullptr;
    return clips[size_t(index)];
}

} // namespace

eng::AudioClipPtr LoadSoundClip(std::string_view name) {
    if (name.empty()) return nullptr;
    return eng::AudioClip::load("sounds/" + std::string(name));
}

// ---------------- Music ----------------

void Music::onCreate() { instance = this; }

bool Music::IsEnabled() { return eng::SecurePrefs::getBool(kMusicEnabledKey, true); }

void Music::SetEnabled(bool enabled, bool updateMusic) {
    eng::SecurePrefs::setBool(kMusicEnabledKey, enabled);
    if (updateMusic) UpdateSetting();
}

void Music::UpdateSetting() {
    eng::AudioSource* src = audioSource.get();
    if (!src) return;
    // Goes through Play so that music chosen while the switch was off starts now; with
    // currentType_ still None nothing starts.
    if (IsEnabled()) Play(currentType_);
    else src->stop();
}

void Music::Stop() {
    if (eng::AudioSource* src = audioSource.get()) src->stop();
}

void Music::Play(Type type) {
    if (type == Type::None) return;
    eng::AudioSource* src = audioSource.get();
    if (!src) {
        eng::log::warning("[Music] no music player; the music is not switched");
        return;
    }
    // Both tests are needed: after Stop or a switch-off currentType_ keeps its value while the
    // player is silent, and the same type must then get through to start again.
    if (type == currentType_ && src->isPlaying()) return;
    // One switch at a time: a fade left running would end later by stopping and restarting the
    // music this one starts.
    switching_.stop();
    switching_ = startRoutine(PlayNewMusic(type));
}

// The fade looks at the volume alone, not at whether anything is playing. From 1.0 it steps
// through 0.8, 0.6, 0.4 and 0.2 to about 0, five waits or roughly half a second, before the clip
// changes; from 0.05 the change is immediate.
eng::Routine Music::PlayNewMusic(Type type) {
    eng::Ref<eng::AudioSource> player = audioSource;
    while (player.get() && player->volume() >= 0.1f) {
        player->setVolume(player->volume() - 0.2f);
        co_await eng::wait(0.1);
    }
    eng::AudioSource* src = player.get();
    // The player can disappear during any wait, so it is fetched again after the loop;
    // currentType_ then keeps its old value.
    if (!src) co_return;
    src->stop();
    // Recorded even when the switch is off, so that UpdateSetting can later start the right track.
    currentType_ = type;
    src->clip = ClipAt(musicClips, int(type));
    if (IsEnabled()) {
        if (src->clip) src->play();
        else eng::log::warning("[Music] no clip for music type " + std::to_string(int(type)));
    }
    // The fade left the volume near zero. Restoring it also when nothing was started keeps a later
    // start audible.
    src->setVolume(1.0f);
}

// ---------------- Sound ----------------

void Sound::onCreate() {
    instance = this;
    // Also applied here, not only at start, so a click played before the first frame is
    // already muted when the switch is off.
    UpdateSetting();
}

void Sound::onStart() { UpdateSetting(); }

bool Sound::IsEnabled() { return eng::SecurePrefs::getBool(kSoundEnabledKey, true); }

void Sound::SetEnabled(bool enabled) {
    eng::SecurePrefs::setBool(kSoundEnabledKey, enabled);
    UpdateSetting();
}

void Sound::UpdateSetting() {
    bool mute = !IsEnabled();
    if (auto* s = audioSource.get()) s->setMute(mute);
    if (auto* s = loopAudioSource.get()) s->setMute(mute);
}

// Common path of the enumerated sounds: a missing source or clip is logged with `what` and plays
// nothing. The index is the enumeration value, so clip lists must keep enumeration order.
void Sound::PlayShot(eng::AudioSource* source, const std::vector<eng::AudioClipPtr>& clips, int index,
                     const char* what) {
    if (!source) {
        eng::log::warning(std::string("[Sound] no audio source for ") + what);
        return;
    }
    eng::AudioClipPtr clip = ClipAt(clips, index);
    if (!clip) {
        eng::log::warning(std::string("[Sound] no clip for ") + what + " " + std::to_string(index));
        return;
    }
    source->playOneShot(clip);
}

void Sound::PlayButton(Button type) { PlayShot(audioSource.get(), buttonClips, int(type), "button"); }

void Sound::Play(Others type, float volume) {
    if (auto* s = audioSource.get()) s->setVolume(volume);
    PlayShot(audioSource.get(), otherClips, int(type), "effect");
}

void Sound::PlayLooping(Others type, float volume) {
    if (auto* s = loopAudioSource.get()) s->setVolume(volume);
    PlayShot(loopAudioSource.get(), otherClips, int(type), "looping effect");
}

void Sound::StopLooping() {
    if (auto* s = loopAudioSource.get()) s->stop();
}

void Sound::Play(const eng::AudioClipPtr& clip) {
    if (!clip) {
        eng::log::warning("[Sound] Play: no clip");
        return;
    }
    if (auto* s = audioSource.get()) s->playOneShot(clip);
}

void Sound::Play(eng::AudioSource* other) {
    // UpdateSetting mutes just this component's own two sources, so the switch has to be tested
    // here for a foreign player. One already running is not affected by a later switch-off.
    if (other && IsEnabled()) other->play();
}

void AddMusicAndSound(eng::Node& node) {
    auto* musicSource = node.addComponent<eng::AudioSource>();
    musicSource->loop = true;
    auto* music = node.addComponent<Music>();
    music->audioSource = musicSource;
    // The empty first entry stands for Type::None and puts the main track at index 1, the value of
    // Type::MainMusic.
    music->musicClips = {nullptr, LoadSoundClip(SoundNames::kMainMusic)};

    auto* shots = node.addComponent<eng::AudioSource>();
    auto* looping = node.addComponent<eng::AudioSource>();
    auto* sound = node.addComponent<Sound>();
    sound->audioSource = shots;
    sound->loopAudioSource = looping;
    sound->buttonClips = {LoadSoundClip(SoundNames::kButtonClick)};
    // A clip that fails to load still takes its slot, so later ones keep their positions: "coin"
    // stays at 5, the value of Others::Coin.
    for (const char* name : SoundNames::kOthers) sound->otherClips.push_back(LoadSoundClip(name));
}

// ---------------- MusicManager ----------------

void MusicManager::onCreate() {
    MusicManager* live = instance_.live() ? instance_.get() : nullptr;
    if (live && live != this) {
        // The scene that holds the manager was entered again: the surviving copy keeps playing.
        duplicate_ = true;
        if (auto* p = musicPlayer.get()) p->stop();
        if (auto* p = soundsPlayer.get()) p->stop();
        eng::destroy(&node());
        return;
    }
    instance_ = this;
}

void MusicManager::Initialize() {
    // Without this test a copy marked for removal whose start step still ran would take over
    // instance_ and ask to be kept across loads.
    if (duplicate_) return;
    instance_ = this;
    // Only a stored 0 needs action: the flags begin as true, and a missing key reads as 1.
    if (eng::Prefs::getInt(kPictureMusicKey, 1) == 0) SetMusic(false);
    if (eng::Prefs::getInt(kPictureSoundsKey, 1) == 0) SetSound(false);

    // Emptied first so that a repeated call rebuilds the table instead of meeting its own entries
    // as duplicates.
    soundsBag_.clear();
    for (const eng::AudioClipPtr& clip : sounds) {
        if (!clip || soundsBag_.count(clip->key())) {
            eng::log::error("There are no sounds available");
            break;
        }
        // PlaySound finds a clip by this key, taken from the clip itself and not from the name
        // list given to BuildMusicManager.
        soundsBag_.emplace(clip->key(), clip);
    }
    if (node().parent()) eng::log::warning("[MusicManager] only a root object can survive scene loads");
    else eng::keepAcrossLoads(&node());
}

void MusicManager::PlaySound(std::string_view name) {
    auto it = soundsBag_.find(name);
    if (it == soundsBag_.end()) {
        eng::log::warning("[MusicManager] no sound named " + std::string(name));
        return;
    }
    if (auto* p = soundsPlayer.get()) p->playOneShot(it->second);
}

// Preference, player and public flag change together here; writing isMusic directly would alter
// neither the sound nor the stored choice.
void MusicManager::SetMusic(bool state) {
    eng::Prefs::setInt(kPictureMusicKey, state ? 1 : 0);
    if (auto* p = musicPlayer.get()) p->setMute(!state);
    isMusic = state;
}

void MusicManager::SetSound(bool state) {
    eng::Prefs::setInt(kPictureSoundsKey, state ? 1 : 0);
    if (auto* p = soundsPlayer.get()) p->setMute(!state);
    isSounds = state;
}

void BuildMusicManager(eng::Node& root, std::string_view musicName, const std::vector<std::string>& soundNames) {
    // The manager comes first so that a duplicate removes itself before its players are enabled.
    auto* manager = root.addComponent<MusicManager>();
    auto* music = root.addComponent<eng::AudioSource>();
    music->loop = true;
    music->clip = LoadSoundClip(musicName);
    // With an empty name or a missing file the player stays idle instead of starting without a
    // clip.
    music->playOnEnable = music->clip != nullptr;
    auto* shots = root.addComponent<eng::AudioSource>();
    manager->musicPlayer = music;
    manager->soundsPlayer = shots;
    for (const std::string& n : soundNames) manager->sounds.push_back(LoadSoundClip(n));
}

// ---------------- Sounds ----------------

void Sounds::onCreate() {
    // The defaults must be written before the refreshes, which read these keys without giving a
    // fallback and count only 1 as on.
    if (!eng::Prefs::hasKey(kMenuSoundsKey)) eng::Prefs::setInt(kMenuSoundsKey, 1);
    if (!eng::Prefs::hasKey(kMenuMusicKey)) eng::Prefs::setInt(kMenuMusicKey, 1);
    refreshMusic();
    refreshSounds();
}

void Sounds::FindButtons() {
    eng::Node* menu = eng::findByName("MENU");
    if (!menu) {
        eng::log::warning("[Sounds] no MENU object");
        // Clearing both references keeps sprites found earlier from being dimmed or tapped once
        // the menu is gone.
        soundsButton_.reset();
        musicButton_.reset();
        return;
    }
    soundsButton_ = menu->find("soundsButton");
    musicButton_ = menu->find("musicButton");
    if (!soundsButton_.get() || !musicButton_.get()) eng::log::warning("[Sounds] MENU lacks its switch sprites");
}

namespace {
void SetSpriteAlpha(eng::Node* n, float alpha) {
    if (!n) return;
    if (auto* sr = n->getComponent<eng::SpriteRenderer>()) sr->color.a = alpha;
}
} // namespace

void Sounds::refreshMusic() {
    FindButtons();
    eng::AudioSource* source = node().getComponent<eng::AudioSource>();
    bool on = eng::Prefs::getInt(kMenuMusicKey) == 1;
    if (source) {
        if (on) {
            source->clip = backgroundSound;
            // The isPlaying test lets repeated refreshes leave a running track alone rather than
            // start it over.
            if (source->clip && source->isActiveAndEnabled() && !source->isPlaying()) source->play();
        } else {
            source->stop();
            source->clip = nullptr;
        }
    }
    SetSpriteAlpha(musicButton_.get(), on ? 1.0f : 0.5f);
}

void Sounds::refreshSounds() {
    FindButtons();
    SetSpriteAlpha(soundsButton_.get(), eng::Prefs::getInt(kMenuSoundsKey) == 1 ? 1.0f : 0.5f);
}

void Sounds::ButtonClickDetectionToPlaySound() {
    if (!eng::Input::pointerUp()) return;
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return;
    eng::Vector2 p = eng::Input::pointerPosition();
    // Only x and y of the result are compared with the sprite boxes below.
    eng::Vector3 world = cam->screenToWorld({p.x, p.y, 10});
    // The switch sprites' own boxes stand in for their colliders.
    auto hit = [&](eng::Node* n) {
        // A hidden switch, or one without a sprite, takes no taps.
        if (!n || !n->activeInHierarchy()) return false;
        auto* sr = n->getComponent<eng::SpriteRenderer>();
        if (!sr || !sr->sprite) return false;
        eng::Bounds b = sr->bounds();
        eng::Vector3 mn = b.min(), mx = b.max();
        return world.x >= mn.x && world.x <= mx.x && world.y >= mn.y && world.y <= mx.y;
    };
    // 1 becomes 0 and every other value becomes 1, so an unexpected stored number turns the switch
    // on at the first tap.
    auto flip = [](const char* key) { eng::Prefs::setInt(key, eng::Prefs::getInt(key) == 1 ? 0 : 1); };
    // One release flips at most one switch; where the two boxes overlap, music wins.
    if (hit(musicButton_.get())) {
        flip(kMenuMusicKey);
        refreshMusic();
    } else if (hit(soundsButton_.get())) {
        flip(kMenuSoundsKey);
        refreshSounds();
    }
}
