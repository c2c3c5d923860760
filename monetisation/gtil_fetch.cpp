/*
 * Downloads the settings document in a routine and hands a successful, non-empty reply to
 * RemoteSettings::Store, which decides what is kept.
 */
#include "monetisation/gtil_fetch.h"

#include "engine/net/http.h"
#include "engine/util/log.h"
#include "framework/ad_service.h"
#include "monetisation/remote_settings.h"

namespace GTilFetch {

void Install() {
    GTil::initHook = [](eng::Component* behaviour) {
        // Read again on each call; an empty address starts no routine.
        std::string url = RemoteSettings::Url();
        if (url.empty() || !behaviour) return;
        behaviour->startRoutine(PushInfo(std::move(url)));
    };
}

eng::Routine PushInfo(std::string url) {
    eng::net::Options options;
    options.maxBody = RemoteSettings::kMaxBodyBytes;
    eng::net::Response reply = co_await eng::net::Http::get(url, options);
    // Both cases store nothing, but only a failed request is logged.
    if (!reply.ok() || reply.bytes.empty()) {
        if (!reply.ok()) eng::log::info("[GTil] no remote settings: " + reply.error);
        co_return;
    }
    RemoteSettings::Store(reply.text());
}

} // namespace GTilFetch
