#pragma once
// The frame's draw list and the UI hit test.
//
// Draw order: cameras by depth (ties by creation): each clears its viewport as configured, draws
// the sprites of its culling mask (sorting layer, order, farther z first, creation), then the
// camera and world canvases it shows (by sortingOrder, ties by creation). Overlay canvases come
// after all cameras, ascending by sortingOrder (ties: later created on top). Inside a canvas nodes
// draw in pre-order, so later siblings are on top; nested canvases with overrideSorting sort with
// the roots of their kind.
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/ui/graphic.h"

namespace eng::ui {

// Clears the list and fills it with this frame's geometry and text runs in screen pixels.
void buildDrawList(render::DrawList& out);

// Raycast targets under the point, topmost first: overlay canvases (sortingOrder then draw order,
// both descending), then camera and world canvases (camera depth, sortingOrder, draw order, all
// descending). Only canvases with a Raycaster (on them or an enclosing canvas) are searched; nodes
// with a zero x/y scale, non-blocking groups and points outside a RectMask are skipped.
std::vector<Graphic*> graphicsUnder(Vector2 screenPoint);
// The same into a buffer the caller keeps.
void graphicsUnder(Vector2 screenPoint, std::vector<Graphic*>& out);

// The graphics of all drawn canvases in draw order (the physics hit order of UI colliders).
std::vector<Graphic*> graphicsInDrawOrder();

} // namespace eng::ui
