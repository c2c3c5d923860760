/*
 * Fits cameras to the screen and passes the result on to canvases. A CCamera polls the screen
 * size, works out a fitted area within its aspect limits and a visible area, then raises
 * onScreenSizeChanged; the current UICamera also publishes its fitted half-extents to
 * UICameraExtents. CanvasRefiner and RefineCanvas listen to that event and size their rects from
 * either area. AspectUtility works separately, cutting a camera's viewport to a wanted ratio with
 * black bars, and the remaining components copy a camera size, shrink a rect into its parent or
 * rebind a canvas after a scene load.
 */
#include "framework/virtual_camera.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/events.h"
#include "engine/util/log.h"
#include "framework/ad_service.h"
#include "framework/ui_camera_extents.h"

eng::Ref<UICamera> UICamera::instance;

namespace {

// Initialising this constant registers the hook; the comma expression only supplies its value. The
// statics outlive an engine, so without the reset a later one would start with the previous ratio
// and camera references.
const bool kResetRegistered = (eng::onReset([] {
                                   UICamera::instance.reset();
                                   AspectUtility::wantedAspectRatio = 0.625f;
                                   AspectUtility::cam.reset();
                                   AspectUtility::backgroundCam.reset();
                               }),
                               true);

eng::Engine* Running() { return eng::Engine::current(); }

// Zeroes the token even when no engine is running, because onEnable takes a non-zero token to mean
// it is already subscribed and would not subscribe again.
void StopListening(eng::EventToken& token) {
    if (eng::Engine* e = Running(); e && token) e->sceneLoaded.remove(token);
    token = 0;
}

// The fitted area and the visible area of the scene's UI camera, in virtual pixels.
UICamera* FittingCamera(const char* who) {
    UICamera* ui = UICamera::instance.get();
    if (!ui) eng::log::warning(std::string("[") + who + "] no UICamera in the scene");
    return ui;
}

// Width and height are half-extents in world units; the one factor turns them straight into a full
// size, so nothing is doubled here.
eng::Vector2 FittedSize(const CCamera& c) {
    return {c.width * CCamera::kPixelsPerHalfUnit, c.height * CCamera::kPixelsPerHalfUnit};
}
eng::Vector2 VisibleSize(const CCamera& c) { return {c.virtualWidth, c.virtualHeight}; }

} // namespace

// ---------------- CCamera ----------------

void CCamera::onCreate() {
    cam = getComponent<eng::Camera>();
    if (!cam) eng::log::warning("[CCamera] no camera on " + node().name());
    matchWidth = minWidth == maxWidth;
    if (!landscape) {
        // In portrait the aspect is height over width, so the lower limit pairs the smallest
        // height with the largest width and the upper limit the reverse.
        minAspect = minHeight / std::max(minWidth, maxWidth);
        maxAspect = maxHeight / std::min(minWidth, maxWidth);
    } else {
        minAspect = minWidth / std::min(minHeight, maxHeight);
        maxAspect = maxWidth / std::max(minHeight, maxHeight);
    }
    UpdateCamera();
}

void CCamera::onUpdate() {
    eng::Engine* e = Running();
    if (e && (e->screenWidth() != screenWidth || e->screenHeight() != screenHeight)) UpdateCamera();
}

void CCamera::UpdateCamera() {
    eng::Engine* e = Running();
    if (!e) return;
    // Stored before the size is checked, since onUpdate refits whenever the stored size differs
    // from the engine's.
    screenWidth = e->screenWidth();
    screenHeight = e->screenHeight();
    if (screenWidth <= 0 || screenHeight <= 0) {
        // Recorded all the same, so the warning comes once per size and not every frame.
        eng::log::warning("[CCamera] screen size " + std::to_string(screenWidth) + "x" + std::to_string(screenHeight) +
                          ": fitting skipped");
        return;
    }
    if (!landscape) {
        aspect = float(screenHeight) / float(screenWidth);
        SetUpForPortrait();
    } else {
        aspect = float(screenWidth) / float(screenHeight);
        SetUpForLandscape();
    }
    // Read after the set-up call, which may have enlarged the orthographic size beyond the fitted
    // height. The virtual size is therefore what the camera really shows, while width and height
    // stay the fitted area.
    const float halfHeight = cam ? cam->orthographicSize : height;
    virtualHeight = halfHeight * kPixelsPerHalfUnit;
    virtualWidth = landscape ? virtualHeight * aspect : virtualHeight / aspect;
    // Runs before the event, so listeners that read UICameraExtents get the new values.
    OnFitted();
    if (onScreenSizeChanged.count() > 0) onScreenSizeChanged.invoke();
}

float CCamera::LimitedAspect() const {
    if (aspect < minAspect) return minAspect;
    if (aspect > maxAspect) return maxAspect;
    return aspect;
}

void CCamera::SetUpForPortrait() {
    const float c = LimitedAspect();
    if (matchWidth) {
        width = minWidth / kPixelsPerHalfUnit;
        height = c * width;
    } else {
        height = minHeight / kPixelsPerHalfUnit;
        width = height / c;
    }
    // Keeps the whole fitted area in view outside the limits. With half-width 5.4 and limits 1.78
    // to 2.33, an aspect of 2.5 gives a fitted height of 12.6 but a size of 2.5 * 5.4 = 13.5, so
    // the extra shows above and below. At 1.33 the size stays 9.6 and the extra shows at the
    // sides.
    if (cam) cam->orthographicSize = aspect < maxAspect ? height : aspect * width;
}

void CCamera::SetUpForLandscape() {
    const float c = LimitedAspect();
    if (matchWidth) {
        width = minWidth / kPixelsPerHalfUnit;
        height = width / c;
    } else {
        height = minHeight / kPixelsPerHalfUnit;
        width = c * height;
    }
    // Below the lower limit the screen is too narrow for the fitted width, so the size grows until
    // that width fits; otherwise the fitted height fills the screen and any spare width shows at
    // the sides.
    if (cam) cam->orthographicSize = aspect < minAspect ? width / aspect : height;
}

// ---------------- UICamera ----------------

void UICamera::onCreate() {
    // Must come before the base call, which fits at once and ends in OnFitted; that ignores any
    // camera other than the instance, so the first extents would not be published.
    instance = this;
    CCamera::onCreate();
}

void UICamera::OnFitted() {
    if (instance.get() != this) return;
    UICameraExtents::width = width;
    UICameraExtents::height = height;
}

UICamera* CreateUICamera() {
    eng::Node* n = eng::Node::create("UICamera");
    auto* camera = n->addComponent<eng::Camera>();
    camera->clearFlags = eng::CameraClear::Nothing;
    // With nothing to clear and no layer to draw, this camera serves for its measurements only.
    camera->cullingMask = 0;
    auto* ui = n->addComponent<UICamera>();
    // Equal widths are what CCamera::onCreate reads as matchWidth. With these values its aspect
    // limits come to 9.6 / 5.4 = 1.78 and 21 / 9 = 2.33.
    ui->minWidth = ui->maxWidth = UICameraExtents::kDefaultWidth * CCamera::kPixelsPerHalfUnit;
    ui->minHeight = UICameraExtents::kDefaultHeight * CCamera::kPixelsPerHalfUnit;
    ui->maxHeight = ui->minWidth * 21 / 9;
    return ui;
}

// ---------------- AspectUtility ----------------

void AspectUtility::onCreate() {
    eng::Camera* c = getComponent<eng::Camera>();
    if (!c) c = eng::Camera::main();
    if (!c) {
        eng::log::error("No camera available");
        return;
    }
    cam = c;
    wantedAspectRatio = _wantedAspectRatio;
    SetCamera();
}

void AspectUtility::SetCamera() {
    eng::Camera* c = cam.get();
    eng::Engine* e = Running();
    if (!c || !e) return;
    if (e->screenWidth() <= 0 || e->screenHeight() <= 0) {
        eng::log::warning("[AspectUtility] screen size 0: viewport left as it is");
        return;
    }
    const float current = float(e->screenWidth()) / float(e->screenHeight());
    // Cuts to two decimals, so ratios that differ only slightly count as equal and get no bars:
    // 0.627 and 0.625 both become 0.62.
    auto cut = [](float v) { return float(int(v * 100)) / 100; };
    if (cut(current) == cut(wantedAspectRatio)) {
        c->viewportRect = {0, 0, 1, 1};
        if (eng::Camera* bg = backgroundCam.get()) eng::destroy(bg->nodePtr());
        backgroundCam.reset();
        return;
    }
    if (current > wantedAspectRatio) {
        const float inset = 1 - wantedAspectRatio / current;
        c->viewportRect = {inset / 2, 0, 1 - inset, 1};
    } else {
        // The screen is too tall, so bars go above and below. At 1080x1920 with a wanted 0.625 the
        // inset is 1 - 0.5625 / 0.625 = 0.1, which leaves a viewport from 0.05 with height 0.9.
        const float inset = 1 - current / wantedAspectRatio;
        c->viewportRect = {0, inset / 2, 1, 1 - inset};
    }
    // The fitted camera no longer covers the whole screen, so a second one with the lowest depth
    // draws first and clears the bars to black. It is created once and reused until the ratios
    // match.
    if (!backgroundCam.live()) {
        eng::Node* n = eng::Node::create(kBackgroundName);
        auto* bg = n->addComponent<eng::Camera>();
        bg->depth = std::numeric_limits<int32_t>::min();
        bg->clearFlags = eng::CameraClear::SolidColor;
        bg->backgroundColor = eng::Color::black();
        bg->cullingMask = 0;
        backgroundCam = bg;
    }
}

namespace {
eng::Rect Viewport() {
    eng::Camera* c = AspectUtility::cam.get();
    return c ? c->viewportRect : eng::Rect{0, 0, 1, 1};
}
float ScreenW() { return Running() ? float(Running()->screenWidth()) : 0.f; }
float ScreenH() { return Running() ? float(Running()->screenHeight()) : 0.f; }
} // namespace

int AspectUtility::screenWidth() { return int(Viewport().width * ScreenW()); }
int AspectUtility::screenHeight() { return int(Viewport().height * ScreenH()); }
int AspectUtility::xOffset() { return int(Viewport().x * ScreenW()); }
int AspectUtility::yOffset() { return int(Viewport().y * ScreenH()); }

eng::Rect AspectUtility::screenRect() {
    const eng::Rect v = Viewport();
    return {v.x * ScreenW(), v.y * ScreenH(), v.width * ScreenW(), v.height * ScreenH()};
}

// Relative to the viewport's corner and not clamped: with a bar of 96 pixels at the low end, a
// pointer at y 50 gives -46.
eng::Vector3 AspectUtility::mousePosition() {
    const eng::Vector2 p = eng::Input::pointerPosition();
    return {p.x - float(xOffset()), p.y - float(yOffset()), 0};
}

// Stays in screen coordinates but is clamped to the viewport, so a pointer over a bar reads as the
// nearest edge. The event system's pointer takes precedence over the raw input.
eng::Vector2 AspectUtility::guiMousePosition() {
    eng::Vector2 p = eng::Input::pointerPosition();
    if (auto* es = eng::ui::EventSystem::current()) p = es->pointer().position;
    const eng::Rect r = screenRect();
    p.x = std::clamp(p.x, r.x, r.x + r.width);
    p.y = std::clamp(p.y, r.y, r.y + r.height);
    return p;
}

// ---------------- CanvasRefiner and RefineCanvas ----------------

void CanvasRefiner::onStart() {
    tr = nodePtr();
    if (UICamera* ui = FittingCamera("CanvasRefiner")) {
        // The listener holds the component weakly and checks it on each call, since the camera may
        // outlive the canvas.
        eng::Ref<CanvasRefiner> self(this);
        ui->onScreenSizeChanged.add(
            [self] {
                if (CanvasRefiner* r = self.get()) r->OnScreenSizeChanged();
            },
            self);
    }
    // The camera may have fitted itself before this listener was added, so the first size is
    // fetched directly.
    OnScreenSizeChanged();
}

void CanvasRefiner::onEnable() {
    eng::Engine* e = Running();
    if (!e || loadedToken) return;
    eng::Ref<CanvasRefiner> self(this);
    loadedToken = e->sceneLoaded.add(
        [self](eng::SceneInfo, eng::LoadMode) {
            if (CanvasRefiner* r = self.get()) r->OnScreenSizeChanged();
        },
        self);
}

void CanvasRefiner::onDisable() { StopListening(loadedToken); }

void CanvasRefiner::OnScreenSizeChanged() {
    // A scene load can call this before onStart has set the node.
    if (!tr) tr = nodePtr();
    UICamera* ui = FittingCamera("CanvasRefiner");
    if (!ui) return;
    const eng::Vector2 size = isFullScreen ? VisibleSize(*ui) : FittedSize(*ui);
    auto* canvas = tr->getComponent<eng::ui::Canvas>();
    if (!canvas || !canvas->isRootCanvas()) {
        // A nested canvas or plain rect takes its size directly, whereas a root canvas gets its
        // size from the screen and the scale factor, which is set below.
        tr->setSizeDelta(size);
        return;
    }
    // Written as negated comparisons so that NaN is refused as well as zero, before the divisions
    // below.
    if (!(size.x > 0) || !(size.y > 0) || ui->screenWidth <= 0 || ui->screenHeight <= 0) return;
    auto* scaler = tr->getComponent<eng::ui::CanvasScaler>();
    if (!scaler) scaler = tr->addComponent<eng::ui::CanvasScaler>();
    scaler->uiScaleMode = eng::ui::ScaleMode::ConstantPixelSize;
    // The smaller ratio keeps the whole area on screen: a fitted 1080x1920 on a 1536x2048 screen
    // gives min(1.42, 1.07) = 1.07.
    const float factor = std::min(float(ui->screenWidth) / size.x, float(ui->screenHeight) / size.y);
    // The camera's float steps leave the factor a hair off a plain ratio (0.9999999 for 1:1);
    // kept to 1/65536, a screen of the design's width draws at exactly 1.
    scaler->constantScaleFactor = std::round(factor * 65536) / 65536;
    // Now, not at the next layout pass: what is laid out in this frame sees the new size.
    if (canvas->isActiveAndEnabled()) eng::ui::updateCanvasRoot(*canvas);
}

void RefineCanvas::onStart() {
    if (UICamera* ui = FittingCamera("RefineCanvas")) {
        eng::Ref<RefineCanvas> self(this);
        ui->onScreenSizeChanged.add(
            [self] {
                if (RefineCanvas* r = self.get()) r->OnScreenSizeChanged();
            },
            self);
    }
    OnScreenSizeChanged();
}

void RefineCanvas::OnScreenSizeChanged() {
    UICamera* ui = FittingCamera("RefineCanvas");
    if (!ui) return;
    // The first list gets the area held within the aspect limits, the second everything the camera
    // shows. Nodes that are gone are skipped.
    for (auto& n : canvases)
        if (eng::Node* c = n.get()) c->setSizeDelta(FittedSize(*ui));
    for (auto& n : screensizeCanvases)
        if (eng::Node* c = n.get()) c->setSizeDelta(VisibleSize(*ui));
}

// ---------------- ScaleToFit ----------------

void ScaleToFit::onRectChanged() { Fit(); }

void ScaleToFit::Fit() {
    eng::Node& n = node();
    eng::Node* parent = n.parent();
    if (!n.isUIRect() || !parent || !parent->isUIRect()) return;
    // Starting from 1 means the node is shrunk but never enlarged: a 1000x400 node in a 500x400
    // parent gets 0.5 on both axes. A side that is zero in both rects gives NaN and is left out.
    float s = 1;
    for (float ratio : {parent->rectWidth() / n.rectWidth(), parent->rectHeight() / n.rectHeight()})
        if (!std::isnan(ratio)) s = std::min(s, ratio);
    n.setLocalScale({s, s, 1});
}

// ---------------- CopyCamera ----------------

void CopyCamera::onStart() { cam = getComponent<eng::Camera>(); }

void CopyCamera::onUpdate() {
    if (!copySize) return;
    eng::Camera* from = target.get();
    eng::Camera* to = cam.get();
    if (!from || !to) {
        if (!warned) eng::log::warning("[CopyCamera] copySize set without a target or an own camera");
        // Limits the warning to one, as this runs every frame.
        warned = true;
        return;
    }
    to->orthographicSize = from->orthographicSize;
}

// ---------------- DDOLCameraUI ----------------

void DDOLCameraUI::onEnable() {
    eng::Engine* e = Running();
    if (!e || loadedToken) return;
    eng::Ref<DDOLCameraUI> self(this);
    loadedToken = e->sceneLoaded.add(
        [self](eng::SceneInfo s, eng::LoadMode m) {
            if (DDOLCameraUI* d = self.get()) d->OnLevelFinishedLoading(s, m);
        },
        self);
}

void DDOLCameraUI::onDisable() { StopListening(loadedToken); }

void DDOLCameraUI::OnLevelFinishedLoading(eng::SceneInfo, eng::LoadMode) { SetCamera(); }

void DDOLCameraUI::SetCamera() {
    if (auto* canvas = getComponent<eng::ui::Canvas>()) canvas->setCamera(eng::Camera::main());
    else eng::log::warning("[DDOLCameraUI] no canvas on " + node().name());
    GTil::Init(this);
}
