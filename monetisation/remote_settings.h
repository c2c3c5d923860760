#pragma once
// The remote ad-settings document: a small JSON object on a configured server, fetched on every
// scene load (the persistent UI camera calls GTil::Init). Six members are kept, each as text in
// the plain preference of the same name: "ba", "ia", "ra", "bi", "ii", "ri". Nothing in the game
// reads them; they are kept for later runs.
//
// The document comes from outside, so it is treated as untrusted:
//  - it is fetched over HTTPS only, and only when a host is configured (NetworkHosts::kAdSettings;
//    empty = off, the default; a base URL of another scheme is refused);
//  - a body larger than kMaxBodyBytes is dropped whole;
//  - a member is kept only when it is a string, a number or a boolean whose text is at most
//    kMaxValueLength characters of the safe set (letters, digits and "-_.:/~"), which is all an
//    ad-unit id needs; any other member leaves its preference as it was;
//  - parsing never throws: a body that is not a JSON object writes nothing.
// An error, an empty body or an unusable document changes nothing, and nothing is retried until
// the next scene load.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace RemoteSettings {

inline constexpr const char* kPath = "/games/slatepuzzle_analytic.txt";
inline constexpr std::array<const char*, 6> kKeys{"ba", "ia", "ra", "bi", "ii", "ri"};
inline constexpr size_t kMaxBodyBytes = 16 * 1024;
inline constexpr size_t kMaxValueLength = 128;

// The configured base URL + "/games/slatepuzzle_analytic.txt"; empty while no https base URL is
// configured.
std::string Url();

// The members to keep, in key order; empty when the body is not a usable JSON object.
std::vector<std::pair<std::string, std::string>> Parse(std::string_view body);
// Writes what Parse keeps into the preferences; answers how many were written.
size_t Store(std::string_view body);

} // namespace RemoteSettings
