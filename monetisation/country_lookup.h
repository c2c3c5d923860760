#pragma once
// The player's country, looked up once per run to choose the ad network: the public IP address
// from an echo service (plain text), then an IP-geolocation document for that address (JSON,
// only "country_name" is read). Both hosts are configuration (base URLs, NetworkHosts); an empty
// one is a lookup that fails at once. Both replies come from outside: the address goes into a URL path only when it
// is a bare IPv4 or IPv6 literal, and the document is parsed without exceptions.
//
// The choice: exactly "Russia" or exactly "Russian Federation" (ordinal comparison) picks the
// second network; any other name, or none, the first.
#include <optional>
#include <string>
#include <string_view>

struct IpApiData {
    std::string country_name;
    // Empty when the body is not a JSON object with a string "country_name".
    static std::optional<IpApiData> CreateFromJSON(std::string_view body);
};

namespace CountryLookup {

// The echo service's root, "<base>/"; empty while no host is configured.
std::string EchoUrl();
// "<base>/<address>/json/"; empty while no host is configured.
std::string GeolocationUrl(const std::string& address);
// The echo reply as an address (surrounding ASCII white space dropped), or empty when it is
// not a bare IP literal.
std::optional<std::string> AddressFromEcho(std::string_view body);

bool PicksSecondNetwork(const std::optional<std::string>& countryName);

} // namespace CountryLookup
