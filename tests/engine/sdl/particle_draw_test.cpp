/*
 * Draws a one-off burst of 200 particles off screen and checks the renderer's counters as well as
 * the resulting pixels. The runner steps the simulation until the burst exists; the system then
 * writes its quads into a draw list, which a separate 64 by 64 renderer turns into a frame.
 */
#include <gtest/gtest.h>

#include "engine/particles/particle_system.h"
#include "engine/sdl/offscreen.h"
#include "engine/test/runner.h"

using namespace eng;

// A burst drawn through the SDL renderer: one call for the whole system, visible in the frame.
TEST(ParticleDraw, ASystemIsOneCallAndShowsInTheScreenshot) {
    test::Runner runner;
    runner.scenes().add(0, "empty", [] {});
    runner.start();
    auto* ps = Node::create("fx")->addComponent<ParticleSystem>();
    ps->rateOverTime = 0;
    ps->bursts = {{0, 200}};
    ps->startSpeed = 0; // all at the origin
    ps->startSize = 16;
    ps->startLifetime = 10;
    ps->startColor = Color{1, 0, 0, 1};
    auto white = std::make_shared<Texture>(2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) white->setPixel(x, y, Color::white());
    white->apply();
    ps->texture = white;
    runner.runFrames(2);
    ASSERT_EQ(ps->particleCount(), 200);

    render::DrawList list;
    list.width = list.height = 64;
    ps->node().setPosition({32, 32, 0});
    // The projection keeps x and y, so (32, 32) is the middle of the target.
    ps->appendQuads([](Vector3 w) { return Vector2(w); }, Color::white(), list);
    ASSERT_EQ(list.commands.size(), 1u);

    sdl::OffscreenRenderer off(64, 64);
    off.render(list);
    EXPECT_EQ(off.renderer()->lastFrame().particleBatches, 1u);
    EXPECT_EQ(off.renderer()->lastFrame().particleQuads, 200u);
    // Two triangles a quad: 200 quads give 400.
    EXPECT_EQ(off.renderer()->lastFrame().triangles, 400u);
    const Color32 centre = off.pixel(32, 32), outside = off.pixel(4, 4);
    EXPECT_GT(centre.r, 200);
    EXPECT_LT(centre.g, 40);
    EXPECT_LT(outside.r, 40);
}
