/*
 * Reads the word game's packs, categories and levels from JSON that may be incomplete, and answers
 * questions about the words of a level. The LenientJson functions turn missing or odd values into
 * defaults, so the readers above them need few checks of their own. PacksFromJson loads level
 * files as text only; a LevelData parses its text when a property is first read, and its word
 * lookups go through Words() to trigger that. LoadShippedPacks keeps the last reading together
 * with stamps of the files behind it, and reads again once a stamp differs.
 */
#include "wordgame/catalogue.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <limits>

#include "engine/storage/resources.h"
#include "engine/util/log.h"
#include "engine/util/text.h"

using eng::json::Json;

namespace LenientJson {

std::string Text(const Json* value) {
    if (!value || value->is_null()) return "";
    return eng::json::rawText(*value);
}

int32_t Int(const Json* value) {
    std::string text = eng::text::trim(Text(value));
    std::string_view digits = text;
    // std::from_chars accepts a minus sign but not a plus, so the plus is removed by hand. Without
    // the second test "+-5" would then read as -5.
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
        if (!digits.empty() && digits.front() == '-') return 0;
    }
    int32_t result = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), result);
    // The whole text has to be consumed: "2.5" stops at the point and gives 0, and a number too
    // large for 32 bits reports an error and gives 0 too.
    if (ec != std::errc() || end != digits.data() + digits.size()) return 0;
    return result;
}

bool Bool(const Json* value) {
    std::string text = eng::text::trim(Text(value));
    std::string lower = eng::text::asciiLower(text);
    if (lower == "true") return true;
    if (lower == "false") return false;
    // Emptiness is tested after trimming, so text made only of blanks is false while "0" is true.
    return !text.empty();
}

const Json& Array(const Json* value) {
    // Static because a reference to it is returned and has to outlive the call.
    static const Json empty = Json::array();
    return value && value->is_array() ? *value : empty;
}

std::string Text(const Json& object, std::string_view key) { return Text(eng::json::find(object, key)); }
int32_t Int(const Json& object, std::string_view key) { return Int(eng::json::find(object, key)); }
bool Bool(const Json& object, std::string_view key) { return Bool(eng::json::find(object, key)); }
const Json& Array(const Json& object, std::string_view key) { return Array(eng::json::find(object, key)); }

} // namespace LenientJson

// ---- WordData ----

WordData::WordData(const Json& wordJson, int levelType) {
    Word = LenientJson::Text(wordJson, "word");
    AwardCoins = LenientJson::Bool(wordJson, "awardCoins");
    // A List word stops here, which leaves CoinIndices absent and the board fields at their
    // defaults.
    if (levelType == static_cast<int>(LevelData::Type::List)) return;

    IsVerticalOnBoard = LenientJson::Bool(wordJson, "vertical");
    BoardRowStartIndex = LenientJson::Int(wordJson, "rowIndex");
    BoardColStartIndex = LenientJson::Int(wordJson, "colIndex");
    // An empty word ends where it starts rather than one cell before it.
    int32_t last = std::max(Length() - 1, 0);
    // The end cell is inclusive. A vertical word of 5 letters starting at row 2, column 3 has last
    // = 4 and ends at row 6, column 3.
    BoardRowEndIndex = BoardRowStartIndex + (IsVerticalOnBoard ? last : 0);
    BoardColEndIndex = BoardColStartIndex + (IsVerticalOnBoard ? 0 : last);

    // Created before the loop, so a word without "coinIndices" gets an empty list, not an absent
    // one.
    CoinIndices.emplace();
    for (const Json& index : LenientJson::Array(wordJson, "coinIndices")) CoinIndices->push_back(LenientJson::Int(&index));
}

// Counts code points, not bytes, so an accented letter stored as two UTF-8 bytes still takes one
// board cell.
int32_t WordData::Length() const { return static_cast<int32_t>(eng::text::codePointCount(Word)); }

// ---- LevelData ----

LevelData::LevelData(std::string levelFileContents, std::string fileName)
    : levelFileContents(std::move(levelFileContents)), fileName(std::move(fileName)) {}

void LevelData::ParseLevelFile() const {
    if (isLoaded) return;
    isLoaded = true;
    std::string text = std::move(levelFileContents);
    // A moved-from string has an unspecified value, so it is emptied explicitly.
    levelFileContents.clear();

    auto parsed = eng::json::parse(text);
    if (!parsed || !parsed->is_object()) {
        // parse() has already said why when the text is not JSON at all, but not of which file.
        const std::string file = fileName.empty() ? "Level file" : "Level file \"" + fileName + "\"";
        // A document that is valid JSON but no object is reported in every case; text that failed
        // to parse is reported again only when a file name can be added.
        if (parsed || !fileName.empty())
            eng::log::warning("[LevelData] " + file + (parsed ? " is not a JSON object" : " is not JSON") +
                              "; the level is empty");
        return;
    }
    const Json& json = *parsed;
    id = LenientJson::Text(json, "id");
    // A missing type reads as 0, which is Grid.
    int type = LenientJson::Int(json, "type");
    levelType = static_cast<Type>(type);
    letters = LenientJson::Text(json, "letters");

    words.clear();
    for (const Json& word : LenientJson::Array(json, "words")) words.emplace_back(word, type);
    // Length decides first, so "tea" comes before "coat". The sort is stable: words that compare
    // equal keep their order in the file.
    std::stable_sort(words.begin(), words.end(), [](const WordData& a, const WordData& b) {
        int32_t la = a.Length(), lb = b.Length();
        if (la != lb) return la < lb;
        return eng::text::compareCollated(a.Word, b.Word) < 0;
    });

    if (levelType == Type::Grid) {
        boardRows = LenientJson::Int(json, "rowCount");
        boardCols = LenientJson::Int(json, "colCount");
    }
}

const std::string& LevelData::Id() const {
    ParseLevelFile();
    return id;
}

LevelData::Type LevelData::LevelType() const {
    ParseLevelFile();
    return levelType;
}

const std::string& LevelData::Letters() const {
    ParseLevelFile();
    return letters;
}

// The list is filled once and not rebuilt by later reads, so the pointers handed out by
// GetLevelWordData are into this record's own storage and must not outlive it.
const std::vector<WordData>& LevelData::Words() const {
    ParseLevelFile();
    return words;
}

int32_t LevelData::BoardRows() const {
    ParseLevelFile();
    return boardRows;
}

int32_t LevelData::BoardCols() const {
    ParseLevelFile();
    return boardCols;
}

namespace {
// Both ends are inclusive. A vertical word has equal start and end columns and a horizontal one
// equal rows, so one test serves both directions.
bool covers(const WordData& w, int32_t row, int32_t col) {
    return w.BoardRowStartIndex <= row && row <= w.BoardRowEndIndex && w.BoardColStartIndex <= col &&
           col <= w.BoardColEndIndex;
}
} // namespace

const WordData* LevelData::GetLevelWordData(std::string_view word) const {
    for (const WordData& w : Words())
        if (w.Word == word) return &w;
    return nullptr;
}

const WordData* LevelData::GetLevelWordData(bool isVertical, int32_t rIndex, int32_t cIndex) const {
    // Where two words cross, the direction picks between them.
    for (const WordData& w : Words())
        if (w.IsVerticalOnBoard == isVertical && covers(w, rIndex, cIndex)) return &w;
    return nullptr;
}

const WordData* LevelData::GetLevelWordData(int32_t row, int32_t col, int32_t& letterIndex) const {
    for (const WordData& w : Words()) {
        if (!covers(w, row, col)) continue;
        // The distance from the start along the word's direction: row 4 of a vertical word
        // starting at row 2 is letter 2, counted from 0.
        letterIndex = w.IsVerticalOnBoard ? row - w.BoardRowStartIndex : col - w.BoardColStartIndex;
        return &w;
    }
    letterIndex = 0;
    return nullptr;
}

// ---- shipped content ----

namespace {

// "#RRGGBB" or "#RRGGBBAA"; white (and a warning) for anything else.
eng::Color parseColour(const std::string& text) {
    // Reads exactly two hex digits; the end test refuses a pair such as "1G", where parsing stops
    // after one. The caller must have checked that both characters exist.
    auto hexByte = [&](size_t at, uint8_t& out) {
        auto [end, ec] = std::from_chars(text.data() + at, text.data() + at + 2, out, 16);
        return ec == std::errc() && end == text.data() + at + 2;
    };
    if (!text.empty() && text[0] == '#' && (text.size() == 7 || text.size() == 9)) {
        eng::Color32 c;
        // The alpha pair is read only from the nine-character form. "#FF8000" gives red 255, green
        // 128, blue 0 and leaves alpha at its default.
        bool ok = hexByte(1, c.r) && hexByte(3, c.g) && hexByte(5, c.b) && (text.size() == 7 || hexByte(7, c.a));
        if (ok) return c.toColor();
    }
    eng::log::warning("[Catalogue] Bad pack colour \"" + text + "\"; using white");
    return eng::Color::white();
}

} // namespace

std::vector<PackInfo> PacksFromJson(const Json& packsJson) {
    std::vector<PackInfo> packs;
    const Json* packList = eng::json::find(packsJson, "packs");
    if (!packList || !packList->is_array()) {
        eng::log::warning(std::string("[Catalogue] packs file ") +
                          (packsJson.is_object() ? "has no \"packs\" array" : "is not a JSON object") +
                          "; the word game has no levels");
        return packs;
    }
    for (const Json& packJson : *packList) {
        if (!packJson.is_object()) {
            eng::log::warning("[Catalogue] pack " + std::to_string(packs.size() + 1) + " is not an object; left out");
            continue;
        }
        PackInfo pack;
        pack.packName = LenientJson::Text(packJson, "packName");
        std::string colour = LenientJson::Text(packJson, "color");
        // A missing colour keeps the default white without a warning; only text that is present
        // and malformed is reported.
        if (!colour.empty()) pack.color = parseColour(colour);
        pack.background = LenientJson::Text(packJson, "background");
        const Json* categories = eng::json::find(packJson, "categoryInfos");
        // The pack is still added, with no categories, so the packs after it keep their positions.
        if (!categories || !categories->is_array())
            eng::log::warning("[Catalogue] pack \"" + pack.packName + "\" has no \"categoryInfos\" array; it has no levels");
        for (const Json& categoryJson : LenientJson::Array(categories)) {
            CategoryInfo category;
            category.displayName = LenientJson::Text(categoryJson, "displayName");
            category.coinsAwarded = LenientJson::Int(categoryJson, "coinsAwarded");
            const Json* files = categoryJson.is_object() ? eng::json::find(categoryJson, "levelFiles") : nullptr;
            if (!files || !files->is_array())
                eng::log::warning("[Catalogue] category \"" + category.displayName + "\" of pack \"" + pack.packName +
                                  "\" has no \"levelFiles\" array; it has no levels");
            for (const Json& file : LenientJson::Array(files)) {
                std::string name = LenientJson::Text(&file);
                std::optional<std::string> text = eng::Resources::loadText(name);
                if (!text) eng::log::warning("[Catalogue] level file \"" + name + "\" cannot be read");
                // A failed read is stored as nullopt, not skipped, so levelFiles and
                // levelFileNames stay aligned index by index. The name is moved last because the
                // load and the warning need it.
                category.levelFiles.push_back(std::move(text));
                category.levelFileNames.push_back(std::move(name));
            }
            pack.categoryInfos.push_back(std::move(category));
        }
        packs.push_back(std::move(pack));
    }
    return packs;
}

namespace {

// A file as it was when read: a changed size or time, or another path, means read it again.
struct FileStamp {
    std::string path;
    std::uintmax_t size = 0;
    std::filesystem::file_time_type modified;
    bool operator==(const FileStamp&) const = default;
};

// Uses the error_code overloads, so a file that vanishes or cannot be queried gives nullopt and no
// exception.
std::optional<FileStamp> stampOf(std::optional<std::string> path) {
    if (!path) return std::nullopt;
    std::error_code ec;
    FileStamp s{*path, std::filesystem::file_size(*path, ec), {}};
    // Guarded because a successful second call would clear the error left by the first.
    if (!ec) s.modified = std::filesystem::last_write_time(*path, ec);
    if (ec) return std::nullopt;
    return s;
}

// The file Resources::loadText would read for a name.
std::optional<FileStamp> textStamp(std::string_view name) {
    // The first extension that resolves decides, so this order has to stay the same as the
    // loader's.
    for (const char* ext : {"txt", "json", "csv"})
        if (auto path = eng::Resources::resolve(name, ext)) return stampOf(path);
    return std::nullopt;
}

struct ReadCatalogue {
    FileStamp packsFile;
    // A level file that was not found is held as nullopt; when it appears later its stamp differs
    // and the catalogue is read again.
    std::vector<std::optional<FileStamp>> levelFiles;  // in the order of the packs' level names
    std::vector<PackInfo> packs;
};

// Walks packs, categories and names in a fixed order, so two results for the same packs can be
// compared element by element.
std::vector<std::optional<FileStamp>> levelStamps(const std::vector<PackInfo>& packs) {
    std::vector<std::optional<FileStamp>> stamps;
    for (const PackInfo& pack : packs)
        for (const CategoryInfo& category : pack.categoryInfos)
            for (const std::string& name : category.levelFileNames) stamps.push_back(textStamp(name));
    return stamps;
}

} // namespace

std::vector<PackInfo> LoadShippedPacks() {
    static std::optional<ReadCatalogue> read;
    // Stamped before the document is read: if it changes in between, the older stamp will not
    // match on the next call and the file is read again.
    std::optional<FileStamp> packsFile = stampOf(eng::Resources::resolve("wordgame/packs", "json"));
    // The level files are stamped only when packs.json itself is unchanged, since their names come
    // from the remembered packs.
    if (read && packsFile && read->packsFile == *packsFile && read->levelFiles == levelStamps(read->packs))
        return read->packs;
    // A missing or unreadable file is already reported by Resources.
    auto json = eng::Resources::loadJson("wordgame/packs");
    std::vector<PackInfo> packs = json ? PacksFromJson(*json) : std::vector<PackInfo>{};
    if (json && packsFile)
        read = ReadCatalogue{*packsFile, levelStamps(packs), packs};
    else
        read.reset();
    return packs;
}

std::string LoadShippedWordList() {
    auto text = eng::Resources::loadText("wordgame/words");
    return text ? *text : std::string();
}
