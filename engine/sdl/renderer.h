#pragma once
// Draws an eng::render::DrawList with an SDL_Renderer: the window's (GPU or software) or the
// offscreen one. Draw-list pixels have their origin at the bottom left; an output transform
// (scale and offset, y flipped) maps them into the target, which is how the window letterboxes
// the design area while text is still rasterised at the window's real pixel size.
//
// Textures are uploaded once per (texture, version); text lines are rasterised once per
// (text, pixel size, bold) and tinted when drawn, so a colour or alpha fade re-shapes nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/sdl/fonts.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace eng::sdl {

struct RenderQuad;

// Where the design area lands in the target: target = offset + (x, height − y) · scale.
struct OutputTransform {
    float scale = 1;
    float offsetX = 0, offsetY = 0;
};

// The largest centred fit of a design area into an output, keeping its aspect (letterbox).
OutputTransform fitLetterbox(int outputW, int outputH, int designW, int designH);

class Renderer {
public:
    Renderer(SDL_Renderer* renderer, std::shared_ptr<FontSet> fonts);
    ~Renderer(); // frees cached textures; destroy before the SDL_Renderer
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void setOutputTransform(OutputTransform t) { out_ = t; }

    // Draws every command in order; does not present. Areas outside the design area (the
    // letterbox bars) are cleared to black.
    void draw(const render::DrawList& list);

    struct Stats {
        size_t commands = 0, triangles = 0, textRuns = 0;
        size_t textureUploads = 0, textsRasterised = 0;
        // Particle systems drawn (one call each) and their quads.
        size_t particleBatches = 0, particleQuads = 0;
    };
    const Stats& lastFrame() const { return stats_; }
    uint64_t shapeCount() const { return fonts_ ? fonts_->shapeCount() : 0; }
    FontSet* fonts() const { return fonts_.get(); }

    // Cached text lines unused for this many frames are freed.
    int textKeepFrames = 300;

private:
    struct TexEntry {
        std::weak_ptr<Texture> owner;
        uint64_t version = 0;
        int w = 0, h = 0;
        FilterMode filter = FilterMode::Bilinear;
        SDL_Texture* tex = nullptr;
    };
    struct TextEntry {
        SDL_Texture* tex = nullptr; // null for lines that draw nothing
        int w = 0, h = 0, ascent = 0;
        uint64_t lastUsed = 0;
    };

    SDL_Texture* textureFor(const TexturePtr& t);
    void drawGeometry(const render::Command& c, float listH);
    bool drawQuad(const RenderQuad& q, SDL_Texture* tex, int tw, int th, float listH);
    void drawText(const render::TextRun& t, float listH);
    float fitScale(const render::TextRun& t, float drawnWidth) const;
    int textPixels(const render::TextRun& t) const;
    TextEntry& textEntry(const render::TextRun& t, int px);
    void applyClip(const render::Command& c, float listH);
    void sweep();

    SDL_Renderer* r_;
    std::shared_ptr<FontSet> fonts_;
    OutputTransform out_;
    std::unordered_map<const Texture*, TexEntry> textures_;
    std::unordered_map<std::string, TextEntry> texts_;
    std::unordered_map<uint32_t, float> paragraphScale_;
    std::vector<SDL_Vertex> vbuf_;
    std::unordered_set<const SDL_Texture*> opaque_;
    std::vector<int> ibuf_;
    std::vector<uint32_t> upload_;
    bool clipOn_ = false;
    uint64_t frame_ = 0;
    Stats stats_;
};

} // namespace eng::sdl
