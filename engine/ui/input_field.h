#pragma once
// A one-line text field: a tap focuses it, the keyboard types into it, a caret blinks at the end
// of its text while it has focus.
//
// Rules, in the order they apply:
//   focus   - a click on an interactable field focuses it (at most one field has focus); a press
//             anywhere outside the focused field, losing interactability, or being disabled or
//             deactivated ends the focus (onEndEdit);
//   typing  - in the focused field's update, this frame's Input::textEdits() in order: inserted
//             text drops control characters (and, for integers, anything but digits and a
//             leading '-'), is cut to the character limit, and is appended; a backspace removes
//             the last code point, so a multi-byte letter goes as a whole;
//   notify  - onValueChanged(text) follows every edit that changed the text, and setText();
//             setTextWithoutNotify() changes the text silently;
//   limit   - characterLimit counts code points (0 = none); setText cuts to it as typing does.
// The text is UTF-8 throughout; an invalid byte in typed or set text becomes U+FFFD.
// The shown text is drawn without markup, so a typed "<b>" shows as typed. The placeholder is
// shown while the text is empty.
#include <string>

#include "engine/core/event.h"
#include "engine/core/node.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace eng::ui {

class InputField : public Selectable, public PointerClickHandler {
    ENG_COMPONENT(InputField, "eng::ui::InputField")
public:
    enum class ContentType { Standard, IntegerNumber };

    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;        // in code points; 0 = no limit
    float caretBlinkRate = 0.85f;  // blinks per second (unscaled time); 0 = always shown

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit; // when the focus ends, with the text then

    const std::string& text() const { return text_; }
    void setText(const std::string& t);
    void setTextWithoutNotify(const std::string& t);

    // The text that shows the value (its markup switched off), the graphic shown while the value
    // is empty, and the caret (a graphic under the text's node, placed at the end of the text).
    Text* textComponent() const { return textRef_.get(); }
    void setTextComponent(Text* t);
    Graphic* placeholder() const { return placeholder_.get(); }
    void setPlaceholder(Graphic* g);
    Graphic* caret() const { return caret_.get(); }
    void setCaret(Graphic* g);

    bool isFocused() const;
    void focus();
    void unfocus();
    // The field that has focus, if any.
    static InputField* focused();

    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;
    void onLateUpdate() override;
    void onPointerClick(PointerEventData& e) override;

    std::unique_ptr<Component> cloneComponent() const override;
    void remapRefs(const RefRemap& remap) override {
        Selectable::remapRefs(remap);
        remap(textRef_);
        remap(placeholder_);
        remap(caret_);
    }

private:
    // What of `typed` may go after the current text: filtered and cut to the room left.
    std::string admit(const std::string& typed, const std::string& before) const;
    bool apply(const std::string& next, bool notify);
    void show();
    void placeCaret();

    std::string text_;
    Ref<Text> textRef_;
    Ref<Graphic> placeholder_;
    Ref<Graphic> caret_;
    float blinkStart_ = 0;
};

// A ready field under `parent`: a white box of `size` centred at `centre`, its text and a grey
// placeholder inset by a margin, left aligned, and a caret as tall as a line.
InputField* makeInputField(Node* parent, std::string name, Vector2 centre, Vector2 size, int fontSize,
                           std::string placeholderText = {});

} // namespace eng::ui
