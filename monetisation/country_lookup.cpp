/*
 * Turns configured hosts into lookup URLs, reduces the two replies to an address and a country
 * name, and tests that name for the network choice. A missing host gives an empty string and an
 * unusable reply gives nullopt, which the caller has to check before going on.
 */
#include "monetisation/country_lookup.h"

#include "engine/net/hosts.h"
#include "engine/net/request_rules.h"
#include "engine/util/json.h"
#include "monetisation/network_hosts.h"

std::optional<IpApiData> IpApiData::CreateFromJSON(std::string_view body) {
    const std::optional<eng::json::Json> root = eng::json::parse(body);
    if (!root || !root->is_object()) return std::nullopt;
    auto name = eng::json::getString(*root, "country_name");
    if (!name) return std::nullopt;
    return IpApiData{std::move(*name)};
}

namespace CountryLookup {

namespace {
// Trailing slashes are stripped so that callers can add their own: "host//" becomes "host", and a
// value of slashes alone counts as not configured.
std::string base(const char* name) {
    std::string b = eng::net::Hosts::get(name);
    while (!b.empty() && b.back() == '/') b.pop_back();
    return b;
}
} // namespace

std::string EchoUrl() {
    const std::string b = base(NetworkHosts::kIpEcho);
    return b.empty() ? b : b + "/";
}

std::string GeolocationUrl(const std::string& address) {
    const std::string b = base(NetworkHosts::kGeolocation);
    // The address is joined unescaped, so pass only what AddressFromEcho returned.
    return b.empty() ? b : b + "/" + address + "/json/";
}

std::optional<std::string> AddressFromEcho(std::string_view body) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!body.empty() && space(body.front())) body.remove_prefix(1);
    while (!body.empty() && space(body.back())) body.remove_suffix(1);
    if (!eng::net::isIpLiteral(body)) return std::nullopt;
    return std::string(body);
}

bool PicksSecondNetwork(const std::optional<std::string>& countryName) {
    return countryName && (*countryName == "Russia" || *countryName == "Russian Federation");
}

} // namespace CountryLookup
