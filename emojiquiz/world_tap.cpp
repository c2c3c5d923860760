#include "emojiquiz/world_tap.h"

#include "engine/core/input.h"
#include "engine/physics/world.h"
#include "engine/render/camera.h"

namespace EmojiMenu {
namespace {
// The menu's sprites lie on the camera's far side at this depth.
constexpr float kPointerDepth = 10;
} // namespace

std::string ReleasedOn() {
    if (!eng::Input::pointerUp()) return {};
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return {};
    const eng::Vector2 screen = eng::Input::pointerPosition();
    const eng::Vector3 world = cam->screenToWorld({screen.x, screen.y, kPointerDepth});
    const eng::phys::RaycastHit2D hit = eng::phys::raycast({world.x, world.y}, {0, 0});
    return hit ? hit.collider->node().name() : std::string();
}

} // namespace EmojiMenu
