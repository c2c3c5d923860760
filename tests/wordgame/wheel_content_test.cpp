// The shipped word levels: the letter wheel sits under the level's picture, so nothing it can
// spell may give the picture away. No accepted word the wheel spells is the row's answer in any
// language, and none spells half or more of one of those answers' letters.
#include <gtest/gtest.h>

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/util/text.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The a-z letters of an answer, accents dropped, as a player types them on an a-z wheel.
std::string plainLetters(const std::string& answer) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfkd = icu::Normalizer2::getNFKDInstance(status);
    std::string decomposed;
    nfkd->normalize(icu::UnicodeString::fromUTF8(eng::text::toLower(answer)), status).toUTF8String(decomposed);
    std::string out;
    for (char c : decomposed)
        if (c >= 'a' && c <= 'z') out += c;
    return out;
}

std::map<char, int> counts(const std::string& s) {
    std::map<char, int> m;
    for (char c : s) ++m[c];
    return m;
}

bool spellable(const std::string& word, const std::map<char, int>& wheel) {
    for (const auto& [c, n] : counts(word)) {
        auto it = wheel.find(c);
        if (it == wheel.end() || it->second < n) return false;
    }
    return true;
}

TEST(WheelContent, NoWheelGivesItsPictureAway) {
    const fs::path root = fs::path(MENAGERIE_SOURCE_DIR) / "assets/resources";
    std::vector<std::vector<std::string>> tables;
    for (const auto& entry : fs::directory_iterator(root / "answers"))
        tables.push_back(nlohmann::json::parse(readFile(entry.path())).get<std::vector<std::string>>());
    ASSERT_EQ(tables.size(), 29u);

    std::vector<std::string> accepted = eng::text::splitLines(readFile(root / "wordgame/words.txt"));
    std::erase(accepted, std::string());
    ASSERT_GT(accepted.size(), 100u);

    int levels = 0;
    for (int pack = 1; pack <= 5; ++pack)
        for (int level = 1; level <= 40; ++level) {
            const fs::path file = root / "wordgame/levels" / (std::to_string(pack) + "_" + std::to_string(level) + ".json");
            const nlohmann::json json = nlohmann::json::parse(readFile(file));
            const auto wheel = counts(json.at("letters").get<std::string>());
            const size_t row = size_t((pack - 1) * 40 + level - 1);
            std::vector<std::string> answers;
            for (const auto& table : tables) answers.push_back(plainLetters(table.at(row)));
            for (const std::string& word : accepted) {
                if (!spellable(word, wheel)) continue;
                const auto have = counts(word);
                for (const std::string& answer : answers) {
                    if (answer.empty()) continue;
                    int shared = 0;
                    for (const auto& [c, n] : counts(answer)) {
                        auto it = have.find(c);
                        if (it != have.end()) shared += std::min(n, it->second);
                    }
                    EXPECT_LT(2 * shared, int(answer.size()))
                        << file.filename() << ": \"" << word << "\" spells half of \"" << answer << "\"";
                }
            }
            ++levels;
        }
    EXPECT_EQ(levels, 200);
}

} // namespace
