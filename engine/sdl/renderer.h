#pragma once
// Draws an eng::render::DrawList with an SDL_Renderer: the window's (GPU or software) or the
// offscreen one. Draw-list pixels have their origin at the bottom left; an output transform
// (scale and offset, y flipped) maps them into the target, which is how the window letterboxes
// the design area while text is still rasterised at the window's real pixel size.
//
// Textures are uploaded once per (texture, version); text lines are rasterised once per
// (text, pixel size, bold) and tinted when drawn, so a colour or alpha fade re-shapes nothing,
// and a scale animation is drawn from a few sizes. The frame is cleared once; opaque texels
// are copied without blending and invisible layers skipped, the costs of a software renderer.
//
// What is kept for drawing is freed once it is not drawn: a text line unused for
// `textKeepFrames` frames, the upload of a texture nobody holds any more, and, when a list of
// another scene comes (DrawList::scene), every line and upload that list did not draw, so the
// scenes left behind hold no memory here however far apart their frames are drawn.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/sdl/fonts.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_FRect;
struct SDL_Rect;
struct SDL_Color;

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
        // Output pixels written, blended or not (rectangles cut to the clip and the output;
        // triangles by their area), and clears of the whole output (the frame's black one, a
        // clear command, or the opaque background a list opens with): what a software
        // renderer pays for.
        uint64_t blendedPixels = 0, unblendedPixels = 0;
        size_t clears = 0;
    };
    const Stats& lastFrame() const { return stats_; }
    uint64_t shapeCount() const { return fonts_ ? fonts_->shapeCount() : 0; }
    // Text lines and texture uploads kept for the next frames.
    size_t cachedTexts() const { return texts_.size(); }
    size_t cachedTextures() const { return textures_.size(); }
    FontSet* fonts() const { return fonts_.get(); }

    // Cached text lines unused for this many frames are freed.
    int textKeepFrames = 300;
    // A text whose size changes from one frame to the next is scaled from a few rasterised
    // sizes. Off for stills (screenshots): frames drawn far apart are not a motion, and each
    // text is rasterised at its exact size.
    bool animateTextScale = true;

private:
    // Which texels are opaque, for copying without blending where that gives the same pixels.
    // Mixed images keep a summed-area table of their blocks (one texel, or 4×4 in large
    // images) that hold any texel below full alpha, so any source rectangle is answered in four
    // look-ups; a block only partly inside the rectangle errs on the side of blending.
    struct Opacity {
        enum Kind { Opaque, Transparent, Mixed } kind = Mixed;
        int block = 1, blocksW = 0, blocksH = 0;
        std::vector<uint32_t> sat; // (blocksW + 1) × (blocksH + 1)
    };
    struct TexEntry {
        std::weak_ptr<Texture> owner;
        uint64_t version = 0;
        int w = 0, h = 0;
        FilterMode filter = FilterMode::Bilinear;
        SDL_Texture* tex = nullptr;
        Opacity opacity;
        uint64_t lastUsed = 0;
    };
    struct TextEntry {
        SDL_Texture* tex = nullptr; // null for lines that draw nothing
        int w = 0, h = 0, ascent = 0;
        uint64_t lastUsed = 0;
    };

    TexEntry* textureFor(const TexturePtr& t);
    static bool opaqueTexels(const Opacity& o, int x, int y, int w, int h);
    void drawGeometry(const render::Command& c, float listH);
    bool drawQuad(const RenderQuad& q, const TexEntry* tex, float listH);
    bool stretchNeedsTemporary(const SDL_Rect& src, const SDL_FRect& dst, const SDL_Color& col, bool opaque) const;
    void drawStretched(const TexEntry& te, const SDL_Rect& src, const SDL_FRect& dst, const SDL_Color& col, bool opaque);
    void drawText(const render::TextRun& t, float listH);
    float fitScale(const render::TextRun& t, float drawnWidth) const;
    int textPixels(const render::TextRun& t) const;
    struct TextSize {
        int px = 0;
        uint64_t frame = 0;
        bool moving = false;
    };
    struct TextLine {
        TextEntry* entry;
        float scale;
    };
    TextEntry& rasterised(const std::string& text, int px, bool bold);
    TextLine lineFor(const render::TextRun& t, int px);
    void applyClip(const render::Command& c, float listH);
    void sweep();
    void dropUndrawn(); // the lines and uploads this frame did not draw
    void setClip(const SDL_Rect* r); // null: none
    SDL_FRect clearRect(const render::Command& c, const render::DrawList& list) const;
    bool coversOutput(const SDL_FRect& r) const;
    bool opensWithFullCover(const render::DrawList& list) const;
    void count(const SDL_FRect& dst, bool blended);
    void countTriangles(size_t from, size_t to); // of ibuf_, always blended

    SDL_Renderer* r_;
    std::shared_ptr<FontSet> fonts_;
    OutputTransform out_;
    std::unordered_map<const Texture*, TexEntry> textures_;
    std::unordered_map<std::string, TextEntry> texts_;
    // Per line (text, unscaled size, style): the size it was drawn at last, to tell a moving size.
    std::unordered_map<std::string, TextSize> sizes_;
    std::unordered_map<uint32_t, float> paragraphScale_;
    std::vector<SDL_Vertex> vbuf_;
    std::vector<int> ibuf_;
    std::vector<uint32_t> upload_;
    // Filtered stretches on a software renderer go through this strip of the output's width
    // (see drawStretched), with its column table.
    bool software_ = false;
    SDL_Texture* strip_ = nullptr;
    int stripW_ = 0;
    std::vector<uint32_t> stripPixels_;
    struct StretchColumn {
        int x0, x1, weight; // texels either side and the weight of x1 in 1/256
    };
    std::vector<StretchColumn> columns_;
    std::vector<uint16_t> filtered_[2];
    bool clipOn_ = false;
    float clipX0_ = 0, clipY0_ = 0, clipX1_ = 0, clipY1_ = 0; // output pixels drawn to
    uint64_t frame_ = 0;
    uint64_t scene_ = 0; // DrawList::scene of the last list drawn
    Stats stats_;
};

} // namespace eng::sdl
