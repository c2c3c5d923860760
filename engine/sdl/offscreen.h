#pragma once
// The window renderer drawing into memory (SDL's software renderer on an SDL_Surface). It needs
// no video driver, so screenshots work under --headless and in CI.
#include <memory>
#include <string>

#include "engine/render/draw_list.h"
#include "engine/sdl/renderer.h"

struct SDL_Surface;

namespace eng::sdl {

class OffscreenRenderer {
public:
    // Installs the real-font text measurer, as the window does.
    OffscreenRenderer(int width, int height, std::shared_ptr<FontSet> fonts = nullptr);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    int width() const { return w_; }
    int height() const { return h_; }

    // Draws the list at 1:1 (a list of another size is drawn from the bottom left, unscaled).
    void render(const render::DrawList& list);
    // Clears and presents only: the floor any drawing is measured against.
    void clearOnly();

    // A pixel with the engine's origin (bottom left).
    Color32 pixel(int x, int y) const;
    // RGBA8, bottom row first (the engine's Texture layout).
    std::vector<uint8_t> rgba() const;
    // Compresses the surface in place (no copy of the frame).
    bool savePNG(const std::string& path) const;
    // Every pixel to transparent black, as the surface starts.
    void clearToTransparent();

    SDL_Surface* surface() const { return surface_; }
    Renderer* renderer() const { return renderer_.get(); }

private:
    int w_, h_;
    SDL_Surface* surface_ = nullptr;
    struct SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
};

// Renders `list` offscreen at its own size and writes a PNG; false (logged) on failure. The
// renderer is kept for the next screenshot of the same size.
bool saveScreenshot(const render::DrawList& list, const std::string& pngPath);

// RGBA8 rows, bottom row first, as a PNG file.
bool writePNG(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

} // namespace eng::sdl
