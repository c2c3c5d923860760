#pragma once
// UI text: UTF-8 with optional rich text ("<b>", "<i>", "<color=#RRGGBB[AA]>"), "\n" line breaks,
// nine-point alignment, horizontal wrap or overflow, vertical truncate or overflow, line spacing.
// Measurement goes through render::textMeasurer(); the layout is cached and only redone when the
// text, font, size, style, width or measurer change.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/graphic.h"

namespace eng::render {
class TextMeasurer;
}

namespace eng::ui {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class HorizontalWrap { Wrap, Overflow };
enum class VerticalWrap { Truncate, Overflow };

// One styled piece of a laid-out line.
struct TextSpan {
    std::string text;
    bool bold = false;
    bool italic = false;
    bool hasColor = false;
    Color color = Color::white(); // when hasColor; else the graphic's colour
    float x = 0;                  // from the line's left end
    float width = 0;
};

struct TextLine {
    std::vector<TextSpan> spans;
    float width = 0;
    float baseline = 0; // y of the baseline below the top of the text block (positive down)
};

struct TextLayout {
    std::vector<TextLine> lines; // lines that fit (all of them with vertical overflow)
    float width = 0;             // widest line
    float height = 0;            // all lines
    size_t totalLines = 0;       // before vertical truncation
};

// One glyph's quad in own rect space: corners bottom-left, top-left, top-right, bottom-right.
struct GlyphQuad {
    std::string glyph; // one code point
    UIVertex corners[4];
    bool bold = false;
    int line = 0;
    int index = 0; // code-point index among the drawn glyphs
};

// Implemented by a component on the text's node to edit glyph quads before drawing (curved text).
// When present the text is drawn glyph by glyph, each at its edited bottom-left corner.
class GlyphModifier {
public:
    virtual ~GlyphModifier() = default;
    virtual void modifyGlyphs(std::vector<GlyphQuad>& quads) = 0;
};

class Text : public Graphic {
    ENG_COMPONENT(Text, "eng::ui::Text")
public:
    const std::string& text() const { return text_; }
    void setText(std::string t);
    const std::string& font() const { return font_; }
    void setFont(std::string f);
    int fontSize() const { return fontSize_; }
    void setFontSize(int s);
    FontStyle fontStyle() const { return style_; }
    void setFontStyle(FontStyle s);
    TextAnchor alignment() const { return alignment_; }
    void setAlignment(TextAnchor a) { alignment_ = a; setVerticesDirty(); }
    HorizontalWrap horizontalOverflow() const { return hWrap_; }
    void setHorizontalOverflow(HorizontalWrap w);
    VerticalWrap verticalOverflow() const { return vWrap_; }
    void setVerticalOverflow(VerticalWrap w);
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float s);
    bool richText() const { return rich_; }
    void setRichText(bool on);

    // Width of the longest line without wrapping; height at the current rect width.
    float preferredWidth();
    float preferredHeight();

    // The layout for the current rect (cached).
    const TextLayout& layout();
    // Left end of a line's baseline in own rect space, after alignment (line from layout()).
    Vector2 lineOrigin(const TextLine& line);
    // Height of one line (the measurer's line height for this size).
    float lineHeight();
    // Glyph quads in own rect space, after any GlyphModifier on the node.
    std::vector<GlyphQuad> glyphQuads();

    // The text without markup (what the tree dump shows).
    std::string shownText() const override;
    std::unique_ptr<Component> cloneComponent() const override;
    // Plain text of a markup string.
    static std::string stripMarkup(const std::string& text);

protected:
    // Drawn as text runs, not as a mesh.
    void populateMesh(MeshBuilder& mb) override { mb.clear(); }
    void initOverflow(HorizontalWrap h, VerticalWrap v) { hWrap_ = h; vWrap_ = v; }
    void copyTextFrom(const Text& o);

private:
    // Parsed and measured pieces: everything that depends on the text, font, size, style and
    // measurer but not on the rect. Rebuilt only when one of those changes.
    struct Piece {
        std::string text;
        bool bold = false, italic = false, hasColor = false;
        Color color;
        float width = 0;
    };
    enum class TokenKind { Word, Space, Newline };
    struct Token {
        TokenKind kind = TokenKind::Word;
        std::vector<Piece> pieces;
        float width = 0;
    };
    struct MeasureKey {
        std::string text, font;
        int size = 0, style = 0;
        bool rich = true;
        const void* measurer = nullptr;
        bool operator==(const MeasureKey&) const = default;
    };
    struct LayoutKey {
        uint64_t measureSerial = 0;
        bool wrap = false, truncate = false;
        float width = 0, height = 0, spacing = 1;
        bool operator==(const LayoutKey&) const = default;
    };
    void ensureMeasured();
    TextLayout build(const LayoutKey& k) const;
    const TextLayout& layoutFor(const LayoutKey& k, LayoutKey& cachedKey, TextLayout& cached, bool& has);
    float glyphAdvance(const std::string& glyph, bool bold);

    std::string text_;
    std::string font_;
    int fontSize_ = 14;
    FontStyle style_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrap hWrap_ = HorizontalWrap::Wrap;
    VerticalWrap vWrap_ = VerticalWrap::Truncate;
    float lineSpacing_ = 1;
    bool rich_ = true;

    MeasureKey measureKey_;
    bool measured_ = false;
    uint64_t measureSerial_ = 0;
    std::vector<Token> tokens_;
    float lineHeight_ = 0;
    std::vector<std::pair<std::string, float>> glyphWidths_[2]; // by bold

    LayoutKey drawKey_, prefKey_;
    bool hasDraw_ = false, hasPref_ = false;
    TextLayout draw_, pref_;
};

// World-space text: the same layout, characterSize world units per text unit, aligned about the
// node's position (no rect, so nothing wraps or truncates). Cameras draw it among the sprites,
// sorted the same way (sorting layer, order, farther first, creation), even under a canvas.
class TextMesh : public Text {
    ENG_COMPONENT(TextMesh, "eng::ui::TextMesh")
public:
    TextMesh() {
        raycastTarget = false;
        initOverflow(HorizontalWrap::Overflow, VerticalWrap::Overflow);
    }
    float characterSize = 0.1f;
    int sortingOrder = 0;
    const std::string& sortingLayerName() const { return layerName_; }
    // Unknown names log a warning and become "Default".
    void setSortingLayerName(std::string_view name);
    int sortingLayerIndex() const;
    // Own text space to world.
    Matrix4 textToWorld() const;

    std::unique_ptr<Component> cloneComponent() const override;

private:
    std::string layerName_ = "Default";
};

} // namespace eng::ui
