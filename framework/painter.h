#pragma once
// Pictures drawn in code: signed distances of simple shapes and a compositor that fills them one
// after another into straight-alpha pixels, for the art that ships as code rather than as image
// files. Pixels are drawn once per run and kept only as the texture made from them; the sprites
// over that texture are made for each engine.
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

// Signed distances in pixels, negative inside.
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
    int width() const { return w_; }
    int height() const { return h_; }

    void fill(const Sdf& sdf, eng::Color c);
    // The same for a shape known to lie inside `bounds` (pixel units): only the pixels whose
    // centres lie within them are visited, since every pixel farther out would be left as it is.
    // `around` gives such bounds for a shape inside a disc, with a margin for the edge softening.
    void fill(const Sdf& sdf, eng::Color c, eng::Rect bounds);
    void fill(const Sdf& sdf, const ColourAt& colourAt);
    // `top` at the last row, `bottom` at the first.
    void fillGradient(const Sdf& sdf, eng::Color top, eng::Color bottom);
    const std::vector<eng::Color>& pixels() const { return px_; }

private:
    int w_, h_;
    std::vector<eng::Color> px_;
};

// The texture of a painted picture, named `name`.
eng::TexturePtr MakeTexture(const std::string& name, const Painter& painter);
// A sprite over the whole of a texture, named like it.
eng::SpritePtr MakeSprite(const eng::TexturePtr& texture, eng::SpriteBorder border = {});
// A sprite over the whole of a painted picture, texture and sprite both named `name`.
eng::SpritePtr MakeSprite(const std::string& name, const Painter& painter, eng::SpriteBorder border = {});

// Painted sprites by name: each picture is painted once per run and kept as its texture (CPU
// pixels only, shared by the engines of the run, which never write to it); its sprite is made
// once per engine, since nothing the engine owns outlives it. Names are keys, so one name stands
// for one picture.
class SpriteCache {
public:
    eng::SpritePtr get(const std::string& name, int w, int h, const std::function<void(Painter&)>& paint,
                       eng::SpriteBorder border = {});

private:
    std::map<std::string, eng::TexturePtr> painted_;
    PerEngine<std::map<std::string, eng::SpritePtr>> sprites_;
};

} // namespace Paint
