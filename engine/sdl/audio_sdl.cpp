/*
 * Plays clips on mixer channels and remembers, per source id, which voices it started. The mixer
 * reuses channels once they finish, so a stored channel number may by now belong to someone else;
 * methods therefore ask voiceAlive() before they touch a channel. Decoded chunks are cached by
 * path and shared between voices until the destructor frees them. Playback positions come from the
 * engine's unscaled clock, not from the mixer.
 */
#include "engine/sdl/audio_sdl.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/util/log.h"

namespace eng::sdl {

double SdlAudioBackend::now() {
    Engine* e = Engine::current();
    return e ? double(e->unscaledNs()) / 1e9 : 0;
}

std::shared_ptr<SdlAudioBackend> SdlAudioBackend::open(int frequency) {
    // Records whether this call started SDL audio, so that the error path and the destructor shut
    // down only what was started here.
    bool inited = false;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            log::warning(std::string("Audio: no audio device: ") + SDL_GetError());
            return nullptr;
        }
        inited = true;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(frequency, AUDIO_S16SYS, 2, 1024) != 0) {
        log::warning(std::string("Audio: cannot open the mixer: ") + Mix_GetError());
        Mix_Quit();
        if (inited) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    // The constructor is private, which rules out std::make_shared.
    std::shared_ptr<SdlAudioBackend> b(new SdlAudioBackend());
    b->ownsAudioSubsystem_ = inited;
    return b;
}

SdlAudioBackend::~SdlAudioBackend() {
    // Channels stop before their chunks are freed, and the chunks go before the mixer that decoded
    // them closes.
    Mix_HaltChannel(-1);
    for (auto& [path, c] : chunks_) Mix_FreeChunk(c);
    chunks_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    if (ownsAudioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::chunkFor(const AudioClip& clip) {
    if (clip.path.empty()) return nullptr; // a made-up clip has nothing to play
    if (auto it = chunks_.find(clip.path); it != chunks_.end()) return it->second;
    if (failed_.count(clip.path)) return nullptr;
    Mix_Chunk* c = Mix_LoadWAV(clip.path.c_str());
    if (!c) {
        log::warning("Audio: cannot decode " + clip.name + ": " + Mix_GetError());
        // A failed path is remembered, so a broken file is read and reported once rather than on
        // every play.
        failed_[clip.path] = true;
        return nullptr;
    }
    chunks_[clip.path] = c;
    return c;
}

SdlAudioBackend::Source& SdlAudioBackend::source(const AudioSourceView& s) {
    Source& src = sources_[s.id];
    src.volume = s.volume;
    src.mute = s.mute;
    return src;
}

// Mix_Playing() also counts paused channels, so a paused voice stays alive. The chunk comparison
// spots a channel that has passed to another clip; for a reuse with the same clip, start() has
// already removed the older record.
bool SdlAudioBackend::voiceAlive(const Voice& v) const {
    return v.channel >= 0 && Mix_Playing(v.channel) && Mix_GetChunk(v.channel) == v.chunk;
}

void SdlAudioBackend::applyVolume(const Source& src, const Voice& v) const {
    // Only the product is clamped, so a scale above 1 can make up for a low volume. Volume 0.8,
    // scale 0.5 and master 0.5 give 0.2, which of the mixer's 128 steps is 26.
    float vol = src.volume * v.scale * (src.mute ? 0.f : 1.f) * master_;
    Mix_Volume(v.channel, int(std::lround(std::clamp(vol, 0.f, 1.f) * MIX_MAX_VOLUME)));
}

int SdlAudioBackend::start(Source& src, Mix_Chunk* chunk, const AudioClip& clip, bool loop, bool main, float scale) {
    int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (ch < 0) {
        log::warning("Audio: no free channel for " + clip.name);
        return -1;
    }
    // The mixer hands out finished channels again: forget any older voice on this one.
    for (auto& [id, other] : sources_)
        std::erase_if(other.voices, [ch](const Voice& v) { return v.channel == ch; });
    Voice v;
    v.channel = ch;
    v.chunk = chunk;
    v.scale = scale;
    v.main = main;
    v.loop = loop;
    v.startedAt = now();
    v.length = clip.length;
    applyVolume(src, v);
    // A sound started while the application is paused holds its channel but waits for
    // setAppPaused(false).
    if (appPaused_) Mix_Pause(ch);
    src.voices.push_back(v);
    return ch;
}

void SdlAudioBackend::stopVoices(Source& src, bool mainOnly) {
    for (auto& v : src.voices)
        if ((!mainOnly || v.main) && voiceAlive(v)) Mix_HaltChannel(v.channel);
    // Records are dropped even when their voice had already finished; only the halt above depends
    // on being alive.
    std::erase_if(src.voices, [mainOnly](const Voice& v) { return !mainOnly || v.main; });
}

void SdlAudioBackend::play(const AudioSourceView& s) {
    Source& src = source(s);
    // Restarting replaces the main voice and lets the source's one-shots ring on, unlike stop(),
    // which ends both.
    stopVoices(src, true);
    src.paused = false;
    if (!s.clip) return;
    if (Mix_Chunk* c = chunkFor(*s.clip)) start(src, c, *s.clip, s.loop, true, 1);
}

void SdlAudioBackend::playOneShot(const AudioSourceView& s, const AudioClipPtr& clip, float scale) {
    Source& src = source(s);
    if (!clip) return;
    if (Mix_Chunk* c = chunkFor(*clip)) start(src, c, *clip, false, false, scale);
}

void SdlAudioBackend::stop(const AudioSourceView& s) {
    Source& src = source(s);
    stopVoices(src, false);
    src.paused = false;
}

void SdlAudioBackend::pause(const AudioSourceView& s, bool paused) {
    Source& src = source(s);
    src.paused = paused;
    const double t = now();
    for (auto& v : src.voices) {
        if (!voiceAlive(v)) continue;
        if (paused) {
            Mix_Pause(v.channel);
            v.pausedAt = t;
        } else {
            if (!appPaused_) Mix_Resume(v.channel);
            // Moves the start forward by the length of the pause: started at 10, paused at 13 and
            // resumed at 20 gives 17, so time() carries on from 3.
            if (v.pausedAt >= 0) v.startedAt += t - v.pausedAt;
            v.pausedAt = -1;
        }
    }
}

void SdlAudioBackend::volumeChanged(const AudioSourceView& s) {
    Source& src = source(s);
    for (auto& v : src.voices)
        if (voiceAlive(v)) applyVolume(src, v);
}

void SdlAudioBackend::muteChanged(const AudioSourceView& s) { volumeChanged(s); }

void SdlAudioBackend::release(uint64_t id) {
    auto it = sources_.find(id);
    if (it == sources_.end()) return;
    for (auto& v : it->second.voices)
        if (voiceAlive(v)) Mix_HaltChannel(v.channel);
    sources_.erase(it);
}

bool SdlAudioBackend::isPlaying(uint64_t id) const {
    auto it = sources_.find(id);
    if (it == sources_.end() || it->second.paused) return false;
    return std::any_of(it->second.voices.begin(), it->second.voices.end(),
                       [this](const Voice& v) { return voiceAlive(v); });
}

float SdlAudioBackend::time(uint64_t id) const {
    auto it = sources_.find(id);
    if (it == sources_.end()) return 0;
    for (auto& v : it->second.voices)
        if (v.main && voiceAlive(v)) {
            // While paused, the position is frozen at pausedAt. With a length of 4 and 9.5 seconds
            // elapsed, a looping voice reports 1.5 and any other reports 4.
            double t = (v.pausedAt >= 0 ? v.pausedAt : now()) - v.startedAt;
            if (v.length <= 0) return 0;
            return float(v.loop ? std::fmod(t, double(v.length)) : std::min(t, double(v.length)));
        }
    return 0;
}

void SdlAudioBackend::setMasterVolume(float v) {
    master_ = std::clamp(v, 0.f, 1.f);
    for (auto& [id, src] : sources_)
        for (auto& voice : src.voices)
            if (voiceAlive(voice)) applyVolume(src, voice);
}

// Leaves each source's own paused flag alone, so a source paused by its owner stays paused when
// the application resumes.
void SdlAudioBackend::setAppPaused(bool paused) {
    if (paused == appPaused_) return;
    appPaused_ = paused;
    for (auto& [id, src] : sources_)
        for (auto& v : src.voices) {
            if (!voiceAlive(v)) continue;
            if (paused)
                Mix_Pause(v.channel);
            else if (!src.paused)
                Mix_Resume(v.channel);
        }
}

// Removes the records of finished voices; the source entries themselves stay until release().
void SdlAudioBackend::poll() {
    for (auto& [id, src] : sources_) std::erase_if(src.voices, [this](const Voice& v) { return !voiceAlive(v); });
}

} // namespace eng::sdl
