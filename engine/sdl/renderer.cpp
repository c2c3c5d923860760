#include "engine/sdl/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/util/log.h"

namespace eng::sdl {

namespace {
Uint8 channel(float v) { return Uint8(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }
SDL_Color sdlColor(const Color& c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }
} // namespace

OutputTransform fitLetterbox(int outputW, int outputH, int designW, int designH) {
    OutputTransform t;
    if (outputW <= 0 || outputH <= 0 || designW <= 0 || designH <= 0) return t;
    t.scale = std::min(float(outputW) / float(designW), float(outputH) / float(designH));
    t.offsetX = (float(outputW) - float(designW) * t.scale) / 2;
    t.offsetY = (float(outputH) - float(designH) * t.scale) / 2;
    return t;
}

Renderer::Renderer(SDL_Renderer* renderer, std::shared_ptr<FontSet> fonts) : r_(renderer), fonts_(std::move(fonts)) {}

Renderer::~Renderer() {
    for (auto& [k, e] : textures_)
        if (e.tex) SDL_DestroyTexture(e.tex);
    for (auto& [k, e] : texts_)
        if (e.tex) SDL_DestroyTexture(e.tex);
}

SDL_Texture* Renderer::textureFor(const TexturePtr& t) {
    if (!t) return nullptr;
    const int w = t->width(), h = t->height();
    if (w <= 0 || h <= 0 || t->rgba().size() < size_t(w) * size_t(h) * 4) return nullptr;
    TexEntry& e = textures_[t.get()];
    // A freed texture's address can be reused by a new one, so the owner is checked too.
    bool same = e.tex && !e.owner.expired() && e.owner.lock() == t;
    if (same && e.version == t->version() && e.filter == t->filter) return e.tex;
    if (same && e.version == t->version()) {
        e.filter = t->filter;
        SDL_SetTextureScaleMode(e.tex, t->filter == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        return e.tex;
    }
    if (e.tex && (e.w != w || e.h != h)) {
        opaque_.erase(e.tex);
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
    uint8_t minAlpha = 255;
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = src + size_t(h - 1 - y) * size_t(w) * 4;
        uint32_t* dst = upload_.data() + size_t(y) * size_t(w);
        for (int x = 0; x < w; ++x, row += 4) {
            dst[x] = (uint32_t(row[3]) << 24) | (uint32_t(row[0]) << 16) | (uint32_t(row[1]) << 8) | uint32_t(row[2]);
            minAlpha = std::min(minAlpha, row[3]);
        }
    }
    if (minAlpha == 255) opaque_.insert(e.tex);
    else opaque_.erase(e.tex);
    SDL_UpdateTexture(e.tex, nullptr, upload_.data(), w * 4);
    SDL_SetTextureScaleMode(e.tex, t->filter == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    e.owner = t;
    e.version = t->version();
    e.filter = t->filter;
    e.w = w;
    e.h = h;
    ++stats_.textureUploads;
    return e.tex;
}

void Renderer::applyClip(const render::Command& c, float listH) {
    if (!c.clip) {
        if (clipOn_) SDL_RenderSetClipRect(r_, nullptr);
        clipOn_ = false;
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
    SDL_RenderSetClipRect(r_, &r);
    clipOn_ = true;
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

bool Renderer::drawQuad(const RenderQuad& q, SDL_Texture* tex, int tw, int th, float listH) {
    SDL_FRect dst;
    dst.x = out_.offsetX + q.x0 * out_.scale;
    dst.y = out_.offsetY + (listH - q.y1) * out_.scale;
    dst.w = (q.x1 - q.x0) * out_.scale;
    dst.h = (q.y1 - q.y0) * out_.scale;
    SDL_Color col = sdlColor(q.color);
    if (!tex) {
        SDL_SetRenderDrawBlendMode(r_, col.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r_, col.r, col.g, col.b, col.a);
        SDL_RenderFillRectF(r_, &dst);
        return true;
    }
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
    // Opaque images (backgrounds, photos) are copied without blending: much cheaper in software.
    bool opaque = col.a == 255 && opaque_.count(tex);
    if (opaque) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    // The plain copy is the software renderer's fast path; Ex goes through a temporary surface.
    if (flip == 0) SDL_RenderCopyF(r_, tex, &src, &dst);
    else SDL_RenderCopyExF(r_, tex, &src, &dst, 0, nullptr, SDL_RendererFlip(flip));
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    if (opaque) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    return true;
}

void Renderer::drawGeometry(const render::Command& c, float listH) {
    if (c.vertices.empty()) return;
    SDL_Texture* tex = c.texture ? textureFor(c.texture) : nullptr;
    if (c.texture && !tex) return; // an unusable texture draws nothing rather than a solid blob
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
    const int tw = c.texture ? c.texture->width() : 0, th = c.texture ? c.texture->height() : 0;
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
        pending = out;
    };
    RenderQuad q;
    for (size_t g = 0; g < ibuf_.size();) {
        if (g + 6 <= ibuf_.size() && quadOf(c.vertices, ibuf_.data() + g, q)) {
            // Compact the batch in place so triangles before the quad draw before it.
            flush();
            if (drawQuad(q, tex, tw, th, listH)) {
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

// The rasterised line of a run, made once per (text, size, style) and kept.
Renderer::TextEntry& Renderer::textEntry(const render::TextRun& t, int px) {
    std::string key = t.text;
    key += '\0';
    key += std::to_string(px);
    key += t.bold ? 'b' : 'r';
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        TextEntry e;
        RenderedLine line = fonts_->render(t.text, px, t.bold);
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

void Renderer::drawText(const render::TextRun& t, float listH) {
    if (t.text.empty() || !fonts_) return;
    Color32 col = Color32::from(t.color);
    if (col.a == 0) return;
    int px = textPixels(t);
    if (px <= 0) return;
    TextEntry& e = textEntry(t, px);
    e.lastUsed = frame_;
    if (!e.tex) return;
    SDL_SetTextureColorMod(e.tex, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(e.tex, col.a);
    SDL_FRect dst;
    dst.x = out_.offsetX + t.origin.x * out_.scale;
    dst.y = out_.offsetY + (listH - t.origin.y) * out_.scale - float(e.ascent);
    dst.w = float(e.w);
    dst.h = float(e.h);
    float k = fitScale(t, dst.w);
    if (t.paragraph != 0)
        if (auto g = paragraphScale_.find(t.paragraph); g != paragraphScale_.end()) k = std::min(k, g->second);
    if (k < 1) {
        // Shrink about the baseline so the line keeps its place in its box.
        float baseline = dst.y + float(e.ascent);
        dst.w *= k;
        dst.h *= k;
        dst.y = baseline - float(e.ascent) * k;
    }
    if (t.layoutWidth >= 0 && t.angle == 0) dst.x += (t.layoutWidth * out_.scale - dst.w) * t.alignment;
    // Whole pixels keep glyph edges crisp.
    dst.x = std::round(dst.x);
    dst.y = std::round(dst.y);
    SDL_RenderCopyF(r_, e.tex, nullptr, &dst);
    ++stats_.textRuns;
}

// How much a line must shrink to fit its box with a little air on both sides (1: not at all).
float Renderer::fitScale(const render::TextRun& t, float drawnWidth) const {
    if (!(t.maxWidth > 0) || t.angle != 0 || !(drawnWidth > 0)) return 1;
    const float fit = t.maxWidth * out_.scale * 0.92f;
    return drawnWidth > fit ? fit / drawnWidth : 1;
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
            float k = fitScale(t, float(textEntry(t, px).w));
            auto [it, fresh] = paragraphScale_.emplace(t.paragraph, k);
            if (!fresh) it->second = std::min(it->second, k);
        }
    const float listH = float(list.height);
    SDL_RenderSetViewport(r_, nullptr);
    SDL_RenderSetClipRect(r_, nullptr);
    clipOn_ = false;
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    SDL_RenderClear(r_);
    for (const render::Command& c : list.commands) {
        ++stats_.commands;
        switch (c.kind) {
        case render::CommandKind::Clear: {
            Rect v = c.viewport;
            if (v.width <= 0 || v.height <= 0) v = {0, 0, float(list.width), float(list.height)};
            if (clipOn_) SDL_RenderSetClipRect(r_, nullptr);
            clipOn_ = false;
            SDL_FRect r;
            r.x = out_.offsetX + v.x * out_.scale;
            r.y = out_.offsetY + (listH - (v.y + v.height)) * out_.scale;
            r.w = v.width * out_.scale;
            r.h = v.height * out_.scale;
            SDL_Color col = sdlColor(c.clearColor);
            SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(r_, col.r, col.g, col.b, col.a);
            SDL_RenderFillRectF(r_, &r);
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
    if (frame_ % 60 == 0) sweep();
}

void Renderer::sweep() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.owner.expired()) {
            opaque_.erase(it->second.tex);
            if (it->second.tex) SDL_DestroyTexture(it->second.tex);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastUsed > uint64_t(std::max(1, textKeepFrames))) {
            if (it->second.tex) SDL_DestroyTexture(it->second.tex);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace eng::sdl
