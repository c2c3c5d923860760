// What the scripted driver knows of colliders: their line in the tree dump and where a tap
// aims at one.
#include <algorithm>
#include <vector>

#include "app/script.h"
#include "engine/core/engine.h"
#include "engine/physics/world.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/util/numbers.h"

namespace app {

namespace {

// The camera a world collider is seen by: the topmost that draws its layer.
const eng::Camera* cameraShowing(const eng::Node& n) {
    if (n.isUIRect()) return eng::ui::cameraFor(n);
    std::vector<eng::Camera*> cams = eng::Camera::allCameras();
    for (auto it = cams.rbegin(); it != cams.rend(); ++it)
        if (((*it)->cullingMask >> unsigned(n.layer())) & 1u) return *it;
    return nullptr;
}

// Engine screen pixels (origin bottom left) of a world box.
eng::Rect screenBox(const eng::Node& n, eng::Rect world) {
    const eng::Camera* cam = cameraShowing(n);
    if (!cam && !n.isUIRect()) return {};
    const float z = n.position().z;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (eng::Vector2 c : {eng::Vector2{world.x, world.y}, eng::Vector2{world.xMax(), world.y},
                           eng::Vector2{world.x, world.yMax()}, eng::Vector2{world.xMax(), world.yMax()}}) {
        eng::Vector2 s = eng::ui::worldToScreen(cam, {c.x, c.y, z});
        x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

std::string box(eng::Rect r) {
    return "[" + eng::formatG7(r.x) + "," + eng::formatG7(r.y) + " " + eng::formatG7(r.width) + "x" + eng::formatG7(r.height) + "]";
}

} // namespace

std::string colliderText(const eng::Node& n) {
    std::string out;
    for (eng::phys::Collider2D* c : n.getComponents<eng::phys::Collider2D>()) {
        out += " {";
        out += c->shape() == eng::phys::ShapeKind::Box ? "box" : "circle";
        out += " layer " + std::to_string(c->layer());
        if (c->isTrigger) out += " trigger";
        if (!c->inWorld()) {
            out += " not in the world}";
            continue;
        }
        const eng::Rect w = c->worldBounds();
        const eng::Rect s = screenBox(n, w);
        // Script pixels: the top-left corner, y down.
        const eng::Rect shown{s.x, float(eng::Screen::height()) - s.yMax(), s.width, s.height};
        out += " world " + box(w) + " screen " + box(shown) + "}";
    }
    return out;
}

std::optional<eng::Vector2> colliderScreenCentre(const eng::Node& n) {
    for (eng::phys::Collider2D* c : n.getComponents<eng::phys::Collider2D>()) {
        if (!c->inWorld() || !c->isActiveAndEnabled()) continue;
        const eng::Rect s = screenBox(n, c->worldBounds());
        if (s.width > 0 || s.height > 0) return s.center();
    }
    return std::nullopt;
}

} // namespace app
