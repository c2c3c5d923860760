/*
 * Emits, ages and draws the particles of one component, advanced by the frame's scaled delta.
 * play() resets the cycle clock and raises the flags that simulate() reads; simulate() moves what
 * is alive, works out how many particles the elapsed slice owes and hands those counts to emit().
 * Random values come from the component's own generator, so onCreate() has to seed it before the
 * first emission. appendQuads() reads the resulting list without changing it. The play and stop
 * log is shared by all systems.
 */
#include "engine/particles/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/sprite.h"
#include "engine/util/log.h"

namespace eng {
namespace {

constexpr float kPi = 3.14159265358979f;

struct RecordLog {
    uint32_t epoch = 0;
    std::vector<ParticleSystem::Record> records;
};

// Looking the log up is also what empties it: when the current engine's epoch differs from the
// stored one, the old records are dropped, so a new run never sees the last one's calls.
RecordLog& recordLog() {
    static RecordLog log;
    Engine* e = Engine::current();
    const uint32_t epoch = e ? e->epoch() : 0;
    if (log.epoch != epoch) log = RecordLog{epoch, {}};
    return log;
}

bool finiteRange(const MinMaxRange& r) { return std::isfinite(r.constantMin) && std::isfinite(r.constantMax); }

Color clamp01(Color c) {
    return {std::clamp(c.r, 0.f, 1.f), std::clamp(c.g, 0.f, 1.f), std::clamp(c.b, 0.f, 1.f), std::clamp(c.a, 0.f, 1.f)};
}

} // namespace

TexturePtr defaultParticleTexture() {
    static TexturePtr tex = [] {
        constexpr int n = 32;
        auto t = std::make_shared<Texture>(n, n);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const float dx = (float(x) + 0.5f) / n * 2 - 1, dy = (float(y) + 0.5f) / n * 2 - 1;
                const float d = std::sqrt(dx * dx + dy * dy);
                // Alpha stays at 1 out to d = 0.375, where 0.625 * 1.6 = 1, then falls linearly to
                // 0 at the rim; corners have d above 1 and clamp to 0.
                const float a = std::clamp(1.f - d, 0.f, 1.f);
                t->setPixel(x, y, Color{1, 1, 1, std::min(1.f, a * 1.6f)});
            }
        t->apply();
        return t;
    }();
    return tex;
}

std::unique_ptr<Component> ParticleSystem::cloneComponent() const {
    auto c = std::make_unique<ParticleSystem>(*this);
    c->particles_.clear();
    // The copied generator state would repeat the source's stream, so the flag is lowered to let
    // onCreate() seed the copy again.
    c->seeded_ = false;
    c->playing_ = c->emitting_ = c->fresh_ = false;
    c->time_ = c->rateCarry_ = 0;
    c->warned_ = false;
    return c;
}

const std::vector<ParticleSystem::Record>& ParticleSystem::records() { return recordLog().records; }

void ParticleSystem::setSortingLayerName(std::string_view name) {
    if (SortingLayers::indexOf(name) < 0) {
        log::warning("ParticleSystem: unknown sorting layer " + std::string(name) + "; using Default");
        layerName_ = "Default";
        return;
    }
    layerName_ = std::string(name);
}

// A name that is not found gives a negative index, which becomes layer 0.
int ParticleSystem::sortingLayerIndex() const { return std::max(0, SortingLayers::indexOf(layerName_)); }

void ParticleSystem::onCreate() {
    if (seeded_) return;
    seeded_ = true;
    uint64_t seed = randomSeed;
    // A non-zero randomSeed is used as it stands, so the stream then does not depend on creation
    // order.
    if (seed == 0) {
        Engine* e = Engine::current();
        // The engine's seed mixed with this system's creation order (splitmix64's finaliser),
        // so neighbouring systems get unrelated streams.
        seed = (e ? e->seed() : 1) * 0x9E3779B97F4A7C15ULL + creationOrder();
        seed ^= seed >> 30;
        seed *= 0xBF58476D1CE4E5B9ULL;
        seed ^= seed >> 27;
        seed *= 0x94D049BB133111EBULL;
        seed ^= seed >> 31;
    }
    rng_ = Pcg32(seed);
}

void ParticleSystem::onEnable() {
    if (playOnEnable) play();
}

// Ends the cycle without going through stop(), so disabling adds no stop record.
void ParticleSystem::onDisable() {
    playing_ = emitting_ = fresh_ = false;
    particles_.clear();
}

void ParticleSystem::onUpdate() {
    Engine* e = Engine::current();
    if (e) simulate(e->delta());
}

void ParticleSystem::record(bool play) {
    recordLog().records.push_back({Engine::current() ? Engine::current()->frameCount() : 0, node().name(), play});
}

// Restarts the cycle even when already playing. Live particles are kept and still count towards
// the cap.
void ParticleSystem::play() {
    record(true);
    playing_ = emitting_ = true;
    fresh_ = true;
    time_ = 0;
    rateCarry_ = 0;
}

void ParticleSystem::stop() {
    record(false);
    playing_ = emitting_ = false;
    fresh_ = false;
}

void ParticleSystem::clear() { particles_.clear(); }

// The warning appears once per system, but the result is false on each call while a setting is
// bad. simulate() reacts by ending emission, so correcting the setting takes effect only after
// another play().
bool ParticleSystem::settingsUsable() {
    const char* why = nullptr;
    if (!finiteRange(startLifetime) || startLifetime.constantMin < 0 || startLifetime.constantMax < 0)
        why = "a negative or non-finite start lifetime";
    else if (!std::isfinite(rateOverTime) || rateOverTime < 0)
        why = "a negative or non-finite rate";
    else if (!std::isfinite(duration) || duration < 0)
        why = "a negative or non-finite duration";
    else if (!finiteRange(startSpeed) || !finiteRange(startSize) || !std::isfinite(gravity) || !std::isfinite(radius) ||
             !std::isfinite(coneAngle))
        why = "a non-finite setting";
    else
        for (const ParticleBurst& b : bursts)
            if (b.count < 0 || !std::isfinite(b.time)) why = "a burst with a negative count or a non-finite time";
    if (!why) return true;
    if (!warned_) {
        warned_ = true;
        log::warning("[ParticleSystem] " + node().name() + " has " + why + "; it emits nothing");
    }
    return false;
}

void ParticleSystem::emit(int count) {
    const int cap = std::clamp(maxParticles, 0, kParticleLimit);
    // Whatever exceeds the free room is dropped, not postponed: with a cap of 1000 and 990 alive,
    // a burst of 30 gives 10. If the cap was lowered below the live count, the result is negative
    // and the loop does not run.
    count = std::min(count, cap - int(particles_.size()));
    for (int i = 0; i < count; ++i) {
        Particle p;
        // The order of the draws (lifetime, speed, size, then shape) is part of what a seed
        // reproduces; reordering them changes the particles of a seeded run.
        p.lifetime = rng_.range(startLifetime.constantMin, startLifetime.constantMax);
        const float speed = rng_.range(startSpeed.constantMin, startSpeed.constantMax);
        p.size = rng_.range(startSize.constantMin, startSize.constantMax);
        Vector2 dir{0, 1};
        Vector2 at{};
        switch (shape) {
        case ParticleShape::Point: {
            const float a = rng_.range(0.f, 2 * kPi);
            dir = {std::cos(a), std::sin(a)};
            break;
        }
        case ParticleShape::Circle: {
            const float a = rng_.range(0.f, 2 * kPi);
            dir = {std::cos(a), std::sin(a)};
            // The square root spreads particles evenly over the disc's area: a draw of 0.25 lands
            // at half the radius, which encloses a quarter of the area. Without it they would
            // crowd the centre.
            at = dir * (std::fabs(radius) * std::sqrt(rng_.value()));
            break;
        }
        case ParticleShape::Cone: {
            const float half = std::clamp(coneAngle, 0.f, 180.f) * kPi / 180;
            // Angles are measured from +x, so +y is 90 degrees; a coneAngle of 25 gives directions
            // from 65 to 115 degrees.
            const float a = kPi / 2 + rng_.range(-half, half);
            dir = {std::cos(a), std::sin(a)};
            break;
        }
        }
        if (simulationSpace == SimulationSpace::World) {
            const Matrix4 m = node().localToWorldMatrix();
            at = Vector2(m.multiplyPoint(Vector3(at)));
            // The node's rotation and scale turn the direction, and normalising keeps its scale
            // out of the speed. A direction that collapses to length 0 stays untransformed, which
            // avoids a division by zero.
            const Vector3 wd = m.multiplyVector(Vector3(dir));
            const float len = Vector2(wd).magnitude();
            if (len > 0) dir = Vector2(wd) / len;
        }
        p.position = at;
        p.velocity = dir * speed;
        particles_.push_back(p);
    }
}

void ParticleSystem::simulate(float dt) {
    // Written as a negated comparison so that NaN is rejected too. A step of 0 is accepted and can
    // still release the time-0 bursts.
    if (!(dt >= 0) || !std::isfinite(dt)) return;
    // Age and move what is alive first, so particles born in this step start at age 0.
    const float fall = gravity * dt;
    size_t n = particles_.size();
    for (size_t i = 0; i < n;) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last live particle fills the gap and i stays put, so the moved one is aged in
            // this same step. Removal is cheap but does not keep the particles in order.
            p = particles_[--n];
            continue;
        }
        p.velocity.y -= fall;
        p.position += p.velocity * dt;
        ++i;
    }
    particles_.resize(n);

    if (emitting_) {
        if (!settingsUsable()) {
            emitting_ = false;
        } else {
            const float from = time_;
            time_ += dt;
            // The window excludes its start and includes its end, so a burst exactly on a step
            // boundary is not emitted by both steps. That leaves out time 0, which fresh_ covers.
            for (const ParticleBurst& b : bursts)
                if ((fresh_ && b.time <= 0) || (b.time > from && b.time <= time_ && b.time <= duration)) emit(b.count);
            fresh_ = false;
            // A cycle that ends inside this step emits only for the part before its end.
            const float span = loop ? dt : std::max(0.f, std::min(time_, duration) - from);
            // The fraction is carried between steps so that low rates still emit: at 10 per second
            // and 0.016 s steps, 0.16 accrues per step, and the seventh reaches 1.12, emits one
            // and keeps 0.12.
            rateCarry_ += rateOverTime * span;
            const float whole = std::floor(rateCarry_);
            rateCarry_ -= whole;
            // Capped before the conversion, because a float beyond int's range has no defined int
            // value.
            emit(int(std::min(whole, float(kParticleLimit))));
            if (time_ >= duration) {
                if (loop && duration > 0) {
                    // Keeps the overshoot so cycles do not drift: 5.02 with a duration of 5
                    // continues at 0.02. A duration of 0 must not get here, since fmod by 0 gives
                    // NaN; such a system stops emitting after one step.
                    time_ = std::fmod(time_, duration);
                    fresh_ = true;
                } else {
                    emitting_ = false;
                }
            }
        }
    }
    // Checked after emission, so a system whose last particles were born in this step still counts
    // as playing.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

Vector3 ParticleSystem::spacePoint(Vector2 p) const {
    if (simulationSpace == SimulationSpace::World) return {p.x, p.y, node().position().z};
    return node().localToWorld(Vector3(p));
}

void ParticleSystem::appendQuads(const std::function<Vector2(Vector3)>& toScreen, Color tint, render::DrawList& out) const {
    if (particles_.empty() || !(tint.a > 0)) return;
    // Cameras and canvases map the particle plane affinely, so three points give the whole map.
    const Vector2 o = toScreen(spacePoint({0, 0}));
    const Vector2 ux = toScreen(spacePoint({1, 0})) - o;
    const Vector2 uy = toScreen(spacePoint({0, 1})) - o;
    // Any infinite or NaN component makes the sum non-finite, so one test covers all six values.
    if (!std::isfinite(ux.x + ux.y + uy.x + uy.y + o.x + o.y)) return;
    render::Command cmd;
    cmd.kind = render::CommandKind::Geometry;
    cmd.texture = texture ? texture : defaultParticleTexture();
    cmd.particles = int(particles_.size());
    cmd.vertices.reserve(particles_.size() * 4);
    cmd.indices.reserve(particles_.size() * 6);
    const Color base = startColor * tint;
    static const Vector2 kUv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    static const Vector2 kCorner[4] = {{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}};
    for (const Particle& p : particles_) {
        Color c = base;
        // The fade comes before the clamp, so a start alpha of 2 stays opaque until half the
        // lifetime. The lifetime test avoids 0 / 0 for particles born with none.
        if (alphaFadeOverLifetime && p.lifetime > 0) c.a *= 1 - p.age / p.lifetime;
        c = clamp01(c);
        const Vector2 centre = o + ux * p.position.x + uy * p.position.y;
        const int first = int(cmd.vertices.size());
        for (int k = 0; k < 4; ++k)
            cmd.vertices.push_back({centre + ux * (kCorner[k].x * p.size) + uy * (kCorner[k].y * p.size), c, kUv[k]});
        // Two triangles share the diagonal from corner 0 to corner 2; the second particle, with
        // first = 4, gets 4, 5, 6, 6, 7, 4.
        for (int k : {0, 1, 2, 2, 3, 0}) cmd.indices.push_back(first + k);
    }
    out.commands.push_back(std::move(cmd));
}

} // namespace eng
