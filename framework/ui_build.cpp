/*
 * Assembles UI nodes in layers: Place is Pin at the parent's centre, Panel and Label create and
 * place a node before adding its graphic, and Button lays a stretched caption over a rounded
 * panel. The Term variants build the plain widget with its text already looked up, then attach a
 * LocalizedText to the node that holds the text. Positions and sizes are in the units of the
 * canvas above the node.
 */
#include "framework/ui_build.h"

#include "engine/ui/canvas.h"
#include "engine/ui/events.h"
#include "framework/interface_terms.h"
#include "framework/localized_text.h"
#include "framework/theme.h"
#include "framework/virtual_camera.h"

namespace UiBuild {

// The size delta is added to the span between the anchors, so with the anchors on the parent's
// corners a delta of zero gives exactly the parent's size, and the rect follows when the parent is
// resized.
void Stretch(eng::Node* n) {
    n->setAnchors({0, 0}, {1, 1});
    n->setSizeDelta({0, 0});
    n->setAnchoredPosition({0, 0});
}

void Place(eng::Node* n, eng::Vector2 pos, eng::Vector2 size) { Pin(n, {0.5f, 0.5f}, pos, size); }

// Both anchors meet in one point, so the size delta is the absolute size. The pivot shares that
// point, which makes `pos` the offset between matching points of parent and child: with anchor {1,
// 1} and pos {-20, -20} the child's top right corner sits 20 units in from the parent's.
void Pin(eng::Node* n, eng::Vector2 anchor, eng::Vector2 pos, eng::Vector2 size) {
    n->setAnchors(anchor, anchor);
    n->setPivot(anchor);
    n->setAnchoredPosition(pos);
    n->setSizeDelta(size);
}

void MakeCanvas(eng::Node& root, int sortingOrder) {
    root.makeUIRect();
    root.setLayer(5);
    auto* canvas = root.addComponent<eng::ui::Canvas>();
    canvas->renderMode = eng::ui::RenderMode::ScreenSpaceOverlay;
    canvas->sortingOrder = sortingOrder;
    auto* scaler = root.addComponent<eng::ui::CanvasScaler>();
    // These scaler settings hold only until the CanvasRefiner added below finds a UICamera; it
    // then switches the same scaler to a constant scale factor.
    scaler->uiScaleMode = eng::ui::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 0.5f;
    // The scene's UI camera decides the canvas's size on every screen shape.
    root.addComponent<CanvasRefiner>()->isFullScreen = true;
    root.addComponent<eng::ui::Raycaster>();
}

eng::Node* NewCanvas(const std::string& name, int sortingOrder) {
    eng::Node* n = eng::Node::create(name);
    MakeCanvas(*n, sortingOrder);
    return n;
}

eng::Node* NewEventSystem() {
    eng::Node* n = eng::Node::create("EventSystem");
    n->addComponent<eng::ui::EventSystem>();
    return n;
}

eng::ui::Image* AddImage(eng::Node* n, eng::Color colour) {
    auto* img = n->addComponent<eng::ui::Image>();
    img->setColor(colour);
    return img;
}

eng::ui::Image* AddPanel(eng::Node* n, eng::Color colour) {
    auto* img = n->addComponent<eng::ui::Image>();
    img->setSprite(Theme::RoundedRect());
    // Slicing stretches the middle of the sprite and not its corners, so the rounding keeps its
    // shape at different panel sizes.
    img->setType(eng::ui::ImageType::Sliced);
    img->setColor(colour);
    return img;
}

eng::Node* Panel(eng::Node* parent, const std::string& name, eng::Vector2 pos, eng::Vector2 size, eng::Color colour) {
    eng::Node* n = eng::Node::createUI(name, parent);
    Place(n, pos, size);
    AddPanel(n, colour);
    return n;
}

eng::ui::Text* AddText(eng::Node* n, const std::string& text, int fontSize, eng::Color colour, eng::ui::TextAnchor align) {
    auto* t = n->addComponent<eng::ui::Text>();
    t->setText(text);
    t->setFontSize(fontSize);
    t->setColor(colour);
    t->setAlignment(align);
    // Leaves hits to the graphic underneath, such as a button's panel.
    t->raycastTarget = false;
    return t;
}

eng::ui::Text* Label(eng::Node* parent, const std::string& name, const std::string& text, eng::Vector2 pos,
                     eng::Vector2 size, int fontSize, eng::Color colour) {
    eng::Node* n = eng::Node::createUI(name, parent);
    Place(n, pos, size);
    return AddText(n, text, fontSize, colour);
}

eng::ui::Button* Button(eng::Node* parent, const std::string& name, const std::string& caption, eng::Vector2 pos,
                        eng::Vector2 size, eng::Color colour) {
    eng::Node* n = eng::Node::createUI(name, parent);
    Place(n, pos, size);
    auto* img = AddPanel(n, colour);
    auto* b = n->addComponent<eng::ui::Button>();
    b->setTargetGraphic(img);
    eng::Node* label = eng::Node::createUI("Label", n);
    Stretch(label);
    auto* text = AddText(label, caption, Theme::kFontButton, Theme::kTextOnColour);
    text->setFontStyle(eng::ui::FontStyle::Bold);
    // A caption is one line; a long word in some language is shrunk into the button, not wrapped.
    text->setHorizontalOverflow(eng::ui::HorizontalWrap::Overflow);
    return b;
}

eng::ui::Text* TermLabel(eng::Node* parent, const std::string& name, const std::string& term, const std::string& fallback,
                         eng::Vector2 pos, eng::Vector2 size, int fontSize, eng::Color colour) {
    eng::ui::Text* t = Label(parent, name, InterfaceTerms::Term(term, fallback), pos, size, fontSize, colour);
    LocalizedText::Attach(t->node(), term, fallback);
    return t;
}

eng::ui::Button* TermButton(eng::Node* parent, const std::string& name, const std::string& term,
                            const std::string& fallback, eng::Vector2 pos, eng::Vector2 size, eng::Color colour) {
    eng::ui::Button* b = Button(parent, name, InterfaceTerms::Term(term, fallback), pos, size, colour);
    // Finds the caption by the node name that Button gives it. If the two names ever differ, the
    // button still shows its first text but no longer follows the language.
    if (eng::Node* label = b->node().find("Label")) LocalizedText::Attach(*label, term, fallback);
    return b;
}

eng::ui::ScrollView* VerticalScroll(eng::Node* scroll, const std::string& contentName) {
    auto* view = scroll->addComponent<eng::ui::ScrollView>();
    view->horizontal = false;
    AddImage(scroll, eng::Color{1, 1, 1, 0});
    eng::Node* viewport = eng::Node::createUI("Viewport", scroll);
    Stretch(viewport);
    viewport->addComponent<eng::ui::RectMask>();
    eng::Node* content = eng::Node::createUI(contentName, viewport);
    // Anchored along the top edge with the pivot there, so the content keeps the viewport's width
    // and grows downwards once its height is set.
    content->setAnchors({0, 1}, {1, 1});
    content->setPivot({0.5f, 1});
    content->setAnchoredPosition({0, 0});
    content->setSizeDelta({0, 0});
    view->setViewport(viewport);
    view->setContent(content);
    return view;
}

} // namespace UiBuild
