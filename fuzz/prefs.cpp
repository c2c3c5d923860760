// The preferences file: whatever prefs.json holds, opening it and reading through both layers
// must neither crash nor trip a sanitizer.
#include "engine/storage/files.h"
#include "engine/storage/prefs.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, unsigned long size) {
    fuzz::Quiet();
    const std::string& folder = fuzz::ScratchFolder();
    eng::SecurePrefs::useFixedKeyForTests(std::string(32, 'k'));
    // A file set aside by an earlier input would make this one a first run.
    for (const auto& name : eng::files::listFiles(folder)) eng::files::deleteFile(eng::files::join(folder, name));
    fuzz::WriteFile(eng::files::join(folder, "prefs.json"), std::string_view(reinterpret_cast<const char*>(data), size));
    eng::Prefs::open(folder);
    for (const char* key : {"TP", "numberLanguae", "valueSlider1", "language", ""}) {
        eng::Prefs::getInt(key);
        eng::Prefs::getFloat(key);
        eng::Prefs::getString(key);
        eng::Prefs::plainValueText(key);
        eng::SecurePrefs::getDouble(key);
        eng::SecurePrefs::getString(key);
    }
    eng::Prefs::setInt("TP", 1);
    eng::Prefs::save();
    eng::Prefs::close();
    return 0;
}
