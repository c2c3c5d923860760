// Every character the game can show must have a glyph in the shipped font chain: the letters of
// every answer table as tiles show them (upper case) and as texts show them, and every
// localised term in every language. A missing glyph would draw as an empty box.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/sdl/fonts.h"
#include "engine/util/text.h"

namespace {

std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

const std::filesystem::path kResources = std::filesystem::path(MENAGERIE_SOURCE_DIR) / "assets" / "resources";

// The code points of `text` no face of the chain provides.
std::set<char32_t> missing(eng::sdl::FontSet& fonts, const std::string& text) {
    std::set<char32_t> out;
    for (char32_t c : eng::text::toUtf32(text)) {
        if (c == U' ' || c == U'\n') continue;
        if (!fonts.provides(fonts.faceFor(c), c)) out.insert(c);
    }
    return out;
}

std::string describe(const std::set<char32_t>& cps) {
    std::ostringstream s;
    for (char32_t c : cps) s << " U+" << std::hex << std::uppercase << uint32_t(c) << " '" << eng::text::toUtf8(c) << "'";
    return s.str();
}

TEST(GlyphCoverage, EveryAnswerLetterRendersOnTilesAndInTexts) {
    auto fonts = eng::sdl::FontSet::shared();
    ASSERT_TRUE(fonts && fonts->ok()) << "no font of the chain could be opened";
    int tables = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kResources / "answers")) {
        if (entry.path().extension() != ".json") continue;
        ++tables;
        auto json = nlohmann::json::parse(readFile(entry.path()), nullptr, false);
        ASSERT_TRUE(json.is_array()) << entry.path().filename();
        for (size_t r = 0; r < json.size(); ++r) {
            if (!json[r].is_string()) continue;
            const std::string word = json[r].get<std::string>();
            auto gaps = missing(*fonts, word);
            auto tileGaps = missing(*fonts, eng::text::toUpper(word));
            gaps.insert(tileGaps.begin(), tileGaps.end());
            EXPECT_TRUE(gaps.empty()) << entry.path().stem().string() << " row " << r << ":" << describe(gaps);
        }
    }
    EXPECT_EQ(tables, 29);
}

TEST(GlyphCoverage, EveryTermRendersInEveryLanguage) {
    auto fonts = eng::sdl::FontSet::shared();
    ASSERT_TRUE(fonts && fonts->ok());
    auto json = nlohmann::json::parse(readFile(kResources / "localisation" / "terms.json"), nullptr, false);
    ASSERT_TRUE(json.is_object());
    for (const auto& [key, values] : json["terms"].items())
        for (const auto& [code, value] : values.items()) {
            if (!value.is_string()) continue;
            auto gaps = missing(*fonts, value.get<std::string>());
            EXPECT_TRUE(gaps.empty()) << key << " [" << code << "]:" << describe(gaps);
        }
}

} // namespace
