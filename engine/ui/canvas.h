#pragma once
// Canvases (the roots UI is drawn on), their scaler, the raycaster marker that enables hits,
// a rectangular clip, and conversions between screen pixels and UI rects.
#include <optional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/render/camera.h"
#include "engine/ui/component_traits.h"
#include "engine/util/math.h"

namespace eng::ui {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
    ENG_COMPONENT(Canvas, "eng::ui::Canvas")
public:
    static constexpr uint8_t kComponentTrait = kCanvasTrait;
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    float planeDistance = 100;
    // For nested canvases: sort by their own sortingOrder instead of drawing inline.
    bool overrideSorting = false;

    std::unique_ptr<Component> cloneComponent() const override {
        auto c = std::make_unique<Canvas>();
        c->renderMode = renderMode;
        c->sortingOrder = sortingOrder;
        c->planeDistance = planeDistance;
        c->overrideSorting = overrideSorting;
        c->camera_ = camera_;
        return c;
    }

    Camera* camera() const { return camera_.get(); }
    void setCamera(Camera* c) { camera_ = c; }

    // Root: no canvas above it. A nested canvas without overrideSorting draws inline in its parent.
    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // Draws on its own (root, or nested with overrideSorting).
    bool sortsOwnOrder() const { return isRootCanvas() || overrideSorting; }
    // The mode in effect: a camera canvas without a camera behaves as an overlay.
    RenderMode effectiveMode() const;
    // The camera used for drawing and hits (none for overlays).
    Camera* eventCamera() const;
    // The root's scaler factor (1 without a scaler, and for world canvases).
    float scaleFactor() const;

    void onCreate() override;
    void onEnable() override;

private:
    Ref<Camera> camera_;
};

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class CanvasScaler : public Component {
    ENG_COMPONENT(CanvasScaler, "eng::ui::CanvasScaler")
public:
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float constantScaleFactor = 1;
    Vector2 referenceResolution{800, 600};
    float matchWidthOrHeight = 0; // 0 = width, 1 = height
    float referencePixelsPerUnit = 100;

    std::unique_ptr<Component> cloneComponent() const override {
        auto c = std::make_unique<CanvasScaler>();
        c->uiScaleMode = uiScaleMode;
        c->constantScaleFactor = constantScaleFactor;
        c->referenceResolution = referenceResolution;
        c->matchWidthOrHeight = matchWidthOrHeight;
        c->referencePixelsPerUnit = referencePixelsPerUnit;
        return c;
    }

    // 2^lerp(log2(sw/rw), log2(sh/rh), match) when scaling with the screen; else the constant.
    float factorFor(float screenWidth, float screenHeight) const;
    float factorFor(Rect pixels) const { return factorFor(pixels.width, pixels.height); }

    void onEnable() override;
};

// Enables hits on the graphics of its canvas (and of canvases nested in it).
class Raycaster : public Component {
    ENG_COMPONENT(Raycaster, "eng::ui::Raycaster")
    ENG_CLONEABLE(Raycaster)
};

// Clips descendants to this node's rect (screen-aligned bounding box), for drawing and for hits.
class RectMask : public Component {
    ENG_COMPONENT(RectMask, "eng::ui::RectMask")
    ENG_CLONEABLE(RectMask)
public:
    static constexpr uint8_t kComponentTrait = kRectMaskTrait;
    void onCreate() override;
};

// Every created canvas of the running engine that is still alive, by creation order. Canvases
// register themselves, so per-frame passes need not walk the whole scene to find them.
std::vector<Canvas*> allCanvases();
// The same into a buffer the caller keeps (per-frame passes).
void collectCanvases(std::vector<Canvas*>& out);

// Conversions. With no camera (overlay), world = screen pixels.
Vector2 worldToScreen(const Camera* camera, Vector3 world);
// The screen point on the rect's plane, in its own rect space; none when the rect has a zero
// x/y scale (or its plane faces away from the view).
std::optional<Vector2> screenToLocalInRect(const Node& rect, Vector2 screen, const Camera* camera);
std::optional<Vector3> screenToWorldInRect(const Node& rect, Vector2 screen, const Camera* camera);
bool rectContainsScreenPoint(const Node& rect, Vector2 screen, const Camera* camera);
// The camera that shows a node: its canvas's event camera (none for overlays and plain nodes).
Camera* cameraFor(const Node& node);
// Screen-space bounding box of the node's rect.
Rect screenRectOf(const Node& node);

// Installs the per-frame hooks (root canvas sizing in the layout phase) once per engine; canvases
// call it themselves when enabled, so calling it early only fixes the hook order.
void installRenderModule(Engine& engine);
// Sizes every root canvas to the screen (overlay and camera) ÷ its scale factor and places
// camera canvases in front of their camera. Runs in the layout phase; callable at any time.
void updateCanvasRoots();
// One canvas's root placement now (the layout module may call it before measuring).
void updateCanvasRoot(Canvas& canvas);

} // namespace eng::ui
