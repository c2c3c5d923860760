#pragma once
// A running engine with an empty first scene and helpers to build canvases.
#include <memory>

#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/test/runner.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/render_pass.h"

namespace uitest {

struct Scene {
    eng::test::Runner runner;
    explicit Scene(eng::test::RunnerConfig cfg = {}) : runner(cfg) {
        runner.scenes().add(0, "empty", [] {});
        runner.start();
    }
    eng::render::DrawList draw() {
        eng::render::DrawList dl;
        eng::ui::buildDrawList(dl);
        return dl;
    }
};

inline eng::ui::Canvas* overlayCanvas(const char* name, int order = 0, bool hits = true) {
    eng::Node* n = eng::Node::createUI(name);
    auto* c = n->addComponent<eng::ui::Canvas>();
    c->sortingOrder = order;
    if (hits) n->addComponent<eng::ui::Raycaster>();
    return c;
}

// A child rect of the given size centred at `pos` (anchors at the parent's centre).
inline eng::Node* box(eng::Node* parent, const char* name, eng::Vector2 pos, eng::Vector2 size) {
    eng::Node* n = eng::Node::createUI(name, parent);
    n->setAnchoredPosition(pos);
    n->setSizeDelta(size);
    return n;
}

inline eng::ui::Image* imageBox(eng::Node* parent, const char* name, eng::Vector2 pos, eng::Vector2 size, eng::Color c) {
    eng::Node* n = box(parent, name, pos, size);
    auto* img = n->addComponent<eng::ui::Image>();
    img->setColor(c);
    return img;
}

} // namespace uitest
