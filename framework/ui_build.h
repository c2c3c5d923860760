#pragma once
// Small builders for screens made in code: a scaled overlay canvas, panels, texts and buttons in
// the theme's look, and the usual anchor set-ups. Scene and template builders use them so every
// screen is put together the same way.
#include <string>

#include "engine/core/node.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/util/math.h"

namespace UiBuild {

// Fills the parent rect.
void Stretch(eng::Node* n);
// Centred anchors, a position from the parent's centre and a size.
void Place(eng::Node* n, eng::Vector2 pos, eng::Vector2 size);
// Anchored to a point of the parent (0..1 each axis) with the pivot there too.
void Pin(eng::Node* n, eng::Vector2 anchor, eng::Vector2 pos, eng::Vector2 size);

// Turns `root` into a screen-space overlay canvas sized to the visible area of the scene's UI
// camera (scaled from the 1080x1920 design area in a scene without one), with a raycaster so its
// buttons take taps.
void MakeCanvas(eng::Node& root, int sortingOrder = 0);
// A new root canvas node (a scene's main canvas).
eng::Node* NewCanvas(const std::string& name, int sortingOrder = 0);
// An event system node, once per scene.
eng::Node* NewEventSystem();

// A plain colour rect or a rounded theme panel.
eng::ui::Image* AddImage(eng::Node* n, eng::Color colour);
eng::ui::Image* AddPanel(eng::Node* n, eng::Color colour);
eng::Node* Panel(eng::Node* parent, const std::string& name, eng::Vector2 pos, eng::Vector2 size, eng::Color colour);

// A text child filling its parent (or placed), centred, in the theme's text colour.
eng::ui::Text* AddText(eng::Node* n, const std::string& text, int fontSize, eng::Color colour,
                       eng::ui::TextAnchor align = eng::ui::TextAnchor::MiddleCenter);
eng::ui::Text* Label(eng::Node* parent, const std::string& name, const std::string& text, eng::Vector2 pos,
                     eng::Vector2 size, int fontSize, eng::Color colour);

// A rounded button with a centred bold caption child named "Label"; the panel is its tint target.
eng::ui::Button* Button(eng::Node* parent, const std::string& name, const std::string& caption, eng::Vector2 pos,
                        eng::Vector2 size, eng::Color colour);

// The same with the interface term `term` as the text (or `fallback` where the table has none),
// following every later language change.
eng::ui::Text* TermLabel(eng::Node* parent, const std::string& name, const std::string& term, const std::string& fallback,
                         eng::Vector2 pos, eng::Vector2 size, int fontSize, eng::Color colour);
eng::ui::Button* TermButton(eng::Node* parent, const std::string& name, const std::string& term,
                            const std::string& fallback, eng::Vector2 pos, eng::Vector2 size, eng::Color colour);

// Makes `scroll` (placed by the caller) a vertical scroll view clipped to its rect, with a clear
// image that takes the drags between entries; its content, named `contentName`, is pinned to the
// top at full width and height 0 (a layout or the caller sizes it). Returns the view.
eng::ui::ScrollView* VerticalScroll(eng::Node* scroll, const std::string& contentName);

} // namespace UiBuild
