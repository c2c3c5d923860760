/*
 * Runs particle systems frame by frame in an empty scene and checks their live counts, play state,
 * warnings and draw commands. The scene has to be started before a system is created, because the
 * new node joins the running scene. A system begins to play when it is created but emits only as
 * frames are stepped, so tests adjust its fields first, then run frames and read the results.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/test/runner.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/render_pass.h"
#include "engine/util/log.h"

using namespace eng;

namespace {

struct FxScene {
    test::Runner runner;
    // The config is built by a lambda called in the initialiser, so the seed is in place before
    // the runner is constructed.
    explicit FxScene(uint64_t seed = 1) : runner([&] {
        test::RunnerConfig c;
        c.seed = seed;
        return c;
    }()) {
        runner.scenes().add(0, "empty", [] {});
        runner.start();
    }
};

// A one-shot effect: 30 particles at time 0, then 50 a second for one second, each living 0.2 to
// 0.8 s. Tests override single fields of it before the first step.
ParticleSystem* makeSystem(const char* name = "fx") {
    auto* ps = Node::create(name)->addComponent<ParticleSystem>();
    ps->startLifetime = {0.2f, 0.8f};
    ps->rateOverTime = 50;
    ps->bursts = {{0, 30}};
    ps->duration = 1;
    ps->loop = false;
    return ps;
}

// Particle counts of one system over two seconds, frame by frame.
std::vector<int> counts(uint64_t seed) {
    FxScene s(seed);
    ParticleSystem* ps = makeSystem();
    std::vector<int> out;
    // 120 frames are two seconds, just past the 1.8 s (1 + 0.8) at which the last possible
    // particle is gone.
    for (int i = 0; i < 120; ++i) {
        s.runner.step();
        out.push_back(ps->particleCount());
    }
    return out;
}

} // namespace

TEST(Particles, CountsAreTheSameForTheSameSeedAndComeFromTheSystemsOwnStream) {
    const std::vector<int> a = counts(7), b = counts(7), c = counts(8);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // The first step after play brings the time-0 burst (a frame of the rate is under one).
    EXPECT_EQ(a[0], 30);
    // At 50 a second a frame brings 0.83 of a particle: nothing whole after one frame, one after
    // two (1.67). None has died yet, as the shortest life is 0.2 s.
    EXPECT_EQ(a[1], 31);
    EXPECT_EQ(a.back(), 0); // not looping: all gone after duration + the longest lifetime

    // Emission draws nothing from the shared generator.
    FxScene s(7);
    // Read after the scene has started, so that only the system's creation and its 30 frames could
    // move the state.
    const uint64_t before = Random::state();
    makeSystem();
    s.runner.runFrames(30);
    EXPECT_EQ(Random::state(), before);
}

TEST(Particles, PlayStopClearAndLooping) {
    FxScene s;
    ParticleSystem* ps = makeSystem();
    // Creation has already started the system by now, so clearing this flag alone would not stop
    // it; it takes the disable and enable below.
    ps->playOnEnable = false;
    ps->loop = true;
    ps->rateOverTime = 0;
    // Longer than the whole test, so no particle expires and the count changes only through bursts
    // and clear().
    ps->startLifetime = 10;
    ps->setEnabled(false); // stops and clears what playing on creation began
    ps->setEnabled(true);
    s.runner.runFrames(5);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);

    ps->play();
    s.runner.runFrames(2);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 30);
    // One more second crosses a single cycle boundary, since the duration is 1 s: 30 + 30.
    s.runner.runSeconds(1.0);
    EXPECT_EQ(ps->particleCount(), 60); // the next cycle's burst
    ps->stop();
    EXPECT_FALSE(ps->isPlaying());
    // Long enough to pass the next cycle start, where a system still playing would reach 90.
    s.runner.runSeconds(1.5);
    EXPECT_EQ(ps->particleCount(), 60); // stopping ends emission, not the live particles
    ps->clear();
    EXPECT_EQ(ps->particleCount(), 0);

    const auto& rec = ParticleSystem::records();
    // Turning the component off and on and calling clear() add no entries.
    ASSERT_EQ(rec.size(), 3u); // on creation, then the two calls
    EXPECT_TRUE(rec[0].play && rec[1].play);
    EXPECT_FALSE(rec[2].play);
    EXPECT_EQ(rec[2].node, "fx");
}

TEST(Particles, BadSettingsAreLoggedOnceAndEmitNothing) {
    FxScene s;
    ParticleSystem* negativeRate = makeSystem("negative-rate");
    negativeRate->rateOverTime = -5;
    ParticleSystem* negativeLife = makeSystem("negative-life");
    negativeLife->startLifetime = {-1, 2};
    ParticleSystem* nanDuration = makeSystem("nan-duration");
    // Ordered comparisons with NaN are false, so a plain "less than zero" check would let this
    // value through.
    nanDuration->duration = NAN;
    // Excessive but valid settings: the count stops at kParticleLimit, although maxParticles asks
    // for far more, and no warning is logged.
    ParticleSystem* huge = makeSystem("huge");
    huge->bursts = {{0, 2'000'000'000}};
    huge->rateOverTime = 1e30f;
    huge->startLifetime = 100;
    huge->maxParticles = 1 << 30;
    s.runner.runFrames(30);

    // Each of these still has the burst of 30 from makeSystem, so one bad field has to suppress
    // all emission and not just its own part.
    for (ParticleSystem* ps : {negativeRate, negativeLife, nanDuration}) EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_EQ(huge->particleCount(), ParticleSystem::kParticleLimit);
    int warnings = 0;
    for (const auto& e : log::captured())
        if (e.text.find("[ParticleSystem]") != std::string::npos) ++warnings;
    // One per bad system. Logging on every frame would give up to 90 over the 30 frames.
    EXPECT_EQ(warnings, 3);
}

TEST(Particles, EachSystemIsOneDrawCommandInTheRenderOrder) {
    FxScene s;
    Node* cam = Node::create("cam");
    cam->setPosition({0, 0, -10});
    cam->addComponent<Camera>();
    ParticleSystem* world = makeSystem("world");
    // Each drawable gets its own red value, which later identifies its command in the draw list.
    world->startColor = Color{0.25f, 0, 0, 1};
    Node* canvas = Node::createUI("Canvas");
    canvas->addComponent<ui::Canvas>();
    auto* below = Node::createUI("below", canvas)->addComponent<ui::Image>();
    below->setColor({0.5f, 0, 0, 1});
    ParticleSystem* inCanvas = Node::createUI("burst", canvas)->addComponent<ParticleSystem>();
    inCanvas->bursts = {{0, 12}};
    inCanvas->rateOverTime = 0;
    inCanvas->startSize = 20;
    inCanvas->startColor = Color{0.75f, 0, 0, 1};
    auto* above = Node::createUI("above", canvas)->addComponent<ui::Image>();
    above->setColor({1, 0, 0, 1});
    s.runner.runFrames(2);

    render::DrawList dl;
    ui::buildDrawList(dl);
    std::vector<int> reds, quads;
    for (const auto& c : dl.commands)
        if (c.kind == render::CommandKind::Geometry) {
            // Red becomes a whole percentage, 0.25 giving 25; adding a half rounds to nearest, so
            // float error can't shift it.
            reds.push_back(int(c.vertices[0].color.r * 100 + 0.5f));
            quads.push_back(c.particles);
        }
    // World particles with the sprites, then the canvas in sibling order.
    EXPECT_EQ(reds, (std::vector<int>{25, 50, 75, 100}));
    // Images carry 0 particles, which tells their commands from those of particle systems.
    EXPECT_EQ(quads, (std::vector<int>{world->particleCount(), 0, 12, 0}));
    for (const auto& c : dl.commands)
        if (c.particles) {
            // Each particle is a quad of four corners and two triangles: the 12 in the canvas need
            // 48 vertices and 72 indices.
            EXPECT_EQ(c.vertices.size(), size_t(c.particles) * 4);
            EXPECT_EQ(c.indices.size(), size_t(c.particles) * 6);
        }
}

TEST(Particles, ATemplatePatchSetsTheStartColourOfLaterCopies) {
    FxScene s;
    Template puff("Puff", [](Node& root) {
        auto* ps = root.addComponent<ParticleSystem>();
        ps->bursts = {{0, 5}};
        ps->startLifetime = {0.5f, 2};
    });
    Node* before = instantiate(puff);
    // The patch reaches copies made from here on; `before` already exists and keeps its white.
    puff.patch([](Node& root) { root.getComponent<ParticleSystem>()->startColor = Color{0, 1, 0, 1}; });
    Node* after = instantiate(puff);
    EXPECT_EQ(before->getComponent<ParticleSystem>()->startColor, Color::white());
    EXPECT_EQ(after->getComponent<ParticleSystem>()->startColor, (Color{0, 1, 0, 1}));
    // The builder's own setting is still there, so a patch adds to the builder and does not
    // replace it.
    EXPECT_EQ(after->getComponent<ParticleSystem>()->startLifetime.constantMax, 2);
    s.runner.runFrames(2);
    EXPECT_EQ(after->getComponent<ParticleSystem>()->particleCount(), 5);
}
