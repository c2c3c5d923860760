#pragma once
// A running engine with an empty scene, a main camera at z = -10 and helpers for sprites with
// colliders.
#include <memory>
#include <string>

#include "engine/physics/collider.h"
#include "engine/physics/world.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/test/runner.h"

namespace phystest {

struct Scene {
    eng::test::Runner runner;
    eng::Camera* camera = nullptr;
    explicit Scene(eng::test::RunnerConfig cfg = {}) : runner(cfg) {
        runner.scenes().add(0, "empty", [] {});
        runner.start();
        eng::Node* cam = eng::Node::create("Main Camera");
        cam->setTag("MainCamera");
        cam->setPosition({0, 0, -10});
        camera = cam->addComponent<eng::Camera>();
    }
    // Frames until at least one fixed step has run.
    void physicsStep() { runner.runFrames(2); }
};

// A sprite of w x h world units (100 px per unit) at (x, y, z) with a box collider of its bounds.
inline eng::phys::BoxCollider2D* spriteBox(const std::string& name, float x, float y, float w, float h, int order = 0,
                                           float z = 0) {
    static eng::TexturePtr tex = std::make_shared<eng::Texture>(4, 4);
    eng::Node* n = eng::Node::create(name);
    n->setPosition({x, y, z});
    auto* sr = n->addComponent<eng::SpriteRenderer>();
    sr->sprite = eng::Sprite::create(tex, {0, 0, 4, 4}, {0.5f, 0.5f}, 4);
    sr->sortingOrder = order;
    n->setLocalScale({w, h, 1});
    return n->addComponent<eng::phys::BoxCollider2D>();
}

inline std::string nameOf(const eng::phys::Collider2D* c) { return c ? c->node().name() : "none"; }

} // namespace phystest
