/*
 * Loads the two picture-name tables from one JSON resource, putting both keys through the same
 * array reader. A failure at either stage is logged and yields an empty table, so callers test for
 * emptiness rather than for an error.
 */
#include "emojiquiz/emoji_tables.h"

#include "engine/storage/resources.h"
#include "engine/util/log.h"

namespace {

std::vector<std::string> tableOf(const nlohmann::ordered_json& root, const char* key) {
    std::vector<std::string> out;
    auto it = root.find(key);
    if (it == root.end() || !it->is_array()) {
        eng::log::warning(std::string("[EmojiTables] no table \"") + key + "\"");
        return out;
    }
    // An entry that is not a string becomes an empty name instead of being dropped, so the later
    // names keep their level's index: ["a", 5, "b"] gives "a", "", "b".
    for (const auto& name : *it) out.push_back(name.is_string() ? name.get<std::string>() : std::string());
    return out;
}

} // namespace

EmojiTables LoadEmojiTables(const char* resource) {
    EmojiTables t;
    std::optional<nlohmann::ordered_json> root = eng::Resources::loadJson(resource);
    if (!root || !root->is_object()) {
        eng::log::warning(std::string("[EmojiTables] no emoji tables at \"") + resource + "\"");
        return t;
    }
    t.first = tableOf(*root, "level_emoji_1_4");
    t.second = tableOf(*root, "level_emoji_2_3");
    return t;
}
