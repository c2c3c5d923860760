#pragma once
// A sprite (or a plain colour rect) drawn into the node's rect: simple, 9-slice or filled.
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace eng::ui {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right, 2 top, 3 left.

class Image : public Graphic {
    ENG_COMPONENT(Image, "eng::ui::Image")
public:
    SpritePtr sprite() const { return sprite_; }
    void setSprite(SpritePtr s);
    ImageType type() const { return type_; }
    void setType(ImageType t) { type_ = t; setVerticesDirty(); }
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool on) { preserveAspect_ = on; setVerticesDirty(); }
    bool fillCenter() const { return fillCenter_; }
    void setFillCenter(bool on) { fillCenter_ = on; setVerticesDirty(); }
    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod m) { fillMethod_ = m; setVerticesDirty(); }
    int fillOrigin() const { return fillOrigin_; }
    void setFillOrigin(int o) { fillOrigin_ = o; setVerticesDirty(); }
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float a); // clamped to 0..1
    bool fillClockwise() const { return fillClockwise_; }
    void setFillClockwise(bool on) { fillClockwise_ = on; setVerticesDirty(); }

    // Sprite pixels ÷ (pixelsPerUnit ÷ 100): the size at which the sprite shows 1:1 (0 without one).
    float preferredWidth() const;
    float preferredHeight() const;
    void setNativeSize();

    TexturePtr mainTexture() const override;
    std::unique_ptr<Component> cloneComponent() const override;

protected:
    void populateMesh(MeshBuilder& mb) override;

private:
    void simple(MeshBuilder& mb, Rect r);
    void sliced(MeshBuilder& mb, Rect r);
    void filled(MeshBuilder& mb, Rect r);

    SpritePtr sprite_;
    ImageType type_ = ImageType::Simple;
    bool preserveAspect_ = false;
    bool fillCenter_ = true;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    float fillAmount_ = 1;
    bool fillClockwise_ = true;
};

} // namespace eng::ui
