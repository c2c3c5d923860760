/*
 * Builds network A's ads through one shared factory, which records each creation and hands every
 * ad pointers to the network's own scripts and call record.
 */
#include "engine/platform/ad_network_a.h"

namespace eng::platform {

AdNetworkA& AdNetworkA::get() {
    static AdNetworkA n;
    return n;
}

std::shared_ptr<AdNetworkA::Ad> AdNetworkA::make(AdKind kind, std::string unitId) {
    // The record is written first because the return below moves unitId away.
    calls_.push_back(std::string("create ") + adKindName(kind) + " " + unitId);
    return std::make_shared<Ad>("A", kind, std::move(unitId), &scripts_, &calls_);
}

std::shared_ptr<AdNetworkA::Ad> AdNetworkA::banner(std::string unitId) { return make(AdKind::Banner, std::move(unitId)); }
std::shared_ptr<AdNetworkA::Ad> AdNetworkA::interstitial(std::string unitId) { return make(AdKind::Interstitial, std::move(unitId)); }
std::shared_ptr<AdNetworkA::Ad> AdNetworkA::rewarded(std::string unitId) { return make(AdKind::Rewarded, std::move(unitId)); }

} // namespace eng::platform
