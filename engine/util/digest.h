#pragma once
// Message digests and OS randomness, all through OpenSSL. Raw results are byte strings;
// the *Hex variants give lower-case hexadecimal.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace eng::digest {

std::string md5Hex(std::string_view bytes);
std::string sha256(std::string_view bytes);
std::string sha256Hex(std::string_view bytes);
std::string hmacSha256(std::string_view key, std::string_view data);
std::string hmacSha256Hex(std::string_view key, std::string_view data);

// Cryptographically strong random bytes; empty (with an error logged) if the OS source fails.
std::string randomBytes(size_t n);

// Lower-case hex of arbitrary bytes.
std::string toHex(std::string_view bytes);
// Value of one hex digit (either case), or -1.
int hexDigitValue(char c);
// Bytes from hex text; empty on an odd length or a non-hex digit.
std::optional<std::string> fromHex(std::string_view hex);

} // namespace eng::digest
