#include "app/services.h"

#include "engagement/achievement_list.h"
#include "engine/ui/canvas.h"
#include "framework/audio.h"
#include "framework/coin_wallet.h"
#include "framework/dialogs.h"
#include "framework/persistent.h"
#include "framework/progress_events.h"
#include "framework/scene_loader.h"
#include "framework/virtual_camera.h"
#include "monetisation/gtil_fetch.h"
#include "shell/game_state.h"
#include "wordgame/stored_coins.h"

namespace app {

void wireServices() {
    DialogServices::playButtonSound = [] {
        if (Sound* s = Sound::instance.get()) s->PlayButton(Sound::Button::Default);
    };
    DialogServices::loadScene = [](int index, bool fade) { CUtils::LoadScene(index, fade); };
    DialogServices::chosenLevel = &GameState::chosenLevel;
    DialogServices::hint = &GameState::hint;
    // The persistent UI camera rides on the persistent root, so it outlives every scene.
    // Coins bought where no game runs go to the word game's saved balance.
    CoinWallet::creditStored = [](int32_t coins) { return WordGameStoredCoins::Credit(coins); };
    GTilFetch::Install();
    // The modes report first solves; the achievements count them.
    ProgressEvents::counter = AchievementList::Count;
    PersistentRoot::extraPersistentComponents = [](eng::Node& root) {
        // Its canvas follows each scene's main camera.
        root.addComponent<eng::ui::Canvas>()->renderMode = eng::ui::RenderMode::ScreenSpaceCamera;
        root.addComponent<DDOLCameraUI>();
    };
}

} // namespace app
