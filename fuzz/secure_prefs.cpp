// The encrypted layer's values: a stored entry of any content (after either cipher's prefix or
// none) reads as a value or as absent.
#include <nlohmann/json.hpp>

#include "engine/storage/files.h"
#include "engine/storage/prefs.h"
#include "fuzz/fuzz_support.h"

namespace {
std::string Hex(std::string_view bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes) {
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 15]);
    }
    return out;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, unsigned long size) {
    fuzz::Quiet();
    if (size == 0) return 0;
    const std::string& folder = fuzz::ScratchFolder();
    eng::SecurePrefs::useFixedKeyForTests(std::string(32, 'k'));
    // The first byte picks the form: an AES or XOR blob in hex (the usual case), or raw text.
    const std::string_view body(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string value;
    switch (data[0] % 3) {
        case 0: value = "a1:" + Hex(body); break;
        case 1: value = "x1:" + Hex(body); break;
        default: value = std::string(body); break;
    }
    eng::Prefs::open(folder);
    const std::string name = eng::SecurePrefs::storedName("coins");
    eng::Prefs::close();
    nlohmann::ordered_json root = {{"version", 1}, {"plain", nlohmann::ordered_json::object()},
                                   {"secure", {{name, value}}}};
    for (const auto& f : eng::files::listFiles(folder)) eng::files::deleteFile(eng::files::join(folder, f));
    fuzz::WriteFile(eng::files::join(folder, "prefs.json"),
                    root.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace));
    eng::Prefs::open(folder);
    eng::SecurePrefs::getBool("coins");
    eng::SecurePrefs::getInt("coins");
    eng::SecurePrefs::getFloat("coins");
    eng::SecurePrefs::getDouble("coins");
    eng::SecurePrefs::getString("coins");
    eng::SecurePrefs::hasKey("coins");
    eng::Prefs::close();
    return 0;
}
