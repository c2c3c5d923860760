#include "engine/sdl/offscreen.h"

#include <SDL.h>

#include <cstring>

#include "engine/render/texture.h"
#include "engine/storage/files.h"
#include "engine/util/log.h"

namespace eng::sdl {

OffscreenRenderer::OffscreenRenderer(int width, int height, std::shared_ptr<FontSet> fonts)
    : w_(std::max(0, width)), h_(std::max(0, height)) {
    if (!fonts) fonts = FontSet::shared();
    installFontMeasurer(fonts);
    if (w_ <= 0 || h_ <= 0) {
        log::warning("Offscreen: empty size " + std::to_string(width) + "x" + std::to_string(height));
        return;
    }
    // ARGB8888 is the software blitter's fast path, and what SDL_ttf produces.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w_, h_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        log::error(std::string("Offscreen: cannot create a surface: ") + SDL_GetError());
        return;
    }
    sdl_ = SDL_CreateSoftwareRenderer(surface_);
    if (!sdl_) {
        log::error(std::string("Offscreen: cannot create the software renderer: ") + SDL_GetError());
        return;
    }
    renderer_ = std::make_unique<Renderer>(sdl_, std::move(fonts));
}

OffscreenRenderer::~OffscreenRenderer() {
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenRenderer::render(const render::DrawList& list) {
    if (!renderer_) return;
    // The design area sits at the bottom left of the surface whatever the list's size.
    renderer_->setOutputTransform({1, 0, float(h_ - list.height)});
    renderer_->draw(list);
    SDL_RenderPresent(sdl_);
}

void OffscreenRenderer::clearOnly() {
    if (!sdl_) return;
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    SDL_RenderClear(sdl_);
    SDL_RenderPresent(sdl_);
}

Color32 OffscreenRenderer::pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= w_ || y >= h_) return {0, 0, 0, 0};
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) + size_t(h_ - 1 - y) * size_t(surface_->pitch);
    uint32_t p;
    std::memcpy(&p, row + size_t(x) * 4, 4);
    return {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), uint8_t(p >> 24)};
}

std::vector<uint8_t> OffscreenRenderer::rgba() const {
    std::vector<uint8_t> out;
    if (!surface_) return out;
    out.resize(size_t(w_) * size_t(h_) * 4);
    uint8_t* dst = out.data();
    for (int y = 0; y < h_; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) +
                                                            size_t(h_ - 1 - y) * size_t(surface_->pitch));
        for (int x = 0; x < w_; ++x, dst += 4) {
            uint32_t p = row[x];
            dst[0] = uint8_t(p >> 16);
            dst[1] = uint8_t(p >> 8);
            dst[2] = uint8_t(p);
            dst[3] = uint8_t(p >> 24);
        }
    }
    return out;
}

bool writePNG(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4) {
        log::warning("Screenshot: nothing to write to " + path);
        return false;
    }
    const std::ptrdiff_t stride = std::ptrdiff_t(width) * 4;
    std::string png = encodePNG(rgba.data() + stride * (height - 1), width, height, -stride, PixelOrder::RGBA);
    if (png.empty()) return false;
    return files::writeBytes(path, png);
}

bool OffscreenRenderer::savePNG(const std::string& path) const {
    if (!surface_) {
        log::warning("Screenshot: no surface to save");
        return false;
    }
    // ARGB8888 words are B, G, R, A in memory on the little-endian machines this runs on; the
    // surface is compressed where it lies, top row first.
    static_assert(SDL_BYTEORDER == SDL_LIL_ENDIAN, "the surface is read as BGRA bytes");
    std::string png = encodePNG(static_cast<const uint8_t*>(surface_->pixels), w_, h_, surface_->pitch, PixelOrder::BGRA);
    if (png.empty()) return false;
    return files::writeBytes(path, png);
}

void OffscreenRenderer::clearToTransparent() {
    if (surface_) SDL_FillRect(surface_, nullptr, 0);
}

bool saveScreenshot(const render::DrawList& list, const std::string& pngPath) {
    if (list.width <= 0 || list.height <= 0) {
        log::warning("Screenshot: the draw list has no size");
        return false;
    }
    // One renderer for the run's screenshots, so its uploaded textures and rasterised texts
    // serve the next shot; it starts each shot transparent, as a new surface would. It is left
    // to the end of the process rather than torn down after SDL in static destruction.
    static OffscreenRenderer* off = nullptr;
    if (!off || off->width() != list.width || off->height() != list.height) {
        delete off;
        off = new OffscreenRenderer(list.width, list.height);
        // Shots are stills taken far apart: each text at its exact size, however it moves.
        if (off->renderer()) off->renderer()->animateTextScale = false;
    }
    // A new renderer installs the real-font measurer; a kept one must too, in case it was reset.
    installFontMeasurer(nullptr);
    if (!off->ok()) return false;
    off->clearToTransparent();
    off->render(list);
    return off->savePNG(pngPath);
}

} // namespace eng::sdl
