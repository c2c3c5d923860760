#pragma once
// Fonts for the window backend and the offscreen renderer: a fallback chain per code point
// (Noto Sans → Noto Sans Devanagari → Noto Sans Thai → Noto Sans CJK → DejaVu Sans), found in
// the system font folders at run time. A line is split into runs of one face and one script;
// each run is shaped by HarfBuzz inside SDL2_ttf with its script set, so Devanagari conjuncts
// and vowel signs come out right.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/draw_list.h"

struct _TTF_Font;
struct SDL_Surface;

namespace eng::sdl {

// Order is the fallback order.
enum class Face : int { Latin, Devanagari, Thai, Cjk, DejaVu, Count };
const char* faceName(Face f);

struct FontRun {
    Face face = Face::Latin;
    std::string script = "Latn"; // ISO 15924 tag handed to HarfBuzz
    std::string text;            // UTF-8
};

// A rendered line: white glyphs with coverage in alpha (ARGB8888), to be tinted when drawn.
struct RenderedLine {
    SDL_Surface* surface = nullptr; // owned by the caller (SDL_FreeSurface)
    int ascent = 0;                 // baseline, pixels from the top
    int advance = 0;
};

class FontSet {
public:
    // Searches `dirs` (recursively) for the chain's files; empty = the usual font folders.
    explicit FontSet(std::vector<std::string> dirs = {});
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // One set per process, opened on first use; the window and the offscreen renderer share it.
    static std::shared_ptr<FontSet> shared();
    static std::vector<std::string> defaultSearchDirs();

    bool ok() const { return ok_; } // at least one face could be opened
    bool hasFace(Face f) const;
    // The file a face and weight are read from; empty when none was found.
    const std::string& file(Face f, bool bold) const;

    // First face in the chain that has a glyph for `cp` (Latin when none has it).
    Face faceFor(char32_t cp);
    bool provides(Face f, char32_t cp);
    std::vector<FontRun> split(std::string_view utf8);

    // Shaped advance in pixels of one line at `px` pixels per em.
    int advance(std::string_view utf8, int px, bool bold);
    RenderedLine render(std::string_view utf8, int px, bool bold);
    int ascent(int px, bool bold); // of the primary face

    // Runs shaped so far (measuring and rendering alike).
    uint64_t shapeCount() const { return shapes_; }

    // The open font of a face and weight, set to `px`. One font serves every size: each open
    // font holds its own copy of the face's shaping tables and hinting state, a few hundred
    // kilobytes, while setting another size costs a cleared glyph cache, and the renderer keeps
    // every line it rasterised. The result is good until the next call.
    _TTF_Font* font(Face f, bool bold, int px);
    struct OpenedFont {
        Face face;
        bool bold;
        int px;
    };
    // The faces and sizes used so far, in the order of their keys.
    std::vector<OpenedFont> openedFonts() const;

private:
    struct FaceFiles {
        std::string regular, bold;
    };
    FaceFiles files_[int(Face::Count)];
    bool ttfInit_ = false, ok_ = false;
    struct OpenFont {
        _TTF_Font* font = nullptr; // null when the file would not open
        int px = 0;                // the size it is set to
    };
    OpenFont open_[int(Face::Count)][2]; // [face][bold]
    std::vector<uint64_t> sizesUsed_;    // (face, bold, px) keys, sorted
    std::unordered_map<char32_t, int8_t> faceOf_;
    uint64_t shapes_ = 0;
    bool warnedMissing_ = false;
};

// eng::render::TextMeasurer over a FontSet: advances are cached by (text, size, bold), so
// unchanged text is never shaped twice.
class FontMeasurer : public render::TextMeasurer {
public:
    explicit FontMeasurer(std::shared_ptr<FontSet> fonts);
    float advance(const std::string& utf8, int fontSize, bool bold) override;
    uint64_t shapeCount() const override;

private:
    std::shared_ptr<FontSet> fonts_;
    std::unordered_map<std::string, float> cache_;
};

// Makes the real-font measurer current unless one already is (idempotent).
void installFontMeasurer(std::shared_ptr<FontSet> fonts);

} // namespace eng::sdl
