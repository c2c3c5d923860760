#pragma once
// A graphic whose geometry comes from a callback (the letter wheel's selection line). The mesh is
// rebuilt in the render pass when dirty; headless tests read it through mesh().
#include <functional>

#include "engine/ui/graphic.h"

namespace eng::ui {

class MeshGraphic : public Graphic {
    ENG_COMPONENT(MeshGraphic, "eng::ui::MeshGraphic")
public:
    // Vertices in own rect space; a subclass may override populateMesh instead.
    std::function<void(MeshBuilder&)> onPopulateMesh;
    TexturePtr texture;

    void setPopulate(std::function<void(MeshBuilder&)> fn) {
        onPopulateMesh = std::move(fn);
        setVerticesDirty();
    }
    TexturePtr mainTexture() const override { return texture; }
    std::unique_ptr<Component> cloneComponent() const override {
        auto c = std::make_unique<MeshGraphic>();
        c->copyGraphicFrom(*this);
        c->onPopulateMesh = onPopulateMesh;
        c->texture = texture;
        return c;
    }

protected:
    void populateMesh(MeshBuilder& mb) override {
        mb.clear();
        if (onPopulateMesh) onPopulateMesh(mb);
    }
};

} // namespace eng::ui
