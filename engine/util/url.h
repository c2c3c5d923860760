#pragma once
// Absolute URL splitting, deliberately strict: anything odd is refused rather than
// guessed at, because the result names cache files and gates which links open.
#include <optional>
#include <string>
#include <string_view>

namespace eng::url {

struct Url {
    std::string scheme;   // lower-cased
    std::string host;     // lower-cased; IPv6 literals keep their brackets; "" for opaque forms
    int port = -1;        // -1 when none is given
    std::string path;     // percent-decoded
    std::string rawPath;  // as written; "/" when an authority is followed by nothing
    std::string query;    // raw, without '?'
    std::string fragment; // raw, without '#'
};

// "scheme://host[:port][/path][?query][#fragment]" or an opaque "scheme:rest" such as
// "mailto:a@b.c?subject=x". Relative references, user info, spaces, control
// characters, non-ASCII bytes, bad escapes and bad ports give empty with a warning.
// An empty host is accepted only for file URLs.
std::optional<Url> parse(std::string_view text);

} // namespace eng::url
