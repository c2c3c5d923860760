#pragma once
// The particle system component: emission, simulation and the quads a frame draws of it.
//
// Order and rules:
//   play      - play() (or enabling with playOnEnable) starts a cycle at time 0; bursts due at
//               time 0 come out in the first simulation step after it, the rate emits
//               rateOverTime per second of scaled time from then on. Each cycle lasts `duration`;
//               a looping system starts the next cycle (bursts again), another stops emitting
//               and stops playing once its last particle is gone.
//   simulate  - in the update phase (a started component, scaled time): particles age, die at
//               their lifetime, fall by `gravity` (own units per s², down the y axis) and move
//               by their speed. A system in local space moves its particles with its node; one
//               in world space leaves them where they were emitted.
//   stop      - stop() ends emission and isPlaying; live particles run out their lifetime.
//               clear() removes every live particle. Disabling the component (or its node)
//               does both.
//   random    - every system draws from its own stream, seeded from the engine's seed and the
//               system's creation order (or from randomSeed when set), never from the shared
//               generator: the same --seed gives the same counts, and adding a system changes
//               no other outcome of the game.
//   drawing   - in the render order: a system on a UI node inside a canvas draws at its node's
//               place in the canvas (after the node's own graphics), faded by opacity groups;
//               any other draws among the sprites by sorting layer, sorting order and depth.
//               All its quads go into one draw-list command (one draw call), textured with
//               `texture` or a soft round dot.
//   bad input - a negative or non-finite lifetime, rate, duration or burst count logs one
//               warning per system and the system emits nothing; at most maxParticles
//               (clamped to kParticleLimit) are alive at once, so no setting allocates without
//               bound.
//   headless  - simulation and counts are the same everywhere; play and stop calls are also
//               recorded (records()) for tests and the scripted driver.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"
#include "engine/util/math.h"

namespace eng {

// A constant picked uniformly between two values (equal values: a constant).
struct MinMaxRange {
    float constantMin = 0;
    float constantMax = 0;
    MinMaxRange() = default;
    MinMaxRange(float constant) : constantMin(constant), constantMax(constant) {}
    MinMaxRange(float mn, float mx) : constantMin(mn), constantMax(mx) {}
};

enum class ParticleShape { Point, Circle, Cone };
enum class SimulationSpace { Local, World };

struct ParticleBurst {
    float time = 0; // seconds into the cycle
    int count = 0;
};

struct Particle {
    Vector2 position; // own units (local space) or world units (world space)
    Vector2 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
};

class ParticleSystem : public Component {
    ENG_COMPONENT(ParticleSystem, "eng::ParticleSystem")
public:
    static constexpr int kParticleLimit = 100'000;

    // Main settings.
    float duration = 5;
    bool loop = true;
    bool playOnEnable = true;
    MinMaxRange startLifetime{5};
    MinMaxRange startSpeed{5};
    MinMaxRange startSize{1};
    Color startColor = Color::white(); // unclamped; clamped when drawn
    float gravity = 0;
    int maxParticles = 1000;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    uint32_t randomSeed = 0; // 0: from the engine's seed and the creation order

    // Emission.
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;

    // Shape: Point emits in every direction from the origin; Circle from inside a disc of
    // `radius`, outwards; Cone from the origin within `coneAngle` degrees either side of +y.
    ParticleShape shape = ParticleShape::Cone;
    float radius = 1;
    float coneAngle = 25;

    // Look.
    bool alphaFadeOverLifetime = false; // alpha falls linearly to 0 at the end of each life
    TexturePtr texture;                 // none: a soft round dot
    int sortingOrder = 0;

public:
    // A copy takes the settings; it starts stopped, empty and with a stream of its own.
    std::unique_ptr<Component> cloneComponent() const override;
    const std::string& sortingLayerName() const { return layerName_; }
    void setSortingLayerName(std::string_view name);
    int sortingLayerIndex() const;

    void play();
    void stop();
    void clear();
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return int(particles_.size()); }
    float time() const { return time_; }
    const std::vector<Particle>& particles() const { return particles_; }

    // One simulation step of dt seconds (the update phase calls it with the scaled delta).
    void simulate(float dt);

    // Appends this system's quads as one geometry command. toScreen maps a point of the
    // particle space's world (the node's world space for local simulation, world space for
    // world simulation) to screen pixels; tint multiplies every colour. Nothing when no
    // particle is alive or the tint is transparent.
    void appendQuads(const std::function<Vector2(Vector3)>& toScreen, Color tint, render::DrawList& out) const;

    // Recorded play and stop calls of the running engine, in call order.
    struct Record {
        int64_t frame;
        std::string node;
        bool play; // false: stop
    };
    static const std::vector<Record>& records();

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

private:
    // A point of the particle space in world coordinates.
    Vector3 spacePoint(Vector2 p) const;
    bool settingsUsable();
    void emit(int count);
    void record(bool play);

    std::string layerName_ = "Default";
    std::vector<Particle> particles_;
    Pcg32 rng_;
    bool seeded_ = false;
    bool playing_ = false, emitting_ = false;
    bool fresh_ = false; // the cycle's time-0 bursts are still due
    float time_ = 0;
    float rateCarry_ = 0;
    bool warned_ = false;
};

// The dot a system without a texture draws (shared, made once).
TexturePtr defaultParticleTexture();

} // namespace eng
