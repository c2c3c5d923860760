/*
 * Forwards app requests to the native bridge, the URL opener and the ad service, keeping no state
 * of its own. The link functions build an address first and hand it over only if one could be
 * made. The ad functions ask the gate on each call, and the gate reads the stored flags afresh, so
 * a purchase takes effect from the next call without any notification.
 */
#include "framework/cutils_platform.h"

#include "engine/core/node.h"
#include "engine/net/hosts.h"
#include "engine/platform/bridge.h"
#include "engine/platform/url_opener.h"
#include "engine/util/log.h"
#include "engine/util/text.h"
#include "framework/ad_service.h"
#include "framework/base_controller.h"
#include "framework/cutils_prefs.h"
#include "framework/persistent.h"

namespace CUtils {

void ShowToast(std::string_view message) { eng::platform::NativeBridge::get().showToast(message); }

bool IsAppInstalled(std::string_view packageName) { return eng::platform::NativeBridge::get().isAppInstalled(packageName); }

void PushNotification(int32_t id) { eng::platform::NativeBridge::get().pushNotification(int(id)); }

std::string StorePageUrl(std::string_view packageId) {
    const std::string& host = eng::net::Hosts::get(kStoreHostName);
    if (host.empty()) return {};
    // Encoding keeps the id inside the one query value; a raw "&" in it would start a second
    // parameter.
    return "https://" + host + "/store/apps/details?id=" + eng::text::percentEncode(packageId);
}

void OpenStore() { OpenStore(ConfigController::Config().androidPackageID); }

void OpenStore(std::string_view id) {
    std::string url = StorePageUrl(id);
    if (url.empty()) {
        eng::log::info("store link: no store host is configured; nothing opens");
        return;
    }
    eng::platform::UrlOpener::openUrl(url);
}

void RateGame() {
    // Both the worker and its hook are optional, so a scene without them still goes on to the
    // store page and the stored flag.
    if (JobWorker* worker = JobWorker::instance.get(); worker && worker->onLink2Store) worker->onLink2Store();
    OpenStore();
    SetRateGame();
}

void LikeFacebookPage(std::string_view faceID) {
    eng::platform::UrlOpener::openUrl("fb://page/" + eng::text::percentEncode(faceID));
    SetLikeFbPage(faceID);
}

BaseController* GetGameController() {
    eng::Node* n = eng::findWithTag("GameController");
    return n ? n->getComponent<BaseController>() : nullptr;
}

bool IsAdGateOpen() { return !IsBuyItem() && !IsAdsRemoved(); }

void ShowBannerAd() {
    if (IsAdGateOpen()) AdService::Current().ShowBanner();
}

// Hiding skips the gate on purpose: a banner shown before "remove_ads" was set must still be
// removable once the gate has closed.
void CloseBannerAd() { AdService::Current().HideBanner(); }

void ShowFixedBannerAd() {
    if (!IsAdGateOpen()) return;
    if (JobWorker* worker = JobWorker::instance.get(); worker && worker->onShowFixedBanner) worker->onShowFixedBanner();
}

void ShowInterstitialAd() {
    if (!IsAdGateOpen()) return;
    (void)IsActionAvailable("show_ads", ConfigController::Config().interstitialAdPeriod, true);
}

} // namespace CUtils
