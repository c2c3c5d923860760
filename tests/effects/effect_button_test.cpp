/*
 * Presses and releases the pointer over a small scene and checks the sprite's alpha, the recorded
 * click sounds and the log lines that follow. Each test calls Build first, which starts a fresh
 * engine and fills the camera, sprite and component pointers that the other helpers use. Down and
 * Up turn a world position into a screen position through that camera, inject the event and run
 * one frame so that the component can react before the test reads the result.
 */
#include "effects/effect_button.h"

#include <cmath>

#include "effects_fixture.h"
#include "engine/anim/audio.h"
#include "engine/core/input.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/storage/prefs.h"
#include "framework/audio.h"

namespace {

using eng::Vector2;
using Kind = eng::RecordingAudioBackend::Kind;

// Two sprite buttons with colliders, "left" at x = -2 and "right" at x = 2, seen by the main
// camera; a bare collider without a sprite at x = 0, y = 3; and one Effect_Button whose
// cameraAudio holds the click.
class EffectButtonTest : public EffectsTest {
protected:
    // With withAudio false the camera gets neither an AudioSource nor Sounds, which is the broken
    // setting that has to be logged. With more than one effect button, first points at the one
    // created first.
    void Build(int effectButtons = 1, bool withAudio = true) {
        Start([=, this] {
            eng::Node* cam = eng::Node::create("Main Camera");
            cam->setTag("MainCamera");
            cam->setPosition({0, 0, -10});
            camera = cam->addComponent<eng::Camera>();
            if (withAudio) {
                cam->addComponent<eng::AudioSource>();
                cam->addComponent<Sounds>()->buttonClic = eng::AudioClip::make("click", 0.1f);
            }
            left = Button("left", -2);
            right = Button("right", 2);
            eng::Node* bare = eng::Node::create("bare");
            bare->setPosition({0, 3, 0});
            bare->addComponent<eng::phys::BoxCollider2D>();
            for (int i = 0; i < effectButtons; ++i) {
                auto* effect = eng::Node::create("Effects" + std::to_string(i))->addComponent<Effect_Button>();
                effect->cameraAudio = eng::Ref<eng::Node>(cam);
                if (i == 0) first = effect;
            }
        });
        // This has to come after Start, because the builder creates Sounds and that would set the
        // key again. The tests therefore begin with the key unset and choose its value themselves.
        eng::Prefs::deleteKey("sounds"); // Sounds switches them on when it is created
        Frames(2);
    }
    eng::SpriteRenderer* Button(const std::string& name, float x) {
        static eng::TexturePtr tex = std::make_shared<eng::Texture>(4, 4);
        eng::Node* n = eng::Node::create(name);
        n->setPosition({x, 0, 0});
        auto* sr = n->addComponent<eng::SpriteRenderer>();
        sr->sprite = eng::Sprite::create(tex, {0, 0, 4, 4}, {0.5f, 0.5f}, 4);
        n->addComponent<eng::phys::BoxCollider2D>();
        return sr;
    }
    Vector2 Screen(float x, float y) const { return Vector2(camera->worldToScreen({x, y, 0})); }
    void Down(float x, float y) {
        eng::Input::injectPointerDown(Screen(x, y));
        Frames(1);
    }
    void Up(float x, float y) {
        eng::Input::injectPointerUp(Screen(x, y));
        Frames(1);
    }
    // This is a running total, so a test that presses several times compares against the sum of
    // its presses so far.
    static size_t Clicks() { return eng::Audio::recording()->entriesOf(Kind::OneShot).size(); }

    eng::Camera* camera = nullptr;
    eng::SpriteRenderer* left = nullptr;
    eng::SpriteRenderer* right = nullptr;
    Effect_Button* first = nullptr;
};

TEST_F(EffectButtonTest, APressedSpriteFadesUntilTheReleaseWhereverThatIs) {
    Build();
    left->color = {0.2f, 0.4f, 0.6f, 1};
    Down(-2, 0);
    EXPECT_EQ(&first->hitMouseClic.collider->node(), &left->node());
    // The press divides alpha by 1.5, and 1 / 1.5 = 0.667. Red and blue are compared next to show
    // that the colour itself is left as it was.
    EXPECT_NEAR(left->color.a, 0.667f, 1e-3f);
    EXPECT_FLOAT_EQ(left->color.r, 0.2f);
    EXPECT_FLOAT_EQ(left->color.b, 0.6f);
    // The fade belongs to the press and not to the frame: dividing again in each held frame would
    // take alpha below 0.1 by now.
    Frames(5);
    EXPECT_NEAR(left->color.a, 0.667f, 1e-3f) << "held";
    Up(2, 0); // released over the other button
    EXPECT_NEAR(left->color.a, 1, 1e-6f);
    EXPECT_FLOAT_EQ(right->color.a, 1);
}

TEST_F(EffectButtonTest, PressesThatFindNoSpriteChangeNothing) {
    Build();
    // Sounds are on here, so the zero clicks at the end come from the missing sprite and not from
    // the setting.
    eng::Prefs::setInt("sounds", 1);
    Down(0, -3); // empty space
    EXPECT_FALSE(first->hitMouseClic);
    // This release is over a sprite that was never pressed, which must not brighten or otherwise
    // alter it.
    Up(-2, 0);
    Down(0, 3); // a collider without a sprite
    // The hit is recorded even though there is nothing to fade, so a valid hitMouseClic does not
    // imply a pressedSprite.
    ASSERT_TRUE(first->hitMouseClic);
    EXPECT_EQ(first->hitMouseClic.collider->node().name(), "bare");
    Up(-2, 0);
    EXPECT_EQ(first->pressedSprite(), nullptr);
    EXPECT_FLOAT_EQ(left->color.a, 1);
    EXPECT_EQ(Clicks(), 0u);
}

TEST_F(EffectButtonTest, EachPressOnASpriteClicksOnlyWithSoundsOn) {
    Build();
    Down(-2, 0);
    Up(-2, 0);
    EXPECT_EQ(Clicks(), 0u) << "sounds unset";
    eng::Prefs::setInt("sounds", 0);
    Down(-2, 0);
    Up(-2, 0);
    EXPECT_EQ(Clicks(), 0u);
    eng::Prefs::setInt("sounds", 1);
    Down(-2, 0);
    Up(-2, 0);
    Down(2, 0);
    Up(2, 0);
    // Four presses have been made, and the two with the key unset or 0 added nothing.
    ASSERT_EQ(Clicks(), 2u);
    const auto shot = eng::Audio::recording()->entriesOf(Kind::OneShot).back();
    EXPECT_EQ(shot.clip, "click");
    EXPECT_EQ(shot.nodeName, "Main Camera");
}

TEST_F(EffectButtonTest, ASecondEffectButtonInTheSceneDoesNothing) {
    Build(2);
    eng::Prefs::setInt("sounds", 1);
    Down(-2, 0);
    // If both components reacted, alpha would be 1 / 2.25 = 0.444 and two clicks would be
    // recorded.
    EXPECT_NEAR(left->color.a, 0.667f, 1e-3f) << "darkened once, not by 1.5 squared";
    EXPECT_EQ(Clicks(), 1u);
    Up(-2, 0);
    EXPECT_NEAR(left->color.a, 1, 1e-6f);
    EXPECT_EQ(LogLines("another Effect_Button"), 1);

    eng::destroy(&first->node()); // the other takes over
    // The frame lets the destruction take effect before the next press, which the remaining
    // component must then handle.
    Frames(1);
    Down(2, 0);
    EXPECT_NEAR(right->color.a, 0.667f, 1e-3f);
}

TEST_F(EffectButtonTest, BrokenSettingsAreLoggedOnceAndSkipped) {
    Build(1, false);
    eng::Prefs::setInt("sounds", 1);
    // Three rounds are needed to tell a message logged once from one logged at each press.
    for (int i = 0; i < 3; ++i) {
        Down(-2, 0);
        Up(-2, 0);
    }
    EXPECT_FLOAT_EQ(left->color.a, 1) << "the press effect still works";
    EXPECT_EQ(LogLines("no click"), 1);

    // The pressed sprite is destroyed before the release; then the camera goes.
    Down(2, 0);
    // The component still holds a press on this sprite, so the release that follows has to cope
    // with its target being gone.
    eng::destroy(&right->node());
    Frames(1);
    Up(2, 0);
    eng::destroy(&camera->node());
    Frames(1);
    for (int i = 0; i < 3; ++i) {
        Down(-2, 0);
        Up(-2, 0);
    }
    EXPECT_FLOAT_EQ(left->color.a, 1);
    EXPECT_EQ(LogLines("no main camera"), 1);
}

} // namespace
