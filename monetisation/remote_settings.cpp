/*
 * Builds the address of the settings document and filters its content into preferences. Store
 * writes only what Parse returns, and Parse passes each value through keptText, so no value
 * reaches the preferences unchecked.
 */
#include "monetisation/remote_settings.h"

#include "engine/storage/prefs.h"
#include "engine/util/json.h"
#include "engine/util/log.h"
#include "engine/net/hosts.h"
#include "engine/net/request_rules.h"
#include "monetisation/network_hosts.h"

namespace RemoteSettings {

namespace {

// Plain ASCII ranges keep the result independent of the locale and refuse the bytes of accented or
// other multi-byte characters.
bool safeChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.' || c == ':' || c == '/' || c == '~';
}

std::optional<std::string> keptText(const eng::json::Json& member) {
    // Null, arrays and objects stop here, before any text is made of them.
    if (!member.is_string() && !member.is_number() && !member.is_boolean()) return std::nullopt;
    std::string text = eng::json::rawText(member);
    if (text.empty() || text.size() > kMaxValueLength) return std::nullopt;
    // One unsuitable character rejects the whole value; nothing is stripped, so "a b" is dropped
    // rather than kept as "ab".
    for (char c : text)
        if (!safeChar(c)) return std::nullopt;
    return text;
}

} // namespace

std::string Url() {
    std::string base = eng::net::Hosts::get(NetworkHosts::kAdSettings);
    if (base.empty()) return {};
    if (eng::net::schemeOf(base) != "https") {
        eng::log::warning("[GTil] the ad settings host is not https; not fetched");
        return {};
    }
    while (!base.empty() && base.back() == '/') base.pop_back();
    // kPath starts with its own slash, which is why those at the end of the base are removed
    // first.
    return base + kPath;
}

std::vector<std::pair<std::string, std::string>> Parse(std::string_view body) {
    std::vector<std::pair<std::string, std::string>> kept;
    if (body.empty() || body.size() > kMaxBodyBytes) return kept;
    const std::optional<eng::json::Json> root = eng::json::parse(body);
    if (!root || !root->is_object()) return kept;
    // Walking the known keys rather than the document fixes the output order and ignores unknown
    // members. A key that is absent is skipped without a warning.
    for (const char* key : kKeys) {
        const eng::json::Json* member = eng::json::find(*root, key);
        if (!member) continue;
        if (auto text = keptText(*member)) kept.emplace_back(key, std::move(*text));
        else eng::log::warning(std::string("[GTil] ignored the setting \"") + key + "\": not a short safe text");
    }
    return kept;
}

size_t Store(std::string_view body) {
    const auto kept = Parse(body);
    for (const auto& [key, value] : kept) eng::Prefs::setString(key, value);
    return kept.size();
}

} // namespace RemoteSettings
