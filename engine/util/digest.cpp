/*
 * Wraps OpenSSL's hashes, HMAC and random source, with hex conversion both ways. Digests are raw
 * bytes unless the function name ends in Hex. OpenSSL failures are logged and come back as an
 * empty string, which the Hex variants pass on as empty hex, so callers have to check for it.
 */
#include "engine/util/digest.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <memory>

#include "engine/util/log.h"

namespace eng::digest {
namespace {

std::string evpDigest(const EVP_MD* md, std::string_view bytes) {
    // The deleter frees the context on every return path.
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (!ctx || EVP_DigestInit_ex(ctx.get(), md, nullptr) != 1 ||
        EVP_DigestUpdate(ctx.get(), bytes.data(), bytes.size()) != 1 ||
        EVP_DigestFinal_ex(ctx.get(), out, &len) != 1) {
        log::error("digest: OpenSSL digest failed");
        return {};
    }
    // The length is passed explicitly because a digest may contain zero bytes.
    return std::string(reinterpret_cast<const char*>(out), len);
}

} // namespace

std::string toHex(std::string_view bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    // Taken as unsigned, since a negative char would shift to a negative index into digits.
    for (unsigned char c : bytes) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 0x0f]);
    }
    return out;
}

int hexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> fromHex(std::string_view hex) {
    // An odd length cannot form whole bytes. Empty input is valid and gives an empty string,
    // unlike nullopt for bad digits.
    if (hex.size() % 2) return std::nullopt;
    std::string out;
    out.reserve(hex.size() / 2);
    for (size_t i = 0; i < hex.size(); i += 2) {
        int hi = hexDigitValue(hex[i]), lo = hexDigitValue(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // "4f" gives 4 << 4 | 15 = 79.
        out.push_back(static_cast<char>(hi << 4 | lo));
    }
    return out;
}

std::string md5Hex(std::string_view bytes) { return toHex(evpDigest(EVP_md5(), bytes)); }
std::string sha256(std::string_view bytes) { return evpDigest(EVP_sha256(), bytes); }
std::string sha256Hex(std::string_view bytes) { return toHex(sha256(bytes)); }

std::string hmacSha256(std::string_view key, std::string_view data) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    // HMAC() rejects a null key pointer even with zero length on some builds.
    static const unsigned char empty = 0;
    // Only the pointer is replaced; the length passed stays 0, so the dummy byte does not enter
    // the key.
    const void* k = key.empty() ? static_cast<const void*>(&empty) : key.data();
    if (!HMAC(EVP_sha256(), k, static_cast<int>(key.size()),
              reinterpret_cast<const unsigned char*>(data.data()), data.size(), out, &len)) {
        log::error("digest: HMAC-SHA-256 failed");
        return {};
    }
    return std::string(reinterpret_cast<const char*>(out), len);
}

std::string hmacSha256Hex(std::string_view key, std::string_view data) { return toHex(hmacSha256(key, data)); }

std::string randomBytes(size_t n) {
    std::string out(n, '\0');
    // Here an empty result is what was asked for, whereas for n above 0 it means failure.
    if (n == 0) return out;
    if (RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(n)) != 1) {
        log::error("digest: the OS random source failed");
        return {};
    }
    return out;
}

} // namespace eng::digest
