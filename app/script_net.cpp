// The scripted driver's commands for the outside world: configured hosts, the replies of the
// scripted HTTP fake, and how the simulated ad networks answer the next shows.
//
//   set host NAME URL                 a configured host (eng::net::Hosts), e.g. ip_echo
//   http reply URL STATUS [BODY...]   the fake answers URL with STATUS and BODY (rest of line)
//   http fail URL ERROR...            the fake fails URL with a transport error
//   ad show A|B KIND earned|closed|failed [FRAMES]
//                                     how the network's next shows of that kind end, and how
//                                     many frames each stays open first (default 0)
//   expect ad A|B CALL...|none        the network was asked CALL (a recorded call starting so),
//                                     or (none) was asked nothing at all
//   expect banner A|B|none            whose banner strip shows
//   expect url PREFIX|none            a link the game opened starts with PREFIX, or it opened none
#include <string>

#include "app/script.h"
#include "engine/net/hosts.h"
#include "engine/net/http.h"
#include "engine/net/scripted_http.h"
#include "engine/platform/ad_network_a.h"
#include "engine/platform/ad_network_b.h"
#include "engine/platform/ad_screen.h"
#include "engine/platform/url_opener.h"
#include "engine/util/numbers.h"
#include "engine/util/text.h"

namespace app {

namespace {

std::string restAfterWords(const std::string& rest, size_t n) {
    size_t pos = 0;
    for (size_t i = 0; i < n; ++i) {
        pos = rest.find_first_not_of(" \t", pos);
        if (pos == std::string::npos) return {};
        pos = rest.find_first_of(" \t", pos);
        if (pos == std::string::npos) return {};
    }
    return eng::text::trim(rest.substr(pos));
}

eng::net::ScriptedHttp* fake() { return eng::net::Http::scripted(); }

std::optional<eng::platform::AdKind> kindOf(const std::string& w) {
    if (w == "banner") return eng::platform::AdKind::Banner;
    if (w == "interstitial") return eng::platform::AdKind::Interstitial;
    if (w == "rewarded") return eng::platform::AdKind::Rewarded;
    return std::nullopt;
}

} // namespace

void registerNetCommands(ScriptDriver& d) {
    d.add("set host", [](ScriptContext&, const CommandArgs& a) -> std::string {
        if (a.words.size() < 2) return "usage: set host NAME URL";
        eng::net::Hosts::set(a.words[0], a.words[1]);
        return {};
    });
    d.add("http reply", [](ScriptContext&, const CommandArgs& a) -> std::string {
        auto status = a.words.size() >= 2 ? eng::parseInt(a.words[1]) : std::nullopt;
        if (!status) return "usage: http reply URL STATUS [BODY]";
        if (!fake()) return "the HTTP transport is not the scripted fake";
        fake()->on(a.words[0], eng::net::FakeReply::withStatus(*status, restAfterWords(a.rest, 2)));
        return {};
    });
    d.add("http fail", [](ScriptContext&, const CommandArgs& a) -> std::string {
        if (a.words.size() < 2) return "usage: http fail URL ERROR";
        if (!fake()) return "the HTTP transport is not the scripted fake";
        fake()->on(a.words[0], eng::net::FakeReply::failure(restAfterWords(a.rest, 1)));
        return {};
    });
    d.add("ad show", [](ScriptContext&, const CommandArgs& a) -> std::string {
        const char* usage = "usage: ad show A|B banner|interstitial|rewarded earned|closed|failed [FRAMES]";
        if (a.words.size() < 3) return usage;
        auto kind = kindOf(a.words[1]);
        const std::string& how = a.words[2];
        if (!kind || (a.words[0] != "A" && a.words[0] != "B")) return usage;
        eng::platform::ShowOutcome outcome;
        if (how == "earned") outcome = eng::platform::ShowOutcome::EarnedThenClosed;
        else if (how == "closed") outcome = eng::platform::ShowOutcome::ClosedWithoutReward;
        else if (how == "failed") outcome = eng::platform::ShowOutcome::FailedToShow;
        else return usage;
        eng::platform::AdScript& script = a.words[0] == "A" ? eng::platform::AdNetworkA::get().script(*kind)
                                                            : eng::platform::AdNetworkB::get().script(*kind);
        std::optional<int> frames = a.words.size() >= 4 ? eng::parseInt(a.words[3]) : std::optional<int>(0);
        if (!frames || *frames < 0) return usage;
        script.show = outcome;
        script.openFrames = *frames;
        return {};
    });
    d.add("expect ad", [](ScriptContext&, const CommandArgs& a) -> std::string {
        if (a.words.size() < 2 || (a.words[0] != "A" && a.words[0] != "B")) return "usage: expect ad A|B CALL";
        const std::string want = restAfterWords(a.rest, 1);
        const auto& calls = a.words[0] == "A" ? eng::platform::AdNetworkA::get().calls()
                                              : eng::platform::AdNetworkB::get().calls();
        if (want == "none")
            return calls.empty() ? std::string() : "expected no calls to network " + a.words[0] + ", found \"" + calls.front() + "\"";
        for (const std::string& c : calls)
            if (c.rfind(want, 0) == 0) return {};
        return "expected network " + a.words[0] + " to be asked \"" + want + "\", found " +
               (calls.empty() ? std::string("no calls") : "last \"" + calls.back() + "\"");
    });
    d.add("expect url", [](ScriptContext&, const CommandArgs& a) -> std::string {
        if (a.rest.empty()) return "usage: expect url PREFIX|none";
        const auto& opened = eng::platform::UrlOpener::recorded();
        if (a.rest == "none")
            return opened.empty() ? std::string() : "expected no link opened, found \"" + opened.front() + "\"";
        for (const std::string& u : opened)
            if (u.rfind(a.rest, 0) == 0) return {};
        return "expected a link starting \"" + a.rest + "\", found " +
               (opened.empty() ? std::string("none") : "last \"" + opened.back() + "\"");
    });
    d.add("expect banner", [](ScriptContext&, const CommandArgs& a) -> std::string {
        if (a.words.empty()) return "usage: expect banner A|B|none";
        const std::string& shown = eng::platform::AdScreen::get().bannerNetwork();
        const std::string want = a.words[0] == "none" ? std::string() : a.words[0];
        if (shown == want) return {};
        return "expected the banner of " + a.words[0] + ", found " + (shown.empty() ? std::string("none") : shown);
    });
}

} // namespace app
