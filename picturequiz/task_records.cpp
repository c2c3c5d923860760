/*
 * Turns the text of a language file into level sets, interface texts and a letter list.
 * ParseLocalizationData insists only on a JSON object at the root; below that, each list is read
 * only if it is an array, and elements of the wrong type are skipped. The helpers go down one
 * level each, from set to level, and put a default wherever a member cannot be read.
 */
#include "picturequiz/task_records.h"

#include "engine/util/json.h"
#include "engine/util/log.h"

namespace {

using eng::json::Json;

// `count` is one past the highest enumerator, so it must grow with the enumeration. With count 6,
// a stored 5 is kept and a stored 6 is logged and becomes 0. A member that getInt cannot read
// becomes 0 without a warning.
template <class E>
E enumFrom(const Json& object, std::string_view key, int count, const char* what) {
    const std::optional<int> v = eng::json::getInt(object, key);
    if (!v) return E(0);
    if (*v < 0 || *v >= count) {
        eng::log::warning(std::string("[LocalizationData] ") + what + " " + std::to_string(*v) +
                          " is unknown; read as 0");
        return E(0);
    }
    return E(*v);
}

TaskExample levelFrom(const Json& j) {
    TaskExample t;
    t.number = eng::json::getInt(j, "number").value_or(0);
    t.rightAnswer = eng::json::getString(j, "rightAnswer").value_or("?");
    t.imageText = eng::json::getString(j, "imageText").value_or("");
    t.cost = eng::json::getInt(j, "cost").value_or(0);
    return t;
}

TasksDictionary setFrom(const Json& j) {
    TasksDictionary d;
    d.name = eng::json::getString(j, "name").value_or("");
    // The fallback is the key read just above, so `name` has to be filled first.
    d.localizedName = eng::json::getString(j, "localizedName").value_or(d.name);
    d.gameType = enumFrom<GameType>(j, "gameType", 6, "game type");
    d.orderNumber = eng::json::getInt(j, "orderNumber").value_or(0);
    if (const Json* levels = eng::json::find(j, "Levels"); levels && levels->is_array())
        for (const Json& l : *levels)
            if (l.is_object()) d.Levels.push_back(levelFrom(l));
    return d;
}

} // namespace

// `localizedName` copies the member `name`, not the moved-from parameter; this works because
// `name` is declared first in the struct and so is initialized first.
TasksDictionary::TasksDictionary(std::string name_, int lvls, GameType game, int num)
    : name(std::move(name_)), localizedName(name), gameType(game), orderNumber(num + 1) {
    for (int i = 0; i < lvls; ++i) Levels.emplace_back(i);
}

std::optional<LocalizationData> ParseLocalizationData(std::string_view text) {
    std::optional<Json> root = eng::json::parse(text);
    if (!root || !root->is_object()) {
        eng::log::warning("[LocalizationData] the language file is not one JSON object");
        return std::nullopt;
    }
    LocalizationData data;
    if (const Json* sets = eng::json::find(*root, "tasksData"); sets && sets->is_array())
        for (const Json& s : *sets)
            if (s.is_object()) data.tasksData.push_back(setFrom(s));
    if (const Json* items = eng::json::find(*root, "gameItems"); items && items->is_array())
        for (const Json& i : *items) {
            if (!i.is_object()) continue;
            // An object without a usable key is still stored, under play_button.
            data.gameItems.emplace_back(enumFrom<ElementType>(i, "key", kElementTypeCount, "text key"),
                                        eng::json::getString(i, "value").value_or(""));
        }
    if (const Json* letters = eng::json::find(*root, "randomLetters"); letters && letters->is_array())
        for (const Json& l : *letters) {
            // One character each; a longer entry gives its first code point.
            if (!l.is_string()) continue;
            const BoardChars chars = LetterBoard::Chars(l.get<std::string>());
            if (!chars.empty()) data.randomLetters.push_back(chars.front());
        }
    return data;
}
