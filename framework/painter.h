#pragma once
// Pictures drawn in code: signed distances of simple shapes and a compositor that fills them one
// after another into straight-alpha pixels, for the art that ships as code rather than as image
// files. Pixels are drawn once per run; the sprites over them are made for each engine.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/util/math.h"
#include "framework/per_engine.h"

namespace Paint {

using Sdf = std::function<float(float, float)>;
using ColourAt = std::function<eng::Color(float, float)>;

// Each channel scaled by f and capped at 1; alpha kept.
eng::Color shade(eng::Color c, float f);
eng::Color mix(eng::Color a, eng::Color b, float t);

// Signed distances in pixels, negative inside. A distance given to a Painter may change by at
// most twice the distance moved: exact distances, their minimum, maximum, negation and |d| − t
// all change by at most the distance moved.
float sdBox(float px, float py, float cx, float cy, float hx, float hy, float r);
float sdCircle(float px, float py, float cx, float cy, float r);
// A capsule: the segment a-b thickened by r.
float sdSegment(float px, float py, float ax, float ay, float bx, float by, float r);
// A five-pointed star, point up (towards larger y).
float sdStar(float px, float py, float cx, float cy, float outer, float inner);

// The bounds of a shape that lies inside the disc at (cx, cy) of radius r, edge softening included.
eng::Rect around(float cx, float cy, float r);

// Straight-alpha pixels (row 0 at the bottom, as textures count them), shapes composited in
// order with one pixel of edge softening. The float pixels are a working canvas: 16 bytes a
// pixel, so nothing keeps a Painter once its texture is made.
class Painter {
public:
    Painter(int w, int h);
    // Rows [firstRow, firstRow + rows) of a w × h picture: fills land on those rows only, so a
    // picture can be painted band by band (the same fills for each band) in a small canvas.
    Painter(int w, int h, int firstRow, int rows);
    int width() const { return w_; }
    int height() const { return h_; }
    int firstRow() const { return row0_; }
    int rows() const { return rows_; }

    void fill(const Sdf& sdf, eng::Color c);
    // The same for a shape known to lie inside `bounds` (pixel units): only the pixels whose
    // centres lie within them are visited, since every pixel farther out would be left as it is.
    // `around` gives such bounds for a shape inside a disc, with a margin for the edge softening.
    void fill(const Sdf& sdf, eng::Color c, eng::Rect bounds);
    void fill(const Sdf& sdf, const ColourAt& colourAt);
    // `top` at the last row, `bottom` at the first.
    void fillGradient(const Sdf& sdf, eng::Color top, eng::Color bottom);
    // The band's pixels, its first row first.
    const std::vector<eng::Color>& pixels() const { return px_; }

private:
    // Calls coverage(pixel, x, y, cover) for the pixels in [x0, x1) × [y0, y1) the shape covers.
    template <class Coverage>
    void cover(const Sdf& sdf, int x0, int x1, int y0, int y1, Coverage&& coverage);

    int w_, h_, row0_, rows_;
    std::vector<eng::Color> px_;
};

// The texture of a painted picture, named `name`.
eng::TexturePtr MakeTexture(const std::string& name, const Painter& painter);
// The texture of a w × h picture painted by `paint`, band by band: `paint` runs once per band
// and must paint the same picture each time.
eng::TexturePtr PaintTexture(const std::string& name, int w, int h, const std::function<void(Painter&)>& paint);
// A sprite over the whole of a texture, named like it.
eng::SpritePtr MakeSprite(const eng::TexturePtr& texture, eng::SpriteBorder border = {});
// A sprite over the whole of a painted picture, texture and sprite both named `name`.
eng::SpritePtr MakeSprite(const std::string& name, const Painter& painter, eng::SpriteBorder border = {});

// Painted sprites by name. Each picture is painted once per run. While a sprite over it lives,
// its texture holds the pixels (shared by the engines of the run, which never write to it);
// once none does, the texture goes and only an LZ4-compressed copy stays, made when the picture
// was painted: the flat painted art packs to a few percent and unpacks faster than it paints,
// so a scene's pictures cost memory only while some scene shows them. A sprite is made once per
// engine and picture for as long as something holds it. Names are keys, so one name stands for
// one picture.
class SpriteCache {
public:
    eng::SpritePtr get(const std::string& name, int w, int h, const std::function<void(Painter&)>& paint,
                       eng::SpriteBorder border = {});

    // Bytes of the compressed copies, and how many pictures were painted (not unpacked).
    size_t packedBytes() const;
    int paintCount() const { return paints_; }

private:
    struct Picture {
        std::weak_ptr<eng::Texture> shown;
        std::string packed; // empty when there was nothing to pack or LZ4 failed: painted again
        int w = 0, h = 0;
    };
    static std::string pack(const std::vector<uint8_t>& pixels);
    eng::TexturePtr unpack(const std::string& name, const Picture& picture) const;

    std::map<std::string, Picture> painted_;
    PerEngine<std::map<std::string, std::weak_ptr<eng::Sprite>>> sprites_;
    int paints_ = 0;
};

} // namespace Paint
