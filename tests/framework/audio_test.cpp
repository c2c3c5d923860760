/*
 * Tests three separate audio controllers against a backend that records each play, stop and
 * one-shot instead of making sound. Music fades before it starts and Sound plays effects, both
 * with switches kept in SecurePrefs; MusicManager survives scene loads and keeps its clips in a
 * table by name; Sounds drives two tappable menu sprites. The tests clear the recording, act, step
 * the runner a known number of frames and then compare entries. Timing counts 60 frames to the
 * second, so frame numbers stand for exact delays.
 */
#include "framework/audio.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/audio.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/storage/prefs.h"
#include "engine/test/runner.h"
#include "engine/util/log.h"

namespace {

using Kind = eng::RecordingAudioBackend::Kind;

// Builds a named clip without any audio data; tests recognise it in the recording by its name.
eng::AudioClipPtr Clip(const std::string& name, float length = 1) { return eng::AudioClip::make(name, length); }

// Returns a copy, so a list fetched earlier does not grow with later playback and must be fetched
// again.
std::vector<eng::RecordingAudioBackend::Entry> Of(Kind k) { return eng::Audio::recording()->entriesOf(k); }

// One object with Music and Sound and made-up clips.
class MusicAndSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        runner.scenes().add(0, "Main", [] {
            eng::Node* n = eng::Node::create("Audio");
            AddMusicAndSound(*n);
            // MainMusic is served from the second slot, so the null in front is needed to keep the
            // clip in its position.
            n->getComponent<Music>()->musicClips = {nullptr, Clip("main", 60)};
            auto* s = n->getComponent<Sound>();
            s->buttonClips = {Clip("click")};
            // Effects are looked up by position. These five fill 0 to 4 and leave effect 5, Coin,
            // without a clip on purpose.
            s->otherClips = {Clip("select"), Clip("on_board"), Clip("on_bottom"), Clip("replay"), Clip("complete")};
            eng::Node::create("Other")->addComponent<eng::AudioSource>()->clip = Clip("jingle");
        });
        ASSERT_TRUE(runner.start());
        runner.step();
        // The components exist only once the scene has been entered, so the pointers are taken
        // after start and stay good while that scene lives.
        music = Music::instance.get();
        sound = Sound::instance.get();
        ASSERT_TRUE(music && sound);
        // Drops whatever was recorded during start-up, so tests count from zero.
        eng::Audio::recording()->clear();
    }
    eng::AudioSource* player() { return music->audioSource.get(); }
    eng::test::Runner runner;
    Music* music = nullptr;
    Sound* sound = nullptr;
};

TEST_F(MusicAndSoundTest, FirstMusicStartsAfterAHalfSecondFadeAtFullVolume) {
    // The first lowering happens within this call, so the volume is already 0.8 before any frame
    // has run.
    music->Play(Music::Type::MainMusic);
    // Lowered by 0.2 every 0.1 s (6 frames) until below 0.1.
    const float expected[] = {0.8f, 0.6f, 0.4f, 0.2f, 0.0f};
    for (float v : expected) {
        EXPECT_NEAR(player()->volume(), v, 1e-4f);
        EXPECT_TRUE(Of(Kind::Play).empty());
        // Five volumes with 6 frames after each make 30 frames, the half second before the start.
        runner.runFrames(6);
    }
    auto plays = Of(Kind::Play);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].clip, "main");
    // The entry carries the current frame, so the clip started on the 30th frame and no earlier.
    EXPECT_EQ(plays[0].frame, runner.engine().frameCount());
    // The fade lowers only the silence before the start; the clip itself begins at full volume.
    EXPECT_FLOAT_EQ(player()->volume(), 1.0f);
    EXPECT_EQ(music->currentType(), Music::Type::MainMusic);
    EXPECT_TRUE(player()->isPlaying());

    eng::Audio::recording()->clear();
    music->Play(Music::Type::MainMusic); // already playing
    music->Play(Music::Type::None);
    music->Play();
    // Longer than the 30-frame fade, so a restart wrongly begun by one of the three calls would
    // have been recorded by now.
    runner.runFrames(40);
    EXPECT_TRUE(eng::Audio::recording()->entries().empty());
    EXPECT_FLOAT_EQ(player()->volume(), 1.0f);
}

TEST_F(MusicAndSoundTest, MusicSwitchStopsAtOnceAndRestartsThroughTheFade) {
    music->Play(Music::Type::MainMusic);
    runner.runFrames(30);
    ASSERT_TRUE(player()->isPlaying());
    eng::Audio::recording()->clear();

    // The second argument decides whether the player follows the switch now. With false the
    // preference changes while the music plays on.
    music->SetEnabled(false, false); // stored only
    EXPECT_TRUE(player()->isPlaying());
    EXPECT_TRUE(Music::IsMuted());
    music->SetEnabled(false, true);
    EXPECT_FALSE(player()->isPlaying());
    EXPECT_EQ(Of(Kind::Stop).size(), 1u);
    // The default is the opposite of the expected value, so a key that was not written would fail
    // the check.
    EXPECT_FALSE(eng::SecurePrefs::getBool("music_enabled", true));

    // While off, a switch runs its fade silently but still takes the new type.
    music->Play(Music::Type::MainMusic);
    runner.runFrames(40);
    EXPECT_TRUE(Of(Kind::Play).empty());

    music->SetEnabled(true, true);
    // 29 quiet frames and then one more pin the restart to the 30th frame after switching on.
    runner.runFrames(29);
    EXPECT_TRUE(Of(Kind::Play).empty());
    runner.step();
    ASSERT_EQ(Of(Kind::Play).size(), 1u);
    EXPECT_TRUE(Music::IsEnabled());
}

TEST_F(MusicAndSoundTest, ASecondSwitchWithinTheFadeCancelsTheFirst) {
    music->Play(Music::Type::MainMusic);
    runner.runFrames(30);
    ASSERT_TRUE(player()->isPlaying());
    eng::Audio::recording()->clear();

    // The music switch flipped off and on twice within half a second.
    music->SetEnabled(false, true);
    music->SetEnabled(true, true);
    // Twelve frames bring the fade through 0.8 and 0.6 to 0.4, so it is caught halfway.
    runner.runFrames(12);
    EXPECT_NEAR(player()->volume(), 0.4f, 1e-4f);
    music->SetEnabled(false, true);
    music->SetEnabled(true, true);
    // The second fade goes on from the volume reached: 0.2, then almost 0.
    EXPECT_NEAR(player()->volume(), 0.2f, 1e-4f);
    // From 0.2 only two waits of 6 frames remain, so the start falls on the 12th frame: 11 quiet
    // ones, then the step below.
    runner.runFrames(11);
    EXPECT_TRUE(Of(Kind::Play).empty());
    runner.step();
    ASSERT_EQ(Of(Kind::Play).size(), 1u);
    const size_t stops = Of(Kind::Stop).size();
    // The first fade had 18 of its 30 frames left when it was replaced. Sixty frames outlast that,
    // so a fade still running would have started the music again.
    runner.runFrames(60);
    EXPECT_EQ(Of(Kind::Play).size(), 1u) << "no second start from the first fade";
    EXPECT_EQ(Of(Kind::Stop).size(), stops) << "the music runs on once started";
    EXPECT_TRUE(player()->isPlaying());
    EXPECT_FLOAT_EQ(player()->volume(), 1.0f);
}

TEST_F(MusicAndSoundTest, SoundSwitchMutesButStillStartsTheShots) {
    sound->SetEnabled(false);
    EXPECT_TRUE(sound->audioSource->mute());
    // Both players have to be muted, or a looping effect would go on sounding after the switch.
    EXPECT_TRUE(sound->loopAudioSource->mute());
    // The click is still recorded, with its mute flag set. Playing another object's source works
    // differently: with sounds off it is not started at all.
    sound->PlayButton(Sound::Button::Default);
    eng::AudioSource* other = eng::findByName("Other")->getComponent<eng::AudioSource>();
    sound->Play(other);
    auto shots = Of(Kind::OneShot);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].clip, "click");
    EXPECT_TRUE(shots[0].mute);
    EXPECT_TRUE(Of(Kind::Play).empty()) << "another player is not started while sounds are off";

    sound->SetEnabled(true);
    EXPECT_FALSE(sound->audioSource->mute());
    sound->Play(other);
    EXPECT_EQ(Of(Kind::Play).size(), 1u);
    EXPECT_TRUE(eng::SecurePrefs::getBool("sound_enabled", false));
}

TEST_F(MusicAndSoundTest, EffectVolumeStaysForLaterClicks) {
    // Buttons take no volume of their own and use what the last effect left on the shared player,
    // so the four shots have volumes 0.4, 0.4, 1 and 1.
    sound->Play(Sound::Others::Complete, 0.4f);
    sound->PlayButton(Sound::Button::Default);
    sound->Play(Sound::Others::Complete, 1.0f);
    sound->PlayButton(Sound::Button::Default);
    auto shots = Of(Kind::OneShot);
    ASSERT_EQ(shots.size(), 4u);
    EXPECT_EQ(shots[0].clip, "complete");
    EXPECT_FLOAT_EQ(shots[1].volume, 0.4f);
    EXPECT_EQ(shots[1].clip, "click");
    EXPECT_FLOAT_EQ(shots[3].volume, 1.0f);

    // Coin has no clip here: a warning and nothing played. Looping goes to the second player.
    eng::log::clearCaptured();
    sound->Play(Sound::Others::Coin, 1.0f);
    EXPECT_TRUE(eng::log::capturedContains("[Sound] no clip for effect 5"));
    EXPECT_EQ(Of(Kind::OneShot).size(), 4u);
    sound->PlayLooping(Sound::Others::Select, 0.5f);
    sound->StopLooping();
    // Both players sit on the same node, so its name cannot tell them apart. The volumes do: 0.5
    // on the looping player, while the other keeps 1.
    EXPECT_EQ(Of(Kind::OneShot).back().nodeName, "Audio");
    EXPECT_FLOAT_EQ(sound->loopAudioSource->volume(), 0.5f);
    EXPECT_FLOAT_EQ(sound->audioSource->volume(), 1.0f);
    EXPECT_FALSE(Of(Kind::Stop).empty());
}

TEST(AudioSwitchesOnStart, SoundMutedFromItsCreationWhenStoredOff) {
    eng::test::Runner runner;
    // Stored before start because the switch is read when the component is created. No frame is
    // stepped either, so the mute must already be in place.
    eng::SecurePrefs::setBool("sound_enabled", false);
    runner.scenes().add(0, "Main", [] { AddMusicAndSound(*eng::Node::create("Audio")); });
    ASSERT_TRUE(runner.start());
    EXPECT_TRUE(Sound::instance->audioSource->mute());
    EXPECT_TRUE(Sound::instance->loopAudioSource->mute());
    EXPECT_FALSE(Music::instance->audioSource->mute()) << "families are independent";
}

// ---------------- MusicManager ----------------

void BuildTestManager(eng::Node& root, std::vector<eng::AudioClipPtr> sounds) {
    // Built with no clips and filled in afterwards. The manager makes its table after this
    // function has returned, so it sees the replaced list.
    BuildMusicManager(root, "", {});
    auto* m = root.getComponent<MusicManager>();
    m->sounds = std::move(sounds);
    m->musicPlayer->clip = Clip("pq_music", 120);
    m->musicPlayer->playOnEnable = true;
}

class MusicManagerTest : public ::testing::Test {
protected:
    void Add(std::vector<eng::AudioClipPtr> sounds) {
        // The scene function runs again on each load, long after Add has returned, so it holds its
        // own copy of the clips and hands out a fresh one each time.
        runner.scenes().add(0, "Menu", [sounds] { BuildTestManager(*eng::Node::create("MusicManager"), sounds); });
        runner.scenes().add(1, "Other", [] { eng::Node::create("nothing"); });
    }
    void Enter(int i) {
        runner.engine().loadScene(i);
        // Gives the load frames to finish before a test looks at the new scene.
        runner.runFrames(2);
    }
    eng::test::Runner runner;
};

TEST_F(MusicManagerTest, StoredSwitchesAndTheSoundTable) {
    Add({Clip("blup"), Clip("menus.v2"), Clip("wrong"), Clip("delete")});
    // Only the music switch is stored. The sound switch is left missing and must count as on.
    eng::Prefs::setInt("Music", 0);
    ASSERT_TRUE(runner.start());
    runner.step();
    MusicManager* m = MusicManager::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(m->isMusic);
    EXPECT_TRUE(m->musicPlayer->mute());
    EXPECT_TRUE(m->isSounds);
    EXPECT_FALSE(m->soundsPlayer->mute());
    EXPECT_EQ(m->SoundCount(), 4u);

    eng::Audio::recording()->clear();
    m->PlaySound("menus"); // keyed up to the first dot
    // An unknown name plays nothing, which leaves one shot for two calls.
    m->PlaySound("missing");
    auto shots = Of(Kind::OneShot);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].clip, "menus.v2");

    m->SetSound(false);
    EXPECT_EQ(eng::Prefs::getInt("Sounds", 1), 0);
    EXPECT_TRUE(m->soundsPlayer->mute());
    m->SetMusic(true);
    EXPECT_EQ(eng::Prefs::getInt("Music", 0), 1);
    EXPECT_FALSE(m->musicPlayer->mute());
    EXPECT_TRUE(m->isMusic);
}

TEST_F(MusicManagerTest, ASecondClipWithTheSameKeyEndsTheTable) {
    // "blup.a" and "blup.b" both shorten to "blup". Filling the table stops at the second one, so
    // "wrong" behind it is not added and two keys remain.
    Add({Clip("blup.a"), Clip("menus"), Clip("blup.b"), Clip("wrong")});
    ASSERT_TRUE(runner.start());
    runner.step();
    MusicManager* m = MusicManager::Instance();
    EXPECT_TRUE(eng::log::capturedContains("There are no sounds available"));
    EXPECT_TRUE(m->HasSound("blup"));
    EXPECT_TRUE(m->HasSound("menus"));
    EXPECT_FALSE(m->HasSound("wrong"));
    EXPECT_EQ(m->SoundCount(), 2u);
}

TEST_F(MusicManagerTest, ReenteringItsSceneKeepsOneManagerAndOneTrack) {
    Add({Clip("blup")});
    ASSERT_TRUE(runner.start());
    runner.step();
    MusicManager* first = MusicManager::Instance();
    ASSERT_NE(first, nullptr);
    Enter(1);
    EXPECT_EQ(MusicManager::Instance(), first) << "survives the load";
    // Each return to this scene builds another manager, which has to give way to the one that
    // survived.
    Enter(0);
    Enter(0);
    EXPECT_EQ(MusicManager::Instance(), first);
    EXPECT_EQ(eng::findAll<MusicManager>().size(), 1u);
    // The recording was not cleared, so this covers the whole run: the later managers did not
    // start their track even for a moment.
    EXPECT_EQ(eng::Audio::recording()->entriesOf(Kind::Play).size(), 1u);
    EXPECT_TRUE(first->musicPlayer->isPlaying());
}

// ---------------- Sounds (emoji start menu) ----------------

class MenuSwitchesTest : public ::testing::Test {
protected:
    // Called by each test instead of from SetUp, so that a test can store preferences before the
    // menu reads them.
    void Start() {
        runner.scenes().add(0, "EmojiMenu", [] {
            eng::Node* cam = eng::Node::create("Main Camera");
            cam->setTag("MainCamera");
            cam->setPosition({0, 0, -10});
            cam->addComponent<eng::Camera>();
            auto tex = std::make_shared<eng::Texture>(100, 100);
            eng::SpritePtr sprite = eng::Sprite::create(tex, {0, 0, 100, 100});
            eng::Node* menu = eng::Node::create("MENU");
            for (auto [name, x] : {std::pair{"musicButton", 0.f}, std::pair{"soundsButton", 2.f}}) {
                eng::Node* b = eng::Node::create(name, menu);
                b->setPosition({x, 0, 0});
                b->addComponent<eng::SpriteRenderer>()->sprite = sprite;
            }
            eng::Node* audio = eng::Node::create("Audio");
            audio->addComponent<eng::AudioSource>()->loop = true;
            // The source gets no clip here; the component hands it the background clip when music
            // is on.
            audio->addComponent<Sounds>()->backgroundSound = Clip("menu_music", 60);
        });
        ASSERT_TRUE(runner.start());
        runner.step();
    }
    // Screen point of world (x, 0): the camera shows 10 units over 1920 pixels, centred.
    void Tap(float worldX) {
        // 1920 pixels over 10 units is 192 pixels a unit, from the centre at (540, 960). World x 2
        // becomes 540 + 384 = 924.
        eng::Vector2 p{540 + worldX * 192, 960};
        eng::Input::injectPointerDown(p);
        // Press and release need a frame each, so that the menu sees both as separate events.
        runner.step();
        eng::Input::injectPointerUp(p);
        runner.step();
    }
    float Alpha(const char* name) {
        return eng::findByName("MENU")->find(name)->getComponent<eng::SpriteRenderer>()->color.a;
    }
    eng::AudioSource* Source() { return eng::findByName("Audio")->getComponent<eng::AudioSource>(); }
    eng::test::Runner runner;
};

TEST_F(MenuSwitchesTest, MissingSwitchesAreWrittenOnAndTheMenuMusicPlays) {
    Start();
    // The default of -1 tells a key that was written from one that is merely missing.
    EXPECT_EQ(eng::Prefs::getInt("music", -1), 1);
    EXPECT_EQ(eng::Prefs::getInt("sounds", -1), 1);
    EXPECT_FLOAT_EQ(Alpha("musicButton"), 1.0f);
    EXPECT_TRUE(Source()->isPlaying());
}

TEST_F(MenuSwitchesTest, TappingTheMusicSpriteTwiceComesBackOn) {
    Start();
    Tap(0);
    EXPECT_EQ(eng::Prefs::getInt("music"), 0);
    EXPECT_FLOAT_EQ(Alpha("musicButton"), 0.5f);
    // Switching off takes the clip away as well as stopping it, so switching on has to assign it
    // again before playing.
    EXPECT_EQ(Source()->clip, nullptr);
    EXPECT_FALSE(Source()->isPlaying());
    EXPECT_FLOAT_EQ(Alpha("soundsButton"), 1.0f);
    Tap(0);
    EXPECT_EQ(eng::Prefs::getInt("music"), 1);
    EXPECT_FLOAT_EQ(Alpha("musicButton"), 1.0f);
    EXPECT_TRUE(Source()->isPlaying());
    Tap(5); // nothing there
    EXPECT_EQ(eng::Prefs::getInt("music"), 1);
    EXPECT_EQ(eng::Prefs::getInt("sounds"), 1);
}

TEST_F(MenuSwitchesTest, AnyStoredValueOtherThanOneCountsAsOff) {
    eng::Prefs::setInt("sounds", 5);
    Start();
    EXPECT_FLOAT_EQ(Alpha("soundsButton"), 0.5f);
    EXPECT_EQ(eng::Prefs::getInt("sounds"), 5) << "a stored value is not rewritten";
    // 5 counted as off, so one tap turns the switch on and stores a plain 1.
    Tap(2);
    EXPECT_EQ(eng::Prefs::getInt("sounds"), 1);
    EXPECT_FLOAT_EQ(Alpha("soundsButton"), 1.0f);
    EXPECT_EQ(eng::Prefs::getInt("music"), 1) << "the other switch is untouched";
}

} // namespace
