#pragma once
// The game's three audio families, each with its own players, switches and preference keys:
//  - Music and Sound: scene music (faded out on a change) and clicks/effects; switches are
//    booleans in the secure layer ("music_enabled", "sound_enabled", default on).
//  - MusicManager: the picture quiz's persistent player pair with a table of named sounds;
//    switches are plain integers "Music" and "Sounds" (default 1).
//  - Sounds: the emoji start menu's two tappable switch sprites; plain integers "music" and
//    "sounds" (written as 1 when missing).
// A switch of one family never touches the others. Clips come from
// resources/sounds/<name>.wav; a missing one logs once when loaded and then plays nothing.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/audio.h"
#include "engine/core/node.h"
#include "engine/core/routine.h"

// File stems (under resources/sounds) of the clips the standard players load.
namespace SoundNames {
inline constexpr const char* kMainMusic = "music_main";
inline constexpr const char* kButtonClick = "click";
// Sound::Others in enumeration order.
inline constexpr const char* kOthers[] = {"select", "on_board", "on_bottom", "replay", "complete", "coin"};
} // namespace SoundNames

// Loads resources/sounds/<name>; empty (with the loader's warning) when the file is missing.
eng::AudioClipPtr LoadSoundClip(std::string_view name);

class Music : public eng::Component {
    ENG_COMPONENT(Music, "Music")
public:
    enum class Type { None = 0, MainMusic = 1 };

    static eng::Ref<Music> instance;

    eng::Ref<eng::AudioSource> audioSource;
    // The clip of type k at index k (index 0, None, stays empty).
    std::vector<eng::AudioClipPtr> musicClips;

    // Switches to the music of `type` with a short fade of the old one; asking for the music
    // already playing leaves it running, and None changes nothing. A switch still fading is
    // cancelled by the next one, which fades on from the volume reached.
    void Play(Type type);
    void Play() { Play(currentType_); }
    void Stop();
    Type currentType() const { return currentType_; }

    static bool IsEnabled();
    static bool IsMuted() { return !IsEnabled(); }
    void SetEnabled(bool enabled, bool updateMusic);
    // Applies the stored switch: off stops the player, on plays the current music.
    void UpdateSetting();

    // The switch routine: lowers the volume by 0.2 every 0.1 s until it is below 0.1, then
    // starts the new clip at full volume (when the switch is on).
    eng::Routine PlayNewMusic(Type type);

    void onCreate() override;

private:
    Type currentType_ = Type::None;
    eng::RoutineHandle switching_;
};

class Sound : public eng::Component {
    ENG_COMPONENT(Sound, "Sound")
public:
    enum class Button { Default = 0 };
    enum class Others { Select = 0, OnBoard = 1, OnBottom = 2, Replay = 3, Complete = 4, Coin = 5 };

    static eng::Ref<Sound> instance;

    eng::Ref<eng::AudioSource> audioSource;     // overlapping one-shots
    eng::Ref<eng::AudioSource> loopAudioSource; // PlayLooping / StopLooping
    std::vector<eng::AudioClipPtr> buttonClips;
    std::vector<eng::AudioClipPtr> otherClips;

    // Sounds are muted, not skipped: these always start their one-shot on audioSource.
    void PlayButton(Button type);
    // The volume stays on audioSource for later sounds.
    void Play(Others type, float volume);
    void PlayLooping(Others type, float volume);
    void StopLooping();
    void Play(const eng::AudioClipPtr& clip);
    // Starts another player, only while the sound switch is on.
    void Play(eng::AudioSource* other);

    static bool IsEnabled();
    static bool IsMuted() { return !IsEnabled(); }
    void SetEnabled(bool enabled);
    // Mutes both sources exactly when the switch is off.
    void UpdateSetting();

    void onCreate() override;
    void onStart() override;

private:
    void PlayShot(eng::AudioSource* source, const std::vector<eng::AudioClipPtr>& clips, int index,
                  const char* what);
};

// The picture quiz's persistent pair of players. The first copy survives scene loads; a copy
// made later (its scene entered again) removes itself in its creation step, before any of its
// players can start, so only one background track ever plays.
class MusicManager : public eng::Component {
    ENG_COMPONENT(MusicManager, "MusicManager")
public:
    static MusicManager* Instance() { return instance_.get(); }

    std::vector<eng::AudioClipPtr> sounds;
    eng::Ref<eng::AudioSource> musicPlayer;
    eng::Ref<eng::AudioSource> soundsPlayer;
    bool isMusic = true;
    bool isSounds = true;

    // Plays the clip registered under `name` once on soundsPlayer; other names play nothing.
    void PlaySound(std::string_view name);
    void SetMusic(bool state);
    void SetSound(bool state);
    // Reads the stored switches, builds the sound table, keeps the object across loads.
    void Initialize();
    bool HasSound(std::string_view name) const { return soundsBag_.find(name) != soundsBag_.end(); }
    size_t SoundCount() const { return soundsBag_.size(); }

    void onCreate() override;
    void onStart() override { Initialize(); }

private:
    static eng::Ref<MusicManager> instance_;
    std::map<std::string, eng::AudioClipPtr, std::less<>> soundsBag_;
    bool duplicate_ = false;
};

// Names of the picture quiz's standard sounds.
namespace MusicManagerSounds {
inline constexpr const char* kNames[] = {"blup", "menus", "wrong", "delete"};
inline constexpr const char* kMusic = "music_main";
} // namespace MusicManagerSounds

// Fills `root` with a MusicManager (first) and its two players: a looping music player that
// starts with the object and a sound player. Empty names load nothing.
void BuildMusicManager(eng::Node& root, std::string_view musicName = MusicManagerSounds::kMusic,
                       const std::vector<std::string>& soundNames = {std::begin(MusicManagerSounds::kNames),
                                                                      std::end(MusicManagerSounds::kNames)});

// The emoji start menu's music and sound switches: the sprites "musicButton" and
// "soundsButton" under the object "MENU", dimmed to half opacity while their switch is off.
// A tap (pointer released over a switch sprite) flips its switch; nothing is played on the tap.
// The menu music is `backgroundSound` on the audio source of this component's own object.
class Sounds : public eng::Component {
    ENG_COMPONENT(Sounds, "Sounds")
public:
    eng::AudioClipPtr buttonClic, buyHelp, errorWord, winQuiz, backgroundSound;

    void refreshMusic();
    void refreshSounds();
    void ButtonClickDetectionToPlaySound();

    void onCreate() override;
    void onUpdate() override { ButtonClickDetectionToPlaySound(); }

private:
    void FindButtons();
    eng::Ref<eng::Node> soundsButton_;
    eng::Ref<eng::Node> musicButton_;
};

// Extra effect clips; nothing plays them.
class OtherSound : public eng::Component {
    ENG_COMPONENT(OtherSound, "OtherSound")
public:
    enum class Type { CoinCollected = 0 };
    std::vector<eng::AudioClipPtr> audioClips;
};

// Adds Music (with a looping player) and Sound (with its two players) to `node`, loading the
// standard clips from SoundNames.
void AddMusicAndSound(eng::Node& node);
