/*
 * Adds coins to a save on disk by parsing the whole document, changing "coins" and writing it all
 * back.
 */
#include "wordgame/stored_coins.h"

#include "engine/storage/files.h"
#include "engine/util/json.h"
#include "engine/util/log.h"
#include "framework/cutils_prefs.h"
#include "framework/json_writer.h"
#include "wordgame/game_controller.h"

namespace WordGameStoredCoins {

bool Credit(int32_t coins, const std::string& saveFileName, int32_t startingCoins) {
    // Nothing to add counts as success and leaves the disk untouched.
    if (coins <= 0) return true;
    auto path = eng::files::safeChild(eng::files::privatePath(), saveFileName + ".json");
    if (!path) {
        eng::log::warning("[WordGameStoredCoins] not a plain save file name: " + saveFileName);
        return false;
    }
    eng::json::Json root = eng::json::Json::object();
    int32_t balance = startingCoins;
    if (eng::files::exists(*path)) {
        auto text = eng::files::readText(*path);
        std::optional<eng::json::Json> parsed = text ? eng::json::parse(*text) : std::nullopt;
        std::string why = "the file";
        // If the text could not be read or parsed, the schema check is skipped and why keeps its
        // default wording.
        if (!parsed || !GameController::SaveFitsSchema(*parsed, why)) {
            eng::log::warning("[WordGameStoredCoins] the save file is not readable (" + why + "); coins not stored");
            return false;
        }
        root = std::move(*parsed);
        // An existing save that yields no value counts as 0, not startingCoins: 50 coins give 50
        // here, but 1050 by default without a file.
        balance = eng::json::getInt(root, "coins").value_or(0);
    }
    root["coins"] = CUtils::SaturatingAdd(balance, coins);
    if (!eng::files::writeBytes(*path, WordGame::ConvertToJsonString(root, false), true, 0600)) {
        eng::log::warning("[WordGameStoredCoins] the save file could not be written");
        return false;
    }
    return true;
}

} // namespace WordGameStoredCoins
