#pragma once
// What a finger lifted from the screen this frame touched in the emoji menu's world: the name
// of the collider under it, found by a zero-length ray from the pointer through the main
// camera. The menu and its sound switches both read their taps this way.
#include <string>

namespace EmojiMenu {

// Empty when the pointer was not released this frame, there is no main camera, or no collider
// lies under the pointer.
std::string ReleasedOn();

} // namespace EmojiMenu
