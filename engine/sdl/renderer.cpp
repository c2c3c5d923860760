#include "engine/sdl/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/util/log.h"

namespace eng::sdl {

namespace {
Uint8 channel(float v) { return Uint8(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }
SDL_Color sdlColor(const Color& c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }
// Texels of the largest upload staging buffer kept between uploads (a 256×256 image's).
constexpr size_t kKeptUploadTexels = 256 * 256;
} // namespace

OutputTransform fitLetterbox(int outputW, int outputH, int designW, int designH) {
    OutputTransform t;
    if (outputW <= 0 || outputH <= 0 || designW <= 0 || designH <= 0) return t;
    t.scale = std::min(float(outputW) / float(designW), float(outputH) / float(designH));
    t.offsetX = (float(outputW) - float(designW) * t.scale) / 2;
    t.offsetY = (float(outputH) - float(designH) * t.scale) / 2;
    return t;
}

Renderer::Renderer(SDL_Renderer* renderer, std::shared_ptr<FontSet> fonts) : r_(renderer), fonts_(std::move(fonts)) {
    SDL_RendererInfo info{};
    software_ = r_ && SDL_GetRendererInfo(r_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

Renderer::~Renderer() {
    if (strip_) SDL_DestroyTexture(strip_);
    for (auto& [k, e] : textures_)
        if (e.tex) SDL_DestroyTexture(e.tex);
    for (auto& [k, e] : texts_)
        if (e.tex) SDL_DestroyTexture(e.tex);
}

Renderer::TexEntry* Renderer::textureFor(const TexturePtr& t) {
    if (!t) return nullptr;
    const int w = t->width(), h = t->height();
    if (w <= 0 || h <= 0 || t->rgba().size() < size_t(w) * size_t(h) * 4) return nullptr;
    TexEntry& e = textures_[t.get()];
    // A freed texture's address can be reused by a new one, so the owner is checked too.
    bool same = e.tex && !e.owner.expired() && e.owner.lock() == t;
    e.lastUsed = frame_;
    if (same && e.version == t->version() && e.filter == t->filter) return &e;
    if (same && e.version == t->version()) {
        e.filter = t->filter;
        SDL_SetTextureScaleMode(e.tex, t->filter == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        return &e;
    }
    if (e.tex && (e.w != w || e.h != h)) {
        SDL_DestroyTexture(e.tex);
        e.tex = nullptr;
    }
    if (!e.tex) {
        e.tex = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!e.tex) {
            log::warning(std::string("Renderer: cannot create a texture: ") + SDL_GetError());
            textures_.erase(t.get());
            return nullptr;
        }
        SDL_SetTextureBlendMode(e.tex, SDL_BLENDMODE_BLEND);
    }
    // Engine rows run from the bottom; SDL's from the top.
    upload_.resize(size_t(w) * size_t(h));
    const uint8_t* src = t->rgba().data();
    uint8_t minAlpha = 255, maxAlpha = 0;
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = src + size_t(h - 1 - y) * size_t(w) * 4;
        uint32_t* dst = upload_.data() + size_t(y) * size_t(w);
        for (int x = 0; x < w; ++x, row += 4) {
            dst[x] = (uint32_t(row[3]) << 24) | (uint32_t(row[0]) << 16) | (uint32_t(row[1]) << 8) | uint32_t(row[2]);
            minAlpha = std::min(minAlpha, row[3]);
            maxAlpha = std::max(maxAlpha, row[3]);
        }
    }
    Opacity& o = e.opacity;
    o.sat.clear();
    o.kind = minAlpha == 255 ? Opacity::Opaque : maxAlpha == 0 ? Opacity::Transparent : Opacity::Mixed;
    if (o.kind == Opacity::Mixed) {
        // Blocks in SDL's row order, as source rectangles are; single texels for images small
        // enough (panels, buttons) that the table costs little.
        const int b = o.block = size_t(w) * size_t(h) <= 256 * 256 ? 1 : 4;
        o.blocksW = (w + b - 1) / b;
        o.blocksH = (h + b - 1) / b;
        const size_t stride = size_t(o.blocksW) + 1;
        o.sat.assign(stride * (size_t(o.blocksH) + 1), 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if ((upload_[size_t(y) * size_t(w) + size_t(x)] >> 24) != 255)
                    o.sat[size_t(y / b + 1) * stride + size_t(x / b + 1)] = 1;
        for (size_t by = 1; by <= size_t(o.blocksH); ++by)
            for (size_t bx = 1; bx <= size_t(o.blocksW); ++bx)
                o.sat[by * stride + bx] += o.sat[(by - 1) * stride + bx] + o.sat[by * stride + bx - 1] -
                                           o.sat[(by - 1) * stride + bx - 1];
    }
    SDL_UpdateTexture(e.tex, nullptr, upload_.data(), w * 4);
    // A large staging buffer is not kept for the next upload: most images are uploaded once.
    if (upload_.size() > kKeptUploadTexels) std::vector<uint32_t>().swap(upload_);
    SDL_SetTextureScaleMode(e.tex, t->filter == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    e.owner = t;
    e.version = t->version();
    e.filter = t->filter;
    e.w = w;
    e.h = h;
    ++stats_.textureUploads;
    return &e;
}

// Whether every texel of a source rectangle (SDL rows, inside the image) is fully opaque.
bool Renderer::opaqueTexels(const Opacity& o, int x, int y, int w, int h) {
    if (o.kind != Opacity::Mixed) return o.kind == Opacity::Opaque;
    const size_t stride = size_t(o.blocksW) + 1;
    const int b = o.block;
    const size_t bx0 = size_t(x / b), by0 = size_t(y / b);
    const size_t bx1 = size_t((x + w - 1) / b + 1), by1 = size_t((y + h - 1) / b + 1);
    const uint32_t n =
        o.sat[by1 * stride + bx1] - o.sat[by0 * stride + bx1] - o.sat[by1 * stride + bx0] + o.sat[by0 * stride + bx0];
    return n == 0;
}

void Renderer::setClip(const SDL_Rect* r) {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(r_, &ow, &oh);
    clipX0_ = 0, clipY0_ = 0, clipX1_ = float(ow), clipY1_ = float(oh);
    if (r) {
        clipX0_ = std::max(clipX0_, float(r->x));
        clipY0_ = std::max(clipY0_, float(r->y));
        clipX1_ = std::min(clipX1_, float(r->x + r->w));
        clipY1_ = std::min(clipY1_, float(r->y + r->h));
    }
    if (r || clipOn_) SDL_RenderSetClipRect(r_, r);
    clipOn_ = r != nullptr;
}

void Renderer::count(const SDL_FRect& dst, bool blended) {
    float w = std::min(dst.x + dst.w, clipX1_) - std::max(dst.x, clipX0_);
    float h = std::min(dst.y + dst.h, clipY1_) - std::max(dst.y, clipY0_);
    if (w <= 0 || h <= 0) return;
    (blended ? stats_.blendedPixels : stats_.unblendedPixels) += uint64_t(std::lround(w * h));
}

void Renderer::applyClip(const render::Command& c, float listH) {
    if (!c.clip) {
        if (clipOn_) setClip(nullptr);
        return;
    }
    const Rect& k = *c.clip;
    float x0 = out_.offsetX + k.x * out_.scale;
    float x1 = out_.offsetX + (k.x + k.width) * out_.scale;
    float y0 = out_.offsetY + (listH - (k.y + k.height)) * out_.scale;
    float y1 = out_.offsetY + (listH - k.y) * out_.scale;
    SDL_Rect r{int(std::lround(x0)), int(std::lround(y0)), 0, 0};
    r.w = std::max(0, int(std::lround(x1)) - r.x);
    r.h = std::max(0, int(std::lround(y1)) - r.y);
    // SDL treats an empty clip rectangle as "no clipping"; a clip that hides all must hide all.
    if (r.w == 0 || r.h == 0) r = {-10, -10, 1, 1};
    setClip(&r);
}

// An axis-aligned rectangle made of two triangles with one colour and a uv mapping that
// follows the axes: drawn as a copy or a fill. SDL's software triangle filler maps uv across
// w − 1 texels instead of w (small textures and 9-slice borders come out wrong), and a copy is
// faster besides; UI and sprites are almost all such quads.
struct RenderQuad {
    float x0, y0, x1, y1; // engine pixels, x0 < x1, y0 < y1
    float u0, v0, u1, v1; // uv at (x0, y0) and at (x1, y1)
    Color color;
};

namespace {

bool near(float a, float b) { return std::fabs(a - b) < 1e-3f; }

bool quadOf(const std::vector<render::Vertex>& vs, const int* idx, RenderQuad& q) {
    const render::Vertex* v[6];
    for (int i = 0; i < 6; ++i) v[i] = &vs[size_t(idx[i])];
    float xa = v[0]->position.x, ya = v[0]->position.y, xb = xa, yb = ya;
    for (int i = 0; i < 6; ++i) {
        const Vector2& p = v[i]->position;
        if (!(v[i]->color == v[0]->color)) return false;
        if (!near(p.x, xa)) {
            if (xb != xa && !near(p.x, xb)) return false;
            xb = p.x;
        }
        if (!near(p.y, ya)) {
            if (yb != ya && !near(p.y, yb)) return false;
            yb = p.y;
        }
    }
    if (xa == xb || ya == yb) return false;
    // Each triangle has three different corners; the two share a diagonal, so they cover it all.
    auto corner = [&](int i) { return (near(v[i]->position.x, xa) ? 0 : 1) | (near(v[i]->position.y, ya) ? 0 : 2); };
    int c[6];
    for (int i = 0; i < 6; ++i) c[i] = corner(i);
    int m1 = (1 << c[0]) | (1 << c[1]) | (1 << c[2]), m2 = (1 << c[3]) | (1 << c[4]) | (1 << c[5]);
    if (__builtin_popcount(m1) != 3 || __builtin_popcount(m2) != 3 || (m1 | m2) != 15) return false;
    int shared = m1 & m2;
    if (shared != ((1 << 0) | (1 << 3)) && shared != ((1 << 1) | (1 << 2))) return false;
    // uv: one u per column and one v per row.
    float us[2] = {NAN, NAN}, vv[2] = {NAN, NAN};
    for (int i = 0; i < 6; ++i) {
        int cx = c[i] & 1, cy = c[i] >> 1;
        if (std::isnan(us[cx])) us[cx] = v[i]->uv.x;
        else if (!near(us[cx], v[i]->uv.x)) return false;
        if (std::isnan(vv[cy])) vv[cy] = v[i]->uv.y;
        else if (!near(vv[cy], v[i]->uv.y)) return false;
    }
    bool swapX = xb < xa, swapY = yb < ya;
    q.x0 = swapX ? xb : xa;
    q.x1 = swapX ? xa : xb;
    q.y0 = swapY ? yb : ya;
    q.y1 = swapY ? ya : yb;
    q.u0 = us[swapX ? 1 : 0];
    q.u1 = us[swapX ? 0 : 1];
    q.v0 = vv[swapY ? 1 : 0];
    q.v1 = vv[swapY ? 0 : 1];
    q.color = v[0]->color;
    return true;
}

} // namespace

namespace {

// A quad's edge on the output, on whole pixels: a pixel belongs to the quad whose inside holds
// its centre, as a rasteriser decides. Neighbours that share an edge (the slices of a nine-slice
// box, tiles of a grid) then share it to the pixel at any scale; SDL's software renderer would
// truncate a fractional position and size each on its own and leave a pixel line between them.
float pixelEdge(float e) { return std::ceil(e - 0.5f); }

// [a, b) snapped; a quad that covers no pixel centre keeps one pixel, so a hairline stays drawn.
void snapSpan(float a, float b, float& at, float& length) {
    at = pixelEdge(a);
    length = std::max(pixelEdge(b) - at, 1.f);
}

} // namespace

bool Renderer::drawQuad(const RenderQuad& q, const TexEntry* te, float listH) {
    SDL_FRect dst;
    snapSpan(out_.offsetX + q.x0 * out_.scale, out_.offsetX + q.x1 * out_.scale, dst.x, dst.w);
    snapSpan(out_.offsetY + (listH - q.y1) * out_.scale, out_.offsetY + (listH - q.y0) * out_.scale, dst.y, dst.h);
    SDL_Color col = sdlColor(q.color);
    // Faded out: blending it would leave every pixel as it was.
    if (col.a == 0) return true;
    if (!te) {
        SDL_SetRenderDrawBlendMode(r_, col.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r_, col.r, col.g, col.b, col.a);
        SDL_RenderFillRectF(r_, &dst);
        count(dst, col.a != 255);
        return true;
    }
    SDL_Texture* tex = te->tex;
    const int tw = te->w, th = te->h;
    // Texel rectangle; engine v runs up, SDL's rows down.
    float su0 = std::min(q.u0, q.u1) * float(tw), su1 = std::max(q.u0, q.u1) * float(tw);
    float sv0 = (1 - std::max(q.v0, q.v1)) * float(th), sv1 = (1 - std::min(q.v0, q.v1)) * float(th);
    SDL_Rect src{int(std::lround(su0)), int(std::lround(sv0)), 0, 0};
    src.w = int(std::lround(su1)) - src.x;
    src.h = int(std::lround(sv1)) - src.y;
    // Outside the texture (tiling uv) or between texels: only the triangle path samples that.
    if (src.x < 0 || src.y < 0 || src.w <= 0 || src.h <= 0 || src.x + src.w > tw || src.y + src.h > th) return false;
    int flip = (q.u1 < q.u0 ? SDL_FLIP_HORIZONTAL : 0) | (q.v1 < q.v0 ? SDL_FLIP_VERTICAL : 0);
    SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(tex, col.a);
    // Opaque texels (backgrounds, photos, the middle of a panel) are copied without blending:
    // the same pixels, much cheaper in software.
    bool opaque = col.a == 255 && opaqueTexels(te->opacity, src.x, src.y, src.w, src.h);
    if (opaque) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    // The plain copy is the software renderer's fast path; Ex goes through a temporary surface.
    if (flip == 0 && software_ && te->filter != FilterMode::Point && stretchNeedsTemporary(src, dst, col, opaque))
        drawStretched(*te, src, dst, col, opaque);
    else if (flip == 0) SDL_RenderCopyF(r_, tex, &src, &dst);
    else SDL_RenderCopyExF(r_, tex, &src, &dst, 0, nullptr, SDL_RendererFlip(flip));
    count(dst, !opaque);
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    if (opaque) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    return true;
}

// Whether SDL's software renderer would stretch this copy into a temporary surface the size of
// its whole destination (a blended or tinted filtered stretch, or one that runs off the output)
// before blending it: for a large glow that is more memory than the output itself.
bool Renderer::stretchNeedsTemporary(const SDL_Rect& src, const SDL_FRect& dst, const SDL_Color& col, bool opaque) const {
    if (float(src.w) == dst.w && float(src.h) == dst.h) return false;
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(r_, &ow, &oh);
    bool offOutput = dst.x < 0 || dst.y < 0 || dst.x + dst.w > float(ow) || dst.y + dst.h > float(oh);
    bool tinted = col.r != 255 || col.g != 255 || col.b != 255 || col.a != 255;
    return offOutput || tinted || !opaque;
}

namespace {
// out = upper + (lower − upper) · weight / 256, rounded, for filtered channels of at most 255:
// 16-bit arithmetic throughout, so the compiler can do eight channels at a time.
#if defined(__GNUC__) && !defined(__clang__)
__attribute__((optimize("tree-vectorize")))
#endif
void blendRows(const uint16_t* upper, const uint16_t* lower, uint16_t weight, uint8_t* out, size_t n) {
    const uint16_t keep = uint16_t(256 - weight);
    for (size_t k = 0; k < n; ++k) out[k] = uint8_t(uint16_t(upper[k] * keep + lower[k] * weight + 128) >> 8);
}
} // namespace

// The same two steps SDL takes (filter the texels to the destination size, then blend that
// with the copy's tint and blend mode), a strip of output rows at a time and only over what the
// clip lets through, so no temporary is larger than the strip. The filter is bilinear between
// texel centres, clamped at the source rectangle's edges.
void Renderer::drawStretched(const TexEntry& te, const SDL_Rect& src, const SDL_FRect& dst, const SDL_Color& col,
                             bool opaque) {
    const auto image = te.owner.lock();
    if (!image) return;
    const int x0 = std::max(int(dst.x), int(clipX0_)), x1 = std::min(int(dst.x + dst.w), int(clipX1_));
    const int y0 = std::max(int(dst.y), int(clipY0_)), y1 = std::min(int(dst.y + dst.h), int(clipY1_));
    if (x0 >= x1 || y0 >= y1) return;
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(r_, &ow, &oh);
    constexpr int kStripRows = 32;
    if (!strip_ || stripW_ < ow) {
        if (strip_) SDL_DestroyTexture(strip_);
        strip_ = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, ow, kStripRows);
        stripW_ = strip_ ? ow : 0;
        if (!strip_) {
            log::warning(std::string("Renderer: cannot create a stretch strip: ") + SDL_GetError());
            return;
        }
    }
    const int w = x1 - x0;
    // Engine rows run from the bottom, SDL's (and src's) from the top.
    const uint8_t* texels = image->rgba().data();
    const int tw = te.w, th = te.h;
    auto sample = [&](float at, int first, int count, int& lo, int& hi, int& weight) {
        at = std::clamp(at, float(first), float(first + count - 1));
        lo = int(at);
        hi = std::min(lo + 1, first + count - 1);
        weight = int((at - float(lo)) * 256.f);
    };
    const float kx = float(src.w) / dst.w, ky = float(src.h) / dst.h;
    columns_.resize(size_t(w));
    for (int i = 0; i < w; ++i) {
        StretchColumn& c = columns_[size_t(i)];
        sample(float(src.x) + (float(x0 - int(dst.x) + i) + 0.5f) * kx - 0.5f, src.x, src.w, c.x0, c.x1, c.weight);
    }
    stripPixels_.resize(size_t(w) * kStripRows);
    // Each source row is filtered across once into 16-bit channels and kept while
    // output rows still fall between it and its neighbour; an upscale reuses it for many rows.
    for (auto& f : filtered_) f.resize(size_t(w) * 4);
    int filteredRow[2] = {-1, -1};
    auto across = [&](int v, int keep) -> const uint16_t* {
        for (int k = 0; k < 2; ++k)
            if (filteredRow[k] == v) return filtered_[k].data();
        const int k = filteredRow[0] == keep ? 1 : 0;
        filteredRow[k] = v;
        const uint8_t* row = texels + size_t(th - 1 - v) * size_t(tw) * 4;
        uint16_t* out = filtered_[k].data();
        for (int i = 0; i < w; ++i, out += 4) {
            const StretchColumn& c = columns_[size_t(i)];
            const uint8_t *a = row + size_t(c.x0) * 4, *b = row + size_t(c.x1) * 4;
            // In the strip's byte order (ARGB words, little-endian: b, g, r, a).
            static constexpr int kFrom[4] = {2, 1, 0, 3};
            for (int ch = 0; ch < 4; ++ch)
                out[ch] = uint16_t((a[kFrom[ch]] * (256 - c.weight) + b[kFrom[ch]] * c.weight + 128) >> 8);
        }
        return filtered_[k].data();
    };
    SDL_SetTextureBlendMode(strip_, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(strip_, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(strip_, col.a);
    for (int top = y0; top < y1; top += kStripRows) {
        const int rows = std::min(kStripRows, y1 - top);
        for (int r = 0; r < rows; ++r) {
            int v0 = 0, v1 = 0, wy = 0;
            sample(float(src.y) + (float(top + r - int(dst.y)) + 0.5f) * ky - 0.5f, src.y, src.h, v0, v1, wy);
            const uint16_t* upper = across(v0, v1);
            const uint16_t* lower = across(v1, v0);
            static_assert(SDL_BYTEORDER == SDL_LIL_ENDIAN, "the strip is written as b, g, r, a bytes");
            blendRows(upper, lower, uint16_t(wy), reinterpret_cast<uint8_t*>(stripPixels_.data() + size_t(r) * size_t(w)),
                      size_t(w) * 4);
        }
        const SDL_Rect part{0, 0, w, rows};
        SDL_UpdateTexture(strip_, &part, stripPixels_.data(), w * 4);
        const SDL_Rect to{x0, top, w, rows};
        SDL_RenderCopy(r_, strip_, &part, &to);
    }
}

void Renderer::countTriangles(size_t from, size_t to) {
    double area = 0;
    for (size_t i = from; i + 3 <= to; i += 3) {
        const SDL_FPoint& a = vbuf_[size_t(ibuf_[i])].position;
        const SDL_FPoint& b = vbuf_[size_t(ibuf_[i + 1])].position;
        const SDL_FPoint& c = vbuf_[size_t(ibuf_[i + 2])].position;
        area += std::fabs(double(b.x - a.x) * double(c.y - a.y) - double(c.x - a.x) * double(b.y - a.y)) / 2;
    }
    stats_.blendedPixels += uint64_t(std::llround(area));
}

void Renderer::drawGeometry(const render::Command& c, float listH) {
    if (c.vertices.empty()) return;
    // A layer faded out or an image with nothing in it changes no pixel; blending it would
    // still cost a software renderer its whole area.
    if (std::none_of(c.vertices.begin(), c.vertices.end(), [](const render::Vertex& v) { return channel(v.color.a) > 0; }))
        return;
    TexEntry* te = c.texture ? textureFor(c.texture) : nullptr;
    if (c.texture && !te) return; // an unusable texture draws nothing rather than a solid blob
    if (te && te->opacity.kind == Opacity::Transparent) return;
    SDL_Texture* tex = te ? te->tex : nullptr;
    const int nv = int(c.vertices.size());
    if (!c.indices.empty()) {
        for (int i : c.indices)
            if (i < 0 || i >= nv) {
                log::warning("Renderer: geometry index out of range; command skipped");
                return;
            }
        if (c.indices.size() % 3 != 0) {
            log::warning("Renderer: geometry indices must make whole triangles; command skipped");
            return;
        }
    } else if (nv % 3 != 0) {
        log::warning("Renderer: geometry without indices needs whole triangles; command skipped");
        return;
    }
    vbuf_.resize(size_t(nv));
    for (int i = 0; i < nv; ++i) {
        const render::Vertex& v = c.vertices[size_t(i)];
        SDL_Vertex& o = vbuf_[size_t(i)];
        o.position.x = out_.offsetX + v.position.x * out_.scale;
        o.position.y = out_.offsetY + (listH - v.position.y) * out_.scale;
        o.color = sdlColor(v.color);
        o.tex_coord.x = v.uv.x;
        o.tex_coord.y = 1.f - v.uv.y;
    }
    ibuf_.clear();
    if (c.indices.empty()) {
        ibuf_.resize(size_t(nv));
        for (int i = 0; i < nv; ++i) ibuf_[size_t(i)] = i;
    } else {
        ibuf_ = c.indices;
    }
    stats_.triangles += ibuf_.size() / 3;
    if (c.particles > 0) {
        // A particle system is many small quads: one call for all of them.
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
        if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        if (SDL_RenderGeometry(r_, tex, vbuf_.data(), nv, ibuf_.data(), int(ibuf_.size())) != 0)
            log::warning(std::string("Renderer: particles failed: ") + SDL_GetError());
        countTriangles(0, ibuf_.size());
        ++stats_.particleBatches;
        stats_.particleQuads += size_t(c.particles);
        return;
    }
    // Quads go one by one; everything else is batched as triangles, in the same order.
    size_t pending = 0, out = 0;
    auto flush = [&] {
        if (out == pending) return;
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
        if (SDL_RenderGeometry(r_, tex, vbuf_.data(), nv, ibuf_.data() + pending, int(out - pending)) != 0)
            log::warning(std::string("Renderer: geometry failed: ") + SDL_GetError());
        countTriangles(pending, out);
        pending = out;
    };
    RenderQuad q;
    for (size_t g = 0; g < ibuf_.size();) {
        if (g + 6 <= ibuf_.size() && quadOf(c.vertices, ibuf_.data() + g, q)) {
            // Compact the batch in place so triangles before the quad draw before it.
            flush();
            if (drawQuad(q, te, listH)) {
                g += 6;
                pending = out;
                continue;
            }
        }
        const size_t n = 3;
        for (size_t k = 0; k < n; ++k) ibuf_[out++] = ibuf_[g + k];
        g += n;
    }
    flush();
}

// The run's pixel size on the output (0 when it draws nothing).
int Renderer::textPixels(const render::TextRun& t) const {
    int px = int(std::lround(float(t.fontSize) * t.scale * out_.scale));
    return px <= 0 ? 0 : std::min(px, 1024);
}

// A rasterised line, made once per (text, pixel size, style) and kept.
Renderer::TextEntry& Renderer::rasterised(const std::string& text, int px, bool bold) {
    std::string key = text;
    key += '\0';
    key += std::to_string(px);
    key += bold ? 'b' : 'r';
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        TextEntry e;
        RenderedLine line = fonts_->render(text, px, bold);
        if (line.surface) {
            e.tex = SDL_CreateTextureFromSurface(r_, line.surface);
            e.w = line.surface->w;
            e.h = line.surface->h;
            e.ascent = line.ascent;
            SDL_FreeSurface(line.surface);
            if (e.tex) SDL_SetTextureBlendMode(e.tex, SDL_BLENDMODE_BLEND);
        }
        ++stats_.textsRasterised;
        it = texts_.emplace(std::move(key), e).first;
    }
    return it->second;
}

namespace {
// The sizes a line whose size keeps changing is rasterised at: steps of about a quarter, so a
// texture is never shrunk by more than that, and a pop-in from nothing to full size makes a
// handful of them (kept for the next time) instead of one per frame.
int sizeStep(int px) {
    int step = 8;
    while (step < px && step < 1024) step = std::max(step + 1, int(std::lround(float(step) * 1.25f)));
    return std::min(step, 1024);
}
} // namespace

// The line a run is drawn from, and the factor it is drawn at (1: its own size). A run whose
// size changed since the last frame (a scale animation) is drawn from the size step above it,
// scaled; one whose size holds still, or that was rasterised at its size before, from its own.
Renderer::TextLine Renderer::lineFor(const render::TextRun& t, int px) {
    std::string id = t.text;
    id += '\0';
    id += std::to_string(t.fontSize);
    id += t.bold ? 'b' : 'r';
    auto [it, fresh] = sizes_.try_emplace(std::move(id));
    TextSize& s = it->second;
    // Decided once a frame, so the paragraph pass and the drawing agree.
    if (fresh || s.frame != frame_) {
        bool changed = !fresh && s.frame + 1 == frame_ && s.px != px;
        std::string key = t.text;
        key += '\0';
        key += std::to_string(px);
        key += t.bold ? 'b' : 'r';
        s.moving = animateTextScale && changed && !texts_.count(key);
        s.px = px;
        s.frame = frame_;
    }
    if (!s.moving) return {&rasterised(t.text, px, t.bold), 1};
    const int step = sizeStep(px);
    return {&rasterised(t.text, step, t.bold), float(px) / float(step)};
}

void Renderer::drawText(const render::TextRun& t, float listH) {
    if (t.text.empty() || !fonts_) return;
    Color32 col = Color32::from(t.color);
    if (col.a == 0) return;
    int px = textPixels(t);
    if (px <= 0) return;
    TextLine line = lineFor(t, px);
    TextEntry& e = *line.entry;
    e.lastUsed = frame_;
    if (!e.tex) return;
    SDL_SetTextureColorMod(e.tex, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(e.tex, col.a);
    const float ascent = float(e.ascent) * line.scale;
    SDL_FRect dst;
    dst.x = out_.offsetX + t.origin.x * out_.scale;
    dst.y = out_.offsetY + (listH - t.origin.y) * out_.scale - ascent;
    dst.w = float(e.w) * line.scale;
    dst.h = float(e.h) * line.scale;
    float k = fitScale(t, dst.w);
    if (t.paragraph != 0)
        if (auto g = paragraphScale_.find(t.paragraph); g != paragraphScale_.end()) k = std::min(k, g->second);
    if (k < 1) {
        // Shrink about the baseline so the line keeps its place in its box.
        float baseline = dst.y + ascent;
        dst.w *= k;
        dst.h *= k;
        dst.y = baseline - ascent * k;
    }
    if (t.layoutWidth >= 0 && t.angle == 0) dst.x += (t.layoutWidth * out_.scale - dst.w) * t.alignment;
    // Whole pixels keep glyph edges crisp.
    dst.x = std::round(dst.x);
    dst.y = std::round(dst.y);
    // A line drawn from another size is filtered, so a moving text does not shimmer.
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    if (line.scale != 1) {
        SDL_GetTextureScaleMode(e.tex, &mode);
        SDL_SetTextureScaleMode(e.tex, SDL_ScaleModeLinear);
    }
    SDL_RenderCopyF(r_, e.tex, nullptr, &dst);
    if (line.scale != 1) SDL_SetTextureScaleMode(e.tex, mode);
    count(dst, true);
    ++stats_.textRuns;
}

// How much a line must shrink to fit its box with a little air on both sides (1: not at all).
float Renderer::fitScale(const render::TextRun& t, float drawnWidth) const {
    if (!(t.maxWidth > 0) || t.angle != 0 || !(drawnWidth > 0)) return 1;
    const float fit = t.maxWidth * out_.scale * 0.92f;
    return drawnWidth > fit ? fit / drawnWidth : 1;
}

// A clear command's rectangle on the output (its viewport, or the whole list).
SDL_FRect Renderer::clearRect(const render::Command& c, const render::DrawList& list) const {
    Rect v = c.viewport;
    if (v.width <= 0 || v.height <= 0) v = {0, 0, float(list.width), float(list.height)};
    SDL_FRect r;
    r.x = out_.offsetX + v.x * out_.scale;
    r.y = out_.offsetY + (float(list.height) - (v.y + v.height)) * out_.scale;
    r.w = v.width * out_.scale;
    r.h = v.height * out_.scale;
    return r;
}

bool Renderer::coversOutput(const SDL_FRect& r) const {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(r_, &ow, &oh);
    return r.x <= 0 && r.y <= 0 && r.x + r.w >= float(ow) && r.y + r.h >= float(oh);
}

// Whether the list's first command writes every output pixel without blending: a clear of all
// of it, or a plain opaque rectangle over all of it (a scene's background colour).
bool Renderer::opensWithFullCover(const render::DrawList& list) const {
    if (list.commands.empty()) return false;
    const render::Command& c = list.commands.front();
    if (c.kind == render::CommandKind::Clear) return coversOutput(clearRect(c, list));
    if (c.kind != render::CommandKind::Geometry || c.texture || c.clip || c.particles > 0) return false;
    // Only a command that will be drawn: drawGeometry skips one with bad indices.
    const int nv = int(c.vertices.size());
    if (c.indices.empty() ? nv % 3 != 0 : c.indices.size() % 3 != 0) return false;
    if (std::any_of(c.indices.begin(), c.indices.end(), [&](int i) { return i < 0 || i >= nv; })) return false;
    const int* first = c.indices.empty() ? nullptr : c.indices.data();
    const int inOrder[6] = {0, 1, 2, 3, 4, 5};
    if ((first ? c.indices.size() : size_t(nv)) < 6) return false;
    RenderQuad q;
    if (!quadOf(c.vertices, first ? first : inOrder, q) || sdlColor(q.color).a != 255) return false;
    const float listH = float(list.height);
    SDL_FRect r{out_.offsetX + q.x0 * out_.scale, out_.offsetY + (listH - q.y1) * out_.scale, (q.x1 - q.x0) * out_.scale,
                (q.y1 - q.y0) * out_.scale};
    return coversOutput(r);
}

void Renderer::draw(const render::DrawList& list) {
    ++frame_;
    stats_ = {};
    // A paragraph shrinks as a whole, by what its widest line needs.
    paragraphScale_.clear();
    if (fonts_)
        for (const render::Command& c : list.commands) {
            const render::TextRun& t = c.text;
            if (c.kind != render::CommandKind::TextRun || t.paragraph == 0 || !(t.maxWidth > 0) || t.text.empty()) continue;
            int px = textPixels(t);
            if (px <= 0) continue;
            TextLine line = lineFor(t, px);
            float k = fitScale(t, float(line.entry->w) * line.scale);
            auto [it, fresh] = paragraphScale_.emplace(t.paragraph, k);
            if (!fresh) it->second = std::min(it->second, k);
        }
    const float listH = float(list.height);
    SDL_RenderSetViewport(r_, nullptr);
    clipOn_ = true;
    setClip(nullptr);
    // The output is cleared once: by the list's own first command when that paints all of it
    // (a camera clear, or an opaque background), else to black, which the letterbox bars need.
    if (opensWithFullCover(list)) {
        if (list.commands.front().kind == render::CommandKind::Geometry) ++stats_.clears; // its background is the clear
    } else {
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
        SDL_RenderClear(r_);
        ++stats_.clears;
        count({clipX0_, clipY0_, clipX1_ - clipX0_, clipY1_ - clipY0_}, false);
    }
    for (const render::Command& c : list.commands) {
        ++stats_.commands;
        switch (c.kind) {
        case render::CommandKind::Clear: {
            if (clipOn_) setClip(nullptr);
            SDL_FRect r = clearRect(c, list);
            SDL_Color col = sdlColor(c.clearColor);
            SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(r_, col.r, col.g, col.b, col.a);
            SDL_RenderFillRectF(r_, &r);
            if (coversOutput(r)) ++stats_.clears;
            count(r, false);
            break;
        }
        case render::CommandKind::Geometry:
            applyClip(c, listH);
            drawGeometry(c, listH);
            break;
        case render::CommandKind::TextRun:
            applyClip(c, listH);
            drawText(c.text, listH);
            break;
        }
    }
    if (clipOn_) SDL_RenderSetClipRect(r_, nullptr);
    clipOn_ = false;
    if (list.scene != scene_) {
        if (scene_ != 0 && list.scene != 0) dropUndrawn();
        scene_ = list.scene;
    }
    if (frame_ % 60 == 0) sweep();
}

namespace {
// Erases the entries `stale` picks, with the SDL texture each holds (entries without one hold
// a null texture).
template <class Map, class Stale>
void eraseStale(Map& entries, Stale stale) {
    std::erase_if(entries, [&](auto& kv) {
        if (!stale(kv.second)) return false;
        if constexpr (requires { kv.second.tex; })
            if (kv.second.tex) SDL_DestroyTexture(kv.second.tex);
        return true;
    });
}
} // namespace

void Renderer::dropUndrawn() {
    eraseStale(textures_, [&](const TexEntry& e) { return e.lastUsed != frame_; });
    eraseStale(sizes_, [&](const auto& e) { return e.frame != frame_; });
    eraseStale(texts_, [&](const TextEntry& e) { return e.lastUsed != frame_; });
}

void Renderer::sweep() {
    const uint64_t keep = uint64_t(std::max(1, textKeepFrames));
    eraseStale(textures_, [](const TexEntry& e) { return e.owner.expired(); });
    eraseStale(sizes_, [&](const auto& e) { return frame_ - e.frame > keep; });
    eraseStale(texts_, [&](const TextEntry& e) { return frame_ - e.lastUsed > keep; });
}

} // namespace eng::sdl
