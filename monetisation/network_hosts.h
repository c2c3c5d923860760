#pragma once
// The names under which the ad layer's hosts are configured (eng::net::Hosts: a name maps to a
// base URL such as "https://example.test"; empty, the default, switches the feature off, which
// then behaves as it does when the network fails).
namespace NetworkHosts {

inline constexpr const char* kIpEcho = "ip_echo";
inline constexpr const char* kGeolocation = "geolocation";
inline constexpr const char* kAdSettings = "ad_settings";

} // namespace NetworkHosts
