/*
 * Finds font files on disk, picks a face for each character and measures or renders lines of mixed
 * scripts. FontSet's constructor maps file names to paths and test-opens each face; after that,
 * split() cuts text into runs of one face and script, and advance() and render() shape those runs
 * one by one. Both draw on font(), which keeps a single open font per face and weight and resizes
 * it on demand. FontMeasurer puts a cache in front of advance() and is what the renderer's text
 * measuring uses once installFontMeasurer() has run.
 */
#include "engine/sdl/fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/util/log.h"
#include "engine/util/text.h"

namespace eng::sdl {
namespace fs = std::filesystem;

namespace {

struct FaceSpec {
    const char* name;
    std::vector<const char*> regular, bold; // file names, best first
};

const FaceSpec& spec(Face f) {
    // Indexed by the value of Face, so the rows must keep the enum's order. That order is also the
    // priority in which faceFor() tries the faces.
    static const FaceSpec specs[int(Face::Count)] = {
        {"Noto Sans", {"NotoSans-Regular.ttf"}, {"NotoSans-Bold.ttf"}},
        {"Noto Sans Devanagari", {"NotoSansDevanagari-Regular.ttf"}, {"NotoSansDevanagari-Bold.ttf"}},
        {"Noto Sans Thai", {"NotoSansThai-Regular.ttf"}, {"NotoSansThai-Bold.ttf"}},
        {"Noto Sans CJK",
         {"NotoSansCJK-Regular.ttc", "NotoSansCJKjp-Regular.otf", "NotoSansCJKsc-Regular.otf"},
         {"NotoSansCJK-Bold.ttc", "NotoSansCJKjp-Bold.otf", "NotoSansCJKsc-Bold.otf"}},
        {"DejaVu Sans", {"DejaVuSans.ttf"}, {"DejaVuSans-Bold.ttf"}},
    };
    return specs[int(f)];
}

// Packs the size into the low 32 bits, the weight into bit 32 and the face from bit 40 up;
// openedFonts() unpacks the same layout. Sorted keys therefore group by face, then regular before
// bold, then size.
uint64_t fontKey(Face f, bool bold, int px) {
    return (uint64_t(f) << 40) | (uint64_t(bold) << 32) | uint64_t(uint32_t(px));
}

// The lower bound matters beyond sanity: font() uses a size of 0 to mean "not opened yet", so a
// requested size must never be 0.
int clampPx(int px) { return std::clamp(px, 1, 1024); }

// Scripts shaped alike are kept in one run (Japanese mixes kanji and kana in a word).
int scriptGroup(UScriptCode s) {
    switch (s) {
    case USCRIPT_HAN:
    case USCRIPT_HIRAGANA:
    case USCRIPT_KATAKANA:
    case USCRIPT_HANGUL:
    case USCRIPT_BOPOMOFO:
        return USCRIPT_HAN;
    default:
        return s;
    }
}

// Characters that belong to no script of their own, such as spaces, digits and combining marks.
// split() lets them join the run around them.
bool neutral(UScriptCode s) { return s == USCRIPT_COMMON || s == USCRIPT_INHERITED || s == USCRIPT_UNKNOWN; }

// The shaper wants a four-letter script tag; a missing or odd-length name falls back to Latin.
const char* hbScript(UScriptCode s) {
    const char* n = uscript_getShortName(s);
    return n && std::char_traits<char>::length(n) == 4 ? n : "Latn";
}

// Characters that draw nothing: never a reason to switch fonts.
bool invisible(char32_t cp) {
    return cp == 0x200B || cp == 0x200C || cp == 0x200D || cp == 0xFE0F || cp == 0xFE0E || cp < 0x20;
}

} // namespace

const char* faceName(Face f) { return f < Face::Count ? spec(f).name : "?"; }

std::vector<std::string> FontSet::defaultSearchDirs() {
    std::vector<std::string> dirs;
    // Adds each non-empty part of a colon-separated list with the suffix, so "/a:/b" with "/fonts"
    // gives "/a/fonts" and "/b/fonts". The result says whether the variable was set at all, which
    // decides if the callers below add the default folders.
    auto addList = [&](const char* list, const char* suffix) {
        if (!list || !*list) return false;
        std::string_view rest(list);
        while (!rest.empty()) {
            size_t colon = rest.find(':');
            std::string_view part = rest.substr(0, colon);
            if (!part.empty()) dirs.push_back(std::string(part) + suffix);
            if (colon == std::string_view::npos) break;
            rest.remove_prefix(colon + 1);
        }
        return true;
    };
    // An explicit folder (bundled fonts, tests) comes before the system's.
    addList(std::getenv("MENAGERIE_FONT_DIR"), "");
    if (!addList(std::getenv("XDG_DATA_HOME"), "/fonts")) {
        if (const char* home = std::getenv("HOME")) dirs.push_back(std::string(home) + "/.local/share/fonts");
    }
    if (const char* home = std::getenv("HOME")) dirs.push_back(std::string(home) + "/.fonts");
    if (!addList(std::getenv("XDG_DATA_DIRS"), "/fonts")) {
        dirs.push_back("/usr/local/share/fonts");
        dirs.push_back("/usr/share/fonts");
    }
    // Some environments set XDG_DATA_DIRS without the system folder.
    if (std::find(dirs.begin(), dirs.end(), "/usr/share/fonts") == dirs.end()) dirs.push_back("/usr/share/fonts");
    return dirs;
}

FontSet::FontSet(std::vector<std::string> dirs) {
    if (dirs.empty()) dirs = defaultSearchDirs();
    // File name → first path found, for the names the chain wants.
    std::map<std::string, std::string> wanted;
    for (int f = 0; f < int(Face::Count); ++f) {
        // Indexing creates the entry with an empty path, and an empty path means "not found yet"
        // in the scan below.
        for (const char* n : spec(Face(f)).regular) wanted[n];
        for (const char* n : spec(Face(f)).bold) wanted[n];
    }
    size_t missing = wanted.size();
    for (const std::string& d : dirs) {
        std::error_code ec;
        if (!fs::is_directory(d, ec)) continue;
        fs::recursive_directory_iterator it(d, fs::directory_options::skip_permission_denied, ec), end;
        // The walk ends as soon as every wanted name has a path, which spares the rest of a large
        // font tree. Errors land in ec and end this folder only.
        for (; !ec && it != end && missing > 0; it.increment(ec)) {
            auto w = wanted.find(it->path().filename().string());
            // The first match wins, so earlier folders take precedence over later ones.
            if (w != wanted.end() && w->second.empty() && it->is_regular_file(ec)) {
                w->second = it->path().string();
                --missing;
            }
        }
    }
    for (int f = 0; f < int(Face::Count); ++f) {
        // Among the names found, the order in the spec decides, whichever folder each came from.
        for (const char* n : spec(Face(f)).regular)
            if (files_[f].regular.empty()) files_[f].regular = wanted[n];
        for (const char* n : spec(Face(f)).bold)
            if (files_[f].bold.empty()) files_[f].bold = wanted[n];
        // A face with only a bold file uses it for regular text too, since an empty regular path
        // marks the face as absent. The opposite gap is covered by file().
        if (files_[f].regular.empty() && !files_[f].bold.empty()) files_[f].regular = files_[f].bold;
    }

    // TTF_Init counts its callers, so every set may init and quit on its own.
    if (TTF_Init() != 0) {
        log::error(std::string("Fonts: TTF_Init failed: ") + TTF_GetError());
        return;
    }
    // Must be set before the loop below, because font() returns null until it is.
    ttfInit_ = true;
    std::string absent;
    for (int f = 0; f < int(Face::Count); ++f) {
        // Opening the font proves that the file is usable. If it fails, both paths are cleared so
        // that hasFace() and the fallback in faceFor() pass over the face.
        if (files_[f].regular.empty() || !font(Face(f), false, 16)) {
            files_[f] = {};
            absent += absent.empty() ? "" : ", ";
            absent += spec(Face(f)).name;
        } else {
            ok_ = true;
        }
    }
    if (!absent.empty())
        log::warning("Fonts: not found: " + absent + (ok_ ? " (text in those scripts may show boxes)" : " (no text will be drawn)"));
}

FontSet::~FontSet() {
    if (!ttfInit_) return;
    // Fonts have to be closed while the library is still initialised, hence before TTF_Quit().
    for (auto& face : open_)
        for (OpenFont& o : face)
            if (o.font) TTF_CloseFont(o.font);
    TTF_Quit();
}

std::shared_ptr<FontSet> FontSet::shared() {
    // A weak pointer shares the set without keeping it alive: once the last owner lets go it is
    // destroyed, and the next call scans the folders again.
    static std::weak_ptr<FontSet> weak;
    if (auto s = weak.lock()) return s;
    auto s = std::make_shared<FontSet>();
    weak = s;
    return s;
}

const std::string& FontSet::file(Face f, bool bold) const {
    const FaceFiles& ff = files_[int(f)];
    return bold && !ff.bold.empty() ? ff.bold : ff.regular;
}

bool FontSet::hasFace(Face f) const { return f < Face::Count && !files_[int(f)].regular.empty(); }

std::vector<FontSet::OpenedFont> FontSet::openedFonts() const {
    std::vector<OpenedFont> out;
    for (uint64_t key : sizesUsed_) out.push_back({Face(key >> 40), ((key >> 32) & 1) != 0, int(uint32_t(key))});
    return out;
}

// Returns the one font object for this face and weight, set to px. A later call with another size
// changes that same object, so use the pointer before asking for a different size. Null means the
// face cannot be used.
TTF_Font* FontSet::font(Face f, bool bold, int px) {
    if (!ttfInit_ || f >= Face::Count) return nullptr;
    px = clampPx(px);
    OpenFont& open = open_[int(f)][bold ? 1 : 0];
    if (open.px == px) return open.font;
    if (open.px == 0) {
        const std::string& path = file(f, bold);
        const bool realBold = bold && !files_[int(f)].bold.empty();
        open.font = path.empty() ? nullptr : TTF_OpenFontIndex(path.c_str(), px, 0);
        if (open.font) {
            // With no bold file, file() has returned the regular one, so the weight is
            // synthesised.
            if (bold && !realBold) TTF_SetFontStyle(open.font, TTF_STYLE_BOLD);
            TTF_SetFontHinting(open.font, TTF_HINTING_LIGHT);
            TTF_SetFontKerning(open.font, 1);
        } else if (!path.empty()) {
            log::warning("Fonts: cannot open " + path + ": " + TTF_GetError());
        }
    } else if (open.font && TTF_SetFontSize(open.font, px) != 0) {
        log::warning(std::string("Fonts: cannot set ") + spec(f).name + " to " + std::to_string(px) + " px: " + TTF_GetError());
        TTF_CloseFont(open.font);
        open.font = nullptr;
    }
    // Stored after a failure as well. The slot then has a size but no font, so later calls return
    // null without opening the file or warning again.
    open.px = px;
    if (open.font) {
        uint64_t key = fontKey(f, bold, px);
        // Keeps the list sorted and free of duplicates.
        auto at = std::lower_bound(sizesUsed_.begin(), sizesUsed_.end(), key);
        if (at == sizesUsed_.end() || *at != key) sizesUsed_.insert(at, key);
    }
    return open.font;
}

bool FontSet::provides(Face f, char32_t cp) {
    // Any size answers this, so the font keeps the size it has.
    const OpenFont& open = open_[int(f)][0];
    TTF_Font* probe = open.px != 0 ? open.font : font(f, false, 16);
    return probe && TTF_GlyphIsProvided32(probe, Uint32(cp));
}

// The answer is cached per character, including the fallback. A character that no face covers goes
// to the first available face, which draws its missing-glyph shape.
Face FontSet::faceFor(char32_t cp) {
    auto it = faceOf_.find(cp);
    if (it != faceOf_.end()) return Face(it->second);
    Face found = Face::Count;
    for (int f = 0; f < int(Face::Count) && found == Face::Count; ++f)
        if (provides(Face(f), cp)) found = Face(f);
    if (found == Face::Count) {
        found = Face::Latin;
        for (int f = 0; f < int(Face::Count); ++f)
            if (hasFace(Face(f))) {
                found = Face(f);
                break;
            }
    }
    faceOf_[cp] = int8_t(found);
    return found;
}

// Starts a new run when the face or the script group changes. In "Hi, мир" the comma and space
// stay with "Hi" if its face has them, and the Cyrillic word opens a second run even when the face
// is the same.
std::vector<FontRun> FontSet::split(std::string_view utf8) {
    std::vector<FontRun> runs;
    std::u32string cps = text::toUtf32(utf8);
    int runGroup = -1; // script group of the open run, -1 while it holds only neutral characters
    for (char32_t cp : cps) {
        UErrorCode err = U_ZERO_ERROR;
        UScriptCode sc = uscript_getScript(UChar32(cp), &err);
        if (U_FAILURE(err)) sc = USCRIPT_UNKNOWN;
        bool isNeutral = neutral(sc);
        std::string bytes = text::toUtf8(std::u32string_view(&cp, 1));
        if (!runs.empty() && isNeutral && (invisible(cp) || provides(runs.back().face, cp))) {
            // Spaces, punctuation and combining marks stay with the text around them.
            runs.back().text += bytes;
            continue;
        }
        Face face = faceFor(cp);
        int group = isNeutral ? -1 : scriptGroup(sc);
        // A run that so far holds only neutral characters accepts the first real script and takes
        // its tag: "1 д" begins as "Latn" and becomes "Cyrl". In a mixed Han and kana run, the tag
        // of the first scripted character stays.
        if (!runs.empty() && runs.back().face == face && (group == -1 || runGroup == -1 || runGroup == group)) {
            runs.back().text += bytes;
            if (runGroup == -1 && group != -1) {
                runGroup = group;
                runs.back().script = hbScript(sc);
            }
            continue;
        }
        runs.push_back({face, group == -1 ? "Latn" : hbScript(sc), bytes});
        runGroup = group;
    }
    return runs;
}

int FontSet::advance(std::string_view utf8, int px, bool bold) {
    int total = 0;
    for (const FontRun& r : split(utf8)) {
        TTF_Font* f = font(r.face, bold, px);
        if (!f) continue;
        // The font object is shared between runs and keeps its last script, so the tag is set
        // before each shaping call.
        TTF_SetFontScriptName(f, r.script.c_str());
        int w = 0, h = 0;
        ++shapes_;
        if (TTF_SizeUTF8(f, r.text.c_str(), &w, &h) == 0) total += w;
    }
    return total;
}

// Takes the first face present, whereas render() reports the tallest ascent among the runs it
// drew, so the two can differ for mixed scripts. Without fonts the size itself serves as the
// ascent.
int FontSet::ascent(int px, bool bold) {
    for (int f = 0; f < int(Face::Count); ++f)
        if (TTF_Font* font = hasFace(Face(f)) ? this->font(Face(f), bold, px) : nullptr) return TTF_FontAscent(font);
    return px;
}

RenderedLine FontSet::render(std::string_view utf8, int px, bool bold) {
    RenderedLine line;
    if (!ok_) {
        if (!warnedMissing_) log::warning("Fonts: no font available, text is not drawn");
        warnedMissing_ = true;
        return line;
    }
    struct Piece {
        SDL_Surface* s;
        int ascent;
    };
    std::vector<Piece> pieces;
    int maxAscent = 0, maxDescent = 0, width = 0;
    const SDL_Color white{255, 255, 255, 255};
    for (const FontRun& r : split(utf8)) {
        TTF_Font* f = font(r.face, bold, px);
        if (!f) continue;
        TTF_SetFontScriptName(f, r.script.c_str());
        ++shapes_;
        SDL_Surface* s = TTF_RenderUTF8_Blended(f, r.text.c_str(), white);
        if (!s) continue; // nothing visible (e.g. only spaces can give an error on some builds)
        int asc = TTF_FontAscent(f);
        maxAscent = std::max(maxAscent, asc);
        // Ascent and descent are tracked apart so that runs can share a baseline. Runs with
        // ascents 20 and 24 and heights 25 and 30 need 24 + 6 = 30 rows, and the first is placed 4
        // rows down.
        maxDescent = std::max(maxDescent, s->h - asc);
        width += s->w;
        pieces.push_back({s, asc});
    }
    if (pieces.empty() || width <= 0) {
        for (auto& p : pieces) SDL_FreeSurface(p.s);
        return line;
    }
    if (pieces.size() == 1 && pieces[0].s->format->format == SDL_PIXELFORMAT_ARGB8888) {
        // The only piece already has the right format, so its surface is handed over without a
        // copy and must not be freed here.
        line.surface = pieces[0].s;
    } else {
        line.surface = SDL_CreateRGBSurfaceWithFormat(0, width, maxAscent + maxDescent, 32, SDL_PIXELFORMAT_ARGB8888);
        if (line.surface) {
            SDL_FillRect(line.surface, nullptr, 0);
            int x = 0;
            for (auto& p : pieces) {
                // Copy, not blend: blending white onto transparent black would darken the edges.
                SDL_SetSurfaceBlendMode(p.s, SDL_BLENDMODE_NONE);
                SDL_Rect dst{x, maxAscent - p.ascent, p.s->w, p.s->h};
                SDL_BlitSurface(p.s, nullptr, line.surface, &dst);
                x += p.s->w;
            }
        }
        // The pieces were copied, so they are released even when the joined surface could not be
        // created.
        for (auto& p : pieces) SDL_FreeSurface(p.s);
    }
    line.ascent = maxAscent;
    line.advance = width;
    return line;
}

FontMeasurer::FontMeasurer(std::shared_ptr<FontSet> fonts) : fonts_(std::move(fonts)) {}

float FontMeasurer::advance(const std::string& utf8, int fontSize, bool bold) {
    if (utf8.empty() || fontSize <= 0) return 0;
    std::string key = utf8;
    // The zero byte separates text from size; without it "a1" at size 6 and "a" at size 16 would
    // share a key.
    key += '\0';
    key += std::to_string(fontSize);
    key += bold ? 'b' : 'r';
    auto it = cache_.find(key);
    if (it != cache_.end()) return it->second;
    // Texts that change every frame (counters, timers) would otherwise grow this for ever.
    if (cache_.size() > 50000) cache_.clear();
    // Without usable fonts the stub's estimate is returned, and it is cached like a real width.
    float w = fonts_ && fonts_->ok() ? float(fonts_->advance(utf8, fontSize, bold)) : render::StubTextMeasurer().advance(utf8, fontSize, bold);
    cache_.emplace(std::move(key), w);
    return w;
}

uint64_t FontMeasurer::shapeCount() const { return fonts_ ? fonts_->shapeCount() : 0; }

void installFontMeasurer(std::shared_ptr<FontSet> fonts) {
    // Does nothing if a font measurer is already installed, in which case the fonts passed in are
    // ignored and the existing cache survives.
    if (dynamic_cast<FontMeasurer*>(&render::textMeasurer())) return;
    if (!fonts) fonts = FontSet::shared();
    render::setTextMeasurer(std::make_shared<FontMeasurer>(std::move(fonts)));
}

} // namespace eng::sdl
