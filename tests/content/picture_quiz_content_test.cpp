// The picture level's shipped content: the emoji riddle tables and their pictures, the data
// store's language files with their flags, and the directory pictures. The files are made by
// tools/make_emoji.py and tools/make_picture_quiz_data.py; a failure here means a tool was not
// rerun after its input changed, or a hand edit broke what the game reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/texture.h"
#include "engine/sdl/fonts.h"
#include "engine/util/text.h"

namespace {

namespace fs = std::filesystem;

const fs::path kAssets = fs::path(MENAGERIE_SOURCE_DIR) / "assets";
const fs::path kResources = kAssets / "resources";

// Binary mode keeps the bytes exactly as stored, which the picture comparison in the last test
// relies on. A file that cannot be opened reads as "".
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The last argument turns parse exceptions off: a missing or malformed file gives a discarded
// value, which is neither object nor array, so the is_object and is_array checks of the callers
// fail with a message instead of the test throwing.
nlohmann::json readJson(const fs::path& p) { return nlohmann::json::parse(readFile(p), nullptr, false); }

// Width of the decoded picture, 0 when the file is missing or does not decode.
int decodedWidth(const fs::path& p) {
    eng::Texture tex;
    if (!fs::exists(p) || !tex.loadImage(readFile(p))) return 0;
    return tex.width();
}

// Strips spaces at both ends only; inner spaces stay. For " polar bear " the first letter is at 1
// and the last at 10, so 10 characters are kept. Text that is empty or all spaces returns early,
// because substr from npos would throw.
std::string trimmed(const std::string& s) {
    auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// The answer table of a language name of the language list.
std::string answerTableOf(const std::string& language) {
    // Norwegian is the one name whose table is not simply the name in lower case, as "English" is
    // "english".
    if (language == "Norwegian") return "norway";
    std::string out = language;
    for (auto& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// An unreadable list comes back empty and entries that are not strings are dropped. A loop over
// the result would then check less without failing, so the count of 29 in
// EveryLanguageHasItsFileAndFlag is what reports it.
std::vector<std::string> languageNames() {
    std::vector<std::string> out;
    auto json = readJson(kAssets / "streaming" / "languages.json");
    if (json.is_array())
        for (const auto& n : json)
            if (n.is_string()) out.push_back(n.get<std::string>());
    return out;
}

TEST(PictureQuizContent, EmojiTablesNameAPictureForEveryLevel) {
    auto tables = readJson(kResources / "emoji" / "tables.json");
    ASSERT_TRUE(tables.is_object());
    // Code points in lower-case hex, at most a pair, or a plain word.
    const std::regex form("^([0-9a-f]{4,5}(-[0-9a-f]{4,5})?|[a-z]+)$");
    for (const char* key : {"level_emoji_1_4", "level_emoji_2_3"}) {
        // The parsed object is not const, so a missing key yields null here, and the next
        // assertion names the table.
        const auto& table = tables[key];
        ASSERT_TRUE(table.is_array()) << key;
        ASSERT_EQ(table.size(), 200u) << key;
        for (size_t i = 0; i < table.size(); ++i) {
            ASSERT_TRUE(table[i].is_string()) << key << " level " << i + 1;
            const std::string name = table[i].get<std::string>();
            // The name and picture checks are EXPECTs, so one run lists every bad level; the shape
            // checks above stop the test, since the code after them could not read the row.
            EXPECT_TRUE(std::regex_match(name, form)) << key << " level " << i + 1 << ": " << name;
            // The level shows each picture at about 360 px; a smaller one would be blurred.
            EXPECT_GE(decodedWidth(kResources / "emoji" / (name + ".png")), 360)
                << key << " level " << i + 1 << ": emoji/" << name << ".png missing, undecodable or small";
        }
    }
}

// Pins sample rows by value. A table shifted by one row would still have 200 well-formed names
// with pictures and pass the test above, but not this one.
TEST(PictureQuizContent, EmojiTablesKeepTheirKnownRows) {
    auto tables = readJson(kResources / "emoji" / "tables.json");
    ASSERT_TRUE(tables.is_object());
    struct Cell { const char* table; int level; const char* name; };
    const Cell cells[] = {
        {"level_emoji_1_4", 1, "1f987"},   {"level_emoji_2_3", 1, "1f468"},
        {"level_emoji_1_4", 2, "1f30a"},   {"level_emoji_2_3", 2, "1f434"},
        {"level_emoji_1_4", 3, "1f914"},   {"level_emoji_2_3", 3, "1f3de"},
        {"level_emoji_1_4", 4, "2600"},    {"level_emoji_2_3", 4, "1f453"},
        {"level_emoji_1_4", 45, "1f328"},  {"level_emoji_2_3", 45, "1f3c4"},
        {"level_emoji_1_4", 200, "270d"},  {"level_emoji_2_3", 200, "231a"},
        {"level_emoji_2_3", 74, "1f1f5-1f1f9"},
        {"level_emoji_1_4", 11, "table"},  {"level_emoji_2_3", 7, "table"},
        {"level_emoji_1_4", 40, "butter"}, {"level_emoji_1_4", 98, "butter"},
        {"level_emoji_1_4", 183, "butter"}, {"level_emoji_1_4", 47, "kettle"},
        {"level_emoji_1_4", 91, "lime"},   {"level_emoji_1_4", 196, "lime"},
        {"level_emoji_2_3", 50, "comb"},
    };
    for (const auto& c : cells) {
        // Levels count from 1 and rows from 0, so level 45 is row 44. The size check comes first
        // to keep that index inside the array; a missing table has size 0 and stops here too.
        ASSERT_GE(tables[c.table].size(), size_t(c.level));
        EXPECT_EQ(tables[c.table][c.level - 1], c.name) << c.table << " level " << c.level;
    }
}

TEST(PictureQuizContent, EveryLanguageHasItsFileAndFlag) {
    const auto names = languageNames();
    ASSERT_EQ(names.size(), 29u);
    // The set drops repeats, so its size falls below the list's when a name occurs twice.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << "a name twice";
    // The names are the language list's own, spelled the same.
    auto terms = readJson(kResources / "localisation" / "terms.json");
    // The spelling must match exactly, because the same name is also the stem of the language's
    // data file and of its flag picture.
    std::set<std::string> known;
    for (const auto& l : terms["languages"]) known.insert(l["name"].get<std::string>());
    for (const auto& name : names) {
        EXPECT_TRUE(known.count(name)) << name << " is not a language of the terms table";
        EXPECT_TRUE(fs::exists(kAssets / "streaming" / (name + ".json"))) << name;
        EXPECT_GT(decodedWidth(kResources / "flags" / (name + ".png")), 0) << "flag of " << name;
    }
}

TEST(PictureQuizContent, LanguageFilesHoldTheAnimalsDirectoryTextsAndLetters) {
    auto fonts = eng::sdl::FontSet::shared();
    ASSERT_TRUE(fonts && fonts->ok());
    // True when every character except the space has a glyph in the font chain. Empty text passes
    // as well, so emptiness is checked separately where it matters.
    auto renders = [&](const std::string& text) {
        for (char32_t c : eng::text::toUtf32(text))
            if (c != U' ' && !fonts->provides(fonts->faceFor(c), c)) return false;
        return true;
    };
    for (const auto& language : languageNames()) {
        // Adds the language to every failure message below, as most of them give only a level or a
        // key. A failed ASSERT still ends the whole test, leaving the later languages unchecked.
        SCOPED_TRACE(language);
        auto file = readJson(kAssets / "streaming" / (language + ".json"));
        ASSERT_TRUE(file.is_object()) << "does not parse";
        auto answers = readJson(kResources / "answers" / (answerTableOf(language) + ".json"));
        ASSERT_EQ(answers.size(), 200u);

        ASSERT_EQ(file["tasksData"].size(), 1u);
        const auto& dir = file["tasksData"][0];
        EXPECT_EQ(dir["name"], "animals");
        EXPECT_EQ(dir["gameType"], 0);
        EXPECT_EQ(dir["orderNumber"], 1);
        ASSERT_TRUE(dir["localizedName"].is_string());
        const std::string dirName = dir["localizedName"].get<std::string>();
        // The directory list shows the name upper case.
        EXPECT_TRUE(!dirName.empty() && renders(eng::text::toUpper(dirName))) << dirName;
        const auto& levels = dir["Levels"];
        ASSERT_EQ(levels.size(), 200u);
        for (size_t i = 0; i < levels.size(); ++i) {
            EXPECT_EQ(levels[i]["number"], int(i + 1));
            // Row i of the answer table belongs to level i + 1. The table's text may carry outer
            // spaces while the language file must not, hence the trim on this side only.
            EXPECT_EQ(levels[i]["rightAnswer"], trimmed(answers[i].get<std::string>())) << "level " << i + 1;
            EXPECT_EQ(levels[i]["imageText"], "");
            EXPECT_EQ(levels[i]["cost"], 0);
        }

        // The three checks after the loop work together: 24 items, 24 different keys, lowest 0 and
        // highest 23 leave no room for a gap. The set is ordered, so its ends are the lowest and
        // highest key; the empty() test keeps them from being read when there are none.
        std::set<int> keys;
        for (const auto& item : file["gameItems"]) {
            keys.insert(item["key"].get<int>());
            const std::string value = item["value"].get<std::string>();
            EXPECT_FALSE(value.empty()) << "key " << item["key"];
            EXPECT_TRUE(renders(value) && renders(eng::text::toUpper(value))) << "key " << item["key"] << ": " << value;
        }
        EXPECT_EQ(file["gameItems"].size(), 24u);
        EXPECT_EQ(keys.size(), 24u) << "a key twice";
        EXPECT_TRUE(keys.empty() || (*keys.begin() == 0 && *keys.rbegin() == 23));

        // Decoy letters: single characters, each once, shown upper case on the tiles.
        const auto& letters = file["randomLetters"];
        EXPECT_GE(letters.size(), 20u);
        std::set<std::string> seen;
        for (const auto& l : letters) {
            const std::string s = l.get<std::string>();
            // Counts code points, not bytes: "ж" takes two bytes in UTF-8 but is one character,
            // while a letter followed by a separate combining mark would count as two and fail.
            EXPECT_EQ(eng::text::toUtf32(s).size(), 1u) << s;
            EXPECT_TRUE(seen.insert(s).second) << s << " twice";
            EXPECT_TRUE(renders(eng::text::toUpper(s))) << s;
        }
    }
}

TEST(PictureQuizContent, DirectoryPicturesAreTheCurrentAnimalPictures) {
    EXPECT_GT(decodedWidth(kResources / "picturequiz" / "default.png"), 0);
    auto english = readJson(kResources / "answers" / "english.json");
    ASSERT_EQ(english.size(), 200u);
    for (size_t n = 1; n <= english.size(); ++n) {
        // The picture-answer level names a picture by its answer with single spaces.
        std::string name;
        // Reading word by word drops outer spaces and folds repeated ones, so "  polar   bear"
        // becomes "polar bear". Hyphens turn into spaces afterwards, so "guinea-pig" looks for
        // "guinea pig.png".
        std::istringstream words(english[n - 1].get<std::string>());
        for (std::string w; words >> w;) name += (name.empty() ? "" : " ") + w;
        std::replace(name.begin(), name.end(), '-', ' ');
        const auto picture = kResources / "animals" / (std::to_string(n) + ".png");
        // Has to come before the comparison: two missing files would both read as "" and count as
        // equal.
        ASSERT_GT(decodedWidth(picture), 0) << picture.filename();
        // Compares the files byte by byte, so a picture that looks the same but was encoded again
        // fails too.
        EXPECT_EQ(readFile(picture), readFile(kResources / "pic" / (name + ".png")))
            << "animals/" << n << ".png is not pic/" << name << ".png: rerun tools/make_picture_quiz_data.py";
    }
}

} // namespace
