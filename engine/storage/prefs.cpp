/*
 * Holds two key-value maps in memory, plain typed values and sealed ones, and writes both to one
 * JSON file when save() is called. All state sits in one process-wide object; store() hands out
 * the opened store or, before open(), an in-memory one that save() refuses to write. For a secure
 * value the key is hashed under the install key, and a type letter plus the value is sealed and
 * bound to that hashed name; reading reverses this on each call. open() parses into a copy and
 * takes it over only on success, and tries to set a damaged file aside before a later save can
 * replace it.
 */
#include "engine/storage/prefs.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/storage/files.h"
#include "engine/util/digest.h"
#include "engine/util/log.h"

namespace eng {
namespace {

using Json = nlohmann::ordered_json;
using PlainValue = std::variant<int32_t, float, std::string>;

// fromJson accepts exactly this number, so raising it makes open() treat existing files as
// unreadable and move them aside unless reading of the earlier form is added.
constexpr int kVersion = 1;
constexpr size_t kKeySize = 32;
// Nonce and tag sizes are part of the stored format, which is nonce, ciphertext, tag in both
// sealings. Changing either makes stored values undecodable.
constexpr size_t kNonceSize = 12;
constexpr size_t kTagSize = 16;
// The prefix tells getSecure which way a value was sealed, so both kinds can stand in one file.
constexpr std::string_view kAesPrefix = "a1:";
constexpr std::string_view kXorPrefix = "x1:";

// At most one of open and fallback is true; with both false, store() makes a fallback. The maps
// use std::less<> so that lookups by string_view need no temporary string. key stays empty until
// installKey first runs.
struct Store {
    bool open = false;     // opened on a folder
    bool fallback = false; // in-memory store made because something was used before open()
    std::string folder;
    std::string file;
    std::string keyFile;
    std::map<std::string, PlainValue, std::less<>> plain;
    std::map<std::string, std::string, std::less<>> secure; // stored name -> sealed value
    std::optional<std::string> key;
    std::set<std::string> warned; // stored names already reported as undecodable
};

// cipher and fixedKey outlive Prefs::open() and close(), which reset only the store and the
// warning flag.
struct Globals {
    Store store;
    bool cipher = false;
    std::string fixedKey;
    bool warnedUnopened = false;
};
Globals& g() {
    static Globals s;
    return s;
}

// Values put into the fallback store are discarded by a later open(), not carried over. The
// warning comes once until open() or close() resets it.
Store& store() {
    Globals& s = g();
    if (!s.store.open && !s.store.fallback) {
        if (!s.warnedUnopened) {
            log::warning("prefs: used before Prefs::open(); keeping values in memory only");
            s.warnedUnopened = true;
        }
        s.store = Store{};
        s.store.fallback = true;
    }
    return s.store;
}

// ---- number text ----

template <class T>
std::string shortest(T v) {
    // to_chars writes the shortest text that reads back to the same value, whatever the locale. 64
    // characters are ample for the integer and floating types used here, so the error code is not
    // tested.
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

template <class T>
std::optional<T> parseNumber(std::string_view s) {
    // The whole text must be one number: "12" reads, while "12x", " 12", an empty text or a value
    // out of range gives nothing.
    T v{};
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

// A float kept as the double nearest its shortest decimal form, so the file shows "0.1", not
// "0.10000000149011612", and reading it back as float gives the same bits.
double floatForJson(float f) {
    auto d = parseNumber<double>(shortest(f));
    return d ? *d : static_cast<double>(f);
}

// ---- hex ----

using digest::fromHex;

// ---- install key ----

const std::string& installKey(Store& st) {
    // Sources in order: the fixed key, the key already cached, a random one for the in-memory
    // store, the key file, and last a new key that is written out. Each way ends with st.key
    // filled, which the sealing code relies on.
    Globals& s = g();
    // Comes before the cache, so a fixed key takes effect even when another key was already
    // loaded, and the key file is not touched.
    if (!s.fixedKey.empty()) {
        st.key = s.fixedKey;
        return *st.key;
    }
    if (st.key) return *st.key;
    if (st.fallback) {
        st.key = digest::randomBytes(kKeySize);
        return *st.key;
    }
    std::string existing;
    // Noted apart from the contents, because a missing file is a normal first run while a file of
    // the wrong size has to be kept aside first.
    bool present = files::exists(st.keyFile);
    if (present) {
        std::ifstream in(st.keyFile, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        existing = ss.str();
    }
    if (existing.size() == kKeySize) {
        st.key = existing;
        return *st.key;
    }
    if (present) {
        // Kept like a corrupt preferences file: the values sealed with it are unreadable without
        // it, and whoever repairs it (an editor's added line end, a truncated copy) gets them back.
        auto aside = files::moveAside(st.keyFile);
        log::warning("prefs: the install key file '" + st.keyFile + "' has the wrong size; " +
                     (aside ? "kept as '" + *aside + "'" : std::string("it could not be kept aside")) +
                     ", a new key is made and earlier secure values read as absent");
        if (!aside) {
            // Never overwrite the only copy; this run keeps its values in memory.
            st.key = digest::randomBytes(kKeySize);
            return *st.key;
        }
    }
    std::string fresh = digest::randomBytes(kKeySize);
    if (fresh.size() != kKeySize) fresh = digest::sha256(st.keyFile + std::to_string(reinterpret_cast<uintptr_t>(&st)));
    // On a first run the folder may not exist yet, and writeBytes does not create folders.
    files::createDir(st.folder, 0700);
    if (!files::writeBytes(st.keyFile, fresh, true, 0600))
        log::warning("prefs: cannot store the install key; secure values will not survive a restart");
    // Kept even when the write failed, so values sealed in this run can still be read in this run.
    st.key = fresh;
    return *st.key;
}

// ---- sealing ----

std::string subKey(const std::string& key, std::string_view purpose) { return digest::hmacSha256(key, purpose); }

// Gives "a1:" plus the hex of nonce, ciphertext and tag. GCM ciphertext is as long as its input,
// so 5 bytes become 12 + 5 + 16 = 33 bytes and 3 + 66 = 69 characters. aad is the entry's stored
// name: it is authenticated but not included, so a value copied under another name does not open.
std::optional<std::string> aesSeal(const std::string& key, const std::string& aad, const std::string& plain) {
    // The two sealings derive different keys from the one install key. The purpose text must be
    // the same in aesOpen.
    std::string k = subKey(key, "eng.prefs.aes-256-gcm");
    // GCM must not repeat a nonce under one key, so each call draws a new one; storing the same
    // value twice gives different text.
    std::string nonce = digest::randomBytes(kNonceSize);
    if (nonce.size() != kNonceSize) return std::nullopt;
    // Frees the context on every return path.
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    std::string ct(plain.size(), '\0');
    unsigned char tag[kTagSize];
    int len = 0;
    auto u = [](const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); };
    // The order is fixed: choose the cipher, set the nonce length, give key and nonce, feed aad (a
    // null output means authenticate only), encrypt, finish. The tag exists only after the final
    // call. The first step that fails ends the chain.
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) != 1 ||
        EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, u(k), u(nonce)) != 1 ||
        EVP_EncryptUpdate(ctx.get(), nullptr, &len, u(aad), static_cast<int>(aad.size())) != 1 ||
        EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(ct.data()), &len, u(plain),
                          static_cast<int>(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(ct.data()) + len, &len) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, tag) != 1)
        return std::nullopt;
    return std::string(kAesPrefix) + digest::toHex(nonce + ct + std::string(reinterpret_cast<char*>(tag), kTagSize));
}

std::optional<std::string> aesOpen(const std::string& key, const std::string& aad, const std::string& raw) {
    // Makes sure the substr arithmetic below cannot go below zero. Exactly 28 bytes means an empty
    // ciphertext, which passes here; getSecure turns the empty result away.
    if (raw.size() < kNonceSize + kTagSize) return std::nullopt;
    std::string k = subKey(key, "eng.prefs.aes-256-gcm");
    std::string nonce = raw.substr(0, kNonceSize);
    std::string ct = raw.substr(kNonceSize, raw.size() - kNonceSize - kTagSize);
    std::string tag = raw.substr(raw.size() - kTagSize);
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    std::string plain(ct.size(), '\0');
    int len = 0;
    auto u = [](const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); };
    // The tag is checked by the final call, after plain has already been filled, so plain may be
    // used only when the whole chain succeeds.
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) != 1 ||
        EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, u(k), u(nonce)) != 1 ||
        EVP_DecryptUpdate(ctx.get(), nullptr, &len, u(aad), static_cast<int>(aad.size())) != 1 ||
        EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()), &len, u(ct),
                          static_cast<int>(ct.size())) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, const_cast<char*>(tag.data())) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()) + len, &len) != 1)
        return std::nullopt;
    return plain;
}

// XORs the data with a keyed pad, so the same call both seals and opens. Each 32-byte block has
// its own pad: 40 bytes use block 0 for bytes 0 to 31 and block 1 for bytes 32 to 39. Empty data
// comes back empty.
std::string xorStream(const std::string& k, const std::string& nonce, const std::string& aad, std::string data) {
    for (size_t block = 0; block * 32 < data.size(); ++block) {
        std::string counter(4, '\0');
        // The block number in big-endian order: block 258 gives the bytes 0, 0, 1, 2. Another
        // order would change the pads from block 1 onwards and break stored values longer than 32
        // bytes.
        for (int i = 0; i < 4; ++i) counter[i] = static_cast<char>((block >> (8 * (3 - i))) & 0xff);
        std::string pad = digest::hmacSha256(k, nonce + counter + aad);
        // HMAC-SHA256 gives 32 bytes, which is why the block size is 32; the second test stops
        // within a short last block.
        for (size_t i = 0; i < 32 && block * 32 + i < data.size(); ++i) data[block * 32 + i] ^= pad[i];
    }
    return data;
}

std::optional<std::string> xorSeal(const std::string& key, const std::string& aad, const std::string& plain) {
    std::string k = subKey(key, "eng.prefs.xor");
    std::string nonce = digest::randomBytes(kNonceSize);
    if (nonce.size() != kNonceSize) return std::nullopt;
    std::string ct = xorStream(k, nonce, aad, plain);
    // The tag covers the ciphertext, so it is made after encrypting. The leading "tag" keeps its
    // HMAC input apart from those of the pads. The first 16 of 32 bytes are kept, to fit the
    // layout shared with AES.
    std::string tag = digest::hmacSha256(k, "tag" + nonce + aad + ct).substr(0, kTagSize);
    return std::string(kXorPrefix) + digest::toHex(nonce + ct + tag);
}

std::optional<std::string> xorOpen(const std::string& key, const std::string& aad, const std::string& raw) {
    if (raw.size() < kNonceSize + kTagSize) return std::nullopt;
    std::string k = subKey(key, "eng.prefs.xor");
    std::string nonce = raw.substr(0, kNonceSize);
    std::string ct = raw.substr(kNonceSize, raw.size() - kNonceSize - kTagSize);
    std::string tag = raw.substr(raw.size() - kTagSize);
    // Must be built from the same pieces in the same order as in xorSeal.
    std::string expect = digest::hmacSha256(k, "tag" + nonce + aad + ct).substr(0, kTagSize);
    // Compares in a time that does not depend on where the bytes differ. Decryption happens only
    // after a match.
    if (CRYPTO_memcmp(tag.data(), expect.data(), kTagSize) != 0) return std::nullopt;
    return xorStream(k, nonce, aad, ct);
}

// ---- secure entries ----

std::string storedNameFor(Store& st, std::string_view key) { return digest::hmacSha256Hex(installKey(st), key); }

// The sealed text starts with a type letter, so integer 42 is sealed as "i42". The cipher setting
// matters only at this point; entries already stored keep their form until they are set again.
void putSecure(std::string_view key, char tag, std::string value) {
    Store& st = store();
    // Computing the name runs installKey, which fills st.key. The uses of *st.key below depend on
    // this coming first.
    const std::string name = storedNameFor(st, key);
    std::string plain = std::string(1, tag) + value;
    auto sealed = g().cipher ? aesSeal(*st.key, name, plain) : xorSeal(*st.key, name, plain);
    if (!sealed) {
        // An earlier value under this name stays as it was.
        log::error("prefs: sealing a secure value failed; it was not stored");
        return;
    }
    st.secure[name] = std::move(*sealed);
    // The new value has not been reported yet, so a later decoding failure may be logged again.
    st.warned.erase(name);
}

// The decoded "tag + value" of a secure entry, or empty when absent or undecodable.
std::optional<std::string> getSecure(std::string_view key) {
    // Nothing decoded is cached: each read opens the sealed text again.
    Store& st = store();
    const std::string name = storedNameFor(st, key);
    auto it = st.secure.find(name);
    if (it == st.secure.end()) return std::nullopt;
    const std::string& blob = it->second;
    std::optional<std::string> plain;
    // The stored prefix selects the method, not the current cipher setting, so switching the
    // setting leaves older entries readable.
    std::string_view body(blob);
    if (body.starts_with(kAesPrefix)) {
        if (auto raw = fromHex(body.substr(kAesPrefix.size()))) plain = aesOpen(*st.key, name, *raw);
    } else if (body.starts_with(kXorPrefix)) {
        if (auto raw = fromHex(body.substr(kXorPrefix.size()))) plain = xorOpen(*st.key, name, *raw);
    }
    // The letters are those passed by the SecurePrefs setters. A new type needs its letter here,
    // or its values read as absent. The empty test must come before the first character is read.
    if (!plain || plain->empty() || std::string_view("bifds").find((*plain)[0]) == std::string_view::npos) {
        // insert() reports true only the first time, so a bad entry that is read often is logged
        // once.
        if (st.warned.insert(name).second)
            log::warning("prefs: secure entry " + name.substr(0, 12) + "... cannot be decoded; reading it as absent");
        return std::nullopt;
    }
    return plain;
}

template <class T>
std::optional<T> getSecureNumber(std::string_view key, char tag) {
    // The letter must match exactly: "i42" read as an int gives 42, but read as a float gives
    // nothing, and the caller's default is used.
    auto v = getSecure(key);
    if (!v || (*v)[0] != tag) return std::nullopt;
    return parseNumber<T>(std::string_view(*v).substr(1));
}

// ---- file ----

Json toJson(const Store& st) {
    // Each plain value is wrapped with its type, as in {"score": {"int": 5}}, so that loading can
    // tell an int from a float that has no fraction. The maps iterate in byte order and
    // ordered_json keeps that order, so equal contents give equal text.
    Json plain = Json::object();
    for (const auto& [k, v] : st.plain) {
        if (auto* i = std::get_if<int32_t>(&v)) plain[k] = Json{{"int", *i}};
        else if (auto* f = std::get_if<float>(&v)) plain[k] = Json{{"float", floatForJson(*f)}};
        else plain[k] = Json{{"string", std::get<std::string>(v)}};
    }
    Json secure = Json::object();
    for (const auto& [k, v] : st.secure) secure[k] = v;
    Json root = Json::object();
    root["version"] = kVersion;
    root["plain"] = std::move(plain);
    root["secure"] = std::move(secure);
    return root;
}

// Finite and within float range (converting anything else to float is undefined).
bool fitsFloat(double d) { return std::isfinite(d) && std::fabs(d) <= double(std::numeric_limits<float>::max()); }

// Fills the store from the parsed file; false when the shape is not ours. An entry that does not
// read as its type is left out alone and its key added to `dropped` (secure ones by a prefix of
// their stored name, which never shows the key).
bool fromJson(const Json& root, Store& st, std::vector<std::string>& dropped) {
    // Every refusal comes before the first write to st. A missing "plain" or "secure" section
    // counts as empty, while one that is not an object refuses the whole file.
    if (!root.is_object()) return false;
    auto ver = root.find("version");
    if (ver == root.end() || !ver->is_number_integer() || ver->get<int64_t>() != kVersion) return false;
    auto plain = root.find("plain");
    auto secure = root.find("secure");
    if ((plain != root.end() && !plain->is_object()) || (secure != root.end() && !secure->is_object())) return false;
    if (plain != root.end()) {
        for (const auto& [k, v] : plain->items()) {
            if (!v.is_object() || v.size() != 1) {
                dropped.push_back(k);
                continue;
            }
            // The one member: its name is the type tag. (Structured bindings over items() would
            // bind to a temporary.)
            const std::string& type = v.begin().key();
            const Json& value = v.begin().value();
            // The range is tested before the cast, so 3000000000 is dropped instead of turning
            // into another number.
            if (type == "int" && value.is_number_integer() && value.get<int64_t>() >= INT32_MIN &&
                value.get<int64_t>() <= INT32_MAX)
                st.plain[k] = static_cast<int32_t>(value.get<int64_t>());
            else if (type == "float" && value.is_number() && fitsFloat(value.get<double>()))
                st.plain[k] = static_cast<float>(value.get<double>());
            else if (type == "string" && value.is_string())
                st.plain[k] = value.get<std::string>();
            else
                dropped.push_back(k);
        }
    }
    if (secure != root.end()) {
        for (const auto& [k, v] : secure->items()) {
            // Only the JSON type is checked here. Decoding waits for getSecure, so loading a file
            // does not need the install key.
            if (!v.is_string()) {
                dropped.push_back("secure " + k.substr(0, 12) + "...");
                continue;
            }
            st.secure[k] = v.get<std::string>();
        }
    }
    return true;
}

// Plain keys must survive the file's UTF-8 text unchanged.
bool validUtf8(std::string_view s) {
    // Takes one character per round. The bytes E2 82 AC start with len 3 and cp 0x2; the next two
    // add six bits each and give 0x20AC.
    size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        size_t len = 0;
        char32_t cp = 0;
        if (b < 0x80) {
            ++i;
            continue;
        } else if (b >= 0xC2 && b <= 0xDF) {
            len = 2;
            cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            len = 3;
            cp = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            len = 4;
            cp = b & 0x07;
        } else {
            // Covers stray continuation bytes, C0 and C1, which could only start overlong forms,
            // and F5 upwards, which would pass U+10FFFF.
            return false;
        }
        // Must come before the inner loop, which would otherwise read past the end when a sequence
        // is cut short.
        if (i + len > s.size()) return false;
        for (size_t j = 1; j < len; ++j) {
            const auto c = static_cast<unsigned char>(s[i + j]);
            if ((c & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF.
        if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += len;
    }
    return true;
}

// The key as log text: bytes outside printable ASCII as \xNN, so the line stays valid UTF-8.
std::string keyForLog(std::string_view key) {
    // A line feed becomes \x0a, so a key cannot break up the log line. A backslash in the key is
    // copied as it is, so the text cannot be turned back into the key with certainty.
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (char ch : key) {
        const auto b = static_cast<unsigned char>(ch);
        if (b >= 0x20 && b < 0x7F) {
            out.push_back(ch);
        } else {
            out += "\\x";
            out.push_back(hex[b >> 4]);
            out.push_back(hex[b & 15]);
        }
    }
    return out;
}

// Keys are never normalised, so one the file could not carry byte for byte is refused.
bool acceptKey(std::string_view key, const char* setter) {
    // The plain setters call this before they touch the store, so a refused key leaves everything
    // as it was.
    if (validUtf8(key)) return true;
    log::warning(std::string("prefs: ") + setter + " refused key \"" + keyForLog(key) +
                 "\": it is not valid UTF-8; nothing stored");
    return false;
}

// Reads the file without logging, so a bad file costs exactly one log line.
std::optional<std::string> quietRead(const std::string& path) {
    // A folder or other special file at this path gives nothing, and open() then treats it as
    // unreadable.
    if (!files::isFile(path)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    // An empty file gives an empty text here, which then fails to parse in open().
    return ss.str();
}

} // namespace

// ---- Prefs ----

void Prefs::open(const std::string& folder, std::optional<std::string> keyFile) {
    Globals& s = g();
    // Drops whatever store was there, including changes not saved. Everything below works on a
    // fresh, empty store.
    s.store = Store{};
    s.warnedUnopened = false;
    Store& st = s.store;
    st.open = true;
    st.folder = folder;
    st.file = files::join(folder, "prefs.json");
    // An absent or empty argument selects the default name. The key itself is loaded at the first
    // secure access.
    st.keyFile = keyFile && !keyFile->empty() ? *keyFile : files::join(folder, ".prefs_key");

    if (!files::exists(st.file)) return; // first run
    auto text = quietRead(st.file);
    bool ok = false;
    if (text) {
        // With exceptions switched off, malformed text gives a discarded value, which is tested
        // below.
        Json root = Json::parse(*text, nullptr, false);
        // Filled as a copy, so a file that is refused leaves the open store empty and not half
        // loaded.
        Store loaded = st;
        std::vector<std::string> dropped;
        if (!root.is_discarded() && fromJson(root, loaded, dropped)) {
            st = std::move(loaded);
            ok = true;
        }
        if (ok && !dropped.empty()) {
            // The good entries are kept; the original stays aside for whoever wants the rest.
            auto aside = files::copyAside(st.file, *text);
            for (const auto& k : dropped)
                log::warning("prefs: entry \"" + keyForLog(k) + "\" in '" + st.file +
                             "' does not read as its type; dropped" +
                             (aside ? " (the file is kept as '" + *aside + "')" : std::string()));
        }
    }
    if (ok) return;
    // Reached when the file could not be read, parsed or accepted. The store stays open and empty,
    // and the next save() writes a new file at the same path.
    auto aside = files::moveAside(st.file);
    if (aside)
        log::error("prefs: '" + st.file + "' is unreadable; kept as '" + *aside + "', starting with empty preferences");
    else
        log::error("prefs: '" + st.file + "' is unreadable and could not be moved aside; starting with empty preferences");
}

// Does not save. Later use goes to a new in-memory store and warns again.
void Prefs::close() {
    g().store = Store{};
    g().warnedUnopened = false;
}

bool Prefs::isOpen() { return g().store.open; }
std::string Prefs::filePath() { return g().store.open ? g().store.file : std::string(); }

// Types are not converted: a key that holds a float or a string gives the default, just like a
// missing key. The other plain getters follow the same rule.
int32_t Prefs::getInt(std::string_view key, int32_t def) {
    Store& st = store();
    auto it = st.plain.find(key);
    if (it == st.plain.end()) return def;
    auto* v = std::get_if<int32_t>(&it->second);
    return v ? *v : def;
}

float Prefs::getFloat(std::string_view key, float def) {
    Store& st = store();
    auto it = st.plain.find(key);
    if (it == st.plain.end()) return def;
    auto* v = std::get_if<float>(&it->second);
    return v ? *v : def;
}

std::string Prefs::getString(std::string_view key, std::string_view def) {
    Store& st = store();
    auto it = st.plain.find(key);
    if (it == st.plain.end()) return std::string(def);
    auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(def);
}

void Prefs::setInt(std::string_view key, int32_t value) {
    if (!acceptKey(key, "setInt")) return;
    // Replaces the type along with the value, so a key holds one value whatever setter wrote it
    // last.
    store().plain.insert_or_assign(std::string(key), value);
}
void Prefs::setFloat(std::string_view key, float value) {
    if (!acceptKey(key, "setFloat")) return;
    // The file holds numbers only: a NaN or an infinity would make it unreadable at the next start.
    if (!std::isfinite(value)) {
        log::warning("prefs: setFloat refused a value that is not a finite number for key \"" + keyForLog(key) +
                     "\"; the old value is kept");
        return;
    }
    store().plain.insert_or_assign(std::string(key), value);
}
void Prefs::setString(std::string_view key, std::string_view value) {
    if (!acceptKey(key, "setString")) return;
    store().plain.insert_or_assign(std::string(key), std::string(value));
}

// Looks at plain values only; SecurePrefs::hasKey covers the sealed ones.
bool Prefs::hasKey(std::string_view key) {
    Store& st = store();
    return st.plain.find(key) != st.plain.end();
}

// Gives the value as text whatever its type: an int 7 as "7", a float 0.1 as "0.1", a string
// unchanged.
std::optional<std::string> Prefs::plainValueText(std::string_view key) {
    Store& st = store();
    auto it = st.plain.find(key);
    if (it == st.plain.end()) return std::nullopt;
    if (auto* i = std::get_if<int32_t>(&it->second)) return std::to_string(*i);
    if (auto* f = std::get_if<float>(&it->second)) return shortest(*f);
    return std::get<std::string>(it->second);
}

void Prefs::deleteKey(std::string_view key) {
    Store& st = store();
    auto it = st.plain.find(key);
    // Erasing by iterator avoids building a std::string from the view.
    if (it != st.plain.end()) st.plain.erase(it);
}

// Clears the sealed values as well as the plain ones. The install key stays, and the file keeps
// its contents until save() is called.
void Prefs::deleteAll() {
    Store& st = store();
    st.plain.clear();
    st.secure.clear();
    st.warned.clear();
}

bool Prefs::save() {
    Store& st = store();
    // The in-memory store has no file path to write to.
    if (!st.open) {
        log::warning("prefs: save() with no open store; nothing written");
        return false;
    }
    std::string text;
    try {
        // Invalid UTF-8 in a key or value is replaced rather than aborting the whole save.
        text = toJson(st).dump(2, ' ', false, nlohmann::detail::error_handler_t::replace);
    } catch (const std::exception&) {
        log::error("prefs: cannot serialise the preferences; nothing written");
        return false;
    }
    text.push_back('\n');
    // The folder may be missing on a first run or have been removed since open().
    if (!files::isDir(st.folder) && !files::createDir(st.folder, 0700)) return false;
    // Atomic, so a failure leaves the previous file in place; the values stay in memory and save()
    // can be called again.
    if (!files::writeBytes(st.file, text, true, 0600)) {
        log::error("prefs: writing '" + st.file + "' failed");
        return false;
    }
    return true;
}

// ---- SecurePrefs ----

bool SecurePrefs::getBool(std::string_view key, bool def) {
    auto v = getSecure(key);
    // Requires exactly the letter and one character: "b1" is true and "b0" is false.
    if (!v || (*v)[0] != 'b' || v->size() != 2) return def;
    return (*v)[1] == '1';
}
int32_t SecurePrefs::getInt(std::string_view key, int32_t def) { return getSecureNumber<int32_t>(key, 'i').value_or(def); }
float SecurePrefs::getFloat(std::string_view key, float def) { return getSecureNumber<float>(key, 'f').value_or(def); }
double SecurePrefs::getDouble(std::string_view key, double def) { return getSecureNumber<double>(key, 'd').value_or(def); }
std::string SecurePrefs::getString(std::string_view key, std::string_view def) {
    auto v = getSecure(key);
    if (!v || (*v)[0] != 's') return std::string(def);
    // Drops the type letter. The length is kept by the string, so zero bytes within a value
    // survive.
    return v->substr(1);
}

void SecurePrefs::setBool(std::string_view key, bool value) { putSecure(key, 'b', value ? "1" : "0"); }
void SecurePrefs::setInt(std::string_view key, int32_t value) { putSecure(key, 'i', shortest(value)); }
// No finite check is needed as in Prefs::setFloat: the number is sealed as text, and from_chars
// reads "nan" and "inf" back.
void SecurePrefs::setFloat(std::string_view key, float value) { putSecure(key, 'f', shortest(value)); }
void SecurePrefs::setDouble(std::string_view key, double value) { putSecure(key, 'd', shortest(value)); }
void SecurePrefs::setString(std::string_view key, std::string_view value) { putSecure(key, 's', std::string(value)); }

// Decodes the entry, so one that cannot be opened counts as absent, in line with the getters.
bool SecurePrefs::hasKey(std::string_view key) { return getSecure(key).has_value(); }

void SecurePrefs::deleteKey(std::string_view key) {
    Store& st = store();
    // The name depends on the install key, so an entry stored under a different key is not found
    // by this. Computing it may also create the key file.
    st.secure.erase(storedNameFor(st, key));
}

// Affects values set from now on and does not reseal stored ones.
void SecurePrefs::setCipher(bool on) { g().cipher = on; }
bool SecurePrefs::cipher() { return g().cipher; }

void SecurePrefs::useFixedKeyForTests(std::string key32) {
    // An empty argument passes the check and switches the fixed key off again.
    if (!key32.empty() && key32.size() != kKeySize) {
        log::warning("prefs: a fixed key must be 32 bytes; ignored");
        return;
    }
    g().fixedKey = std::move(key32);
    // Without this, installKey would go on returning the cached fixed key after it was switched
    // off.
    g().store.key.reset();
}

std::string SecurePrefs::storedName(std::string_view key) { return storedNameFor(store(), key); }

} // namespace eng
