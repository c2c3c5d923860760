/*
 * Checks a link, records it and, in launch mode, hands it to xdg-open. openUrl runs
 * detail::checkUrl against the scheme list in the shared State, and only accepted links reach the
 * record or the launcher. Started processes are kept in the same State and collected at the next
 * launch, so opening a link never waits for one to finish.
 */
#include "engine/platform/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "engine/util/log.h"
#include "engine/util/text.h"

extern char** environ;

namespace eng::platform {
namespace {

struct State {
    std::set<std::string> schemes{"https", "mailto", "fb"};
    bool launch = false;
    std::vector<std::string> record;
    std::vector<pid_t> children;
};
State& state() {
    static State s;
    return s;
}

std::string lower(std::string_view s) { return text::asciiLower(s); }

// Collects finished launcher processes so none linger as zombies.
void reapChildren() {
    auto& kids = state().children;
    std::erase_if(kids, [](pid_t pid) {
        int status = 0;
        // WNOHANG keeps this from blocking. Zero means still running, so the pid stays listed; the
        // pid itself (finished) or -1 (nothing to wait for) removes it.
        return ::waitpid(pid, &status, WNOHANG) != 0;
    });
}

bool launch(const std::string& url) {
    reapChildren();
    std::string prog = "xdg-open";
    char* argv[] = {prog.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, so the message is built from rc and not errno.
    // Success means only that the launcher process started.
    int rc = ::posix_spawnp(&pid, prog.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        log::warning(std::string("url: cannot start xdg-open: ") + std::strerror(rc));
        return false;
    }
    state().children.push_back(pid);
    return true;
}

} // namespace

namespace detail {

bool checkUrl(std::string_view url, const std::set<std::string>& schemes, std::string_view who) {
    auto refuse = [&](std::string_view why) {
        log::warning(std::string(who) + ": URL refused (" + std::string(why) + ")");
        return false;
    };
    if (url.empty()) return refuse("empty");
    if (url.size() > UrlOpener::kMaxLength) return refuse("longer than 2048 bytes");
    for (char c : url) {
        // Where char is signed, a byte from 0x80 up would be negative and be reported as a control
        // character; the cast gives it the right reason.
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) return refuse("control character");
        if (u == ' ') return refuse("whitespace");
        if (u >= 0x80) return refuse("unencoded non-ASCII byte");
    }
    auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return refuse("no scheme");
    std::string_view scheme = url.substr(0, colon);
    bool wellFormed = std::isalpha(static_cast<unsigned char>(scheme[0])) &&
                      std::all_of(scheme.begin(), scheme.end(), [](char c) {
                          return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
                      });
    if (!wellFormed) return refuse("malformed scheme");
    // Only the URL's side is lowered here, so the set passed in must already be lower case, as
    // both setAllowedSchemes functions ensure.
    std::string s = lower(scheme);
    if (!schemes.count(s)) return refuse("scheme '" + s + "' not allowed");
    std::string_view rest = url.substr(colon + 1);
    if (s == "https" || s == "http") {
        if (!rest.starts_with("//")) return refuse("no host");
        // The host ends at the first slash, question mark or hash, and anything up to the last @
        // is dropped. For "//user@:80/x" that gives "user@:80", then ":80", which is refused
        // because only a port is left.
        std::string_view host = rest.substr(2);
        host = host.substr(0, host.find_first_of("/?#"));
        if (auto at = host.rfind('@'); at != std::string_view::npos) host = host.substr(at + 1);
        if (host.empty() || host.front() == ':') return refuse("no host");
    } else if (rest.empty()) {
        return refuse("nothing after the scheme");
    }
    return true;
}

} // namespace detail

bool UrlOpener::openUrl(std::string_view url) {
    State& s = state();
    if (!detail::checkUrl(url, s.schemes, "url")) return false;
    // Recorded before launching, so a link whose launcher fails to start is still in the record.
    s.record.emplace_back(url);
    if (s.launch) return launch(std::string(url));
    return true;
}

// Replaces the whole set, including http added by allowHttp, so call allowHttp afterwards.
void UrlOpener::setAllowedSchemes(std::set<std::string> schemes) {
    std::set<std::string> lowered;
    for (const auto& sc : schemes) lowered.insert(lower(sc));
    state().schemes = std::move(lowered);
}

const std::set<std::string>& UrlOpener::allowedSchemes() { return state().schemes; }

void UrlOpener::allowHttp(bool on) {
    if (on) state().schemes.insert("http");
    else state().schemes.erase("http");
}

void UrlOpener::setLaunch(bool on) { state().launch = on; }
bool UrlOpener::launching() { return state().launch; }
const std::vector<std::string>& UrlOpener::recorded() { return state().record; }
void UrlOpener::clearRecord() { state().record.clear(); }

// children is left alone, so launchers still running can be collected by a later launch.
void UrlOpener::reset() {
    State& s = state();
    s.schemes = {"https", "mailto", "fb"};
    s.launch = false;
    s.record.clear();
}

} // namespace eng::platform
