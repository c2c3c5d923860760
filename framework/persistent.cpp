/*
 * Keeps one live root object for the app and publishes its components through static references.
 * BuildGameMaster adds them in a fixed order, and GameMaster, JobWorker and ConfigController
 * record themselves in `instance` as they are created. JobWorker then listens to
 * CurrencyBalanceIncreased and adds each amount to the leaderboard score. A reset handler empties
 * the references and the event.
 */
#include "framework/persistent.h"

#include "engine/platform/app_info.h"
#include "engine/util/log.h"
#include "framework/audio.h"
#include "framework/cutils_prefs.h"

eng::Ref<GameMaster> GameMaster::instance;
eng::Ref<DonotDestroyOnLoad> DonotDestroyOnLoad::instance;
eng::Ref<JobWorker> JobWorker::instance;
eng::Ref<ConfigController> ConfigController::instance;
eng::Ref<AnimationManager> AnimationManager::instance;

namespace PersistentRoot {
std::function<void(eng::Node& root)> extraPersistentComponents;
}

namespace {

// The comma expression makes the registration part of an initialiser, so it runs during static
// initialisation. The references and the event are static and would otherwise carry over a reset.
const bool kResetRegistered = (eng::onReset([] {
                                   GameMaster::instance.reset();
                                   DonotDestroyOnLoad::instance.reset();
                                   JobWorker::instance.reset();
                                   ConfigController::instance.reset();
                                   AnimationManager::instance.reset();
                                   CurrencyBalanceIncreased().removeAll();
                               }),
                               true);

// The keep-alive rule shared by GameMaster and DonotDestroyOnLoad.
template <class T>
void KeepFirstCopy(T* self, eng::Ref<T>& instance) {
    // A surplus copy leaves the reference untouched; once the first copy is gone, the next one
    // created takes its place.
    T* live = instance.live() ? instance.get() : nullptr;
    if (live && live != self) {
        eng::destroy(&self->node());
        return;
    }
    instance = self;
    eng::Node& n = self->node();
    // A child object still becomes the instance, but returns before it is kept across loads.
    if (n.parent()) {
        eng::log::warning(std::string("[") + T::staticTypeName() + "] only a root object can survive scene loads: " +
                          n.name());
        return;
    }
    eng::keepAcrossLoads(&n);
}

} // namespace

void GameMaster::onCreate() { KeepFirstCopy(this, instance); }
void DonotDestroyOnLoad::onCreate() { KeepFirstCopy(this, instance); }

void DestroyAfterTime::onStart() { eng::destroy(&node(), time); }

eng::Event<int32_t>& CurrencyBalanceIncreased() {
    static eng::Event<int32_t> event;
    return event;
}

void JobWorker::onCreate() { instance = this; }

void JobWorker::onStart() {
    eng::Ref<JobWorker> self(this);
    // Tied to this component, so a removed worker is dropped rather than called.
    CurrencyBalanceIncreased().add(
        [self](int32_t amount) {
            if (JobWorker* w = self.get()) w->OnBalanceIncreased(amount);
        },
        self);
}

void JobWorker::OnBalanceIncreased(int32_t amount) {
    // Added in 64 bits so the sum cannot overflow before it is clamped: 2147483600 + 100 gives
    // 2147483700, stored as 2147483647.
    int64_t sum = int64_t(CUtils::GetLeaderboardScore()) + amount;
    if (sum > INT32_MAX) sum = INT32_MAX;
    if (sum < INT32_MIN) sum = INT32_MIN;
    CUtils::SetLeaderboardScore(int32_t(sum));
}

void ConfigController::onCreate() { instance = this; }

const GameConfig& ConfigController::Config() {
    // The returned reference points into the component, so it must not be held longer than the
    // controller lives.
    if (ConfigController* c = instance.get()) return c->config;
    eng::log::warning("[ConfigController] no live ConfigController; using an empty configuration");
    static const GameConfig empty;
    return empty;
}

void AnimationManager::onStart() { instance = this; }

GameConfig DefaultGameConfig() {
    GameConfig g;
    g.interstitialAdPeriod = 90;
    g.rewardedVideoPeriod = 60;
    g.rewardedVideoAmount = 20;
    g.androidPackageID = eng::platform::AppInfo::packageId();
    g.iosAppID = "";
    g.facebookPageID = "";
    return g;
}

namespace PersistentRoot {

void BuildGameMaster(eng::Node& root) {
    // GameMaster first: a surplus copy is destroyed before its other components are created.
    root.addComponent<GameMaster>();
    root.addComponent<JobWorker>();
    root.addComponent<ConfigController>()->config = DefaultGameConfig();
    AddMusicAndSound(root);
    if (extraPersistentComponents) extraPersistentComponents(root);
}

// The hook is read when the builder runs, so one set after this template was made still counts.
eng::Template GameMasterTemplate() { return eng::Template("GameMaster", [](eng::Node& root) { BuildGameMaster(root); }); }

} // namespace PersistentRoot
