/*
 * Publishes the scene's registry through a static reference and picks piece sprites by id.
 */
#include "tilepuzzle/mono_utils.h"

eng::Ref<MonoUtils> MonoUtils::instance;

namespace {
const bool kResetRegistered = (eng::onReset([] { MonoUtils::instance.reset(); }), true);
}

void MonoUtils::onCreate() { instance = this; }

void MonoUtils::onDestroy() {
    if (instance.get() == this) instance.reset();
}

// Negative ids wrap too: with 5 sprites, -1 gives index 4.
eng::SpritePtr MonoUtils::SpriteFor(int id) const {
    if (tileSprites.empty()) return nullptr;
    int n = int(tileSprites.size());
    return tileSprites[size_t(((id % n) + n) % n)];
}
