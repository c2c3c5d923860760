// A word-game level file: parsed, its words read and a fresh progress record (with the
// crossword grid) built from it.
#include "fuzz/fuzz_support.h"
#include "wordgame/catalogue.h"
#include "wordgame/level_save_data.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, unsigned long size) {
    fuzz::Quiet();
    LevelData level(std::string(reinterpret_cast<const char*>(data), size));
    level.Id();
    level.Letters();
    for (const WordData& w : level.Words()) w.Length();
    LevelSaveData record(level);
    record.Save();
    return 0;
}
