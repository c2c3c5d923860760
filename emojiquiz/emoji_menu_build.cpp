#include "emojiquiz/emoji_menu_build.h"

// The world-space menu (its texts, level circle, language list and the camera's pan to the
// board) is built here once it exists; until then the scene opens on the board.
void BuildEmojiMenu(eng::Node& sceneRoot) {}
