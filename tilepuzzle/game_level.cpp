/*
 * Reads a shipped level and turns its two strings into the cells and pieces of a board. Load
 * fetches the resource text and hands it to Parse, which accepts or rejects the JSON as a whole;
 * ToJson writes the same two members back. The LevelStrings functions take the strings apart
 * afterwards and are more lenient: a bad entry is logged and left out while the rest still count.
 */
#include "tilepuzzle/game_level.h"

#include <nlohmann/json.hpp>

#include "engine/storage/resources.h"
#include "engine/util/log.h"
#include "framework/cutils_helpers.h"
#include "shell/level_store.h"

std::string GameLevel::ResourcePath(int world, int level) {
    return "Levels/World_" + std::to_string(world) + "/Level_" + std::to_string(level);
}

std::optional<GameLevel> GameLevel::Load(int world, int level) {
    const std::string path = ResourcePath(world, level);
    auto text = eng::Resources::loadText(path);
    if (!text) return std::nullopt;
    auto parsed = Parse(*text);
    if (!parsed) eng::log::warning("GameLevel: " + path + " is not a level");
    return parsed;
}

std::optional<GameLevel> GameLevel::Parse(std::string_view json) {
    // With exceptions turned off by the last argument, malformed text comes back as a discarded
    // value, which the next line tests.
    auto doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    GameLevel out;
    // Each key is paired with the member it fills. An absent key leaves that string empty, but a
    // value of another type rejects the level.
    for (auto [key, field] : {std::pair{"positions", &out.positions}, std::pair{"pieces", &out.pieces}}) {
        auto it = doc.find(key);
        if (it == doc.end()) continue;
        if (!it->is_string()) return std::nullopt;
        *field = it->get<std::string>();
    }
    return out;
}

std::string GameLevel::ToJson() const {
    nlohmann::ordered_json doc;
    doc["positions"] = positions;
    doc["pieces"] = pieces;
    return doc.dump();
}

namespace {

// "c,r" with optional further fields; the first two must be decimal integers.
std::optional<std::vector<int>> cellFields(std::string_view entry) {
    auto fields = CUtils::BuildListFromString<std::string>(entry, U',');
    if (!fields || fields->size() < 2) return std::nullopt;
    std::vector<int> out;
    for (size_t i = 0; i < 2; ++i) {
        auto v = eng::parseInt64((*fields)[i]);
        if (!v) return std::nullopt;
        out.push_back(int(*v));
    }
    // The third number is the count of fields, not a coordinate: "3,1,1" gives 3, 1, 3.
    // ParsePositions takes a count above 2 as a stone.
    out.push_back(int(fields->size()));
    return out;
}

} // namespace

namespace LevelStrings {

std::vector<LevelCell> ParsePositions(std::string_view positions) {
    std::vector<LevelCell> out;
    auto entries = CUtils::BuildListFromString<std::string>(positions, U'|');
    if (!entries) return out;
    for (const std::string& e : *entries) {
        auto f = cellFields(e);
        if (!f) {
            eng::log::warning("GameLevel: skipped the field cell \"" + e + "\"");
            continue;
        }
        out.push_back({eng::Vector2{float((*f)[0]), float((*f)[1])}, (*f)[2] > 2});
    }
    return out;
}

std::vector<LevelPiece> ParsePieces(std::string_view pieces) {
    std::vector<LevelPiece> out;
    auto entries = CUtils::BuildListFromString<std::string>(pieces, U'|');
    if (!entries) return out;
    for (size_t index = 0; index < entries->size(); ++index) {
        const std::string& e = (*entries)[index];
        auto parts = CUtils::BuildListFromString<std::string>(e, U'-');
        LevelPiece p;
        p.id = int(index);
        bool ok = parts.has_value();
        // The marker has to go before the cells are read, because cellFields would refuse a lone
        // "r" and the whole piece would be dropped.
        if (ok && !parts->empty() && parts->back() == "r") {
            p.isExtra = true;
            parts->pop_back();
        }
        std::vector<eng::Vector2> cells;
        if (ok)
            for (const std::string& part : *parts) {
                auto f = cellFields(part);
                if (!f) {
                    ok = false;
                    break;
                }
                cells.push_back({float((*f)[0]), float((*f)[1])});
            }
        if (!ok || cells.size() < 2) {
            eng::log::warning("GameLevel: skipped the piece \"" + e + "\"");
            continue;
        }
        // The last cell is the tray place, so it leaves the list before the tiles are taken:
        // "1,0-0,0-r" becomes one tile at 1,0 with the tray place 0,0.
        p.bottomPosition = cells.back();
        cells.pop_back();
        p.cells = std::move(cells);
        out.push_back(std::move(p));
    }
    return out;
}

} // namespace LevelStrings
