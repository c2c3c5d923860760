#pragma once
// A number kept under one key of the encrypting preference layer. The object holds only the key
// and the default: every read and write goes to the preferences, so two StoredValues with the
// same key always agree and nothing is cached across launches.
//
// The shell's game-state record and the framework's dialogs hold one, and the picture quiz keeps
// its saved progress in them, so it sits in the framework where all of them can link it.
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/storage/prefs.h"

template <class T>
class StoredValue {
    // Only the three types the secure layer can hold natively. Anything else would silently
    // store nothing, so it is refused at compile time instead.
    static_assert(std::is_same_v<T, int32_t> || std::is_same_v<T, float> || std::is_same_v<T, double>,
                  "StoredValue holds a 32-bit integer, a float or a double");

public:
    // Raised after every ChangeValue (never by SetValue).
    std::function<void()> onValueChanged;
    std::string key;
    T defaultValue{};

    StoredValue(std::string key, T defaultValue) : key(std::move(key)), defaultValue(defaultValue) {}

    T GetValue() const {
        if constexpr (std::is_same_v<T, int32_t>)
            return eng::SecurePrefs::getInt(key, defaultValue);
        else if constexpr (std::is_same_v<T, float>)
            return eng::SecurePrefs::getFloat(key, defaultValue);
        else
            return eng::SecurePrefs::getDouble(key, defaultValue);
    }

    void SetValue(T value) const {
        if constexpr (std::is_same_v<T, int32_t>)
            eng::SecurePrefs::setInt(key, value);
        else if constexpr (std::is_same_v<T, float>)
            eng::SecurePrefs::setFloat(key, value);
        else
            eng::SecurePrefs::setDouble(key, value);
    }

    void ChangeValue(T delta) {
        if constexpr (std::is_same_v<T, int32_t>) {
            // Saturate instead of wrapping: a balance pushed past the limit must not turn
            // negative (and signed overflow is undefined).
            int64_t sum = int64_t(GetValue()) + int64_t(delta);
            if (sum > std::numeric_limits<int32_t>::max()) sum = std::numeric_limits<int32_t>::max();
            if (sum < std::numeric_limits<int32_t>::min()) sum = std::numeric_limits<int32_t>::min();
            SetValue(int32_t(sum));
        } else {
            SetValue(GetValue() + delta);
        }
        if (onValueChanged) {
            // A copy, so a listener that replaces itself does not destroy the callable it runs in.
            auto fn = onValueChanged;
            fn();
        }
    }
};
