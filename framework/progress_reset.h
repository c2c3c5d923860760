#pragma once
// The word game's side of the progress reset. The reset dialog lives in every scene that has an
// information panel, but only the word game's scene holds its progress in memory, so the word
// game registers what the reset must do there while its controller lives; elsewhere the slot
// is empty and the reset works on the save file alone.
//
// Rules:
//   - Registration is last-wins and weak (the owner's lifetime bounds the target); a target of
//     a scene that is gone, or of an earlier engine, reads as absent.
//   - Without a target the save file is "<private folder>/<kDefaultSaveFileName>.json".
#include <cstdint>
#include <string>

#include "engine/core/node.h"

class ProgressResetTarget {
public:
    virtual ~ProgressResetTarget() = default;
    // The save file of the live game.
    virtual std::string SaveFilePath() const = 0;
    // Forgets the progress held in memory (level records, points, the ad countdown), sets the
    // balance to `coins` and refreshes what shows them, so the next save writes a fresh start.
    virtual void ResetProgress(int32_t coins) = 0;
};

namespace ProgressReset {

inline constexpr const char* kDefaultSaveFileName = "save";
// The balance a reset player starts over with.
inline constexpr int32_t kCoinsAfterReset = 1000;

void Register(eng::Component* owner, ProgressResetTarget* target);
void Unregister(const ProgressResetTarget* target);
ProgressResetTarget* Current();

// The live target's save file, else the default one in the private folder.
std::string SaveFilePath();

} // namespace ProgressReset
