#pragma once
// Audio: clips, sources, the listener's master volume, and the backend interface. Headless
// runs use the recording backend, which models playback from clip lengths in unscaled time
// and keeps a log of what was played, stopped and changed; the window build plugs in the
// SDL2_mixer backend (engine/sdl/audio_sdl.h).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/node.h"

namespace eng {

class AudioClip {
public:
    std::string name;  // the file stem
    float length = 0;  // seconds
    int channels = 1;
    int rate = 22050;
    std::string path;  // the file it came from; empty for made-up clips

    // The key the name-keyed sound table uses: the name before its first ".".
    std::string key() const;

    // A resource path without extension ("sounds/click"): .wav, then .ogg. Only the header is
    // read. Missing or unreadable: a warning and empty.
    static std::shared_ptr<const AudioClip> load(std::string_view resourcePath);
    static std::shared_ptr<const AudioClip> fromFile(const std::string& filePath);
    // A clip with no file, for tests and silent placeholders.
    static std::shared_ptr<const AudioClip> make(std::string name, float length, int channels = 1, int rate = 22050);
    // Header readers: 16-bit PCM WAV, and Ogg Vorbis (length from the last page's granule).
    static bool readWavHeader(std::string_view bytes, AudioClip& out);
    static bool readOggHeader(std::string_view bytes, AudioClip& out);
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

// What a backend is told about a source when something changes.
struct AudioSourceView {
    uint64_t id = 0;
    Ref<Node> node;
    std::string nodeName;
    AudioClipPtr clip;
    float volume = 1;
    bool mute = false;
    bool loop = false;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Restarts the source's own voice with its clip.
    virtual void play(const AudioSourceView& s) = 0;
    // An extra voice that may overlap the source's others; its volume is volume × scale.
    virtual void playOneShot(const AudioSourceView& s, const AudioClipPtr& clip, float scale) = 0;
    // Ends the source's voice and its one-shots.
    virtual void stop(const AudioSourceView& s) = 0;
    virtual void pause(const AudioSourceView& s, bool paused) = 0;
    virtual void volumeChanged(const AudioSourceView& s) = 0;
    virtual void muteChanged(const AudioSourceView& s) = 0;
    // The source is gone: drop what belongs to it, quietly.
    virtual void release(uint64_t sourceId) = 0;
    virtual bool isPlaying(uint64_t sourceId) const = 0;
    // Seconds into the source's own voice.
    virtual float time(uint64_t sourceId) const = 0;
    virtual void setMasterVolume(float v) = 0;
    // The app pause (focus loss): everything holds, and resumes where it was.
    virtual void setAppPaused(bool paused) = 0;
    // Once a frame, in the platform poll.
    virtual void poll() {}
};

// The headless backend: plays nothing, models timing, records everything.
class RecordingAudioBackend : public AudioBackend {
public:
    enum class Kind { Play, Stop, OneShot, Volume, Mute, Pause, Resume };
    struct Entry {
        int64_t frame = 0;
        double time = 0; // unscaled seconds
        Ref<Node> node;
        std::string nodeName;
        std::string clip;
        Kind kind = Kind::Play;
        float volume = 1; // the source's volume (× scale for a one-shot)
        bool mute = false;
    };

    void play(const AudioSourceView& s) override;
    void playOneShot(const AudioSourceView& s, const AudioClipPtr& clip, float scale) override;
    void stop(const AudioSourceView& s) override;
    void pause(const AudioSourceView& s, bool paused) override;
    void volumeChanged(const AudioSourceView& s) override;
    void muteChanged(const AudioSourceView& s) override;
    void release(uint64_t sourceId) override;
    bool isPlaying(uint64_t sourceId) const override;
    float time(uint64_t sourceId) const override;
    void setMasterVolume(float v) override { master_ = v; }
    void setAppPaused(bool paused) override { appPaused_ = paused; }

    const std::vector<Entry>& entries() const { return entries_; }
    void clear() { entries_.clear(); }
    // Entries of one kind, or for one clip, in order.
    std::vector<Entry> entriesOf(Kind kind) const;
    std::vector<Entry> entriesFor(std::string_view clip) const;
    float masterVolume() const { return master_; }
    bool appPaused() const { return appPaused_; }

private:
    struct Voice {
        AudioClipPtr clip;
        bool loop = false;
        double startedAt = 0; // unscaled seconds
        double pausedAt = -1;
    };
    struct SourceVoices {
        Voice main;
        bool hasMain = false;
        std::vector<Voice> shots;
    };
    static double now();
    double playedFor(const Voice& v) const;
    bool voicePlaying(const Voice& v) const;
    void record(const AudioSourceView& s, Kind k, const std::string& clip, float volume);

    std::vector<Entry> entries_;
    std::vector<std::pair<uint64_t, SourceVoices>> voices_;
    float master_ = 1;
    bool appPaused_ = false;
    SourceVoices* find(uint64_t id);
    const SourceVoices* find(uint64_t id) const;
};

class Audio {
public:
    // The active backend; a fresh recording backend for each engine unless one was set.
    static AudioBackend& backend();
    // Sets the backend for the running engine (and later ones, for a non-recording backend).
    static void setBackend(std::shared_ptr<AudioBackend> b);
    // The recording backend when it is the active one, else null.
    static RecordingAudioBackend* recording();
    static float masterVolume();
    static void setMasterVolume(float v);
};

class AudioSource : public Component {
    ENG_COMPONENT(AudioSource, "eng::AudioSource")
public:
    AudioClipPtr clip;
    bool loop = false;
    bool playOnEnable = false;

    float volume() const { return volume_; }
    void setVolume(float v); // clamped to 0..1
    bool mute() const { return mute_; }
    void setMute(bool m);

    // Restart the clip. A disabled source, or one on an inactive node, warns and ignores it.
    void play();
    void stop();
    void pause();
    void unPause();
    void playOneShot(const AudioClipPtr& c, float volumeScale = 1);
    bool isPlaying() const;
    float time() const;
    uint64_t id() const { return id_; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    std::unique_ptr<Component> cloneComponent() const override;

    AudioSourceView view() const;

private:
    bool canPlay(const char* what) const;
    uint64_t id_ = nextId();
    float volume_ = 1;
    bool mute_ = false;
    bool paused_ = false;
    static uint64_t nextId();
};

// The listener: master volume and pause, as a component scenes carry.
class AudioListener : public Component {
    ENG_COMPONENT(AudioListener, "eng::AudioListener")
public:
    static float volume() { return Audio::masterVolume(); }
    static void setVolume(float v) { Audio::setMasterVolume(v); }
};

} // namespace eng
