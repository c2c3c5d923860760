#pragma once
// The SDL2_mixer audio backend: 32 channels, one per playing source or one-shot, channel loops
// for looping sources, channel volume = volume × (mute ? 0 : 1) × master. WAV and OGG.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/audio.h"

struct Mix_Chunk;

namespace eng::sdl {

class SdlAudioBackend : public AudioBackend {
public:
    static constexpr int kChannels = 32;

    // Opens the audio device and the mixer; null and a warning when there is no device.
    static std::shared_ptr<SdlAudioBackend> open(int frequency = 44100);
    ~SdlAudioBackend() override;

    void play(const AudioSourceView& s) override;
    void playOneShot(const AudioSourceView& s, const AudioClipPtr& clip, float scale) override;
    void stop(const AudioSourceView& s) override;
    void pause(const AudioSourceView& s, bool paused) override;
    void volumeChanged(const AudioSourceView& s) override;
    void muteChanged(const AudioSourceView& s) override;
    void release(uint64_t sourceId) override;
    bool isPlaying(uint64_t sourceId) const override;
    float time(uint64_t sourceId) const override;
    void setMasterVolume(float v) override;
    void setAppPaused(bool paused) override;
    void poll() override;

private:
    SdlAudioBackend() = default;
    struct Voice {
        int channel = -1;
        Mix_Chunk* chunk = nullptr;
        float scale = 1;
        bool main = false;
        bool loop = false;
        double startedAt = 0, pausedAt = -1;
        float length = 0;
    };
    struct Source {
        float volume = 1;
        bool mute = false;
        bool paused = false;
        std::vector<Voice> voices;
    };
    Mix_Chunk* chunkFor(const AudioClip& clip);
    Source& source(const AudioSourceView& s);
    int start(Source& src, Mix_Chunk* chunk, const AudioClip& clip, bool loop, bool main, float scale);
    void applyVolume(const Source& src, const Voice& v) const;
    bool voiceAlive(const Voice& v) const;
    void stopVoices(Source& src, bool mainOnly);
    static double now();

    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::string, bool> failed_;
    std::map<uint64_t, Source> sources_;
    float master_ = 1;
    bool appPaused_ = false;
    bool ownsAudioSubsystem_ = false;
};

} // namespace eng::sdl
