#pragma once
// The CUtils operations that leave the app or reach into the platform: the three activity
// calls of the native bridge, the store and Facebook links, the rate action, the game
// controller lookup, and the thin ad wrappers behind the ad gate.
//
// Links: the store page is "https://" + the "store" host + "/store/apps/details?id=" + id, the
// page link "fb://page/" + id; ids are percent-encoded, and the URL opener takes only https, fb
// and mailto, never through a shell. The store host is configuration (eng::net::Hosts, name
// "store", e.g. "play.google.com"); while it is empty no store page opens, and the rate action
// still records that it ran.
//
// The ad gate is open while neither "buy_item" nor "remove_ads" (scrambled flags) is set.
#include <cstdint>
#include <string>
#include <string_view>

class BaseController;

namespace CUtils {

// The store host's name in eng::net::Hosts.
inline constexpr const char* kStoreHostName = "store";

void ShowToast(std::string_view message);
bool IsAppInstalled(std::string_view packageName);
void PushNotification(int32_t id);

// The store page address of a package id, or empty while no store host is configured.
std::string StorePageUrl(std::string_view packageId);
void OpenStore();                    // the configured androidPackageID
void OpenStore(std::string_view id);
// The onLink2Store hook (when set), the store page, then "rate_game" is stored true, whether
// or not anything opened.
void RateGame();
// Opens the page's deep link, then records the like for that id.
void LikeFacebookPage(std::string_view faceID);

// The BaseController of the node tagged "GameController", or null.
BaseController* GetGameController();

bool IsAdGateOpen();
void ShowBannerAd();       // gated
void CloseBannerAd();      // not gated
void ShowFixedBannerAd();  // gated; raises the onShowFixedBanner hook
// Evaluates the interstitial gate and shows nothing; with a first time counted as available,
// it stores nothing either.
void ShowInterstitialAd();

} // namespace CUtils
