#pragma once
// Where the picture level's answer comes from, as the level manager and the screen see it. The
// word is chosen by a controller of a mode built on this folder (the emoji quiz); it installs
// itself here while it lives, so this folder never names it.
//
// Rules:
//   - The last source installed is the current one; Uninstall of another changes nothing; the
//     engine's reset empties the seat.
//   - HasLevel is false when the chosen world and level name no playable level: the managers
//     then skip their set-up. No source at all counts as no level.
//   - Main thread only.
#include <string>

class LevelWordSource {
public:
    virtual ~LevelWordSource();

    static LevelWordSource* Current();
    static void Install(LevelWordSource* source);
    static void Uninstall(LevelWordSource* source);

    virtual bool HasLevel() const = 0;
    // The answer word as the table stores it, spaces included.
    virtual std::string Word() const = 0;
};
