/*
 * Taps buttons and presses keys in small built scenes and checks what the button components do:
 * clicks, toggles, scene jumps, dialogs, pointer animation, looks and tap areas. Most tests go
 * through the fixture's Start, which builds the shared scene, lets the test add its buttons and
 * runs the first frame. Sounds are judged by the recording audio backend, so a test clears the
 * recording before it counts. Tests that repeat a case for two components build a new runner for
 * each pass. Results are read from the active scene, the dialog stack, sprite names or the log.
 */
#include "framework/buttons.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/audio.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/test/runner.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "engine/util/log.h"
#include "framework/audio.h"
#include "framework/dialog_controller.h"
#include "framework/dialog_templates.h"
#include "framework/theme.h"
#include "framework/ui_build.h"

namespace {

using Kind = eng::RecordingAudioBackend::Kind;

eng::AudioClipPtr Clip(const std::string& name, float length = 1) { return eng::AudioClip::make(name, length); }

// Counts the entries for the click clip since the recording was last cleared.
int Clicks() { return int(eng::Audio::recording()->entriesFor("click").size()); }

// The sprites look alike; tests tell them apart by name, so no picture files are needed.
eng::SpritePtr NamedSprite(const std::string& name) {
    auto s = eng::Sprite::create(Theme::MakeRoundedRectTexture(8, 2, 1), {0, 0, 8, 8});
    s->name = name;
    return s;
}

constexpr int kTarget = 3;

// Scene 0 holds the audio players, optionally the dialog layer, an event system and a canvas to
// which each test adds its buttons; scene 3 is where the scene buttons go.
class ButtonsTest : public ::testing::Test {
protected:
    // Registers the scenes, starts the runner and runs one frame, so the components have started
    // when it returns. The add callback runs inside the scene's builder, not at once, and runs
    // again whenever scene 0 is reloaded, as in the replay tests. References it fills are then
    // pointed at the new objects. What it captures must therefore outlive this call.
    void Start(std::function<void(eng::Node* canvas)> add, bool withDialogs = true) {
        eng::ui::installWidgets(runner.engine());
        runner.scenes().add(0, "Main", [add, withDialogs] {
            eng::Node* audio = eng::Node::create("Audio");
            AddMusicAndSound(*audio);
            audio->getComponent<Music>()->musicClips = {nullptr, Clip("main", 60)};
            audio->getComponent<Sound>()->buttonClips = {Clip("click")};
            UiBuild::NewEventSystem();
            if (withDialogs) DialogTemplates::CreateDialogLayer();
            add(UiBuild::NewCanvas("Canvas"));
        });
        runner.scenes().add(kTarget, "Target", [] { eng::Node::create("target"); });
        ASSERT_TRUE(runner.start());
        runner.step();
        // Drops what was recorded during start, so the tests count clicks from zero.
        eng::Audio::recording()->clear();
    }
    static eng::ui::Button* AddButton(eng::Node* canvas, const std::string& name, eng::Vector2 pos = {0, 0}) {
        return UiBuild::Button(canvas, name, name, pos, {300, 120}, Theme::kPrimary);
    }
    // A failed tap ends this helper but not the calling test, which goes on and fails at its own
    // checks.
    void Tap(eng::Node* n) {
        ASSERT_TRUE(eng::ui::tapNode(*n));
        runner.runFrames(2);
    }
    // One frame is enough here because the dialogs and scene jumps act on the key in the frame
    // that sees it.
    void Back() {
        eng::Input::injectKeyPress(eng::Key::Back);
        runner.step();
    }
    int Active() { return runner.activeScene().buildIndex; }
    DialogController* Dialogs() { return DialogController::instance.get(); }

    eng::test::Runner runner;
};

TEST_F(ButtonsTest, TButtonClicksThenFlipsAndShowsTheSpriteOfItsState) {
    eng::Ref<TButton> t;
    Start([&](eng::Node* c) {
        t = AddButton(c, "Toggle")->node().addComponent<TButton>();
        t->on = NamedSprite("on");
        t->off = NamedSprite("off");
    });
    // Starts at -1, which no count can be, so a listener that never ran shows up as a failure.
    int clicksWhenFlipped = -1;
    // The button's click listener was added first; this one sees the state after the click.
    t->getComponent<eng::ui::Button>()->onClick.add([&] { clicksWhenFlipped = Clicks(); });
    Tap(&t->node());
    EXPECT_TRUE(t->IsOn());
    EXPECT_EQ(clicksWhenFlipped, 1);
    EXPECT_EQ(t->getComponent<eng::ui::Image>()->sprite()->name, "on");
    Tap(&t->node());
    EXPECT_FALSE(t->IsOn());
    EXPECT_EQ(t->getComponent<eng::ui::Image>()->sprite()->name, "off");
    t->SetIsOn(true);
    EXPECT_EQ(t->getComponent<eng::ui::Image>()->sprite()->name, "on");
    // Two taps gave two clicks; setting the state from code changes the sprite without a sound.
    EXPECT_EQ(Clicks(), 2);
}

TEST_F(ButtonsTest, MusicToggleStartsFromTheStoredSwitchAndStoresEachClickAtOnce) {
    eng::Ref<ButtonMusicToggle> m;
    Start([&](eng::Node* c) { m = AddButton(c, "Music")->node().addComponent<ButtonMusicToggle>(); });
    EXPECT_TRUE(m->IsOn()); // the switch defaults to on
    Music::instance->Play(Music::Type::MainMusic);
    // Waits out the fade so the music is really playing before it is switched off.
    runner.runFrames(60);
    // Cleared so that the single Stop below can only come from the tap.
    eng::Audio::recording()->clear();

    Tap(&m->node());
    EXPECT_FALSE(m->IsOn());
    EXPECT_FALSE(Music::IsEnabled());
    EXPECT_EQ(eng::Audio::recording()->entriesOf(Kind::Stop).size(), 1u);
    EXPECT_FALSE(Music::instance->audioSource->isPlaying());

    Tap(&m->node());
    EXPECT_TRUE(Music::IsEnabled());
    runner.runFrames(60);
    EXPECT_TRUE(Music::instance->audioSource->isPlaying());
}

TEST_F(ButtonsTest, SoundToggleStoresTheSwitchMutesAndFollowsWithTheIcon) {
    eng::Ref<ButtonSoundToggle> s;
    eng::Ref<eng::ui::Image> icon;
    Start([&](eng::Node* c) {
        s = AddButton(c, "Sound")->node().addComponent<ButtonSoundToggle>();
        eng::Node* i = eng::Node::createUI("iconSound", &s->node());
        icon = i->addComponent<eng::ui::Image>();
        // This sprite has to be replaced when the toggle starts, since the stored switch decides
        // the icon and not what the scene was built with.
        icon->setSprite(NamedSprite("placeholder"));
    });
    EXPECT_TRUE(s->IsOn());
    ASSERT_NE(icon->sprite(), nullptr);
    EXPECT_EQ(icon->sprite()->name, "icon_sound_on");
    Tap(&s->node());
    EXPECT_FALSE(Sound::IsEnabled());
    EXPECT_TRUE(Sound::instance->audioSource->mute());
    ASSERT_NE(icon->sprite(), nullptr);
    EXPECT_EQ(icon->sprite()->name, "icon_sound_off");
    Tap(&s->node());
    EXPECT_TRUE(Sound::IsEnabled());
    EXPECT_FALSE(Sound::instance->audioSource->mute());
    EXPECT_EQ(icon->sprite()->name, "icon_sound_on");
    // Both icon names were found; a missing picture would have left a line in the log.
    EXPECT_FALSE(eng::log::capturedContains("no picture named"));
}

// The two pictures by what they show: waves to the right of the speaker when on, a cross there
// when off (its centre is painted, the middle of the waves' gap is not).
TEST(SoundIconsTest, OnShowsWavesAndOffACross) {
    eng::test::Runner runner;
    eng::SpritePtr on = SoundIcons::Load("icon_sound_on");
    eng::SpritePtr off = SoundIcons::Load("icon_sound_off");
    ASSERT_TRUE(on && off);
    auto alphaAt = [](const eng::SpritePtr& s, int x, int y) { return s->texture->getPixel(x, y).a; };
    // The speaker is on both.
    EXPECT_GT(alphaAt(on, 30, 64), 0.9f);
    EXPECT_GT(alphaAt(off, 30, 64), 0.9f);
    // The outer wave crosses the middle row at x 102; the cross has its centre at 94.
    EXPECT_GT(alphaAt(on, 102, 64), 0.9f);
    // Each picture is also sampled where the other has its mark, so two swapped pictures would
    // fail.
    EXPECT_LT(alphaAt(on, 94, 64), 0.1f);
    EXPECT_GT(alphaAt(off, 94, 64), 0.9f);
    EXPECT_LT(alphaAt(off, 102, 64), 0.1f);
    EXPECT_EQ(SoundIcons::Load("icon_sound"), nullptr);
}

TEST(SceneButtonsTest, LoadTheirSceneOnATapWithTheClick) {
    // Pass 0 uses ButtonGotoScene and pass 1 ButtonPlay, which name their target by different
    // fields but must behave alike.
    for (int which = 0; which < 2; ++which) {
        SCOPED_TRACE(which);
        eng::test::Runner local;
        eng::Ref<eng::Node> b;
        eng::ui::installWidgets(local.engine());
        local.scenes().add(0, "Main", [&] {
            AddMusicAndSound(*eng::Node::create("Audio"));
            UiBuild::NewEventSystem();
            b = &UiBuild::Button(UiBuild::NewCanvas("Canvas"), "Go", "Go", {0, 0}, {300, 120}, Theme::kPrimary)->node();
            if (which == 0) b->addComponent<ButtonGotoScene>()->sceneIndex = kTarget;
            else b->addComponent<ButtonPlay>()->gotoIndex = kTarget;
        });
        local.scenes().add(kTarget, "Target", [] { eng::Node::create("target"); });
        ASSERT_TRUE(local.start());
        local.step();
        // The clip is set after start because the builder above leaves the player without one;
        // without it the click count would stay at zero.
        Sound::instance->buttonClips = {Clip("click")};
        eng::Audio::recording()->clear();
        ASSERT_TRUE(eng::ui::tapNode(*b));
        local.runFrames(2);
        EXPECT_EQ(local.activeScene().buildIndex, kTarget);
        EXPECT_EQ(Clicks(), 1);
    }
}

// The key of both scene jumps belongs to an open dialog, also while it plays its hide animation.
TEST(SceneButtonsTest, BackKeyJumpsOnlyWhileNoDialogIsShowing) {
    for (bool plain : {false, true}) {
        SCOPED_TRACE(plain ? "GotoScene" : "ButtonGotoScene");
        eng::test::Runner local;
        local.scenes().add(0, "Main", [plain] {
            eng::Node::create("Audio")->addComponent<Sound>();
            DialogTemplates::CreateDialogLayer();
            eng::Node* n = eng::Node::create("Back");
            if (plain) {
                auto* g = n->addComponent<GotoScene>();
                g->sceneIndex = kTarget;
                // The key counts only with this flag set; a keyCode alone does nothing, as a later
                // test checks.
                g->useKeyCode = true;
                g->keyCode = eng::Key::Back;
            } else {
                auto* g = n->addComponent<ButtonGotoScene>();
                g->sceneIndex = kTarget;
                g->useKeyCode = true;
                g->keyCode = eng::Key::Back;
            }
        });
        local.scenes().add(kTarget, "Target", [] { eng::Node::create("target"); });
        ASSERT_TRUE(local.start());
        local.step();
        auto back = [&] {
            eng::Input::injectKeyPress(eng::Key::Back);
            local.step();
        };
        DialogController* dc = DialogController::instance.get();
        dc->ShowDialog(DialogType::Pause, DialogShow::REPLACE_CURRENT);
        // Lets the show animation finish, so the first press meets a fully open dialog.
        local.runFrames(30);
        back(); // the dialog closes itself on the key and starts hiding
        EXPECT_EQ(local.activeScene().buildIndex, 0);
        // A dialog counts as showing until its hide animation ends, and that is what keeps the
        // second press from jumping.
        ASSERT_TRUE(dc->IsDialogShowing());
        back(); // still hiding
        EXPECT_EQ(local.activeScene().buildIndex, 0);
        // After the hide animation nothing holds the key any more, so the third press goes through
        // to the scene jump.
        local.runFrames(30);
        ASSERT_FALSE(dc->IsDialogShowing());
        back();
        EXPECT_EQ(local.activeScene().buildIndex, kTarget);
    }
}

TEST_F(ButtonsTest, WithoutADialogManagerTheKeyJumpsAndAButtonWithoutKeyIgnoresIt) {
    eng::Ref<GotoScene> g;
    eng::Ref<ButtonGotoScene> noKey;
    Start(
        [&](eng::Node* c) {
            // This button has a keyCode but leaves useKeyCode unset, so the key must pass it by
            // and be left to the plain jump.
            noKey = AddButton(c, "NoKey")->node().addComponent<ButtonGotoScene>();
            noKey->sceneIndex = 7; // not in the build: taking the key would warn
            noKey->keyCode = eng::Key::Back;
            g = eng::Node::create("Back")->addComponent<GotoScene>();
            g->sceneIndex = kTarget;
            g->useKeyCode = true;
            g->keyCode = eng::Key::Back;
        },
        false);
    Back();
    EXPECT_EQ(Active(), kTarget);
    EXPECT_EQ(Clicks(), 0); // the plain jump plays nothing
}

TEST_F(ButtonsTest, ReplayConfirmationStacksOverTheOpenDialogAndBackReturnsToIt) {
    eng::Ref<ButtonReplay> r;
    Start([&](eng::Node* c) {
        r = AddButton(c, "Replay", {0, -700})->node().addComponent<ButtonReplay>();
        r->showConfirmDialog = true;
    });
    // The load serial goes up with each scene load. It shows a reload of scene 0, which the build
    // index cannot, as it stays 0.
    const uint64_t loads = runner.engine().loadSerial();
    Dialogs()->ShowDialog(DialogType::Pause, DialogShow::REPLACE_CURRENT);
    eng::Ref<Dialog> pause = Dialogs()->current;
    runner.runFrames(30);
    // The dialog's blocker covers the scene, so the scene's button is clicked by code here.
    r->getComponent<eng::ui::Button>()->onClick.invoke();
    ASSERT_EQ(Dialogs()->CurrentDialogType(), int(DialogType::YesNo));
    // Both dialogs are on the stack: the question on top and the pause dialog kept beneath it,
    // hidden.
    EXPECT_EQ(Dialogs()->dialogs.size(), 2u);
    Dialog* q = Dialogs()->current.get();
    ASSERT_NE(q->message.get(), nullptr);
    EXPECT_EQ(q->message->getComponent<eng::ui::Text>()->text(), ButtonReplay::kConfirmText);
    EXPECT_FALSE(pause->node().activeSelf());
    runner.runFrames(30);

    Back();
    runner.runFrames(30);
    // Compares the object itself, so a newly made pause dialog would not pass for the old one.
    EXPECT_EQ(Dialogs()->current.get(), pause.get());
    EXPECT_TRUE(pause->node().activeSelf());
    // Answering the question with the back key must not have replayed the scene.
    EXPECT_EQ(runner.engine().loadSerial(), loads);

    // Yes replays the scene.
    r->getComponent<eng::ui::Button>()->onClick.invoke();
    // The question must have finished appearing before its button is tapped.
    runner.runFrames(30);
    eng::Node* yes = Dialogs()->current->node().find("Panel/YesButton");
    ASSERT_NE(yes, nullptr);
    Tap(yes);
    runner.runFrames(30);
    EXPECT_GT(runner.engine().loadSerial(), loads);
    EXPECT_EQ(Active(), 0);
}

TEST_F(ButtonsTest, ReplayWithoutConfirmationReloadsAtOnce) {
    eng::Ref<ButtonReplay> r;
    Start([&](eng::Node* c) { r = AddButton(c, "Replay")->node().addComponent<ButtonReplay>(); });
    const uint64_t loads = runner.engine().loadSerial();
    Tap(&r->node());
    // Exactly one more load: a tap must not reload the scene twice.
    EXPECT_EQ(runner.engine().loadSerial(), loads + 1);
}

TEST_F(ButtonsTest, PauseAndOpenDialogButtonsShowTheirDialogs) {
    eng::Ref<ButtonPause> p;
    eng::Ref<ButtonOpenDialog> o;
    Start([&](eng::Node* c) {
        p = AddButton(c, "Pause", {0, 300})->node().addComponent<ButtonPause>();
        o = AddButton(c, "Open", {0, -300})->node().addComponent<ButtonOpenDialog>();
        o->dialogType = DialogType::Ok;
        o->dialogShow = DialogShow::REPLACE_CURRENT;
    });
    // The button is in reach of a tap here because no dialog covers the canvas yet.
    Tap(&o->node());
    EXPECT_EQ(Dialogs()->CurrentDialogType(), int(DialogType::Ok));
    EXPECT_EQ(Clicks(), 1);
    p->OnButtonClick(); // the open dialog covers the scene; the pause button replaces it
    EXPECT_EQ(Dialogs()->CurrentDialogType(), int(DialogType::Pause));
    // Replacing leaves one dialog on the stack, where stacking would have left two.
    EXPECT_EQ(Dialogs()->dialogs.size(), 1u);
}

TEST_F(ButtonsTest, ButtonsWithoutTheirServicesLogAndStaySilent) {
    eng::Ref<MyButton> bare;
    eng::Ref<ButtonPause> pause;
    Start(
        [&](eng::Node* c) {
            // This node gets a MyButton but no UI button beside it, and must still come through
            // the start step.
            bare = eng::Node::createUI("Bare", c)->addComponent<MyButton>();
            pause = AddButton(c, "Pause")->node().addComponent<ButtonPause>();
        },
        false);
    Tap(&pause->node());
    EXPECT_TRUE(eng::log::capturedContains("[ButtonPause] no dialog manager in the scene"));
    // The missing dialog manager stops the dialog, not the click sound, which is played all the
    // same.
    EXPECT_EQ(Clicks(), 1);
    EXPECT_TRUE(bare.alive());
}

TEST_F(ButtonsTest, ButtonAnimFollowsThePointer) {
    eng::Ref<eng::Animator> anim;
    eng::Ref<eng::Node> b;
    Start([&](eng::Node* c) {
        b = &AddButton(c, "Pressable")->node();
        anim = b->addComponent<eng::Animator>();
        auto ctrl = std::make_shared<eng::AnimatorController>();
        // The parameter has to exist in the controller for the animator to hold the pressed state
        // that is read below.
        ctrl->state("Normal").boolean(ButtonAnim::kPressedParam);
        anim->setController(ctrl);
        b->addComponent<ButtonAnim>();
    });
    auto centre = eng::ui::screenCentreOf(*b);
    ASSERT_TRUE(centre);
    // Press and release are injected in separate frames, so the state in between can be seen.
    eng::Input::injectPointerDown(*centre);
    runner.step();
    EXPECT_TRUE(anim->getBool(ButtonAnim::kPressedParam));
    eng::Input::injectPointerUp(*centre);
    runner.step();
    EXPECT_FALSE(anim->getBool(ButtonAnim::kPressedParam));
}

TEST_F(ButtonsTest, CButtonSwitchesLookInteractableAndLabelColour) {
    eng::Ref<CButton> cb;
    eng::Ref<eng::ui::Image> a, b;
    Start([&](eng::Node* c) {
        auto* btn = AddButton(c, "Look");
        cb = btn->node().addComponent<CButton>();
        cb->button = btn;
        cb->buttonText = btn->node().find("Label");
        a = eng::Node::createUI("A", &btn->node())->addComponent<eng::ui::Image>();
        b = eng::Node::createUI("B", &btn->node())->addComponent<eng::ui::Image>();
        // Images and sprites are matched by position: a takes the first sprite of the list in use,
        // b the second.
        cb->images = {a, b};
        cb->activeSprites = {NamedSprite("a1"), NamedSprite("b1")};
        cb->inactiveSprites = {NamedSprite("a0")}; // one short
        cb->activeTextColor = eng::Color{0, 1, 0, 1};
        cb->inActiveTextColor = eng::Color{1, 0, 0, 1};
    });
    auto* label = cb->buttonText->getComponent<eng::ui::Text>();
    EXPECT_TRUE(cb->IsActive());
    // One call switches the sprites, the button's interactable state and the label colour
    // together.
    cb->SetActiveSprite(false);
    EXPECT_FALSE(cb->IsActive());
    EXPECT_FALSE(cb->button->interactable());
    EXPECT_EQ(label->color(), (eng::Color{1, 0, 0, 1}));
    EXPECT_EQ(a->sprite()->name, "a0");
    EXPECT_EQ(b->sprite(), nullptr); // no sprite for it: left alone, with a warning
    EXPECT_TRUE(eng::log::capturedContains("[CButton] 2 images but 1 inactive sprites"));
    cb->SetActiveSprite(true);
    EXPECT_TRUE(cb->button->interactable());
    EXPECT_EQ(label->color(), (eng::Color{0, 1, 0, 1}));
    EXPECT_EQ(b->sprite()->name, "b1");
    cb->SetText("Go");
    EXPECT_EQ(label->text(), "Go");

    // A colour left fully transparent black switches the colour change off.
    cb->inActiveTextColor = eng::Color{0, 0, 0, 0};
    // The sprites and the interactable state may change, but the label keeps the green it got from
    // the last activation.
    cb->SetActiveSprite(false);
    EXPECT_EQ(label->color(), (eng::Color{0, 1, 0, 1}));
}

TEST_F(ButtonsTest, ToggleButtonShowsExactlyOneAfterTheFirstWrite) {
    eng::Ref<ToggleButton> t;
    Start([&](eng::Node* c) {
        t = eng::Node::createUI("Toggle", c)->addComponent<ToggleButton>();
        t->on = AddButton(&t->node(), "On");
        t->off = AddButton(&t->node(), "Off");
    });
    EXPECT_TRUE(t->on->node().activeSelf()); // untouched at start
    EXPECT_TRUE(t->off->node().activeSelf());
    // The first toggle turns the state on, so it begins as off even though both buttons are
    // visible.
    t->Toggle();
    EXPECT_TRUE(t->IsOn());
    EXPECT_TRUE(t->on->node().activeSelf());
    EXPECT_FALSE(t->off->node().activeSelf());
    t->SetIsOn(false);
    EXPECT_FALSE(t->on->node().activeSelf());
    EXPECT_TRUE(t->off->node().activeSelf());
}

TEST_F(ButtonsTest, EnlargedTapAreaClicksTheButtonFromOutsideItsRect) {
    eng::Ref<eng::ui::Button> b;
    eng::Ref<EncreaseTapArea> area;
    int clicked = 0;
    Start([&](eng::Node* c) {
        b = AddButton(c, "Small");
        // The button is 100 units square, so its own rect ends 50 units from the centre.
        b->node().setSizeDelta({100, 100});
        area = b->node().addComponent<EncreaseTapArea>();
        area->width = 400;
        area->height = 50; // smaller than the button on this axis
    });
    b->onClick.add([&] { ++clicked; });
    eng::Node* zone = b->node().find(EncreaseTapArea::kZoneName);
    ASSERT_NE(zone, nullptr);
    // The zone keeps the values as set, even the height of 50 that is less than the button's.
    EXPECT_EQ(zone->sizeDelta(), (eng::Vector2{400, 50}));
    auto centre = eng::ui::screenCentreOf(b->node());
    ASSERT_TRUE(centre);
    const float scale = b->node().lossyScale().x; // screen pixels per UI unit
    // 150 units from the centre is outside the button, which ends at 50, but inside the 400 wide
    // zone, which ends at 200.
    eng::ui::tapAt({centre->x + 150 * scale, centre->y});
    runner.runFrames(2);
    EXPECT_EQ(clicked, 1);
    // 250 units is past the zone's edge at 200, so the count stays at 1.
    eng::ui::tapAt({centre->x + 250 * scale, centre->y}); // outside the zone too
    runner.runFrames(2);
    EXPECT_EQ(clicked, 1);

    // Validation raises a side that is smaller than the button: the height goes from 50 to 100,
    // while the width of 400 is already larger and stays.
    area->OnValidate();
    EXPECT_FLOAT_EQ(area->width, 400);
    EXPECT_FLOAT_EQ(area->height, 100);
}

} // namespace
