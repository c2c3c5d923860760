#pragma once
// What a frame draws, independent of any backend. The frame's render phase fills one DrawList
// (cameras by depth, their sprites, then canvases); the window backend and the offscreen
// screenshot renderer both consume it, and headless tests can inspect it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/util/math.h"

namespace eng::render {

// Screen pixels, origin at the bottom left, y up.
struct Vertex {
    Vector2 position;
    Color color; // clamped when drawn
    Vector2 uv;  // 0..1, v = 0 at the bottom of the texture
};

enum class CommandKind { Clear, Geometry, TextRun };

struct TextRun {
    std::string text;   // one shaped line, UTF-8, no markup left
    int fontSize = 14;
    bool bold = false;
    Color color = Color::white();
    Vector2 origin;     // left end of the baseline, screen pixels
    float scale = 1;    // canvas scale factor applied to fontSize
    float angle = 0;    // degrees counter-clockwise about origin (glyph-edited text; usually 0)
    // Headless layout measures with the stub, so a backend with real fonts re-aligns a whole
    // line: the width the layout gave it (screen pixels, < 0 = unknown) and where its free space
    // goes (0 left-aligned, 0.5 centred, 1 right-aligned).
    float layoutWidth = -1;
    float alignment = 0;
    // The width the line may take (screen pixels, < 0 = unbounded): a backend whose fonts run
    // wider than the layout's measure shrinks the line to fit rather than spill out of its box.
    float maxWidth = -1;
    // The lines of one text share a number (0 = none), so shrinking one shrinks them all alike.
    uint32_t paragraph = 0;
};

struct Command {
    CommandKind kind = CommandKind::Geometry;
    // Clear: colour and the viewport to clear (pixels).
    Color clearColor = Color::black();
    Rect viewport;
    // Geometry: triangles over an optional texture (none = plain colour).
    TexturePtr texture;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    // The material it was drawn with, if any (effects: see render::effectTexture).
    MaterialPtr material;
    // TextRun: one line of text.
    TextRun text;
    // Optional scissor rectangle in pixels (masks and scroll views).
    std::optional<Rect> clip;
    // Geometry of a particle system: its quad count (0 = other geometry). The backend draws such
    // a command in one call, never quad by quad.
    int particles = 0;
};

struct DrawList {
    int width = 0, height = 0;
    // The scene load the list was built in (the engine's load serial; 0 when not known). A
    // backend frees what it keeps for drawing the scenes left behind once this changes.
    uint64_t scene = 0;
    std::vector<Command> commands;
    // Keeps the cleared commands (and the memory of their vectors and texts) for add(), so a
    // list rebuilt every frame with the same content allocates nothing. The whole list becomes
    // the spares in one swap; add() then moves each back once, in order.
    void clear() {
        for (size_t i = spareNext_; i < spare_.size(); ++i) commands.push_back(std::move(spare_[i]));
        spare_.clear();
        spare_.swap(commands);
        spareNext_ = 0;
    }
    // Appends a command in its default state, reusing a cleared one when there is one.
    Command& add(CommandKind kind) {
        if (spareNext_ == spare_.size()) {
            commands.emplace_back();
        } else {
            Command& c = commands.emplace_back(std::move(spare_[spareNext_++]));
            c.clearColor = Color::black();
            c.viewport = {};
            c.texture.reset();
            c.vertices.clear();
            c.indices.clear();
            c.material.reset();
            std::string keep = std::move(c.text.text);
            keep.clear();
            c.text = TextRun{};
            c.text.text = std::move(keep);
            c.clip.reset();
            c.particles = 0;
        }
        commands.back().kind = kind;
        return commands.back();
    }

private:
    std::vector<Command> spare_;
    size_t spareNext_ = 0;
};

// Text measurement: the window backend measures with real fonts; headless and tests use the
// deterministic stub (0.5·size per code point, 1.0·size for CJK ideographs, kana and Hangul,
// line height 1.2·size, bold +5 %).
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual float advance(const std::string& utf8, int fontSize, bool bold) = 0;
    virtual float lineHeight(int fontSize) { return 1.2f * float(fontSize); }
    // Counts shaping work, so tests and benchmarks can see that unchanged text is cached.
    virtual uint64_t shapeCount() const { return 0; }
};

class StubTextMeasurer : public TextMeasurer {
public:
    float advance(const std::string& utf8, int fontSize, bool bold) override;
    uint64_t shapeCount() const override { return shapes_; }

private:
    uint64_t shapes_ = 0;
};

// The measurer in use (the stub unless a backend installs another).
TextMeasurer& textMeasurer();
void setTextMeasurer(std::shared_ptr<TextMeasurer> m);

} // namespace eng::render
