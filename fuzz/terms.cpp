// The interface terms table: any text is loaded or refused, and lookups after it stay sound.
#include "engine/platform/localisation.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, unsigned long size) {
    fuzz::Quiet();
    auto& loc = eng::platform::Localisation::get();
    loc.reset();
    loc.loadTable(std::string_view(reinterpret_cast<const char*>(data), size));
    loc.currentLanguage();
    loc.currentCode();
    loc.term("play");
    for (const auto& language : loc.languages()) {
        loc.setLanguageAndCode(language.name, language.code, false);
        loc.term("play");
    }
    return 0;
}
