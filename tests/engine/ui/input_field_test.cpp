// The text field driven as a player does: taps through the event system, typing through the
// keyboard stream, one frame at a time.
#include <gtest/gtest.h>

#include "engine/ui/input_field.h"
#include "engine/ui/canvas.h"
#include "engine/ui/render_pass.h"
#include "widget_fixture.h"

using namespace eng;
using namespace widget_test;

namespace {

using Strings = std::vector<std::string>;

struct Fields {
    Ref<ui::InputField> a, b;
    Strings changed, ended;
};

// Two fields, one above the other; every value change and focus end is noted as "field:text".
UiScene twoFields(Fields& f) {
    return UiScene([&](Node& canvas) {
        for (auto [name, y] : {std::pair{"A", 300.f}, std::pair{"B", -300.f}}) {
            ui::InputField* field = ui::makeInputField(&canvas, name, {0, y}, {600, 120}, 48, "type here");
            std::string n = name;
            field->onValueChanged.add([&f, n](const std::string& t) { f.changed.push_back(n + ":" + t); });
            field->onEndEdit.add([&f, n](const std::string& t) { f.ended.push_back(n + ":" + t); });
            (n == "A" ? f.a : f.b) = field;
        }
    });
}

void type(UiScene& s, const std::string& text) {
    Input::injectText(text);
    s.frames(1);
}

} // namespace

TEST(InputField, TapFocusesOneFieldAtATimeAndAPressElsewhereEndsTheFocus) {
    Fields f;
    UiScene s = twoFields(f);
    type(s, "x"); // nothing has focus: the typing goes nowhere
    EXPECT_EQ(f.a->text(), "");
    EXPECT_EQ(ui::InputField::focused(), nullptr);
    EXPECT_FALSE(Input::textInputWanted());

    ui::tapNode(f.a->node());
    s.frames(3);
    ASSERT_TRUE(f.a->isFocused());
    EXPECT_TRUE(Input::textInputWanted());
    type(s, "ab");
    ui::tapNode(f.b->node());
    s.frames(3);
    EXPECT_FALSE(f.a->isFocused());
    EXPECT_TRUE(f.b->isFocused());
    type(s, "c");
    EXPECT_EQ(f.a->text(), "ab");
    EXPECT_EQ(f.b->text(), "c");

    ui::tapAt({100, 960}); // empty canvas: no field, nothing takes the press
    s.frames(3);
    EXPECT_EQ(ui::InputField::focused(), nullptr);
    EXPECT_FALSE(Input::textInputWanted());
    type(s, "d");
    EXPECT_EQ(f.b->text(), "c");
    EXPECT_EQ(f.changed, (Strings{"A:ab", "B:c"}));
    EXPECT_EQ(f.ended, (Strings{"A:ab", "B:c"}));

    // A field that is switched off while focused lets go of the focus; a non-interactable one
    // cannot take it.
    ui::tapNode(f.a->node());
    s.frames(3);
    ASSERT_TRUE(f.a->isFocused());
    f.a->node().setActive(false);
    s.frames(1);
    EXPECT_EQ(ui::InputField::focused(), nullptr);
    f.b->setInteractable(false);
    ui::tapNode(f.b->node());
    s.frames(3);
    EXPECT_FALSE(f.b->isFocused());
}

TEST(InputField, TypingBackspaceLimitAndContentRules) {
    using Edit = std::vector<Input::TextEdit>;
    const Input::TextEdit bs{Input::TextEdit::Backspace, {}};
    auto ins = [](std::string t) { return Input::TextEdit{Input::TextEdit::Insert, std::move(t)}; };
    struct Case {
        const char* name;
        int limit;
        ui::InputField::ContentType content;
        std::vector<Edit> frames; // the edits of each frame
        std::string text;
        Strings changes;
    } cases[] = {
        {"backspace takes a whole multi-byte letter", 0, ui::InputField::ContentType::Standard,
         {{ins("Żółw")}, {bs}, {bs}}, "Żó", {"Żółw", "Żół", "Żó"}},
        {"an emoji outside the basic plane goes in one backspace", 0, ui::InputField::ContentType::Standard,
         {{ins("a🦊")}, {bs}}, "a", {"a🦊", "a"}},
        {"backspace on an empty field changes nothing", 0, ui::InputField::ContentType::Standard,
         {{bs}, {ins("q")}}, "q", {"q"}},
        {"edits of one frame apply in the order typed", 0, ui::InputField::ContentType::Standard,
         {{ins("ab"), bs, ins("c")}}, "ac", {"ab", "a", "ac"}},
        {"the limit counts code points, and a full field ignores more", 3, ui::InputField::ContentType::Standard,
         {{ins("ÄÖÜß")}, {ins("x")}, {bs, ins("xy")}}, "ÄÖx", {"ÄÖÜ", "ÄÖ", "ÄÖx"}},
        {"control characters are dropped", 0, ui::InputField::ContentType::Standard,
         {{ins("a\nb\tc\x7f")}}, "abc", {"abc"}},
        {"an invalid byte becomes the replacement letter", 0, ui::InputField::ContentType::Standard,
         {{ins("a\xff")}}, "a\xEF\xBF\xBD", {"a\xEF\xBF\xBD"}},
        {"integers take digits and one leading minus", 0, ui::InputField::ContentType::IntegerNumber,
         {{ins("-1a2-")}, {ins("-3")}}, "-123", {"-12", "-123"}},
        {"an emptied number takes a leading minus again", 0, ui::InputField::ContentType::IntegerNumber,
         {{ins("7")}, {bs}, {ins("-")}}, "-", {"7", "", "-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fields f;
        UiScene s = twoFields(f);
        f.a->characterLimit = c.limit;
        f.a->contentType = c.content;
        ui::tapNode(f.a->node());
        s.frames(3);
        for (const Edit& frame : c.frames) {
            for (const Input::TextEdit& e : frame) {
                if (e.kind == Input::TextEdit::Backspace) Input::injectBackspace();
                else Input::injectText(e.text);
            }
            s.frames(1);
        }
        EXPECT_EQ(f.a->text(), c.text);
        EXPECT_EQ(f.a->textComponent()->text(), c.text);
        Strings want;
        for (const std::string& t : c.changes) want.push_back("A:" + t);
        EXPECT_EQ(f.changed, want);
    }
}

TEST(InputField, SetTextFollowsTheLimitAndShowsTheTextAsTyped) {
    Fields f;
    UiScene s = twoFields(f);
    f.a->characterLimit = 2;
    f.a->setText("<b>");
    EXPECT_EQ(f.a->text(), "<b");
    f.a->setTextWithoutNotify("xy");
    f.a->setText("xy"); // unchanged: no event
    EXPECT_EQ(f.changed, (Strings{"A:<b"}));
    // The value is drawn without markup: what was typed is what shows.
    f.a->setText("<i");
    s.frames(1);
    render::DrawList dl;
    ui::buildDrawList(dl);
    bool shown = false;
    for (const auto& cmd : dl.commands)
        if (cmd.kind == render::CommandKind::TextRun && cmd.text.text == "<i") shown = true;
    EXPECT_TRUE(shown);
}

TEST(InputField, CaretFollowsTheTextWhileFocusedAndBlinks) {
    Fields f;
    UiScene s = twoFields(f);
    ui::Graphic* caret = f.a->caret();
    ui::Graphic* hint = f.a->placeholder();
    s.frames(1);
    EXPECT_EQ(caret->tint().a, 0);
    EXPECT_EQ(hint->tint().a, 1);

    ui::tapNode(f.a->node());
    s.frames(3);
    EXPECT_EQ(caret->tint().a, 1);
    const float emptyX = ui::screenRectOf(caret->node()).center().x;
    // Left aligned inside the margin: an empty field's caret stands at its left edge.
    EXPECT_NEAR(emptyX, ui::screenRectOf(f.a->node()).x + 24, 3);

    type(s, "abcd");
    s.frames(1);
    EXPECT_EQ(hint->tint().a, 0);
    const float fourX = ui::screenRectOf(caret->node()).center().x;
    // The headless measurer gives 0.5 em a letter: four letters of 48 px.
    EXPECT_NEAR(fourX - emptyX, 4 * 24, 1);
    EXPECT_EQ(caret->node().rectHeight(), f.a->textComponent()->lineHeight());

    // Off for the second half of each blink; typing shows it again at once.
    s.runner.runSeconds(0.9f / f.a->caretBlinkRate / 2 + 0.05f);
    EXPECT_EQ(caret->tint().a, 0);
    type(s, "e");
    EXPECT_EQ(caret->tint().a, 1);

    ui::tapNode(f.b->node());
    s.frames(3);
    EXPECT_EQ(caret->tint().a, 0);
}
