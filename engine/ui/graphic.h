#pragma once
// The base of everything a canvas draws: colour, raycast target, material, a mesh built in the
// node's own rect space, and a separate tint multiplier for cross-fades and button transitions.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/node.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/ui/component_traits.h"
#include "engine/util/math.h"

namespace eng {
class Camera;
}

namespace eng::ui {

class Canvas;

struct UIVertex {
    Vector3 position; // own rect space (UI units)
    Color color = Color::white();
    Vector2 uv;
};

class MeshBuilder {
public:
    std::vector<UIVertex> vertices;
    std::vector<int> indices; // triangles, index triples

    void clear() { vertices.clear(); indices.clear(); }
    int addVertex(Vector3 position, Color color, Vector2 uv = {});
    int addVertex(const UIVertex& v);
    void addTriangle(int a, int b, int c);
    // Corners in order bottom-left, top-left, top-right, bottom-right.
    void addQuad(const UIVertex corners[4]);
    void addRect(Rect r, Color color, Rect uv = {0, 0, 1, 1});
};

// Implemented by components that act on a whole subtree (the opacity group). The render pass and
// the hit test look these up on ancestors, so the owning component just inherits this next to
// Component.
class GroupEffect {
public:
    static constexpr uint8_t kComponentTrait = kGroupEffectTrait;
    virtual ~GroupEffect() = default;
    virtual float groupAlpha() const { return 1; }
    virtual bool groupBlocksRaycasts() const { return true; }
    virtual bool groupInteractable() const { return true; }
    virtual bool groupIgnoresParentGroups() const { return false; }
    // Whether this effect currently applies (typically isActiveAndEnabled()).
    virtual bool groupActive() const { return true; }
};

// Product of the alpha of the groups above node (itself included), stopping after one that
// ignores parent groups; and whether all of them block raycasts / are interactable.
float groupAlphaOf(const Node& node);
bool groupsBlockRaycasts(const Node& node);
bool groupsInteractable(const Node& node);

// Called when a drawable's preferred size may have changed (text, font size, sprite); the layout
// module installs a handler that marks the enclosing layout dirty.
void setLayoutDirtyHandler(std::function<void(Node&)> fn);
void notifyLayoutDirty(Node& node);

class Graphic : public Component {
    ENG_COMPONENT(Graphic, "eng::ui::Graphic")
public:
    bool raycastTarget = true;

private:
    // First, beside the raycast flag: a scene's activation enables every graphic of a large UI
    // (which reads the fade and sets the mesh dirty) and its first hit search reads the flag, so
    // these share the lines a pass over a large tree fetches anyway.
    struct Fade {
        bool active = false;
        Color from, to;
        float duration = 0, elapsed = 0;
        bool unscaled = false;
        uint64_t serial = 0;
    };
    bool dirty_ = true;
    Fade fade_;

public:
    Color color() const { return color_; }
    void setColor(Color c);
    MaterialPtr material;

    // The renderer multiplier: cross-fades and button tints write only this, never color().
    Color tint() const { return tint_; }
    void setTint(Color c);
    // Fades the multiplier's alpha (or rgb / rgba) to the target. A new call replaces a running
    // fade; duration ≤ 0 sets at once.
    void crossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    void crossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB = true);
    bool fading() const { return fade_.active; }

    // Mesh: rebuilt lazily when dirty (each frame's render pass asks for it).
    void setVerticesDirty() { dirty_ = true; }
    const MeshBuilder& mesh();
    // Counts the rebuilds of mesh(), so a copy made from it can tell when it is out of date.
    uint64_t meshBuild() const { return meshBuilds_; }

    // The render pass keeps the graphic's last screen-space vertices here and copies them while
    // the mesh, the world matrix and the tint are bitwise the same (a still UI then costs a copy).
    struct ScreenVertices {
        bool valid = false;
        uint64_t meshBuild = 0;
        Matrix4 matrix;
        Color tint;
        std::vector<render::Vertex> vertices;
    };
    ScreenVertices& screenVertices() { return screenVertices_; }
    // Texture drawn with the mesh (none = plain colour).
    virtual TexturePtr mainTexture() const;
    // Draws nothing at all (a hit-only area).
    virtual bool drawsNothing() const { return false; }

    // The nearest canvas above (or on) this node.
    Canvas* canvas() const;

    // Hit test in screen pixels; the default is the node's rect, edges included. `camera` is the
    // one that shows the node (cameraFor(node()); none for overlays), which the hit search
    // already knows for every graphic of a canvas.
    virtual bool hitTest(Vector2 screenPoint, const Camera* camera) const;
    bool hitTest(Vector2 screenPoint) const;

    void onEnable() override;
    void onRectChanged() override { setVerticesDirty(); }

    std::unique_ptr<Component> cloneComponent() const override {
        auto c = std::make_unique<Graphic>();
        c->copyGraphicFrom(*this);
        return c;
    }

protected:
    // Colour, raycast flag, material and tint, for subclasses' cloneComponent.
    void copyGraphicFrom(const Graphic& o) {
        color_ = o.color_;
        raycastTarget = o.raycastTarget;
        material = o.material;
        tint_ = o.tint_;
    }
    // Fills the mesh in own rect space. The default is the rect in white tinted by
    // color(); the render pass multiplies by tint and group alpha.
    virtual void populateMesh(MeshBuilder& mb);

private:
    void startFade(Color to, float duration, bool ignoreTimeScale);
    Routine fadeRoutine(uint64_t serial);

    Color color_ = Color::white();
    Color tint_ = Color::white();
    RoutineHandle fadeRoutine_;
    MeshBuilder mesh_;
    uint64_t meshBuilds_ = 0;
    ScreenVertices screenVertices_;
    Rect builtRect_{};
};

// A raycast target that draws nothing (enlarged tap zones).
class HitArea : public Graphic {
    ENG_COMPONENT(HitArea, "eng::ui::HitArea")
public:
    bool drawsNothing() const override { return true; }
    std::unique_ptr<Component> cloneComponent() const override {
        auto c = std::make_unique<HitArea>();
        c->copyGraphicFrom(*this);
        return c;
    }

protected:
    void populateMesh(MeshBuilder& mb) override { mb.clear(); }
};

} // namespace eng::ui
