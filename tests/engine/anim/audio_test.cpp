/*
 * Checks audio sources without hearing them, through a backend that records each play, stop,
 * one-shot, volume and mute with its frame. Whether a source is playing is worked out from the
 * clip's length and unscaled time, so tests count frames at 1/60 s. A small music fader shows the
 * same records made from a routine. The last tests need no scene: they load the shipped sound
 * files and read WAV and Ogg headers built by hand.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "anim_fixture.h"
#include "engine/anim/audio.h"
#include "engine/storage/resources.h"
#include "engine/util/log.h"

using namespace eng;
using Kind = RecordingAudioBackend::Kind;

namespace {

// Runs a fade as a routine on the source's own node. The source must be set before fade() starts,
// as it is used at once.
struct Music : Component {
    ENG_COMPONENT(Music, "Test.Music")
public:
    AudioSource* source = nullptr;
    // Lowers by 0.2 every 0.1 s while at least 0.1, then switches clip and restarts at full volume.
    Routine fade(AudioClipPtr next) {
        // From 1 the volume goes 0.8, 0.6, 0.4, 0.2, 0: five steps, each followed by a wait, the
        // last one too. The limit of 0.1 lies between two steps, so float rounding cannot add or
        // drop one.
        while (source->volume() >= 0.1f) {
            source->setVolume(source->volume() - 0.2f);
            co_await wait(0.1f);
        }
        source->stop();
        source->clip = next;
        source->play();
        source->setVolume(1);
    }
};

class AudioTest : public ::testing::Test, public animtest::Fixture {
protected:
    Node* n = nullptr;
    AudioSource* src = nullptr;
    RecordingAudioBackend* rec = nullptr;
    // Clips made this way have just a name and a length and need no file, which is enough for
    // timing and records.
    AudioClipPtr tune = AudioClip::make("tune", 2.0f);
    AudioClipPtr blip = AudioClip::make("blip.short", 0.1f);
    void SetUp() override {
        begin([this] {
            n = Node::create("sound");
            src = n->addComponent<AudioSource>();
        });
        rec = Audio::recording();
        // Every test reads its entries through this pointer, so a backend that does not record
        // must stop the test here.
        ASSERT_NE(rec, nullptr);
    }
};

} // namespace

TEST_F(AudioTest, RecordsPlaysStopsOneShotsVolumesAndMutes) {
    step();
    src->clip = tune;
    src->play();
    const int64_t f0 = frame();
    // Puts two frames between play and stop, which the frame and time checks on the last entry
    // measure.
    step(2);
    src->setMute(true);
    src->playOneShot(blip, 0.5f); // muted sources still play: the switch is the mute flag
    src->setVolume(0.4f);
    src->setVolume(0.4f);         // no change, no entry
    src->stop();
    const auto& e = rec->entries();
    // Seven calls follow the clip's assignment, but two leave no entry of their own to count:
    // step() and the repeated volume.
    ASSERT_EQ(e.size(), 5u);
    EXPECT_EQ(e[0].kind, Kind::Play);
    EXPECT_EQ(e[0].frame, f0);
    EXPECT_EQ(e[0].clip, "tune");
    EXPECT_EQ(e[0].nodeName, "sound");
    EXPECT_TRUE(e[0].node == n);
    EXPECT_EQ(e[1].kind, Kind::Mute);
    EXPECT_TRUE(e[1].mute);
    EXPECT_EQ(e[2].kind, Kind::OneShot);
    EXPECT_EQ(e[2].clip, "blip.short");
    EXPECT_FLOAT_EQ(e[2].volume, 0.5f);
    EXPECT_TRUE(e[2].mute);
    EXPECT_EQ(e[3].kind, Kind::Volume);
    EXPECT_FLOAT_EQ(e[3].volume, 0.4f);
    EXPECT_EQ(e[4].kind, Kind::Stop);
    EXPECT_EQ(e[4].frame, f0 + 2);
    EXPECT_NEAR(e[4].time - e[0].time, 2 / 60.0, 1e-6);
    // The key is the name up to the dot, so "blip.short" gives "blip".
    EXPECT_EQ(blip->key(), "blip");
}

TEST_F(AudioTest, PlayingIsModelledFromTheClipLengthInUnscaledTime) {
    src->clip = blip; // 0.1 s: six frames
    src->play();
    EXPECT_TRUE(src->isPlaying());
    engine().timeScale = 0; // unscaled time still runs
    // Five of the clip's six frames leave it playing and the sixth ends it, even with the time
    // scale at 0.
    step(5);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), 5 / 60.0, 1e-4);
    step();
    EXPECT_FALSE(src->isPlaying());
    engine().timeScale = 1;

    // A looping source plays on; an app pause holds time.
    src->clip = tune;
    src->loop = true;
    src->play();
    // 200 frames are over 3.3 s, longer than the 2 s clip, so only looping can keep it playing.
    step(200);
    EXPECT_TRUE(src->isPlaying());
    const float t = src->time();
    runner->pause();
    step(30);
    EXPECT_TRUE(rec->appPaused());
    EXPECT_FLOAT_EQ(src->time(), t);
    runner->resume();
    // The one frame that counts after t was read. The 30 frames of the app pause and the 10 of the
    // source pause add nothing, hence t + 1/60 below.
    step();
    EXPECT_FALSE(rec->appPaused());

    // Source pause: not playing, and resumes where it was.
    src->pause();
    EXPECT_FALSE(src->isPlaying());
    step(10);
    src->unPause();
    EXPECT_TRUE(src->isPlaying());
    EXPECT_FLOAT_EQ(src->time(), t + 1 / 60.f);

    // One-shots overlap and count as playing.
    src->stop();
    src->playOneShot(blip);
    step(3);
    src->playOneShot(blip);
    // Seven frames after the first one-shot, which ended at six, the second is in its fourth frame
    // and keeps the source playing. Three frames later it has ended too.
    step(4);
    EXPECT_TRUE(src->isPlaying());
    step(3);
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioTest, DisabledOrInactiveSourcesIgnorePlayAndDeactivationStops) {
    src->clip = tune;
    src->setEnabled(false);
    log::clearCaptured();
    src->play();
    src->playOneShot(blip);
    // A refused call is logged by name and leaves no entry, so a missing sound can be traced in
    // the log.
    EXPECT_TRUE(log::capturedContains("AudioSource.play ignored"));
    EXPECT_TRUE(log::capturedContains("AudioSource.playOneShot ignored"));
    EXPECT_TRUE(rec->entries().empty());

    src->setEnabled(true);
    src->play();
    // Deactivating a playing source records the stop itself, so the entries are Play and Stop
    // without a call to stop().
    n->setActive(false);
    ASSERT_EQ(rec->entries().size(), 2u);
    EXPECT_EQ(rec->entries()[1].kind, Kind::Stop);
    EXPECT_FALSE(src->isPlaying());
    src->play();
    EXPECT_EQ(rec->entries().size(), 2u);

    // playOnEnable starts it on each activation.
    src->playOnEnable = true;
    n->setActive(true);
    ASSERT_EQ(rec->entries().size(), 3u);
    EXPECT_EQ(rec->entries()[2].kind, Kind::Play);
}

TEST_F(AudioTest, MusicFadeStepsAreRecordedFrameByFrame) {
    src->clip = tune;
    src->play();
    auto* m = n->addComponent<Music>();
    m->source = src;
    // Drops the first Play, so that the one found at the end belongs to the fade.
    rec->clear();
    const int64_t start = frame();
    m->startRoutine(m->fade(AudioClip::make("main", 3)));
    step(40);
    std::vector<int64_t> frames;
    std::vector<float> volumes;
    for (auto& e : rec->entriesOf(Kind::Volume)) {
        frames.push_back(e.frame - start);
        volumes.push_back(e.volume);
    }
    ASSERT_EQ(volumes.size(), 6u);
    // Five falling steps and then the return to full volume with the new clip.
    const std::vector<float> want = {0.8f, 0.6f, 0.4f, 0.2f, 0.f, 1.f};
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(volumes[i], want[i], 1e-5f) << i;
    // 0.1 s waits are six frames each; the new music starts 0.5 s after the call.
    EXPECT_EQ(frames, (std::vector<int64_t>{0, 6, 12, 18, 24, 30}));
    auto plays = rec->entriesOf(Kind::Play);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].clip, "main");
    EXPECT_EQ(plays[0].frame - start, 30);
}

TEST(AudioClipFiles, ShippedSoundsAreSmallMonoPcmWavs) {
    Resources::setRoot(std::string(MENAGERIE_SOURCE_DIR) + "/assets/resources");
    const char* names[] = {"click", "select", "on_board", "on_bottom", "replay", "complete", "coin",
                           "blup", "menus", "wrong", "delete", "button_clic", "music_main"};
    for (const char* name : names) {
        auto c = AudioClip::load(std::string("sounds/") + name);
        ASSERT_TRUE(c) << name;
        EXPECT_EQ(c->name, name);
        EXPECT_EQ(c->rate, 22050);
        EXPECT_EQ(c->channels, 1);
        EXPECT_GT(c->length, 0.02f) << name;
        EXPECT_LT(c->length, 4.f) << name;
        auto bytes = std::filesystem::file_size(c->path);
        // A 44-byte header and two bytes per mono sample: 0.5 s would give 44 + 22050 = 22094
        // bytes. Any extra chunk in a file would break the sum.
        EXPECT_NEAR(double(bytes), 44 + c->length * 22050 * 2, 2) << name;
    }
    // There is no runner in this test, so it turns the log capture on and off itself.
    log::startCapture();
    log::clearCaptured();
    EXPECT_FALSE(AudioClip::load("sounds/none_such"));
    EXPECT_TRUE(log::capturedContains("none_such"));
    log::stopCapture();
    Resources::setRoot("");
}

TEST(AudioClipFiles, HeaderReaders) {
    // WAV: an extra chunk before the data, stereo 44.1 kHz, 0.5 s.
    auto le32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    // Writes the low byte first, as WAV and Ogg headers need it whatever the machine's own byte
    // order.
    auto le16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    // The LIST chunk has an odd length of 3, so a zero byte pads it; a reader that forgets the
    // padding misses "data". That chunk claims 88200 bytes at 176400 a second, which is 0.5 s, and
    // no samples follow, so the length must come from the header.
    std::string wav = "RIFF" + le32(0) + "WAVE" + "fmt " + le32(16) + le16(1) + le16(2) + le32(44100) +
                      le32(44100 * 4) + le16(4) + le16(16) + "LIST" + le32(3) + "abc" + std::string(1, '\0') +
                      "data" + le32(44100 * 4 / 2);
    AudioClip c;
    ASSERT_TRUE(AudioClip::readWavHeader(wav, c));
    EXPECT_EQ(c.channels, 2);
    EXPECT_EQ(c.rate, 44100);
    EXPECT_FLOAT_EQ(c.length, 0.5f);
    // The right tags with no format or data chunk behind them must be refused.
    EXPECT_FALSE(AudioClip::readWavHeader("RIFF....WAVEjunk", c));

    // Ogg Vorbis: identification header on the first page, length from the last granule.
    auto page = [&](uint64_t granule, const std::string& body) {
        // Builds a page with a single segment, whose size is one byte, so a body must stay under
        // 255 bytes. The 64-bit granule is written as two halves, low one first.
        return "OggS" + std::string(1, '\0') + std::string(1, '\0') + le32(uint32_t(granule)) +
               le32(uint32_t(granule >> 32)) + le32(1) + le32(0) + le32(0) + std::string(1, char(1)) +
               std::string(1, char(body.size())) + body;
    };
    std::string id = std::string(1, char(1)) + "vorbis" + le32(0) + std::string(1, char(1)) + le32(22050) +
                     std::string(13, '\0');
    // The granule counts samples up to the end of its page, so the last one gives the length:
    // 33075 / 22050 = 1.5 s. Taking the middle page would give 0.5 s.
    std::string ogg = page(0, id) + page(11025, "xx") + page(33075, "yy");
    // Reuses the clip filled from the WAV, so stereo and 44100 must be overwritten.
    ASSERT_TRUE(AudioClip::readOggHeader(ogg, c));
    EXPECT_EQ(c.channels, 1);
    EXPECT_EQ(c.rate, 22050);
    EXPECT_FLOAT_EQ(c.length, 1.5f);
}
