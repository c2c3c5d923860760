#pragma once
// Fitting the views to the real screen. Scenes are designed for a range of virtual sizes; a
// CCamera zooms its orthographic camera so the designed area always fits, publishes the fitted
// area (half-extents `width`, `height` in world units) and the visible area (`virtualWidth`,
// `virtualHeight` in virtual pixels) and raises onScreenSizeChanged after every refit. One world
// unit is 100 virtual pixels, so a half-extent times 200 is a full extent in virtual pixels.
// UICamera is the scene's user-interface camera; it also keeps UICameraExtents (read by the
// geometry helpers) at its fitted half-extents. The other components size elements to those
// areas, shrink an element into its parent, copy a camera's zoom, letterbox a camera to a fixed
// aspect, and re-attach a persistent canvas to each scene's main camera.
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/event.h"
#include "engine/core/node.h"
#include "engine/render/camera.h"
#include "engine/util/math.h"

class CCamera : public eng::Component {
    ENG_COMPONENT(CCamera, "CCamera")
public:
    static constexpr float kPixelsPerHalfUnit = 200;

    bool landscape = false;
    float minWidth = 1080, minHeight = 1920, maxWidth = 1080, maxHeight = 1920;
    float virtualWidth = 0, virtualHeight = 0;
    int screenWidth = 0, screenHeight = 0;
    float aspect = 0;
    eng::Ref<eng::Camera> cam;
    bool matchWidth = false;
    float width = 0, height = 0;
    float minAspect = 0, maxAspect = 0;
    eng::Event<> onScreenSizeChanged;

    void onCreate() override;
    // Refits only when the screen's pixel size differs from the recorded one.
    void onUpdate() override;

    void UpdateCamera();
    void SetUpForPortrait();
    void SetUpForLandscape();
    float GetWidth() const { return width; }
    float GetHeight() const { return height; }

protected:
    // After every refit, before the notification.
    virtual void OnFitted() {}

private:
    float LimitedAspect() const;
};

class UICamera : public CCamera {
    ENG_COMPONENT(UICamera, "UICamera")
public:
    static eng::Ref<UICamera> instance;
    void onCreate() override;

protected:
    void OnFitted() override;
};

// The scene's user-interface camera for the game's portrait design, 1080 virtual pixels wide:
// screens from 16:9 to 21:9 fit the design's height (1920 to 2520), a wider one (a tablet) shows
// more at the sides and a taller one more above and below. Its camera draws nothing itself: the
// canvases draw, sized by their CanvasRefiner to its visible area.
UICamera* CreateUICamera();

// Narrows a camera's viewport to a fixed width ÷ height and draws black bars around it with a
// background camera. The camera, the ratio and the background camera are shared by all.
class AspectUtility : public eng::Component {
    ENG_COMPONENT(AspectUtility, "AspectUtility")
public:
    float _wantedAspectRatio = 0.625f;

    static inline float wantedAspectRatio = 0.625f;
    static inline eng::Ref<eng::Camera> cam;
    static inline eng::Ref<eng::Camera> backgroundCam;
    static constexpr const char* kBackgroundName = "BackgroundCam";

    void onCreate() override;
    static void SetCamera();

    // The narrowed view in screen pixels.
    static int screenWidth();
    static int screenHeight();
    static int xOffset();
    static int yOffset();
    static eng::Rect screenRect();
    // The pointer relative to the narrowed view.
    static eng::Vector3 mousePosition();
    // The pointer of the current UI event, held inside the narrowed view (no offset removed).
    static eng::Vector2 guiMousePosition();
};

// Sizes its own element to the fitted area, or to the visible area when full screen. A root
// canvas takes its size from the screen and its scaler, so there the scaler's factor is set for
// the canvas to hold that area exactly (full screen) or at least (fitted).
class CanvasRefiner : public eng::Component {
    ENG_COMPONENT(CanvasRefiner, "CanvasRefiner")
public:
    bool isFullScreen = false;

    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void OnScreenSizeChanged();

private:
    eng::Ref<eng::Node> tr;
    eng::EventToken loadedToken = 0;
};

// Sizes `canvases` to the fitted area and `screensizeCanvases` to the visible area.
class RefineCanvas : public eng::Component {
    ENG_COMPONENT(RefineCanvas, "RefineCanvas")
public:
    std::vector<eng::Ref<eng::Node>> canvases;
    std::vector<eng::Ref<eng::Node>> screensizeCanvases;

    void onStart() override;
    void OnScreenSizeChanged();
};

// Shrinks its element uniformly until it fits inside its parent; never enlarges.
class ScaleToFit : public eng::Component {
    ENG_COMPONENT(ScaleToFit, "ScaleToFit")
public:
    // Its first size counts as a change too.
    void onStart() override { Fit(); }
    void onRectChanged() override;
    void Fit();
};

// Makes its camera follow another camera's zoom.
class CopyCamera : public eng::Component {
    ENG_COMPONENT(CopyCamera, "CopyCamera")
public:
    eng::Ref<eng::Camera> target;
    bool copySize = false;

    void onStart() override;
    void onUpdate() override;

private:
    eng::Ref<eng::Camera> cam;
    bool warned = false;
};

// On a canvas kept across scene loads: after every load it draws through the new scene's main
// camera and starts the remote ad-settings fetch (GTil::Init).
class DDOLCameraUI : public eng::Component {
    ENG_COMPONENT(DDOLCameraUI, "DDOLCameraUI")
public:
    void onEnable() override;
    void onDisable() override;
    void SetCamera();
    void OnLevelFinishedLoading(eng::SceneInfo scene, eng::LoadMode mode);

private:
    eng::EventToken loadedToken = 0;
};
