#pragma once
// Orthographic cameras. A camera looks along its node's forward axis (+z when unrotated); the
// view is 2·orthographicSize world units high and aspect·that wide, placed on the viewport's
// pixels. Depth values of conversions are measured along the view axis from the camera.
#include <cstdint>
#include <vector>

#include "engine/core/node.h"
#include "engine/util/math.h"

namespace eng {

enum class CameraClear { SolidColor, DepthOnly, Nothing };

class Camera : public Component {
    ENG_COMPONENT(Camera, "eng::Camera")
    ENG_CLONEABLE(Camera)
public:
    float orthographicSize = 5;
    Rect viewportRect{0, 0, 1, 1}; // normalised
    int32_t depth = 0;             // ascending draw order; ties by creation
    CameraClear clearFlags = CameraClear::SolidColor;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    uint32_t cullingMask = 0xFFFFFFFFu; // bit per layer; 0 draws nothing

    // Every camera object is listed while it exists, so the lookups below need not walk the tree.
    Camera();
    Camera(const Camera& o);
    ~Camera() override;

    // The viewport in screen pixels, and its width ÷ height (1 when the viewport is empty).
    Rect pixelRect() const;
    float aspect() const;

    // z of the results (or of the input) is the distance along the view axis.
    Vector3 worldToScreen(Vector3 world) const;
    Vector3 worldToViewport(Vector3 world) const;
    Vector3 viewportToWorld(Vector3 viewport) const;
    Vector3 screenToWorld(Vector3 screen) const;
    Vector3 screenToWorld(float x, float y, float depthAlongView) const { return screenToWorld({x, y, depthAlongView}); }
    Vector3 screenToViewport(Vector3 screen) const;
    Vector3 viewportToScreen(Vector3 viewport) const;
    // World direction of the view axis.
    Vector3 forward() const;

    // The first enabled camera tagged "MainCamera" on a live active node (else none).
    static Camera* main();
    // Enabled cameras on live active nodes, in draw order (depth, then creation).
    static std::vector<Camera*> allCameras();
    // The same into a buffer the caller keeps (per-frame passes).
    static void allCameras(std::vector<Camera*>& out);
};

} // namespace eng
