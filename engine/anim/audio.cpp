/*
 * Reads format and length from WAV and Ogg Vorbis headers, and lets AudioSource components drive a
 * replaceable backend. A source hands over a snapshot of itself with each command, and the backend
 * files its voices under the source's id until release. The recording backend makes no sound: it
 * logs the commands and works out from the engine's unscaled clock what would be playing. Backend,
 * master volume and pause state are kept per engine, and pollAudio passes pause changes on.
 */
#include "engine/anim/audio.h"

#include <algorithm>
#include <cstring>
#include <fstream>

#include "engine/anim/system.h"
#include "engine/core/engine.h"
#include "engine/storage/resources.h"
#include "engine/util/log.h"

namespace eng {

// ---------------- clips ----------------

std::string AudioClip::key() const {
    // The first dot ends the key: "step.01" gives "step".
    auto dot = name.find('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

namespace {
// Joins single bytes, so host byte order and alignment do not matter. The uint8_t casts keep bytes
// from 0x80 up from sign-extending. Callers must check that the bytes exist.
uint32_t le32(std::string_view b, size_t at) {
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
}
uint16_t le16(std::string_view b, size_t at) { return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8); }

std::string stemOf(const std::string& path) {
    // Drops the folders and the last extension only: "sfx/step.01.wav" gives "step.01".
    auto slash = path.find_last_of('/');
    std::string leaf = slash == std::string::npos ? path : path.substr(slash + 1);
    auto dot = leaf.find_last_of('.');
    return dot == std::string::npos ? leaf : leaf.substr(0, dot);
}
} // namespace

// Walks the chunks until it meets the sample data. out is written only on success, so fromFile can
// go on to try Ogg with the same clip.
bool AudioClip::readWavHeader(std::string_view b, AudioClip& out) {
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") return false;
    size_t at = 12;
    int channels = 0, rate = 0, bits = 0;
    while (at + 8 <= b.size()) {
        std::string_view id = b.substr(at, 4);
        uint32_t size = le32(b, at + 4);
        size_t body = at + 8;
        if (id == "fmt ") {
            if (body + 16 > b.size()) return false;
            uint16_t format = le16(b, body);
            if (format != 1 && format != 0xFFFE) return false; // PCM only
            channels = le16(b, body + 2);
            rate = int(le32(b, body + 4));
            bits = le16(b, body + 14);
        } else if (id == "data") {
            // The format chunk has to come before the data; if it did not, the zeros are refused
            // here. Whole bytes per sample also keep the division below from dividing by zero.
            if (channels <= 0 || rate <= 0 || bits <= 0 || bits % 8) return false;
            // Uses the declared size, so the samples need not be in the buffer. 176400 bytes of
            // 16-bit stereo are 44100 frames, one second at 44100 Hz.
            uint64_t frames = size / (uint64_t(channels) * (bits / 8));
            out.channels = channels;
            out.rate = rate;
            out.length = float(double(frames) / rate);
            return true;
        }
        // Chunks are padded to an even length: a size of 5 moves on by 6 bytes.
        at = body + size + (size & 1);
    }
    return false;
}

bool AudioClip::readOggHeader(std::string_view b, AudioClip& out) {
    if (b.size() < 28 || b.substr(0, 4) != "OggS") return false;
    // Byte 26 counts the entries of the segment table, which starts at 27; the first packet
    // follows the table.
    size_t segments = uint8_t(b[26]);
    size_t packet = 27 + segments;
    // The first packet must be the Vorbis identification header. Sixteen bytes reach to the end of
    // the rate, four bytes at offset 12.
    if (packet + 16 > b.size() || b[packet] != 1 || b.substr(packet + 1, 6) != "vorbis") return false;
    int channels = uint8_t(b[packet + 11]);
    int rate = int(le32(b, packet + 12));
    if (channels <= 0 || rate <= 0) return false;
    // The last page's granule position is the total sample count.
    size_t last = b.rfind("OggS");
    if (last == std::string_view::npos || last + 14 > b.size()) return false;
    // Eight bytes at offset 6, low half first. A count of 441000 at 44100 Hz gives 10 seconds.
    uint64_t granule = uint64_t(le32(b, last + 6)) | uint64_t(le32(b, last + 10)) << 32;
    out.channels = channels;
    out.rate = rate;
    out.length = float(double(granule) / rate);
    return true;
}

std::shared_ptr<const AudioClip> AudioClip::fromFile(const std::string& filePath) {
    std::ifstream in(filePath, std::ios::binary);
    if (!in) {
        log::warning("AudioClip: cannot read " + stemOf(filePath));
        return nullptr;
    }
    // A WAV is judged from this head alone, so its data chunk must begin within it.
    constexpr size_t kHead = 64 * 1024;
    std::string head(kHead, '\0');
    in.read(head.data(), std::streamsize(kHead));
    head.resize(size_t(in.gcount()));
    AudioClip c;
    c.name = stemOf(filePath);
    c.path = filePath;
    bool ok = readWavHeader(head, c);
    if (!ok && head.substr(0, 4) == "OggS") {
        // A file shorter than the head leaves the stream in a failed state, which would make the
        // seek fail.
        in.clear();
        in.seekg(0, std::ios::end);
        auto size = std::streamoff(in.tellg());
        std::string tail;
        if (size > std::streamoff(kHead)) {
            // Starts no earlier than the end of the head, so no byte is read twice: a 100 KiB file
            // continues at 64 KiB, a 200 KiB file at 136 KiB. An Ogg page has at most 65307 bytes,
            // so the last 64 KiB hold the start of the last page.
            auto from = std::max<std::streamoff>(std::streamoff(kHead), size - std::streamoff(kHead));
            in.seekg(from);
            tail.resize(size_t(size - from));
            in.read(tail.data(), std::streamsize(tail.size()));
        }
        // There may be a gap between the two parts; the parser needs only the first page and the
        // header of the last.
        ok = readOggHeader(head + tail, c);
    }
    if (!ok) {
        log::warning("AudioClip: not a PCM WAV or Ogg Vorbis file: " + c.name);
        return nullptr;
    }
    return std::make_shared<const AudioClip>(std::move(c));
}

std::shared_ptr<const AudioClip> AudioClip::load(std::string_view resourcePath) {
    // A WAV wins over an Ogg of the same name, and if it cannot be parsed the Ogg is not tried.
    for (const char* ext : {"wav", "ogg"})
        if (auto full = Resources::resolve(resourcePath, ext)) return fromFile(*full);
    log::warning("AudioClip: no sound " + std::string(resourcePath));
    return nullptr;
}

std::shared_ptr<const AudioClip> AudioClip::make(std::string name, float length, int channels, int rate) {
    auto c = std::make_shared<AudioClip>();
    c->name = std::move(name);
    c->length = length;
    c->channels = channels;
    c->rate = rate;
    return c;
}

// ---------------- recording backend ----------------

double RecordingAudioBackend::now() {
    Engine* e = Engine::current();
    return e ? double(e->unscaledNs()) / 1e9 : 0;
}

// Adds an empty entry for a new id, so the result is not null. The const overload adds nothing and
// returns null instead.
RecordingAudioBackend::SourceVoices* RecordingAudioBackend::find(uint64_t id) {
    for (auto& [k, v] : voices_)
        if (k == id) return &v;
    voices_.emplace_back(id, SourceVoices{});
    return &voices_.back().second;
}

const RecordingAudioBackend::SourceVoices* RecordingAudioBackend::find(uint64_t id) const {
    for (auto& [k, v] : voices_)
        if (k == id) return &v;
    return nullptr;
}

double RecordingAudioBackend::playedFor(const Voice& v) const {
    // A negative pausedAt means running. A voice started at 10 and paused at 12 has played 2
    // seconds, however late it is asked.
    return (v.pausedAt >= 0 ? v.pausedAt : now()) - v.startedAt;
}

bool RecordingAudioBackend::voicePlaying(const Voice& v) const {
    if (!v.clip || v.pausedAt >= 0) return false;
    // Nothing marks a voice as ended; it stops counting once its clip's length has passed.
    return v.loop || playedFor(v) < v.clip->length;
}

void RecordingAudioBackend::record(const AudioSourceView& s, Kind k, const std::string& clip, float volume) {
    Engine* e = Engine::current();
    entries_.push_back({e ? e->frameCount() : 0, now(), s.node, s.nodeName, clip, k, volume, s.mute});
}

void RecordingAudioBackend::play(const AudioSourceView& s) {
    SourceVoices* sv = find(s.id);
    // Replaces the main voice, so a second play starts over, while one-shots carry on.
    sv->main = Voice{s.clip, s.loop, now(), -1};
    sv->hasMain = true;
    record(s, Kind::Play, s.clip ? s.clip->name : std::string(), s.volume);
}

void RecordingAudioBackend::playOneShot(const AudioSourceView& s, const AudioClipPtr& clip, float scale) {
    SourceVoices* sv = find(s.id);
    std::erase_if(sv->shots, [this](const Voice& v) { return !voicePlaying(v); });
    sv->shots.push_back(Voice{clip, false, now(), -1});
    record(s, Kind::OneShot, clip ? clip->name : std::string(), s.volume * scale);
}

void RecordingAudioBackend::stop(const AudioSourceView& s) {
    SourceVoices* sv = find(s.id);
    sv->hasMain = false;
    sv->main = {};
    // Stopping a source ends its one-shots as well as its main voice.
    sv->shots.clear();
    record(s, Kind::Stop, s.clip ? s.clip->name : std::string(), s.volume);
}

void RecordingAudioBackend::pause(const AudioSourceView& s, bool paused) {
    SourceVoices* sv = find(s.id);
    const double t = now();
    auto apply = [&](Voice& v) {
        if (paused && v.pausedAt < 0) v.pausedAt = t;
        if (!paused && v.pausedAt >= 0) {
            // Moves the start by the length of the pause: started at 10, paused at 12 and resumed
            // at 15, the voice now starts at 13 and has still played 2 seconds.
            v.startedAt += t - v.pausedAt;
            v.pausedAt = -1;
        }
    };
    if (sv->hasMain) apply(sv->main);
    for (auto& v : sv->shots) apply(v);
    record(s, paused ? Kind::Pause : Kind::Resume, s.clip ? s.clip->name : std::string(), s.volume);
}

void RecordingAudioBackend::volumeChanged(const AudioSourceView& s) {
    record(s, Kind::Volume, s.clip ? s.clip->name : std::string(), s.volume);
}

void RecordingAudioBackend::muteChanged(const AudioSourceView& s) {
    record(s, Kind::Mute, s.clip ? s.clip->name : std::string(), s.volume);
}

void RecordingAudioBackend::release(uint64_t id) {
    // Forgets the voices only; the log entries remain.
    std::erase_if(voices_, [id](const auto& p) { return p.first == id; });
}

bool RecordingAudioBackend::isPlaying(uint64_t id) const {
    const SourceVoices* sv = find(id);
    if (!sv) return false;
    if (sv->hasMain && voicePlaying(sv->main)) return true;
    return std::any_of(sv->shots.begin(), sv->shots.end(), [this](const Voice& v) { return voicePlaying(v); });
}

// Follows the main voice and ignores one-shots. Five seconds into a 2 second clip gives 1 when
// looping, else 2.
float RecordingAudioBackend::time(uint64_t id) const {
    const SourceVoices* sv = find(id);
    if (!sv || !sv->hasMain || !sv->main.clip) return 0;
    double t = playedFor(sv->main);
    double len = sv->main.clip->length;
    if (len <= 0) return 0;
    if (sv->main.loop) return float(std::fmod(t, len));
    return float(std::min(t, len));
}

std::vector<RecordingAudioBackend::Entry> RecordingAudioBackend::entriesOf(Kind kind) const {
    std::vector<Entry> out;
    for (auto& e : entries_)
        if (e.kind == kind) out.push_back(e);
    return out;
}

std::vector<RecordingAudioBackend::Entry> RecordingAudioBackend::entriesFor(std::string_view clip) const {
    std::vector<Entry> out;
    for (auto& e : entries_)
        if (e.clip == clip) out.push_back(e);
    return out;
}

// ---------------- global state ----------------

namespace {
struct AudioState {
    std::shared_ptr<AudioBackend> backend;
    float master = 1;
    bool appPaused = false;
};
AudioState& state() { return anim::perEngine<AudioState>(); }
// A real device backend outlives engine instances (the window build makes one engine, but
// tests of the backend may make several).
std::shared_ptr<AudioBackend>& sticky() {
    static std::shared_ptr<AudioBackend> b;
    return b;
}
} // namespace

AudioBackend& Audio::backend() {
    AudioState& st = state();
    if (!st.backend) {
        // Chosen on first use: the device backend kept across engines if there is one, else a new
        // recorder for this engine.
        st.backend = sticky() ? sticky() : std::make_shared<RecordingAudioBackend>();
        st.backend->setMasterVolume(st.master);
    }
    return *st.backend;
}

void Audio::setBackend(std::shared_ptr<AudioBackend> b) {
    AudioState& st = state();
    // Must run before b is moved from. A recorder serves this engine only, while another backend
    // also becomes the default for later engines. Null clears that default, so the next backend()
    // call makes a recorder.
    if (!dynamic_cast<RecordingAudioBackend*>(b.get())) sticky() = b;
    st.backend = std::move(b);
    if (st.backend) st.backend->setMasterVolume(st.master);
}

// Null while another kind of backend is in use; may create the backend, as backend() does.
RecordingAudioBackend* Audio::recording() { return dynamic_cast<RecordingAudioBackend*>(&backend()); }

float Audio::masterVolume() { return state().master; }

void Audio::setMasterVolume(float v) {
    v = std::clamp(v, 0.f, 1.f);
    // Stored first, so that a backend created by the next call starts with the new value.
    state().master = v;
    backend().setMasterVolume(v);
}

namespace anim::detail {
void pollAudio(Engine& engine) {
    AudioState& st = state();
    // Only a change is passed on, not the state of each frame.
    if (engine.isPaused() != st.appPaused) {
        st.appPaused = engine.isPaused();
        Audio::backend().setAppPaused(st.appPaused);
    }
    // Tests the pointer instead of calling backend(), so polling alone creates none.
    if (st.backend) st.backend->poll();
}
} // namespace anim::detail

// ---------------- source ----------------

uint64_t AudioSource::nextId() {
    // One counter serves all sources, so no two calls give the same id.
    static uint64_t n = 0;
    return ++n;
}

AudioSourceView AudioSource::view() const {
    AudioSourceView v;
    v.id = id_;
    if (nodePtr()) {
        v.node = Ref<Node>(nodePtr());
        v.nodeName = node().name();
    }
    v.clip = clip;
    v.volume = volume_;
    v.mute = mute_;
    v.loop = loop;
    return v;
}

bool AudioSource::canPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    log::warning(std::string("AudioSource.") + what + " ignored: the source is disabled or inactive on " +
                 (nodePtr() ? node().name() : std::string()));
    return false;
}

void AudioSource::setVolume(float v) {
    v = std::clamp(v, 0.f, 1.f);
    // Compared after clamping: setting 1.5 at full volume reports nothing.
    if (v == volume_) return;
    volume_ = v;
    Audio::backend().volumeChanged(view());
}

void AudioSource::setMute(bool m) {
    if (m == mute_) return;
    mute_ = m;
    Audio::backend().muteChanged(view());
}

void AudioSource::play() {
    if (!canPlay("play")) return;
    if (Engine* e = Engine::current()) anim::install(*e);
    if (!clip) {
        log::warning("AudioSource.play: no clip on " + node().name());
        return;
    }
    // Playing a paused source starts it over, and a later unPause then has nothing to do.
    paused_ = false;
    Audio::backend().play(view());
}

void AudioSource::stop() {
    // Has no canPlay check, because onDisable calls this when the source may already count as
    // inactive.
    paused_ = false;
    Audio::backend().stop(view());
}

void AudioSource::pause() {
    // Only a playing source can be paused, and a second pause is ignored.
    if (paused_ || !isPlaying()) return;
    paused_ = true;
    Audio::backend().pause(view(), true);
}

void AudioSource::unPause() {
    if (!paused_) return;
    paused_ = false;
    Audio::backend().pause(view(), false);
}

void AudioSource::playOneShot(const AudioClipPtr& c, float scale) {
    if (!canPlay("playOneShot")) return;
    if (!c) {
        log::warning("AudioSource.playOneShot: no clip on " + node().name());
        return;
    }
    Audio::backend().playOneShot(view(), c, scale);
}

bool AudioSource::isPlaying() const { return Audio::backend().isPlaying(id_); }
float AudioSource::time() const { return Audio::backend().time(id_); }

void AudioSource::onEnable() {
    if (playOnEnable && clip) play();
}

void AudioSource::onDisable() {
    // A paused source reports that it is not playing, so paused_ is tested too; otherwise its
    // voices could be resumed later.
    if (paused_ || isPlaying()) stop();
}

void AudioSource::onDestroy() { Audio::backend().release(id_); }

// id_ must not be copied: with a shared id, stopping one source would silence the other. The
// paused state is left out too.
std::unique_ptr<Component> AudioSource::cloneComponent() const {
    auto s = std::make_unique<AudioSource>();
    s->clip = clip;
    s->loop = loop;
    s->playOnEnable = playOnEnable;
    s->volume_ = volume_;
    s->mute_ = mute_;
    return s;
}

} // namespace eng
