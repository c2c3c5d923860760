#pragma once
// Progress of one word-game level as kept in memory and in the save file: words found in
// this play, per-letter hint flags, the crossword's placed letters, the completed flag and
// the extra-word count. The controller assembles the whole file; this record only builds
// and reads its own "data" object.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/util/json.h"

class LevelData;

struct LevelSaveData {
    // Word text -> one flag per letter, in the order the words were added (the level's
    // word order for a fresh record, the file's order for a loaded one).
    using HintIndices = nlohmann::ordered_map<std::string, std::vector<bool>>;
    // Grid cells: 0 = no word there, ' ' = a word cell still empty, anything else = the
    // letter placed there (a UTF-16 code unit, as the file stores it).
    using CharacterGrid = std::vector<std::vector<char16_t>>;

    static constexpr char16_t kNoCell = 0;
    static constexpr char16_t kBlankCell = u' ';

    std::vector<std::string> foundWords;
    HintIndices hintIndicesUsed;
    CharacterGrid characterGrid;  // empty for List levels
    bool completed = false;       // set once, never cleared (Reset keeps it)
    int32_t extraWords = 0;

    LevelSaveData() = default;
    // A fresh record for the level: hint flags for every word, and the empty crossword.
    explicit LevelSaveData(const LevelData& levelData);
    // A record read back from its saved "data" object; nothing is taken from the level.
    explicit LevelSaveData(const eng::json::Json& savedJson);

    void Initialize(const LevelData& levelData);
    void InitializeHintIndices(const LevelData& levelData);
    // BoardRows x BoardCols cells of 0, then every cell of every word blank. Word cells
    // that fall outside the grid (broken content) are skipped with a warning.
    void InitializeCharacterGrid(const LevelData& levelData);
    // A replay from scratch: found words, hints, grid and extra words go; `completed` stays.
    void Reset(const LevelData& levelData);

    // {"found_words":[..],"hint_indices":[{"key":w,"value":[..]}..],"character_grid":[[..]..],
    //  "completed":b,"extra_words":n} — keys in this order, for framework/json_writer.h.
    eng::json::Json Save() const;
    eng::json::Json SaveHintIndices() const;
    eng::json::Json SaveCharacterGrid() const;

    // True when a saved "data" object has the shape Save() writes: every key optional, but a
    // key that is there holds its type (a list of texts, of {key, list of flags}, of rows of
    // integers; a flag; an integer in range). Otherwise `why` names the first key that does not.
    // A save that does not fit is not read at all: read leniently, its progress would turn into
    // zeros and the next save would write them over it.
    static bool FitsSchema(const eng::json::Json& json, std::string& why);

    // Lenient like the level files: missing keys read as empty, 0 or false. A word that
    // appears twice in "hint_indices" keeps its later flags.
    void LoadSave(const eng::json::Json& json);
    void LoadSavedFoundWords(const eng::json::Json& foundWordsJson);
    void LoadSavedHintIndices(const eng::json::Json& hintIndicesJson);
    void LoadSavedCharacterGrid(const eng::json::Json& characterGridJson);

    // The flags of a word, or nullptr when the record has none for it.
    std::vector<bool>* HintFlags(const std::string& word);
    const std::vector<bool>* HintFlags(const std::string& word) const;
    bool IsWordFound(const std::string& word) const;
};
