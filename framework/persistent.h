#pragma once
// Objects that serve the whole app: the persistent root (GameMaster) and its template, the
// same keep-alive rule for any other object (DonotDestroyOnLoad), a timed self-removal
// (DestroyAfterTime), the hub of app-wide hooks (JobWorker), the configuration holder
// (ConfigController) and an empty published AnimationManager.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/event.h"
#include "engine/core/node.h"

// The persistent root: the first one survives scene loads, later copies remove themselves in
// the frame they are created.
class GameMaster : public eng::Component {
    ENG_COMPONENT(GameMaster, "GameMaster")
public:
    static eng::Ref<GameMaster> instance;
    void onCreate() override;
};

// The same rule for any other object, with its own instance.
class DonotDestroyOnLoad : public eng::Component {
    ENG_COMPONENT(DonotDestroyOnLoad, "DonotDestroyOnLoad")
public:
    static eng::Ref<DonotDestroyOnLoad> instance;
    void onCreate() override;
};

// Removes its object `time` seconds (scaled) after it starts; 0 means at the end of that frame.
class DestroyAfterTime : public eng::Component {
    ENG_COMPONENT(DestroyAfterTime, "DestroyAfterTime")
public:
    float time = 0;
    void onStart() override;
};

// Raised by the currency store with the amount by which the coin balance grew.
eng::Event<int32_t>& CurrencyBalanceIncreased();

// App-wide hooks other code may set; all unset by default.
class JobWorker : public eng::Component {
    ENG_COMPONENT(JobWorker, "JobWorker")
public:
    static eng::Ref<JobWorker> instance;

    std::function<void(const std::string&)> onEnterScene;
    std::function<void()> onLink2Store;
    std::function<void()> onDailyGiftReceived;
    std::function<void()> onShowBanner;
    std::function<void()> onCloseBanner;
    std::function<void()> onShowFixedBanner;
    std::function<void()> onShowInterstitial;

    // Adds the credited amount to the stored leaderboard score.
    void OnBalanceIncreased(int32_t amount);

    void onCreate() override;
    void onStart() override;
};

struct AdmobIds {
    std::string androidInterstitial, iosInterstitial, androidBanner, iosBanner, androidRewarded, iosRewarded;
};

struct GameConfig {
    AdmobIds admob;
    int32_t interstitialAdPeriod = 0;
    int32_t rewardedVideoPeriod = 0;
    int32_t rewardedVideoAmount = 0;
    std::string androidPackageID;
    std::string iosAppID;
    std::string facebookPageID;
};

class ConfigController : public eng::Component {
    ENG_COMPONENT(ConfigController, "ConfigController")
public:
    static eng::Ref<ConfigController> instance;
    GameConfig config;

    // The live controller's record; without one a warning and an empty record.
    static const GameConfig& Config();

    void onCreate() override;
};

class AnimationManager : public eng::Component {
    ENG_COMPONENT(AnimationManager, "AnimationManager")
public:
    static eng::Ref<AnimationManager> instance;
    void Launch_Right_arrow() {}
    void onStart() override;
};

// The game's configuration record (ad units, periods, store ids).
GameConfig DefaultGameConfig();

namespace PersistentRoot {

// Set by the app to add more components to the persistent root (the UI camera and any other
// app-wide service); called last, on the root, every time the template is copied.
extern std::function<void(eng::Node& root)> extraPersistentComponents;

// Builds the root's contents: GameMaster, JobWorker, ConfigController, Music and Sound with
// their players, then extraPersistentComponents.
void BuildGameMaster(eng::Node& root);

// The template scene controllers copy when no root is live (named "GameMaster").
eng::Template GameMasterTemplate();

} // namespace PersistentRoot
