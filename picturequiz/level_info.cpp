/*
 * Converts a directory's saved state to and from JSON and names its mask file. ToJson and FromJson
 * must use the same keys: one renamed on a single side raises no error, and that member just reads
 * back as its default.
 */
#include "picturequiz/level_info.h"

#include "engine/storage/files.h"
#include "engine/util/log.h"

using eng::json::Json;

Json LevelInfo::ToJson() const {
    Json j = Json::object();
    j["directoryName"] = directoryName;
    j["currentLevel"] = currentLevel;
    j["lettersOppened"] = lettersOppened;
    j["isLettersRemoved"] = isLettersRemoved;
    j["openedPictures"] = openedPictures;
    // Created even when no plank is open, so the key is written as an empty array and not left
    // out.
    j["openedPlanks"] = Json::array();
    for (int p : openedPlanks) j["openedPlanks"].push_back(p);
    j["maskPath"] = maskPath;
    return j;
}

LevelInfo LevelInfo::FromJson(const Json& j) {
    LevelInfo info(eng::json::getString(j, "directoryName").value_or(""), 1);
    info.currentLevel = eng::json::getInt(j, "currentLevel").value_or(1);
    info.lettersOppened = eng::json::getInt(j, "lettersOppened").value_or(0);
    info.isLettersRemoved = eng::json::getBool(j, "isLettersRemoved").value_or(false);
    info.openedPictures = eng::json::getInt(j, "openedPictures").value_or(0);
    // Entries that asInt rejects are dropped one by one, and the others keep their order. Anything
    // but an array leaves the list empty.
    if (const Json* planks = eng::json::find(j, "openedPlanks"); planks && planks->is_array())
        for (const Json& p : *planks)
            if (std::optional<int> v = eng::json::asInt(p)) info.openedPlanks.push_back(*v);
    info.maskPath = eng::json::getString(j, "maskPath").value_or("");
    return info;
}

std::optional<std::string> LevelInfo::MaskPathFor(std::string_view name) {
    // ".." is searched for anywhere in the name, so "a..b" is refused too, while a single dot
    // passes.
    const bool bad = name.empty() || name.find('/') != std::string_view::npos ||
                     name.find('\\') != std::string_view::npos || name.find("..") != std::string_view::npos ||
                     name.find('\0') != std::string_view::npos;
    if (bad) {
        eng::log::warning("[LevelInfo] no mask path for the directory name \"" + std::string(name) + "\"");
        return std::nullopt;
    }
    return eng::files::safeChild(eng::files::privatePath(), std::string(name) + "mask.png");
}
