#pragma once
// The Component trait bits of the UI module (see Component::traits). A node carries a bit when
// one of its components is of that kind, so a walk asking a large tree for a rare kind (a canvas,
// a clip, a group effect, a layout group or element) reads a node's components only where the
// bit is set. Each bit is registered in the file that defines its class, so a program that can
// make such a component has registered it; an unregistered bit proves nothing.
#include <cstdint>

namespace eng::ui {

inline constexpr uint8_t kGroupEffectTrait = 1 << 0;
inline constexpr uint8_t kCanvasTrait = 1 << 1;
inline constexpr uint8_t kRectMaskTrait = 1 << 2;
inline constexpr uint8_t kLayoutGroupTrait = 1 << 3;
inline constexpr uint8_t kLayoutElementTrait = 1 << 4;

} // namespace eng::ui
