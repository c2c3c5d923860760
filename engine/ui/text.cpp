/*
 * Turns a string with optional markup into placed lines and glyph quads. parseMarkup cuts the text
 * into styled chunks, ensureMeasured makes measured tokens of them, build breaks the tokens into
 * lines for one set of limits, and glyphQuads places those lines in the node's rect. Measuring and
 * line breaking are each cached behind a key: a new rect redoes at most the line breaking, while a
 * new text, font or measurer also raises measureSerial_, which outdates both cached layouts. build
 * and glyphAdvance read state that ensureMeasured fills, so it has to run before them. TextMesh
 * reuses all of this and adds a scale and a sorting layer.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/render/draw_list.h"
#include "engine/render/sprite.h"
#include "engine/util/log.h"
#include "engine/util/text.h"

namespace eng::ui {
namespace {

struct Style {
    bool bold = false, italic = false, hasColor = false;
    Color color;
    // The colour counts only when it is in use, so leftover values in uncoloured styles do not
    // split a run.
    bool operator==(const Style& o) const {
        return bold == o.bold && italic == o.italic && hasColor == o.hasColor && (!hasColor || color == o.color);
    }
};

struct Chunk {
    std::string text;
    Style style;
};

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#RRGGBB" or "#RRGGBBAA".
bool parseHexColor(std::string_view s, Color& out) {
    if (s.size() != 7 && s.size() != 9) return false;
    if (s[0] != '#') return false;
    // Alpha keeps its 1 when only six digits follow the '#'. "#FF8000" runs the loop three times
    // and gives 1, 128/255, 0 and alpha 1. out is written only once every digit has parsed.
    float v[4] = {1, 1, 1, 1};
    for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
        int hi = hexDigit(s[1 + i * 2]), lo = hexDigit(s[2 + i * 2]);
        if (hi < 0 || lo < 0) return false;
        v[i] = float(hi * 16 + lo) / 255.f;
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

// Splits text into runs of one style. Known tags are consumed even when unbalanced; anything
// else that looks like a tag stays as text.
std::vector<Chunk> parseMarkup(const std::string& text, bool rich, Style base) {
    std::vector<Chunk> out;
    // Depth counters rather than flags, so in "<b><b>x</b>y</b>" the y is still bold. Colours need
    // a stack because closing one brings back the colour around it.
    int boldDepth = 0, italicDepth = 0;
    std::vector<Color> colors;
    std::string cur;
    auto style = [&] {
        Style s = base;
        // Bold or italic from the base style holds throughout: a closing tag lowers only the
        // markup's own depth.
        s.bold = base.bold || boldDepth > 0;
        s.italic = base.italic || italicDepth > 0;
        if (!colors.empty()) s.hasColor = true, s.color = colors.back();
        return s;
    };
    // Has to run before a tag changes the depths or the colour stack, because it styles the
    // collected text from their current state. Equal neighbours merge, so "a<b></b>b" ends up as
    // one chunk.
    auto flush = [&] {
        if (cur.empty()) return;
        Style s = style();
        if (!out.empty() && out.back().style == s)
            out.back().text += cur;
        else
            out.push_back({cur, s});
        cur.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        if (rich && text[i] == '<') {
            size_t close = text.find('>', i);
            if (close != std::string::npos) {
                std::string_view tag(text.data() + i + 1, close - i - 1);
                bool known = true;
                Color c;
                if (tag == "b") {
                    flush();
                    ++boldDepth;
                } else if (tag == "/b") {
                    flush();
                    // Stopping at zero keeps a stray "</b>" from cancelling the next "<b>".
                    boldDepth = std::max(0, boldDepth - 1);
                } else if (tag == "i") {
                    flush();
                    ++italicDepth;
                } else if (tag == "/i") {
                    flush();
                    italicDepth = std::max(0, italicDepth - 1);
                } else if (tag.substr(0, 6) == "color=" && parseHexColor(tag.substr(6), c)) {
                    flush();
                    colors.push_back(c);
                } else if (tag == "/color") {
                    flush();
                    if (!colors.empty()) colors.pop_back();
                } else {
                    known = false;
                }
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // After an unknown tag only the '<' is taken as text and scanning goes on right behind it.
        // In "a < b <b>c" the first '<' pairs with the '>' of "<b>" and is rejected, yet the real
        // "<b>" is still found.
        cur += text[i++];
    }
    flush();
    return out;
}

// Code points that allow a line break on either side, kana and Hangul syllables included. U+3000
// lies in these ranges too, so callers must test breakingSpace first to have it treated as a
// space.
bool wideCodePoint(char32_t c) {
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x20000 && c <= 0x3FFFF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) ||
           (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x3000 && c <= 0x303F);
}

// U+2007 is left out because it is a non-breaking space; U+00A0 is not listed either and so stays
// inside its word. The zero-width space U+200B does allow a break.
bool breakingSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000 || (c >= 0x2000 && c <= 0x200B && c != 0x2007); }

// Ascent as a share of the line height: the baseline sits this far below a line's top.
constexpr float kAscentShare = 5.f / 6.f;

} // namespace

// ---------------- properties ----------------

void Text::setText(std::string t) {
    // An equal value returns early, which spares a redraw and a layout pass. A real change needs
    // both calls, as the preferred size can change with the text.
    if (t == text_) return;
    text_ = std::move(t);
    setVerticesDirty();
    notifyLayoutDirty(node());
}
void Text::setFont(std::string f) {
    if (f == font_) return;
    font_ = std::move(f);
    setVerticesDirty();
    notifyLayoutDirty(node());
}
void Text::setFontSize(int s) {
    // Clamped before the comparison, so a negative size on a text already at 0 counts as no
    // change.
    s = std::max(0, s);
    if (s == fontSize_) return;
    fontSize_ = s;
    setVerticesDirty();
    notifyLayoutDirty(node());
}
void Text::setFontStyle(FontStyle s) {
    if (s == style_) return;
    style_ = s;
    setVerticesDirty();
    notifyLayoutDirty(node());
}
void Text::setHorizontalOverflow(HorizontalWrap w) {
    if (w == hWrap_) return;
    hWrap_ = w;
    setVerticesDirty();
    notifyLayoutDirty(node());
}
void Text::setVerticalOverflow(VerticalWrap w) {
    // No layout notification here: preferredWidth and preferredHeight do not depend on truncation,
    // so only the drawing changes.
    vWrap_ = w;
    setVerticesDirty();
}
void Text::setLineSpacing(float s) {
    if (s == lineSpacing_) return;
    lineSpacing_ = s;
    setVerticesDirty();
    notifyLayoutDirty(node());
}
void Text::setRichText(bool on) {
    if (on == rich_) return;
    rich_ = on;
    setVerticesDirty();
    notifyLayoutDirty(node());
}

std::string Text::stripMarkup(const std::string& text) {
    std::string out;
    // Parses as rich text whatever the component's own setting; tags that parseMarkup does not
    // know remain in the result.
    for (auto& c : parseMarkup(text, true, {})) out += c.text;
    return out;
}

// Copies settings only, not the measured tokens or layouts. The keys are compared by value, so the
// target measures again on its next use if its own cache does not match.
void Text::copyTextFrom(const Text& o) {
    copyGraphicFrom(o);
    text_ = o.text_;
    font_ = o.font_;
    fontSize_ = o.fontSize_;
    style_ = o.style_;
    alignment_ = o.alignment_;
    hWrap_ = o.hWrap_;
    vWrap_ = o.vWrap_;
    lineSpacing_ = o.lineSpacing_;
    rich_ = o.rich_;
}

std::unique_ptr<Component> Text::cloneComponent() const {
    auto c = std::make_unique<Text>();
    c->copyTextFrom(*this);
    return c;
}

std::string Text::shownText() const { return rich_ ? stripMarkup(text_) : text_; }

// ---------------- measurement ----------------

void Text::ensureMeasured() {
    render::TextMeasurer& m = render::textMeasurer();
    // The measurer's address is part of the key, so switching to another measurer forces a new
    // measurement even when the text is the same.
    MeasureKey key{text_, font_, fontSize_, int(style_), rich_, &m};
    if (measured_ && key == measureKey_) return;
    measureKey_ = key;
    measured_ = true;
    // Goes into every LayoutKey, so layouts built from the old tokens stop matching without being
    // cleared here.
    ++measureSerial_;
    tokens_.clear();
    // These widths are stored by glyph and weight alone, so they must go whenever the size or the
    // measurer may have changed.
    glyphWidths_[0].clear();
    glyphWidths_[1].clear();
    lineHeight_ = m.lineHeight(fontSize_);

    Style base;
    base.bold = style_ == FontStyle::Bold || style_ == FontStyle::BoldAndItalic;
    base.italic = style_ == FontStyle::Italic || style_ == FontStyle::BoldAndItalic;
    std::vector<Chunk> chunks = parseMarkup(text_, rich_, base);

    // Tokens: words (no break inside; each CJK character is a word of its own), runs of
    // breaking space, and line breaks. A word may span several styles.
    Token* open = nullptr;
    // Appends one code point, starting a new token when the kind changes and a new piece when the
    // style changes. "ab<b>cd</b> e" gives a word of two pieces, a space and a word, so no line
    // can break between b and c. open points into tokens_ and must be set again or nulled after
    // each push_back, which may move the elements.
    auto pushPiece = [&](TokenKind kind, const Style& st, const std::string& cp) {
        if (!open || open->kind != kind) {
            tokens_.push_back(Token{kind, {}, 0});
            open = &tokens_.back();
        }
        if (open->pieces.empty() || !(Style{open->pieces.back().bold, open->pieces.back().italic,
                                            open->pieces.back().hasColor, open->pieces.back().color} == st))
            open->pieces.push_back(Piece{"", st.bold, st.italic, st.hasColor, st.color, 0});
        open->pieces.back().text += cp;
    };
    for (const Chunk& ch : chunks) {
        for (char32_t c : text::toUtf32(ch.text)) {
            // Dropped so that "\r\n" counts as one line break.
            if (c == '\r') continue;
            if (c == '\n') {
                // Line breaks are not merged into runs, so "\n\n" leaves an empty line between its
                // neighbours.
                tokens_.push_back(Token{TokenKind::Newline, {}, 0});
                open = nullptr;
                continue;
            }
            std::string cp = text::toUtf8(c);
            if (breakingSpace(c)) {
                pushPiece(TokenKind::Space, ch.style, cp);
            } else if (wideCodePoint(c)) {
                // Closed before and after, since the neighbouring letters have the same token kind
                // and would otherwise join this character into one unbreakable word.
                open = nullptr;
                pushPiece(TokenKind::Word, ch.style, cp);
                open = nullptr;
            } else {
                pushPiece(TokenKind::Word, ch.style, cp);
            }
        }
    }
    // One measurement per distinct (piece, weight).
    std::vector<std::pair<std::pair<std::string, bool>, float>> seen;
    for (Token& t : tokens_) {
        t.width = 0;
        for (Piece& p : t.pieces) {
            // Italic and colour are not part of this key because the measurer is not given them.
            auto key2 = std::make_pair(p.text, p.bold);
            auto it = std::find_if(seen.begin(), seen.end(), [&](auto& e) { return e.first == key2; });
            if (it == seen.end()) {
                seen.emplace_back(key2, m.advance(p.text, fontSize_, p.bold));
                it = seen.end() - 1;
            }
            p.width = it->second;
            t.width += p.width;
        }
    }
}

// Relies on ensureMeasured having run for the current size; otherwise a width stored for an
// earlier size could be returned.
float Text::glyphAdvance(const std::string& glyph, bool bold) {
    auto& list = glyphWidths_[bold ? 1 : 0];
    for (auto& e : list)
        if (e.first == glyph) return e.second;
    float w = render::textMeasurer().advance(glyph, fontSize_, bold);
    list.emplace_back(glyph, w);
    return w;
}

// Breaks greedily, one token at a time. It reads tokens_ and lineHeight_ but not the rect; all
// limits come in through the key, which is what makes the result cacheable.
TextLayout Text::build(const LayoutKey& k) const {
    TextLayout out;
    const float step = lineHeight_ * k.spacing;
    std::vector<TextLine> lines;
    TextLine line;
    float x = 0;         // pen position including pending spaces
    float contentW = 0;  // width up to the last word
    bool hasWord = false;
    // Spaces wait here until a word follows on the same line, so those at a wrap are dropped. The
    // pointers stay valid because tokens_ does not change during build.
    std::vector<std::pair<const Piece*, float>> pendingSpaces; // piece and its x
    // Pieces arrive left to right without gaps, so extending the last span of equal style keeps
    // its x correct.
    auto place = [&](const Piece& p, float at) {
        bool same = !line.spans.empty() && line.spans.back().bold == p.bold && line.spans.back().italic == p.italic &&
                    line.spans.back().hasColor == p.hasColor && (!p.hasColor || line.spans.back().color == p.color);
        if (same) {
            line.spans.back().text += p.text;
            line.spans.back().width += p.width;
        } else {
            line.spans.push_back(TextSpan{p.text, p.bold, p.italic, p.hasColor, p.color, at, p.width});
        }
    };
    auto finish = [&] {
        // Trailing spaces neither show nor count.
        pendingSpaces.clear();
        line.width = contentW;
        lines.push_back(std::move(line));
        // Moving does not reset the width, so a fresh line is assigned before the next one starts.
        line = TextLine{};
        x = contentW = 0;
        hasWord = false;
    };
    for (const Token& t : tokens_) {
        switch (t.kind) {
        case TokenKind::Newline: finish(); break;
        case TokenKind::Space:
            for (const Piece& p : t.pieces) {
                pendingSpaces.emplace_back(&p, x);
                x += p.width;
            }
            break;
        case TokenKind::Word: {
            // With width 50, words of 20 and spaces of 5, the second word ends at 45 and fits; the
            // third would end at 70, so the line closes with width 45. hasWord keeps an overlong
            // word from wrapping off a line that has no word yet; it overflows instead. The
            // tolerance lets text fit a rect exactly as wide as its preferred width despite
            // rounding.
            if (k.wrap && hasWord && x + t.width > k.width + 1e-3f) finish();
            for (auto& [p, at] : pendingSpaces) place(*p, at);
            pendingSpaces.clear();
            for (const Piece& p : t.pieces) {
                place(p, x);
                x += p.width;
            }
            contentW = x;
            hasWord = true;
            break;
        }
        }
    }
    // Text without tokens has no lines at all, while "a\n" has two, the second one empty.
    if (!tokens_.empty()) {
        // Leading-only spaces on the last line still take room, as they do on any line.
        if (!hasWord && !pendingSpaces.empty()) {
            for (auto& [p, at] : pendingSpaces) place(*p, at);
            contentW = x;
            pendingSpaces.clear();
        }
        finish();
    }
    out.totalLines = lines.size();
    size_t shown = lines.size();
    // A line is shown only if its bottom edge fits. With line height 20, spacing 1 and height 50,
    // the bottoms are at 20, 40 and 60, so two lines remain; a height below 20 shows none.
    if (k.truncate) {
        shown = 0;
        while (shown < lines.size() && float(shown) * step + lineHeight_ <= k.height + 1e-3f) ++shown;
    }
    lines.resize(shown);
    for (size_t i = 0; i < lines.size(); ++i) {
        lines[i].baseline = float(i) * step + lineHeight_ * kAscentShare;
        out.width = std::max(out.width, lines[i].width);
    }
    // Spacing applies between lines, not after the last: three lines of 20 at spacing 1.5 take 2 *
    // 30 + 20 = 80.
    out.height = lines.empty() ? 0 : float(lines.size() - 1) * step + lineHeight_;
    out.lines = std::move(lines);
    return out;
}

// The returned reference is to the cache slot itself, so a later call with another key overwrites
// what it refers to. Drawing and preferred size have separate slots and do not evict each other.
const TextLayout& Text::layoutFor(const LayoutKey& k, LayoutKey& cachedKey, TextLayout& cached, bool& has) {
    if (!has || !(k == cachedKey)) {
        cached = build(k);
        cachedKey = k;
        has = true;
    }
    return cached;
}

const TextLayout& Text::layout() {
    ensureMeasured();
    Rect r = node().rect();
    // Sizes that do not affect the result go in as 0, so resizing a rect that neither wraps nor
    // truncates keeps the cached layout.
    LayoutKey k{measureSerial_, hWrap_ == HorizontalWrap::Wrap, vWrap_ == VerticalWrap::Truncate,
                hWrap_ == HorizontalWrap::Wrap ? r.width : 0.f, vWrap_ == VerticalWrap::Truncate ? r.height : 0.f,
                lineSpacing_};
    return layoutFor(k, drawKey_, draw_, hasDraw_);
}

float Text::lineHeight() {
    ensureMeasured();
    return lineHeight_;
}

float Text::preferredWidth() {
    ensureMeasured();
    LayoutKey k{measureSerial_, false, false, 0, 0, lineSpacing_};
    return layoutFor(k, prefKey_, pref_, hasPref_).width;
}

float Text::preferredHeight() {
    ensureMeasured();
    // Without wrapping the height does not depend on the rect. With wrapping it follows the
    // current rect width, so the width has to be settled before this is asked.
    if (hWrap_ == HorizontalWrap::Overflow) {
        LayoutKey k{measureSerial_, false, false, 0, 0, lineSpacing_};
        return layoutFor(k, prefKey_, pref_, hasPref_).height;
    }
    const TextLayout& l = layout();
    // Counts the lines before truncation, so a rect that is too short still reports the height its
    // full text needs.
    size_t n = l.totalLines;
    return n == 0 ? 0 : float(n - 1) * lineHeight_ * lineSpacing_ + lineHeight_;
}

Vector2 Text::lineOrigin(const TextLine& line) {
    const TextLayout& l = layout();
    Rect r = node().rect();
    int a = int(alignment_);
    // Relies on the declaration order of TextAnchor: MiddleCenter is 4, giving column 1 and row 1,
    // and LowerRight is 8, giving 2 and 2.
    int col = a % 3, row = a / 3; // col: left, centre, right; row: upper, middle, lower
    float x = r.xMin();
    if (col == 1) x = r.xMin() + (r.width - line.width) / 2;
    if (col == 2) x = r.xMax() - line.width;
    float top = r.yMax();
    // y points up. A block 40 high in a rect from 0 to 100 starts at 100 - 30 = 70; a block taller
    // than the rect sticks out equally above and below.
    if (row == 1) top = r.yMax() - (r.height - l.height) / 2;
    if (row == 2) top = r.yMin() + l.height;
    return {x, top - line.baseline};
}

std::vector<GlyphQuad> Text::glyphQuads() {
    std::vector<GlyphQuad> out;
    const TextLayout& l = layout();
    const float ascent = lineHeight_ * kAscentShare;
    int index = 0;
    for (size_t li = 0; li < l.lines.size(); ++li) {
        const TextLine& line = l.lines[li];
        // lineOrigin calls layout() again, but the key is unchanged, so l and line stay valid.
        Vector2 o = lineOrigin(line);
        for (const TextSpan& sp : line.spans) {
            Color c = sp.hasColor ? sp.color : color();
            // Each span starts from its measured x, so a gap between summed glyph widths and the
            // run's width does not carry over to the next span.
            float x = o.x + sp.x;
            for (const std::string& g : text::codePoints(sp.text)) {
                float w = glyphAdvance(g, sp.bold);
                GlyphQuad q;
                q.glyph = g;
                q.bold = sp.bold;
                q.line = int(li);
                // Runs on across lines and counts the spaces that were placed, but not line breaks
                // or dropped trailing spaces.
                q.index = index++;
                q.corners[0] = {{x, o.y, 0}, c, {0, 0}};
                q.corners[1] = {{x, o.y + ascent, 0}, c, {0, 1}};
                q.corners[2] = {{x + w, o.y + ascent, 0}, c, {1, 1}};
                q.corners[3] = {{x + w, o.y, 0}, c, {1, 0}};
                out.push_back(std::move(q));
                x += w;
            }
        }
    }
    // Modifiers run in component order on the same list, each seeing the edits of those before it.
    for (Component* comp : node().components())
        if (auto* mod = componentCast<GlyphModifier>(comp); mod && comp->isActiveAndEnabled()) mod->modifyGlyphs(out);
    return out;
}

// ---------------- world-space text ----------------

void TextMesh::setSortingLayerName(std::string_view name) {
    if (SortingLayers::indexOf(name) < 0) {
        log::warning("text mesh: unknown sorting layer '" + std::string(name) + "', using Default");
        layerName_ = "Default";
        return;
    }
    layerName_ = std::string(name);
}

int TextMesh::sortingLayerIndex() const {
    // Looked up by name on each call, so the index follows the current layer list, with Default
    // standing in when the name is not found.
    int i = SortingLayers::indexOf(layerName_);
    return i < 0 ? SortingLayers::indexOf("Default") : i;
}

Matrix4 TextMesh::textToWorld() const {
    return node().localToWorldMatrix() * Matrix4::trs({}, Quaternion::identity(), {characterSize, characterSize, characterSize});
}

std::unique_ptr<Component> TextMesh::cloneComponent() const {
    auto c = std::make_unique<TextMesh>();
    c->copyTextFrom(*this);
    c->characterSize = characterSize;
    c->sortingOrder = sortingOrder;
    c->layerName_ = layerName_;
    return c;
}

} // namespace eng::ui
