#pragma once
// The emoji pictures of the 200 levels: the resource "emoji/tables" (JSON) holds two arrays of
// picture names, "level_emoji_1_4" (the first picture of each level) and "level_emoji_2_3" (the
// second). A missing file or table logs and leaves that table empty, so the level shows no
// picture instead of failing.
#include <string>
#include <vector>

struct EmojiTables {
    std::vector<std::string> first;   // level_emoji_1_4
    std::vector<std::string> second;  // level_emoji_2_3
};

// From the resources; `resource` is named without its extension.
EmojiTables LoadEmojiTables(const char* resource = "emoji/tables");
