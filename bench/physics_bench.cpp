// Physics and particle costs against bare loops over the same data: point queries, the
// contact bookkeeping of one physics step, and the particle update. Each includes the engine
// calls it names and leaves out the rest of the frame (no UI, layout or draw-list build).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "bench/timing.h"
#include "engine/core/engine.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/world.h"
#include "engine/render/draw_list.h"
#include "engine/test/runner.h"

using namespace eng;

namespace {

struct Box {
    float minX, minY, maxX, maxY;
};

// 1,000 box colliders on root nodes spread over a square of `side` units; every second one
// turned by 30 degrees. Returns their nodes.
std::vector<Node*> colliders(Pcg32& rng, float side, bool bodies) {
    std::vector<Node*> out;
    for (int i = 0; i < 1000; ++i) {
        Node* n = Node::create("c");
        n->setPosition({rng.range(0.f, side), rng.range(0.f, side), 0});
        if (i % 2) n->setEulerAngles({0, 0, 30});
        n->addComponent<phys::BoxCollider2D>()->setSize({rng.range(0.2f, 1.f), rng.range(0.2f, 1.f)});
        if (bodies) n->addComponent<phys::Body2D>();
        out.push_back(n);
    }
    return out;
}

std::vector<Box> boundsOf(const std::vector<Node*>& nodes) {
    std::vector<Box> out;
    for (Node* n : nodes) {
        Rect r = n->getComponent<phys::BoxCollider2D>()->worldBounds();
        out.push_back({r.x, r.y, r.xMax(), r.yMax()});
    }
    return out;
}

test::Runner& emptyScene(test::Runner& r) {
    r.scenes().add(0, "Bench", [] {});
    r.start();
    return r;
}

void BM_PointQuery(benchmark::State& state) {
    test::Runner runner;
    emptyScene(runner);
    Pcg32 rng(42);
    std::vector<Node*> nodes = colliders(rng, 40, false);
    phys::syncTransforms();
    std::vector<Box> boxes = boundsOf(nodes);
    std::vector<Vector2> points;
    for (int i = 0; i < 10000; ++i) points.push_back({rng.range(0.f, 40.f), rng.range(0.f, 40.f)});

    // Ours: the topmost collider at each point (bounds, then the exact test for the rotated
    // half, then the liveness check of the hit).
    auto query = [&] {
        int found = 0;
        for (Vector2 p : points) found += phys::overlapPoint(p) != nullptr;
        benchmark::DoNotOptimize(found);
    };
    // Bare: the first of the same 1,000 axis-aligned boxes containing each point.
    auto bare = [&] {
        int found = 0;
        for (Vector2 p : points) {
            for (const Box& b : boxes)
                if (p.x >= b.minX && p.x <= b.maxX && p.y >= b.minY && p.y <= b.maxY) {
                    ++found;
                    break;
                }
        }
        benchmark::DoNotOptimize(found);
    };
    for (auto _ : state) query();
    const double ours = bench::SecondsOf(query, 20), plain = bench::SecondsOf(bare, 20);
    state.counters["ratio"] = ours / plain;
    std::printf("10,000 point queries over 1,000 colliders (half rotated): %.2f ms (budget 16.7 ms); bare loop over "
                "the same 1,000 axis-aligned boxes %.2f ms; ratio %.2f (budget 2)\n",
                ours * 1e3, plain * 1e3, ours / plain);
}
BENCHMARK(BM_PointQuery)->Iterations(5);

void BM_ContactStep(benchmark::State& state) {
    test::Runner runner;
    emptyScene(runner);
    Pcg32 rng(7);
    std::vector<Node*> nodes = colliders(rng, 60, true);
    phys::step();
    std::vector<Vector2> speed;
    for (size_t i = 0; i < nodes.size(); ++i) speed.push_back({rng.range(-0.05f, 0.05f), rng.range(-0.05f, 0.05f)});
    int tick = 0;
    auto move = [&] {
        const float dir = (tick++ / 50) % 2 ? -1.f : 1.f; // back and forth, so the density stays
        for (size_t i = 0; i < nodes.size(); ++i) {
            Vector3 p = nodes[i]->position();
            nodes[i]->setPosition({p.x + speed[i].x * dir, p.y + speed[i].y * dir, 0});
        }
    };

    // Ours: one physics step (pending moves applied, every transform read into a shape in hit
    // order, sort-and-sweep, exact tests, the pair set diffed, enter/exit raised to handlers, of
    // which there are none here). The reading alone is timed too, right after each step on the
    // same transforms: the step less the reading is the contact bookkeeping.
    double ours = 0, reading = 0;
    for (int i = 0; i < 200; ++i) {
        move();
        ours += bench::SecondsOf([] { phys::step(); }, 1);
        reading += bench::SecondsOf([] { phys::syncTransforms(); }, 1);
    }
    ours /= 200;
    reading /= 200;
    const double bookkeeping = ours - reading;
    // Bare: a sort-and-sweep over the same boxes' bounds counting touching pairs.
    std::vector<Box> boxes = boundsOf(nodes);
    auto bare = [&] {
        std::vector<Box> b = boxes;
        std::sort(b.begin(), b.end(), [](const Box& x, const Box& y) { return x.minX < y.minX; });
        int pairs = 0;
        for (size_t i = 0; i < b.size(); ++i)
            for (size_t j = i + 1; j < b.size() && b[j].minX <= b[i].maxX; ++j)
                pairs += b[i].minY <= b[j].maxY && b[j].minY <= b[i].maxY;
        benchmark::DoNotOptimize(pairs);
    };
    for (auto _ : state) bare();
    const double plain = bench::SecondsOf(bare, 200);
    state.counters["ratio"] = bookkeeping / plain;
    std::printf("physics step of 1,000 moving colliders with bodies: %.1f us = reading their transforms %.1f us + "
                "contact bookkeeping %.1f us; bare sort-and-sweep of their bounds %.1f us; bookkeeping ratio %.2f "
                "(budget 3); whole step ratio %.2f\n",
                ours * 1e6, reading * 1e6, bookkeeping * 1e6, plain * 1e6, bookkeeping / plain, ours / plain);
}
BENCHMARK(BM_ContactStep)->Iterations(20);

void BM_Particles(benchmark::State& state) {
    test::Runner runner;
    emptyScene(runner);
    auto* ps = Node::create("fx")->addComponent<ParticleSystem>();
    ps->maxParticles = 10000;
    ps->bursts = {{0, 10000}};
    ps->rateOverTime = 0;
    ps->startLifetime = 1e6f;
    ps->gravity = 9.8f;
    ps->loop = false;
    ps->duration = 1;
    ps->simulate(0.01f);
    std::vector<Particle> same = ps->particles();
    constexpr float dt = 1.f / 60;

    // Ours: the system's own update of 10,000 live particles.
    auto ours = [&] { ps->simulate(dt); };
    // Bare: the same arithmetic on a copy of the same particles, with no dying and no emission.
    auto bare = [&] {
        const float fall = 9.8f * dt;
        for (Particle& p : same) {
            p.age += dt;
            p.velocity.y -= fall;
            p.position += p.velocity * dt;
        }
        benchmark::DoNotOptimize(same.data());
    };
    for (auto _ : state) ours();
    const double a = bench::SecondsOf(ours, 500), b = bench::SecondsOf(bare, 500);
    render::DrawList dl;
    const double draw = bench::SecondsOf([&] {
        dl.clear();
        ps->appendQuads([](Vector3 w) { return Vector2(w); }, Color::white(), dl);
    }, 50);
    state.counters["ratio"] = a / b;
    std::printf("10,000 live particles: update %.1f us; bare loop over the same data %.1f us; ratio %.2f (budget 2); "
                "their quads into one draw command %.1f us (%d particles, %zu command)\n",
                a * 1e6, b * 1e6, a / b, draw * 1e6, ps->particleCount(), dl.commands.size());
}
BENCHMARK(BM_Particles)->Iterations(50);

} // namespace

BENCHMARK_MAIN();
