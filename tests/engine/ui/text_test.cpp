/*
 * Checks how a Text component measures, wraps, aligns, caches and draws its string, using the
 * fixed letter widths of a stub measurer so that expected numbers can be worked out by hand.
 * textBox puts a Text on an overlay canvas; tests then read its layout directly, or draw the scene
 * and pass the draw list through runs to see what would reach the screen. Layout results are in
 * canvas units, run origins in screen pixels. Setters come before the query or frame that should
 * show their effect.
 */
#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace eng;
using namespace eng::ui;

namespace {

Text* textBox(Node* parent, Vector2 size, const std::string& s, int fontSize) {
    Node* n = uitest::box(parent, "t", {0, 0}, size);
    auto* t = n->addComponent<Text>();
    t->setFontSize(fontSize);
    t->setText(s);
    return t;
}

// Keeps the list's draw order, which the index checks below rely on, and copies each run so the
// result outlives the draw list.
std::vector<render::TextRun> runs(const render::DrawList& dl) {
    std::vector<render::TextRun> out;
    for (auto& c : dl.commands)
        if (c.kind == render::CommandKind::TextRun) out.push_back(c.text);
    return out;
}

} // namespace

TEST(Text, StubMeasuresCodePointsCjkAndBold) {
    uitest::Scene s;
    Canvas* c = uitest::overlayCanvas("c");
    struct Case {
        const char* text;
        int size;
        float width;
    };
    // Widths are code points times half an em: "Hello" at 20 is 5 * 10 = 50. Recognised tags take
    // no width, while the unknown <u> pair counts in full, 8 * 5 = 40.
    const Case cases[] = {
        {"Hello", 20, 50},
        {"日本語", 20, 60},          // ideographs are a full em
        {"かなカナ한글", 10, 60},    // kana and Hangul too
        {"Вернуться к игре", 10, 80}, // Cyrillic: one code point, half an em
        {"<b>ab</b>", 20, 21},       // bold adds 5 %
        {"a<b>b</b>", 20, 20.5f},
        {"<color=#FF0000>ab</color>c", 10, 15},
        {"<i>ab</i>", 10, 10},
        {"<u>x</u>", 10, 40},         // unknown tags stay as text
        {"abc\nd", 10, 15},           // the longest line
        {"", 10, 0},
    };
    // The boxes pile up on one canvas, which does no harm because only preferredWidth is read and
    // nothing is drawn.
    for (const Case& k : cases) {
        Text* t = textBox(&c->node(), {1000, 100}, k.text, k.size);
        EXPECT_FLOAT_EQ(t->preferredWidth(), k.width) << k.text;
    }
    Text* bold = textBox(&c->node(), {1000, 100}, "ab", 20);
    bold->setFontStyle(FontStyle::Bold);
    EXPECT_FLOAT_EQ(bold->preferredWidth(), 21);
}

TEST(Text, WrapsAtSpacesAndBetweenIdeographs) {
    uitest::Scene s;
    Canvas* c = uitest::overlayCanvas("c");
    Text* t = textBox(&c->node(), {30, 100}, "aa bb cc", 10); // 5 per code point, line 12
    const TextLayout& l = t->layout();
    // "aa bb" takes 25 of the 30 units; adding " cc" would make 40, so the line breaks there and
    // the space at the break is not kept.
    ASSERT_EQ(l.lines.size(), 2u);
    EXPECT_EQ(l.lines[0].spans[0].text, "aa bb");
    EXPECT_FLOAT_EQ(l.lines[0].width, 25);
    EXPECT_EQ(l.lines[1].spans[0].text, "cc");
    // The preferred width ignores wrapping: all 8 code points on one line give 40, though the box
    // is 30 wide.
    EXPECT_FLOAT_EQ(t->preferredWidth(), 40);
    EXPECT_FLOAT_EQ(t->preferredHeight(), 24);

    t->setText("日本語日本");
    EXPECT_EQ(t->layout().lines.size(), 2u); // 10 each: three fill the 30 exactly
    EXPECT_EQ(t->layout().lines[0].spans[0].text, "日本語");

    t->setHorizontalOverflow(HorizontalWrap::Overflow);
    EXPECT_EQ(t->layout().lines.size(), 1u);

    // Vertical truncation keeps whole lines that fit; overflow keeps all.
    t->setHorizontalOverflow(HorizontalWrap::Wrap);
    t->setText("a\nb\nc");
    t->node().setSizeDelta({30, 30});
    // Lines are 12 high, so two take 24 of the 30 and a third would need 36. totalLines and
    // preferredHeight still count the line that was cut.
    EXPECT_EQ(t->layout().lines.size(), 2u);
    EXPECT_EQ(t->layout().totalLines, 3u);
    EXPECT_FLOAT_EQ(t->preferredHeight(), 36);
    t->setVerticalOverflow(VerticalWrap::Overflow);
    EXPECT_EQ(t->layout().lines.size(), 3u);
    t->setLineSpacing(2);
    // Spacing stretches every line but the last, hence 24 + 24 + 12.
    EXPECT_FLOAT_EQ(t->preferredHeight(), 2 * 24 + 12);
}

TEST(Text, NinePointAlignmentPlacesBaselinesInScreenPixels) {
    uitest::Scene s;
    Canvas* c = uitest::overlayCanvas("c");
    // Rect 100 x 40 centred at screen (540, 960); "ab" at size 10 is 10 wide, line height 12,
    // baseline 10 below the line's top.
    Text* t = textBox(&c->node(), {100, 40}, "ab", 10);
    struct Case {
        TextAnchor a;
        Vector2 origin;
    };
    // The rect spans x 490 to 590 and y 940 to 980. Upper puts the baseline at 980 - 10 = 970;
    // middle centres the 12-high line, so its top is 966 and its baseline 956; lower has its top
    // at 952 and its baseline at 942.
    const Case cases[] = {
        {TextAnchor::UpperLeft, {490, 970}},
        {TextAnchor::UpperCenter, {535, 970}},
        {TextAnchor::UpperRight, {580, 970}},
        {TextAnchor::MiddleLeft, {490, 956}},
        {TextAnchor::MiddleCenter, {535, 956}},
        {TextAnchor::LowerRight, {580, 942}},
    };
    // One Text is reused for all anchors, so each draw yields exactly one run.
    for (const Case& k : cases) {
        t->setAlignment(k.a);
        auto r = runs(s.draw());
        ASSERT_EQ(r.size(), 1u);
        EXPECT_NEAR(r[0].origin.x, k.origin.x, 1e-3f) << int(k.a);
        EXPECT_NEAR(r[0].origin.y, k.origin.y, 1e-3f) << int(k.a);
        EXPECT_EQ(r[0].text, "ab");
        EXPECT_EQ(r[0].fontSize, 10);
        EXPECT_FLOAT_EQ(r[0].scale, 1);
    }
    // Each line is aligned on its own; styled pieces become runs at their pen positions.
    t->setAlignment(TextAnchor::UpperRight);
    t->setText("ab\n<b>c</b><color=#00FF0080>d</color>");
    t->setColor(Color{1, 1, 1, 1});
    auto r = runs(s.draw());
    ASSERT_EQ(r.size(), 3u);
    EXPECT_NEAR(r[0].origin.x, 580, 1e-3f);
    EXPECT_EQ(r[1].text, "c");
    EXPECT_TRUE(r[1].bold);
    // The second line is 10.25 wide: bold "c" takes 5 * 1.05 = 5.25 and "d" takes 5. Its baseline
    // lies one line height below the first, 970 - 12 = 958.
    EXPECT_NEAR(r[1].origin.x, 590 - 10.25f, 1e-3f);
    EXPECT_NEAR(r[1].origin.y, 958, 1e-3f);
    EXPECT_EQ(r[2].text, "d");
    EXPECT_NEAR(r[2].origin.x, 590 - 5, 1e-3f);
    EXPECT_NEAR(r[2].color.g, 1, 1e-6f);
    EXPECT_NEAR(r[2].color.r, 0, 1e-6f);
    EXPECT_NEAR(r[2].color.a, 128 / 255.f, 1e-6f);
    EXPECT_EQ(t->shownText(), "ab\ncd");

    // The canvas scale reaches the runs.
    auto* sc = c->node().addComponent<CanvasScaler>();
    sc->constantScaleFactor = 2;
    s.runner.step();
    r = runs(s.draw());
    EXPECT_FLOAT_EQ(r[0].scale, 2);
}

TEST(Text, UnchangedTextIsNotMeasuredAgain) {
    uitest::Scene s;
    Canvas* c = uitest::overlayCanvas("c");
    Text* t = textBox(&c->node(), {200, 100}, "one two <b>three</b>", 20);
    render::DrawList dl;
    // Building the draw list in each frame's Render phase makes the count below cover drawing as
    // well as the size queries.
    s.runner.engine().addPhaseHook(Phase::Render, [&] { buildDrawList(dl); });
    s.runner.step();
    (void)t->preferredWidth();
    (void)t->preferredHeight();
    uint64_t shaped = render::textMeasurer().shapeCount();
    // Without a count above zero, the equality checks that follow would pass even if nothing were
    // ever counted.
    EXPECT_GT(shaped, 0u);
    s.runner.runFrames(5);
    (void)t->preferredWidth();
    (void)t->preferredHeight();
    EXPECT_EQ(render::textMeasurer().shapeCount(), shaped);

    // A new width lays out again from the stored measurements.
    t->node().setSizeDelta({60, 100});
    s.runner.step();
    EXPECT_EQ(render::textMeasurer().shapeCount(), shaped);
    // "one two" alone needs 70 units at size 20, so a width of 60 must wrap.
    EXPECT_GT(t->layout().lines.size(), 1u);

    // The same text set again is no change; a new one is measured once.
    t->setText("one two <b>three</b>");
    s.runner.step();
    EXPECT_EQ(render::textMeasurer().shapeCount(), shaped);
    t->setText("four");
    s.runner.runFrames(3);
    // Three frames add a single measurement, so the count follows changes of text and not frames
    // drawn.
    EXPECT_EQ(render::textMeasurer().shapeCount(), shaped + 1);
    t->setFontSize(30);
    s.runner.step();
    EXPECT_EQ(render::textMeasurer().shapeCount(), shaped + 2);
}

namespace {
struct Lift : Component, GlyphModifier {
    ENG_COMPONENT(Lift, "Test.Lift")
public:
    void modifyGlyphs(std::vector<GlyphQuad>& quads) override {
        // All four corners of a quad move by the same amount, so a glyph shifts without being
        // distorted: index 0 stays, index 2 rises by 20.
        for (auto& q : quads)
            for (auto& v : q.corners) v.position.y += float(q.index) * 10;
    }
};
} // namespace

TEST(Text, GlyphModifierEditsQuadsAndTheTextIsDrawnPerGlyph) {
    uitest::Scene s;
    Canvas* c = uitest::overlayCanvas("c");
    Text* t = textBox(&c->node(), {100, 40}, "a日b", 10);
    auto quads = t->glyphQuads();
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[1].glyph, "日");
    // Text starts at the rect's left edge, -50. "a" is 5 wide and the ideograph 10, so the glyphs
    // begin at -50, -45 and -35, and "b" ends at -30.
    EXPECT_FLOAT_EQ(quads[1].corners[0].position.x, -45);
    EXPECT_FLOAT_EQ(quads[2].corners[0].position.x, -35);
    EXPECT_FLOAT_EQ(quads[2].corners[3].position.x, -30);

    t->node().addComponent<Lift>();
    auto r = runs(s.draw());
    // A modifier may move glyphs independently, so each becomes its own run, where plain "ab" was
    // drawn as one.
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[2].text, "b");
    EXPECT_NEAR(r[2].origin.x, 540 - 35, 1e-3f);
    EXPECT_NEAR(r[2].origin.y, 970 + 20, 1e-3f);
    EXPECT_NEAR(r[0].origin.y, 970, 1e-3f);
}

TEST(Text, ShownTextDropsMarkupOnlyWhenRich) {
    uitest::Scene s;
    Canvas* c = uitest::overlayCanvas("c");
    Text* t = textBox(&c->node(), {100, 40}, "<b>Go</b> <color=#12ab34>on</color> <x>", 10);
    EXPECT_EQ(t->shownText(), "Go on <x>");
    const Component* asComponent = t;
    // The call through the base class must give the same text, for callers that hold only a
    // Component.
    EXPECT_EQ(asComponent->shownText(), "Go on <x>");
    t->setRichText(false);
    EXPECT_EQ(t->shownText(), "<b>Go</b> <color=#12ab34>on</color> <x>");
    // With rich text off, all 39 code points are measured, tags included: 39 * 5 = 195.
    EXPECT_FLOAT_EQ(t->preferredWidth(), 0.5f * 10 * 39);
}
