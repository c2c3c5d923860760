/*
 * Creates network B's ads, recording each creation, and turns the single opened step into B's own
 * run of events. An ad keeps a pointer to the network's scripts, so its click setting is read when
 * it opens, not when it is created.
 */
#include "engine/platform/ad_network_b.h"

namespace eng::platform {

void AdNetworkB::Ad::deliverOpened() {
    shown.invoke();
    impression.invoke("{\"network\":\"B\",\"ad_unit_id\":\"" + unitId() + "\",\"kind\":\"" + adKindName(kind()) + "\"}");
    if ((*scripts_)[size_t(kind())].clickedWhileOpen) {
        clicked.invoke();
        left.invoke();
        returned.invoke();
    }
}

AdNetworkB& AdNetworkB::get() {
    static AdNetworkB n;
    return n;
}

int AdNetworkB::stickyWidthDp(float safeAreaWidthPx, float dpi) {
    // The negated tests turn NaN into 0 as well as zero and negative input. Example: 1080 px at
    // 420 dpi is 1080 / 2.625 = 411.4, so 411 dp.
    if (!(dpi > 0) || !(safeAreaWidthPx > 0)) return 0;
    return int(safeAreaWidthPx / (dpi / 160.f));
}

std::shared_ptr<AdNetworkB::Ad> AdNetworkB::banner(std::string unitId, int widthDp) {
    calls_.push_back("create banner " + unitId + " sticky " + std::to_string(widthDp));
    return std::make_shared<Ad>(std::move(unitId), AdKind::Banner, widthDp, &scripts_, &calls_);
}

std::shared_ptr<AdNetworkB::Ad> AdNetworkB::interstitial(std::string unitId) {
    calls_.push_back("create interstitial " + unitId);
    return std::make_shared<Ad>(std::move(unitId), AdKind::Interstitial, 0, &scripts_, &calls_);
}

std::shared_ptr<AdNetworkB::Ad> AdNetworkB::rewarded(std::string unitId) {
    calls_.push_back("create rewarded " + unitId);
    return std::make_shared<Ad>(std::move(unitId), AdKind::Rewarded, 0, &scripts_, &calls_);
}

} // namespace eng::platform
