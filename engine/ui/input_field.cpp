/*
 * Edits one line of text in response to clicks and the input module's text edits, with focus held
 * in a single shared slot. Typed text passes through admit, which filters it, then apply, which
 * stores it, refreshes the graphics and tells listeners. show() brings the text, placeholder and
 * caret in line with the state and is cheap enough to run on each late update, which also drives
 * the blink. Losing focus goes through unfocus, which is where onEndEdit is raised.
 */
#include "engine/ui/input_field.h"

#include <algorithm>
#include <cmath>

#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/ui/events.h"
#include "engine/ui/image.h"
#include "engine/util/text.h"

namespace eng::ui {

namespace {

// One slot for all fields, so at most one can be focused; a field keeps no flag of its own and
// compares itself with this.
Ref<InputField>& focusedRef() {
    static Ref<InputField> f;
    return f;
}

// Sets a graphic's multiplier alpha only when it differs, so a still field leaves it alone.
void showAlpha(Graphic* g, float alpha) {
    // A duration of 0 writes the tint at once and leaves the graphic's own colour and mesh
    // untouched.
    if (g && g->tint().a != alpha) g->crossFadeAlpha(alpha, 0, true);
}

bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029; }

} // namespace

InputField* InputField::focused() { return focusedRef().get(); }

bool InputField::isFocused() const { return focusedRef().get() == this; }

std::string InputField::admit(const std::string& typed, const std::string& before) const {
    size_t have = text::codePointCount(before);
    std::u32string out;
    for (char32_t c : text::toUtf32(typed)) {
        // Counts code points rather than bytes, and skipped characters use up no room. With a
        // limit of 5 and 3 already present, "abcd" is cut to "ab"; a limit of 0 or less means
        // none.
        if (characterLimit > 0 && have + out.size() >= size_t(characterLimit)) break;
        if (isControl(c)) continue;
        if (contentType == ContentType::IntegerNumber) {
            const bool digit = c >= U'0' && c <= U'9';
            // A minus passes only as the very first character, so "12-3" becomes "123" and "-5"
            // stays whole.
            const bool leadingMinus = c == U'-' && have == 0 && out.empty();
            if (!digit && !leadingMinus) continue;
        }
        out += c;
    }
    return text::toUtf8(out);
}

// The new text replaces the old, so it is admitted against an empty string and the limit applies
// to it alone.
void InputField::setText(const std::string& t) { apply(admit(t, {}), true); }
void InputField::setTextWithoutNotify(const std::string& t) { apply(admit(t, {}), false); }

bool InputField::apply(const std::string& next, bool notify) {
    if (next == text_) return false;
    text_ = next;
    show();
    // Restarting the blink keeps the caret visible right after a change.
    blinkStart_ = Time::unscaledTime();
    if (notify) onValueChanged.invoke(text_);
    return true;
}

void InputField::setTextComponent(Text* t) {
    textRef_ = t;
    if (t) t->setRichText(false);
    show();
}

void InputField::setPlaceholder(Graphic* g) {
    placeholder_ = g;
    show();
}

void InputField::setCaret(Graphic* g) {
    caret_ = g;
    // Otherwise the caret could take a press meant for what lies behind it.
    if (g) g->raycastTarget = false;
    show();
}

void InputField::show() {
    if (Text* t = textRef_.get(); t && t->text() != text_) t->setText(text_);
    showAlpha(placeholder_.get(), text_.empty() ? 1.f : 0.f);
    if (Graphic* c = caret_.get()) {
        bool on = isFocused() && isActiveAndEnabled();
        if (on && caretBlinkRate > 0) {
            // At a rate of 2 the period is 0.5 seconds and the caret shows for the first 0.25; a
            // rate of 0 or less leaves it steadily on.
            const float period = 1.f / caretBlinkRate;
            on = std::fmod(Time::unscaledTime() - blinkStart_, period) < period / 2;
        }
        showAlpha(c, on ? 1.f : 0.f);
    }
}

void InputField::focus() {
    if (isFocused() || !isActiveAndEnabled() || !isInteractable()) return;
    // The other field must let go first: its unfocus clears the shared slot and turns text input
    // off, which would undo the two lines below if it ran after them.
    if (InputField* other = focused()) other->unfocus();
    focusedRef() = this;
    Input::setTextInputWanted(true);
    blinkStart_ = Time::unscaledTime();
    show();
    placeCaret();
}

void InputField::unfocus() {
    if (!isFocused()) return;
    // Cleared before show() so that the caret hides, and before onEndEdit so that a listener finds
    // the field unfocused and can focus another.
    focusedRef() = nullptr;
    Input::setTextInputWanted(false);
    show();
    onEndEdit.invoke(text_);
}

void InputField::onEnable() {
    Selectable::onEnable();
    show();
}

void InputField::onDisable() {
    unfocus();
    Selectable::onDisable();
    show();
}

void InputField::onPointerClick(PointerEventData& e) {
    if (e.button != 0 || !isActiveAndEnabled() || !isInteractable()) return;
    focus();
}

void InputField::onUpdate() {
    if (!isFocused()) return;
    if (!isInteractable()) {
        unfocus();
        return;
    }
    // A press that lands outside the field (or on nothing) takes the focus away.
    if (Input::pointerDown()) {
        const EventSystem* es = EventSystem::current();
        const Node* hit = es ? es->pointer().rawPointerPress : nullptr;
        // Presses on the field's own children keep the focus. Without a current event system, a
        // press counts as landing on nothing.
        if (!hit || (hit != &node() && !hit->isChildOf(&node()))) {
            unfocus();
            return;
        }
    }
    for (const Input::TextEdit& e : Input::textEdits()) {
        if (e.kind == Input::TextEdit::Backspace) {
            // Removing a whole code point keeps the UTF-8 valid: deleting "é" has to drop both of
            // its bytes.
            std::u32string cps = text::toUtf32(text_);
            if (cps.empty()) continue;
            cps.pop_back();
            apply(text::toUtf8(cps), true);
        } else {
            // Reads text_ afresh for each edit, since the edit before it, or a listener, may have
            // changed the text and the room left.
            std::string add = admit(e.text, text_);
            if (!add.empty()) apply(text_ + add, true);
        }
        if (!isFocused()) return; // a listener moved the focus
    }
}

void InputField::onLateUpdate() {
    Selectable::onLateUpdate();
    // Runs before placeCaret, which reads the layout of the text that show() may just have
    // replaced.
    show();
    if (isFocused()) placeCaret();
}

// The caret stands at the end of the last line, as tall as a line; with no text, where the
// alignment would start one.
void InputField::placeCaret() {
    Text* t = textRef_.get();
    Graphic* g = caret_.get();
    if (!t || !g) return;
    Node& cn = g->node();
    // The position below is in the text node's rect space, which fits the caret only as a direct
    // child of that node.
    if (cn.parent() != &t->node()) return;
    const float lh = t->lineHeight();
    const Rect r = t->node().rect();
    float x = 0, top = 0;
    const TextLayout& l = t->layout();
    if (!l.lines.empty()) {
        const TextLine& last = l.lines.back();
        const Vector2 o = t->lineOrigin(last);
        x = o.x + last.width;
        top = o.y + l.lines.front().baseline;
    } else {
        // The alignment value counts across three columns, then down the rows from the top: 4
        // gives column 1, row 1, the centre.
        const int a = int(t->alignment());
        const int col = a % 3, row = a / 3;
        x = col == 0 ? r.xMin() : col == 1 ? r.xMin() + r.width / 2 : r.xMax();
        // For the middle row, a rect from -20 to 20 with a line height of 20 gives a top of 10, so
        // the caret spans -10 to 10.
        top = row == 0 ? r.yMax() : row == 1 ? r.yMax() - (r.height - lh) / 2 : r.yMin() + lh;
    }
    const Vector2 pivot = t->node().rectData()->pivot;
    // Anchored at the text's own pivot, the origin of its rect space, so x and top need no
    // conversion. The caret's bottom-centre pivot is why the y below is the top minus one line
    // height.
    cn.setAnchors(pivot, pivot);
    cn.setPivot({0.5f, 0});
    cn.setAnchoredPosition({x, top - lh});
    cn.setSizeDelta({cn.rectData()->sizeDelta.x, lh});
}

std::unique_ptr<Component> InputField::cloneComponent() const {
    auto f = std::make_unique<InputField>();
    copySettingsTo(*f);
    f->contentType = contentType;
    f->characterLimit = characterLimit;
    f->caretBlinkRate = caretBlinkRate;
    // Copied directly, so no listener is called. Focus lives in the shared slot and does not pass
    // to the copy.
    f->text_ = text_;
    f->textRef_ = textRef_;
    f->placeholder_ = placeholder_;
    f->caret_ = caret_;
    return f;
}

InputField* makeInputField(Node* parent, std::string name, Vector2 centre, Vector2 size, int fontSize,
                           std::string placeholderText) {
    Node* root = Node::createUI(std::move(name), parent);
    root->setAnchoredPosition(centre);
    root->setSizeDelta(size);
    auto* box = root->addComponent<Image>();
    auto* field = root->addComponent<InputField>();
    field->setTargetGraphic(box);
    const float margin = float(fontSize) / 2;
    auto inset = [&](const char* n) {
        Node* c = Node::createUI(n, root);
        c->setAnchors({0, 0}, {1, 1});
        // The anchors stretch with the root, so a negative width leaves the margin on both sides:
        // font size 24 gives 12 units left and right.
        c->setSizeDelta({-2 * margin, 0});
        auto* t = c->addComponent<Text>();
        t->setFontSize(fontSize);
        t->setAlignment(TextAnchor::MiddleLeft);
        t->setHorizontalOverflow(HorizontalWrap::Overflow);
        t->raycastTarget = false;
        return t;
    };
    Text* hint = inset("Placeholder");
    hint->setText(std::move(placeholderText));
    hint->setColor({0.5f, 0.5f, 0.5f, 1});
    hint->setFontStyle(FontStyle::Italic);
    Text* value = inset("Text");
    value->setColor({0.1f, 0.1f, 0.1f, 1});
    // Made a child of the value text because placeCaret ignores a caret placed elsewhere. Its
    // height starts at 0 and is set there to the line height.
    Node* caretNode = Node::createUI("Caret", &value->node());
    caretNode->setSizeDelta({std::max(2.f, float(fontSize) / 12), 0});
    auto* caret = caretNode->addComponent<Image>();
    caret->setColor({0.1f, 0.1f, 0.1f, 1});
    field->setPlaceholder(hint);
    field->setTextComponent(value);
    field->setCaret(caret);
    return field;
}

} // namespace eng::ui
