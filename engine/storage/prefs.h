#pragma once
// Player preferences: a plain layer (Prefs) and a scrambled layer (SecurePrefs) sharing one
// store, <folder>/prefs.json = {"version", "plain", "secure"}. The store is read once at open()
// and lives in memory; only save() writes it back, atomically, so a kill mid-write keeps the
// previous file. A file that cannot be read or parsed is moved aside (prefs.json.corrupt-<utc>),
// logged once, and the store starts empty.
//
// SecurePrefs only guards against casual editing of the file: the per-install key sits in
// <folder>/.prefs_key right beside the data. Store no secrets through it. Neither layer ever
// logs a value, and the secure layer never logs a key name.
//
// Keys are byte strings, case-sensitive and never normalised. A key holds one type: setting
// another type replaces it, and a get of a different type returns the default.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class Prefs {
public:
    // Loads <folder>/prefs.json (missing = first run). `keyFile` overrides <folder>/.prefs_key.
    static void open(const std::string& folder, std::optional<std::string> keyFile = {});
    // Drops the store without saving (tests, and the end of an orderly quit after save()).
    static void close();
    static bool isOpen();
    // Path of prefs.json for the open store, empty for the in-memory fallback.
    static std::string filePath();

    static int32_t getInt(std::string_view key, int32_t def = 0);
    static float getFloat(std::string_view key, float def = 0.0f);
    static std::string getString(std::string_view key, std::string_view def = "");
    static void setInt(std::string_view key, int32_t value);
    static void setFloat(std::string_view key, float value);
    static void setString(std::string_view key, std::string_view value);
    static bool hasKey(std::string_view key);
    // The plain value as text, whatever its type (the scripted driver compares with it).
    static std::optional<std::string> plainValueText(std::string_view key);
    static void deleteKey(std::string_view key);
    // Clears both layers; the install key file stays.
    static void deleteAll();
    static bool save();
};

class SecurePrefs {
public:
    static bool getBool(std::string_view key, bool def = false);
    static int32_t getInt(std::string_view key, int32_t def = 0);
    static float getFloat(std::string_view key, float def = 0.0f);
    static double getDouble(std::string_view key, double def = 0.0);
    static std::string getString(std::string_view key, std::string_view def = "");
    static void setBool(std::string_view key, bool value);
    static void setInt(std::string_view key, int32_t value);
    static void setFloat(std::string_view key, float value);
    static void setDouble(std::string_view key, double value);
    static void setString(std::string_view key, std::string_view value);
    static bool hasKey(std::string_view key);
    static void deleteKey(std::string_view key);

    // On: new values are sealed with AES-256-GCM. Off: XOR with an HMAC keystream plus a check
    // tag. Reading accepts either form whatever the switch says.
    static void setCipher(bool on);
    static bool cipher();

    // Replaces the install key for every store opened afterwards (and the open one); 32 bytes.
    // An empty string goes back to the key file.
    static void useFixedKeyForTests(std::string key32);

    // The stored (hashed) name of `key` under the current install key; for tests and tools.
    static std::string storedName(std::string_view key);
};

} // namespace eng
