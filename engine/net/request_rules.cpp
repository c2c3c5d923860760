/*
 * Decides by text alone whether a request may be sent and whether a string is a plain IP address,
 * and looks up response headers. checkRequest builds on schemeOf and stops at the first rule that
 * fails, giving the same error text for each.
 */
#include "engine/net/request_rules.h"

#include <arpa/inet.h>

#include <cctype>

#include "engine/util/text.h"

namespace eng::net {

std::optional<std::string> Response::header(std::string_view name) const {
    const std::string want = text::asciiLower(name);
    for (const auto& [k, v] : headers)
        if (text::asciiLower(k) == want) return v;
    return std::nullopt;
}

std::string schemeOf(std::string_view url) {
    size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return {};
    // The first character must be a letter; digits, '+', '-' and '.' may follow, so "a1:" has a
    // scheme and "1a:" has none.
    for (size_t i = 0; i < colon; ++i) {
        unsigned char c = url[i];
        bool ok = std::isalpha(c) || (i > 0 && (std::isdigit(c) || c == '+' || c == '-' || c == '.'));
        if (!ok) return {};
    }
    return text::asciiLower(url.substr(0, colon));
}

namespace {

// Leaves only the characters from '!' to '~'.
bool plainAscii(std::string_view s) {
    for (unsigned char c : s)
        if (c <= 0x20 || c >= 0x7f) return false;
    return true;
}

bool splitsRequest(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

} // namespace

std::string checkRequest(const Request& request) {
    const std::string_view url = request.url;
    const std::string scheme = schemeOf(url);
    if (scheme != "http" && scheme != "https") return "refused url";
    if (!plainAscii(url)) return "refused url";
    // Lower-casing keeps the length, so the scheme's size plus one also skips the colon in the
    // original URL.
    std::string_view rest = url.substr(scheme.size() + 1);
    if (rest.substr(0, 2) != "//") return "refused url";
    rest.remove_prefix(2);
    // With no path, query or fragment this is npos and the whole rest counts as the host part.
    size_t end = rest.find_first_of("/?#");
    if (rest.substr(0, end).empty()) return "refused url";
    for (const auto& [k, v] : request.options.headers)
        if (k.empty() || splitsRequest(k) || splitsRequest(v)) return "refused url";
    return {};
}

bool isIpLiteral(std::string_view text) {
    // The longest IPv6 text is 45 characters: 30 for six full groups with their colons, then 15
    // for a dotted IPv4 part.
    if (text.empty() || text.size() > 45) return false;
    std::string s(text);
    unsigned char buf[16];
    // inet_pton takes exactly the dotted-quad and RFC 4291 forms, with no spaces, brackets,
    // zone ids or leading zeros in IPv4 parts.
    if (s.find(':') == std::string::npos) return ::inet_pton(AF_INET, s.c_str(), buf) == 1;
    return ::inet_pton(AF_INET6, s.c_str(), buf) == 1;
}

} // namespace eng::net
