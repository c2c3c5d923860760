/*
 * Checks and records web pages against its own scheme list, then passes them to UrlOpener when
 * that is in launch mode. The options are only recorded.
 */
#include "engine/platform/webview.h"

#include "engine/platform/url_opener.h"
#include "engine/util/log.h"

namespace eng::platform {
namespace {
struct State {
    std::set<std::string> schemes{"https"};
    std::vector<WebView::Opened> record;
};
State& state() {
    static State s;
    return s;
}
} // namespace

bool WebView::open(std::string_view url, WebViewOptions options) {
    State& s = state();
    if (!detail::checkUrl(url, s.schemes, "webview")) return false;
    s.record.push_back(Opened{std::string(url), std::move(options)});
    // The opener checks again with its own list, so a scheme allowed only here is recorded but
    // returns false.
    if (UrlOpener::launching()) return UrlOpener::openUrl(url);
    return true;
}

void WebView::setAllowedSchemes(std::set<std::string> schemes) {
    std::set<std::string> lowered;
    for (auto sc : schemes) {
        // Lowered because checkUrl compares a lower-case scheme with this set.
        for (char& c : sc)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        lowered.insert(std::move(sc));
    }
    state().schemes = std::move(lowered);
}

const std::vector<WebView::Opened>& WebView::recorded() { return state().record; }
void WebView::clearRecord() { state().record.clear(); }

void WebView::reset() {
    state().schemes = {"https"};
    state().record.clear();
}

} // namespace eng::platform
