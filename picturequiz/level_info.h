#pragma once
// The saved state of one picture directory, or of the level being played in it: the entry
// "saves.json" keeps per directory name (save_manager.h), and what the level manager records
// the hints into.
//
// Rules:
//   - `maskPath` is carried through the file unchanged and never opened: the mask of a
//     directory is always MaskPathFor(directoryName), so a stored path cannot point the game
//     at a file outside its private folder.
//   - MaskPathFor refuses (none, with a warning) a name that is empty, holds "/", "\", ".."
//     or a NUL; any other name gives <private folder>/<name>mask.png.
//   - Reading an entry is lenient: a member missing or of the wrong type keeps the default of
//     LevelInfo(name, 1) for that member.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/util/json.h"

struct LevelInfo {
    std::string directoryName;
    int currentLevel = 1;
    int lettersOppened = 0;
    bool isLettersRemoved = false;
    int openedPictures = 0;
    std::vector<int> openedPlanks;
    std::string maskPath;

    LevelInfo() = default;
    LevelInfo(std::string name, int current) : directoryName(std::move(name)), currentLevel(current) {}

    // The members in the file's order.
    eng::json::Json ToJson() const;
    static LevelInfo FromJson(const eng::json::Json& j);

    static std::optional<std::string> MaskPathFor(std::string_view directoryName);
};
