// The word game's packs file: any document gives some packs (or none) without a fault; the level
// files it names are looked up among the resources of a scratch folder (most are missing).
#include "engine/storage/resources.h"
#include "engine/util/json.h"
#include "fuzz/fuzz_support.h"
#include "wordgame/catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, unsigned long size) {
    fuzz::Quiet();
    eng::Resources::setRoot(fuzz::ScratchFolder());
    auto root = eng::json::Json::parse(std::string_view(reinterpret_cast<const char*>(data), size), nullptr, false);
    if (root.is_discarded()) return 0;
    for (const PackInfo& pack : PacksFromJson(root))
        for (const CategoryInfo& category : pack.categoryInfos) (void)category.levelFiles.size();
    return 0;
}
