/*
 * Records each native call as a method name with text arguments and answers from state set
 * beforehand. The public calls go through callActivity, so the record keeps their order. Only a
 * toast does more: it is passed on to the hook if one is set.
 */
#include "engine/platform/bridge.h"

#include <exception>

#include "engine/util/log.h"

namespace eng::platform {

NativeBridge& NativeBridge::get() {
    static NativeBridge b;
    return b;
}

void NativeBridge::callActivity(std::string_view method, std::vector<std::string> args) {
    calls_.push_back(Call{std::string(method), std::move(args)});
}

void NativeBridge::showToast(std::string_view text) {
    // Recorded before the hook runs, so the call stays in the record even when the display throws.
    callActivity("showToast", {std::string(text)});
    if (!toastHook_) return;
    try {
        toastHook_(std::string(text));
    } catch (const std::exception& e) {
        log::error(std::string("bridge: the toast display failed: ") + e.what());
    } catch (...) {
        log::error("bridge: the toast display failed");
    }
}

bool NativeBridge::isAppInstalled(std::string_view packageId) {
    callActivity("isAppInstalled", {std::string(packageId)});
    return installed_.find(packageId) != installed_.end();
}

// The number is recorded as decimal text, so id 7 and id "7" leave equal records.
void NativeBridge::pushNotification(int id) { callActivity("pushNotificaiton", {std::to_string(id)}); }
void NativeBridge::pushNotification(std::string_view id) { callActivity("pushNotificaiton", {std::string(id)}); }
void NativeBridge::share(std::string_view text) { callActivity("share", {std::string(text)}); }

void NativeBridge::setToastHook(ToastHook hook) { toastHook_ = std::move(hook); }

void NativeBridge::setInstalledApps(std::set<std::string> packageIds) {
    // Replaces the earlier list. The elements are copied over because the member set has a
    // different comparator type, the one that allows lookup by string_view.
    installed_.clear();
    installed_.insert(packageIds.begin(), packageIds.end());
}

void NativeBridge::reset() {
    calls_.clear();
    installed_.clear();
    toastHook_ = nullptr;
}

} // namespace eng::platform
