// The word-game save file: any text is either refused by the schema check or read into level
// records without a fault.
#include "engine/util/json.h"
#include "fuzz/fuzz_support.h"
#include "wordgame/game_controller.h"
#include "wordgame/level_save_data.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, unsigned long size) {
    fuzz::Quiet();
    auto root = eng::json::Json::parse(std::string_view(reinterpret_cast<const char*>(data), size), nullptr, false);
    if (root.is_discarded()) return 0;
    std::string why;
    if (!GameController::SaveFitsSchema(root, why)) return 0;
    if (const eng::json::Json* levels = eng::json::find(root, "levels"))
        for (const eng::json::Json& entry : *levels) {
            const eng::json::Json* saved = eng::json::find(entry, "data");
            LevelSaveData record(saved ? *saved : eng::json::Json::object());
            record.Save();
            for (const auto& [word, flags] : record.hintIndicesUsed) record.IsWordFound(word);
        }
    return 0;
}
