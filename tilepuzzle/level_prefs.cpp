/*
 * Turns a level's saved layout into JSON text and back, and looks up a piece's entry by id.
 * Reading is all or nothing: one malformed entry gives up the whole layout.
 */
#include "tilepuzzle/level_prefs.h"

#include <nlohmann/json.hpp>

#include "engine/util/log.h"

std::string LevelPrefs::ToJson() const {
    // The ordered type writes members in the order they are added, so "id" comes before
    // "boardPosition" in the stored text.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const PiecePrefs& p : piecesPrefs) {
        nlohmann::ordered_json entry;
        entry["id"] = p.id;
        entry["boardPosition"] = p.boardPosition;
        list.push_back(std::move(entry));
    }
    nlohmann::ordered_json doc;
    doc["piecesPrefs"] = std::move(list);
    return doc.dump();
}

LevelPrefs LevelPrefs::FromJson(std::string_view text) {
    LevelPrefs out;
    auto doc = nlohmann::json::parse(text, nullptr, false);
    auto bad = [&] {
        eng::log::warning("LevelPrefs: the stored layout is not readable; the level starts empty");
        return LevelPrefs{};
    };
    if (doc.is_discarded() || !doc.is_object()) return bad();
    auto it = doc.find("piecesPrefs");
    // An object without the list counts as an empty layout and gives no warning.
    if (it == doc.end()) return out;
    if (!it->is_array()) return bad();
    for (const auto& e : *it) {
        if (!e.is_object()) return bad();
        auto id = e.find("id");
        auto pos = e.find("boardPosition");
        if (id == e.end() || !id->is_number_integer() || pos == e.end() || !pos->is_string()) return bad();
        out.piecesPrefs.push_back({id->get<int>(), pos->get<std::string>()});
    }
    return out;
}

// The result points into piecesPrefs, so it holds only until that list changes. With a repeated id
// the first entry wins, and an unknown id gives null.
const PiecePrefs* LevelPrefs::Find(int id) const {
    for (const PiecePrefs& p : piecesPrefs)
        if (p.id == id) return &p;
    return nullptr;
}
