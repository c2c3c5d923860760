/*
 * Keeps one unowned pointer to the installed source. The destructor uninstalls its own object, so
 * a destroyed source is not left as the current one.
 */
#include "picturequiz/level_word_source.h"

#include "engine/core/node.h"

namespace {

LevelWordSource* gSource = nullptr;

// The constant exists for its initialiser, which registers the reset handler.
const bool kResetRegistered = [] {
    eng::onReset([] { gSource = nullptr; });
    return true;
}();

} // namespace

LevelWordSource::~LevelWordSource() { Uninstall(this); }

LevelWordSource* LevelWordSource::Current() { return gSource; }

void LevelWordSource::Install(LevelWordSource* source) { gSource = source; }

void LevelWordSource::Uninstall(LevelWordSource* source) {
    if (gSource == source) gSource = nullptr;
}
