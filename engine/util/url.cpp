/*
 * Splits an absolute URL into scheme, host, port, path, query and fragment, checking each part's
 * characters along the way. The parse cuts from the outside in: scheme first, then fragment and
 * query from the end, then the authority if "//" follows the scheme, and the path last. Every
 * rejection goes through fail, which logs the reason and yields an empty result, so a caller never
 * receives a half-filled Url.
 */
#include "engine/util/url.h"

#include "engine/util/log.h"
#include "engine/util/text.h"

namespace eng::url {

namespace {

bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHex(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
// Together with isSubDelim this uses explicit ASCII sets, so spaces, control characters and
// non-ASCII bytes are refused and must arrive percent-encoded.
bool isUnreserved(char c) { return isAlpha(c) || isDigit(c) || c == '-' || c == '.' || c == '_' || c == '~'; }
bool isSubDelim(char c) {
    switch (c) {
    case '!': case '$': case '&': case '\'': case '(': case ')':
    case '*': case '+': case ',': case ';': case '=': return true;
    default: return false;
    }
}

// pchar plus '/' and '?', the set allowed in paths, queries and fragments.
bool validComponent(std::string_view s, bool allowQuestion) {
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '%') {
            // Both hex digits must lie inside the component. For "a%4" the '%' is at 1 and 1 + 2
            // reaches the size 3, so it is rejected before anything past the end is read.
            if (i + 2 >= s.size() || !isHex(s[i + 1]) || !isHex(s[i + 2])) return false;
            i += 2;
        } else if (!(isUnreserved(c) || isSubDelim(c) || c == ':' || c == '@' || c == '/' ||
                     (allowQuestion && c == '?'))) {
            return false;
        }
    }
    return true;
}

// Returns the empty optional itself, so a check in parse can log and leave in one statement.
std::optional<Url> fail(std::string_view text, const char* why) {
    log::warning("url: cannot parse \"" + std::string(text) + "\": " + why);
    return std::nullopt;
}

} // namespace

std::optional<Url> parse(std::string_view text) {
    Url url;
    size_t colon = text.find(':');
    // Empty text has no colon, so the test order stops evaluation before text[0] is read.
    if (colon == std::string_view::npos || colon == 0 || !isAlpha(text[0])) return fail(text, "no scheme");
    for (size_t i = 1; i < colon; ++i) {
        char c = text[i];
        if (!(isAlpha(c) || isDigit(c) || c == '+' || c == '-' || c == '.')) return fail(text, "bad scheme");
    }
    // Lower-casing here lets the scheme comparisons below match "HTTP" as well as "http".
    url.scheme = text::asciiLower(text.substr(0, colon));
    std::string_view rest = text.substr(colon + 1);

    // Split off the fragment, then the query; what remains is the authority and path.
    if (size_t hash = rest.find('#'); hash != std::string_view::npos) {
        // The fragment must go first, because it may contain a '?' of its own: "a?b#c?d" has query
        // "b" and fragment "c?d".
        url.fragment = std::string(rest.substr(hash + 1));
        rest = rest.substr(0, hash);
    }
    if (size_t q = rest.find('?'); q != std::string_view::npos) {
        // Only the first '?' separates; later ones stay in the query. The query is stored still
        // escaped, so an encoded '&' remains distinguishable from a separator.
        url.query = std::string(rest.substr(q + 1));
        rest = rest.substr(0, q);
    }
    if (!validComponent(url.fragment, true)) return fail(text, "bad fragment");
    if (!validComponent(url.query, true)) return fail(text, "bad query");

    if (text::startsWith(rest, "//")) {
        rest.remove_prefix(2);
        size_t slash = rest.find('/');
        std::string_view authority = rest.substr(0, slash);
        std::string_view path = slash == std::string_view::npos ? std::string_view("/") : rest.substr(slash);

        std::string_view host = authority, port;
        if (authority.find('@') != std::string_view::npos) return fail(text, "user info is not accepted");
        // Bracketed hosts are handled apart because their own colons would be mistaken for the
        // port separator. "[::1]:8080" gives host "[::1]", brackets included, and port "8080".
        if (!authority.empty() && authority.front() == '[') {
            size_t close = authority.find(']');
            if (close == std::string_view::npos) return fail(text, "unclosed IPv6 literal");
            host = authority.substr(0, close + 1);
            std::string_view after = authority.substr(close + 1);
            if (!after.empty()) {
                if (after.front() != ':') return fail(text, "junk after IPv6 literal");
                port = after.substr(1);
            }
            for (char c : host.substr(1, host.size() - 2))
                if (!(isHex(c) || c == ':' || c == '.')) return fail(text, "bad IPv6 literal");
            if (host.size() == 2) return fail(text, "empty IPv6 literal");
        } else {
            // Splits at the last colon. Any earlier colon stays in the host and is refused there,
            // so "a:b:80" fails as a bad character in host.
            if (size_t pc = authority.rfind(':'); pc != std::string_view::npos) {
                host = authority.substr(0, pc);
                port = authority.substr(pc + 1);
            }
            for (size_t i = 0; i < host.size(); ++i) {
                char c = host[i];
                if (c == '%') {
                    if (i + 2 >= host.size() || !isHex(host[i + 1]) || !isHex(host[i + 2]))
                        return fail(text, "bad escape in host");
                    i += 2;
                } else if (!(isUnreserved(c) || isSubDelim(c))) {
                    return fail(text, "bad character in host");
                }
            }
        }
        if (host.empty() && url.scheme != "file") return fail(text, "empty host");
        // A colon with nothing after it is accepted and, like no colon at all, leaves url.port at
        // its initial value.
        if (!port.empty()) {
            long value = 0;
            for (char c : port) {
                if (!isDigit(c)) return fail(text, "bad port");
                value = value * 10 + (c - '0');
                // Checking after each digit keeps the value small: it can reach at most 65535 * 10
                // + 9 before rejection, so a long digit string cannot overflow.
                if (value > 65535) return fail(text, "port out of range");
            }
            url.port = static_cast<int>(value);
        }
        url.host = text::asciiLower(host);
        rest = path;
    } else if (url.scheme == "http" || url.scheme == "https" || url.scheme == "ftp" || url.scheme == "file") {
        // These schemes need an authority. Others may go without one, so "mailto:a@b" continues
        // with "a@b" as its path.
        return fail(text, "missing \"//\" after the scheme");
    } else if (rest.empty()) {
        return fail(text, "nothing after the scheme");
    }

    if (!validComponent(rest, false)) return fail(text, "bad path");
    // Decoding waits until all splitting is done, so an encoded '/' or '?' cannot act as a
    // delimiter. In the decoded path "%2F" looks like an ordinary slash; rawPath keeps the
    // difference.
    auto decoded = text::percentDecode(rest);
    if (!decoded) return fail(text, "bad escape in path");
    url.rawPath = std::string(rest);
    url.path = std::move(*decoded);
    return url;
}

} // namespace eng::url
