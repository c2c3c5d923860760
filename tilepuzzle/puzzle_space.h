#pragma once
// The puzzle's "world": the space of the canvas the board lies on, in canvas units, of which
// 100 make one world unit. Distances, the lift above the finger and the move speeds of the
// pieces are measured here, so they mean the same at any screen size (the engine's own world
// space of an overlay canvas is screen pixels).
#include <optional>
#include <string>

#include "engine/anim/tween.h"
#include "engine/core/node.h"
#include "engine/util/math.h"

namespace PuzzleSpace {

// A node's position in its root canvas's space.
eng::Vector3 PositionOf(const eng::Node& n);
// Converts a point of that space into the engine's world space.
eng::Vector3 ToEngineWorld(const eng::Node& anyInCanvas, eng::Vector3 p);
// The pointer at a screen point, in the canvas space of `anyInCanvas`'s root.
std::optional<eng::Vector3> FromScreen(const eng::Node& anyInCanvas, eng::Vector2 screen);
// Distance between two points of canvas space, in world units.
float WorldDistance(eng::Vector3 a, eng::Vector3 b);

// Moves to a canvas-space point at `worldSpeed` world units per second; `callback`, when not
// empty, is called by name on the node at the end.
eng::TweenHandle MoveAtSpeed(eng::Node* n, eng::Vector3 target, float worldSpeed, const std::string& callback);
eng::TweenHandle MoveOver(eng::Node* n, eng::Vector3 target, float seconds);
// Uniform scale (z stays 1) at `speed` scale units per second, or over a duration.
eng::TweenHandle ScaleAtSpeed(eng::Node* n, float scale, float speed);
eng::TweenHandle ScaleOver(eng::Node* n, float scale, float seconds);

} // namespace PuzzleSpace
