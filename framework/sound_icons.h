#pragma once
// The two pictures of the sound switch: "icon_sound_on", a speaker sending out two sound waves,
// and "icon_sound_off", the same speaker with a cross where the waves were. A picture of that
// name in the resources is taken first; otherwise the icon is painted in code, white on clear
// so the button's colour shows around it. Any other name gives none.
#include <string_view>

#include "engine/render/sprite.h"

namespace SoundIcons {

inline constexpr const char* kOn = "icon_sound_on";
inline constexpr const char* kOff = "icon_sound_off";

eng::SpritePtr Load(std::string_view name);

} // namespace SoundIcons
