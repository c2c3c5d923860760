// Content checks of the shipped UI term table: the language list the language menu hands to the
// localisation service, a text for every term in every language, the keys that code looks up,
// and that the engine's loader reads the file as shipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/localisation.h"
#include "engine/storage/prefs.h"
#include "engine/storage/resources.h"
#include "engine/util/log.h"

namespace {

using eng::platform::Localisation;

std::string resourcesDir() { return std::string(MENAGERIE_SOURCE_DIR) + "/assets/resources"; }

std::string readWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string readTermsText() { return readWhole(resourcesDir() + "/localisation/terms.json"); }

// Parsed without the engine so a loader fault cannot hide a content fault.
nlohmann::ordered_json readTerms() { return nlohmann::ordered_json::parse(readTermsText(), nullptr, false); }

struct LanguageRow {
    const char* name;
    const char* code;
};

// The pairs the language menu and the first-launch dialog give the localisation service, in
// language-number order (English first, so it is also the fallback language).
const std::vector<LanguageRow> kLanguages = {
    {"English", "en"},   {"Vietnamese", "vi"}, {"Greek", "el"},     {"Danish", "da"},    {"Indonesian", "id"},
    {"Spanish", "es"},   {"Italian", "it"},    {"Korean", "ko"},    {"Malay", "ms"},     {"German", "de"},
    {"Dutch", "nl"},     {"Norwegian", "nb"},  {"Portuguese", "pt"}, {"Russian", "ru"},  {"Turkish", "tr"},
    {"Finnish", "fi"},   {"French", "fr"},     {"Swedish", "sv"},   {"Japanese", "ja"},  {"Ukrainian", "uk"},
    {"Chinese", "zh"},   {"Czech", "cs"},      {"Polish", "pl"},    {"Catalan", "ca"},   {"Croatian", "hr"},
    {"Hindi", "hi"},     {"Hungarian", "hu"},  {"Romanian", "ro"},  {"Slovak", "sk"},
};

// Keys that game code passes to Localisation::term().
const std::vector<std::string> kLookedUpKeys = {
    "select_world_name_1_title", "select_world_name_2_title", "select_world_name_3_title",
    "select_world_name_4_title", "select_world_name_5_title", "level_title",
    "settings_title", "shop_title", "rate_game_title", "games_title", "select_language_title",
    "leaderboard_title",
    "complete_level_1_title", "complete_level_2_title", "complete_level_3_title", "complete_level_4_title",
    "complete_level_5_title", "complete_level_6_title", "complete_level_7_title", "complete_level_8_title",
    "complete_level_9_title", "complete_level_10_title",
    "you_have_successfully_bought_title", "thank_you_for_watching_title", "here_your_reward_title",
    "successfull_delete_preffs", "successfull_delete_restart", "success_title",
};

// Keys of the scene labels, buttons and dialog texts.
const std::vector<std::string> kSceneKeys = {
    "button_ok", "button_yes", "button_no", "button_cancel", "button_close", "button_back", "button_play",
    "button_next", "button_replay", "button_continue", "button_watch_video", "button_buy", "button_collect",
    "button_exit", "music_title", "sound_title",
    "quit_title", "quit_message", "replay_question",
    "terms_title", "terms_message", "terms_link", "terms_agree",
    "not_enough_coins_title", "not_enough_coins_message",
    "locked_world_title", "locked_world_message", "locked_world_video", "video_not_ready",
    "level_complete_title", "pause_title", "extra_words_title", "world_progress_title", "gift_box_title",
    "gift_box_again", "gift_title", "gift_open", "gift_one_hint",
    "reset_title", "reset_message", "reset_message_2",
    "rate_box_title", "rate_box_message", "rate_later", "rate_never", "rate_now",
    "settings_rate_us", "rating_thanks_title", "settings_support", "settings_reset",
    "info_title", "privacy_policy_title", "achievements_title",
    "shop_free_coins", "shop_remove_ads",
    "hints_title", "hint_reveal", "hint_bomb", "hint_solve", "hint_select_target",
    "how_to_play_title", "guide_switch_balls", "guide_tip_skip_ball", "guide_tip_switch_balls",
    "select_world_title", "select_level_title",
    "button_open_levels", "game_picture_quiz", "game_hexa_puzzle", "mode_not_available_message",
    "feedback_title", "thank_you_title", "world_number_title",
    "button_pause", "button_hint", "button_levels", "hexa_replay_question", "hint_shop_title", "hint_count",
    "level_complete_message", "gift_open_caption", "gift_many_hints",
};

bool isEdgeSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

class TermsFile : public ::testing::Test {
protected:
    void SetUp() override {
        json = readTerms();
        ASSERT_FALSE(json.is_discarded()) << "terms.json does not parse (or is not valid UTF-8)";
        ASSERT_TRUE(json.is_object());
        ASSERT_TRUE(json.contains("languages") && json["languages"].is_array());
        ASSERT_TRUE(json.contains("terms") && json["terms"].is_object());
    }
    nlohmann::ordered_json json;
};

TEST_F(TermsFile, LanguagesAreTheMenuLanguagesInOrder) {
    const auto& langs = json["languages"];
    ASSERT_EQ(langs.size(), kLanguages.size());
    std::set<std::string> codes;
    std::set<std::string> names;
    for (size_t i = 0; i < langs.size(); ++i) {
        SCOPED_TRACE("language #" + std::to_string(i));
        ASSERT_TRUE(langs[i].is_object());
        EXPECT_EQ(langs[i].value("name", ""), kLanguages[i].name);
        EXPECT_EQ(langs[i].value("code", ""), kLanguages[i].code);
        codes.insert(langs[i].value("code", ""));
        names.insert(langs[i].value("name", ""));
    }
    EXPECT_EQ(codes.size(), langs.size()) << "language codes repeat";
    EXPECT_EQ(names.size(), langs.size()) << "language names repeat";
}

TEST_F(TermsFile, EveryTermHasTrimmedTextInEveryLanguageAndNoOther) {
    std::set<std::string> codes;
    for (const auto& l : kLanguages) codes.insert(l.code);
    ASSERT_FALSE(json["terms"].empty());
    for (const auto& [key, row] : json["terms"].items()) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(row.is_object());
        for (const auto& code : codes) {
            auto it = row.find(code);
            if (it == row.end()) {
                ADD_FAILURE() << "no text for " << code;
                continue;
            }
            if (!it->is_string() || it->get<std::string>().empty()) {
                ADD_FAILURE() << "empty text for " << code;
                continue;
            }
            // level_title is shown both glued to and spaced from the number, so stray edge
            // spaces would show; no text needs them.
            const std::string text = it->get<std::string>();
            EXPECT_FALSE(isEdgeSpace(text.front()) || isEdgeSpace(text.back())) << code << ": \"" << text << "\"";
            for (unsigned char c : text) EXPECT_GE(c, 0x20) << code << " holds a control character";
        }
        for (const auto& [code, text] : row.items()) EXPECT_TRUE(codes.count(code)) << "unknown language " << code;
    }
}

// A number shown through "{0}" must reach the player in every language, and no translation may
// ask for a number its term is never given.
TEST_F(TermsFile, EveryTranslationHoldsThePlaceholdersOfItsEnglishText) {
    const std::regex placeholder(R"(\{[0-9]+(:[A-Z0-9]+)?\})");
    auto placeholders = [&](const std::string& text) {
        std::multiset<std::string> found;
        for (std::sregex_iterator m(text.begin(), text.end(), placeholder), end; m != end; ++m) found.insert(m->str());
        return found;
    };
    for (const auto& [key, row] : json["terms"].items()) {
        if (!row.contains("en") || !row["en"].is_string()) continue;
        const auto english = placeholders(row["en"].get<std::string>());
        for (const auto& [code, text] : row.items()) {
            if (text.is_string()) {
                EXPECT_EQ(placeholders(text.get<std::string>()), english) << key << " in " << code;
            }
        }
    }
}

TEST_F(TermsFile, HoldsEveryKeyTheGameUses) {
    const auto& terms = json["terms"];
    for (const auto* keys : {&kLookedUpKeys, &kSceneKeys})
        for (const auto& key : *keys) EXPECT_TRUE(terms.contains(key)) << "missing term " << key;
}

// The lists above are kept by hand; the code itself is read too, so a key a new screen looks up
// with a literal cannot be left out of the table unnoticed.
TEST_F(TermsFile, HoldsEveryLiteralKeyTheCodeLooksUp) {
    namespace fs = std::filesystem;
    const auto& terms = json["terms"];
    // A key passed straight to a lookup, or as the third argument of the term label and button
    // builders. Keys built at run time end in "_" and a "+".
    const std::regex lookup(R"re(\b(?:Term|TermOr|Lookup|term)\(\s*"([a-z0-9_]+)"\s*[,)])re");
    const std::regex builder(R"re(\b(?:Term(?:Label|Button)|termLabel)\(\s*[^,"()]+,\s*"[^"]*",\s*"([a-z0-9_]+)")re");
    size_t found = 0;
    for (const char* dir : {"framework", "shell", "answers", "wordgame", "picturequiz", "emojiquiz", "tilepuzzle",
                            "letterboard", "monetisation", "engagement", "effects", "app"}) {
        const fs::path root = fs::path(MENAGERIE_SOURCE_DIR) / dir;
        if (!fs::is_directory(root)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
            const std::string source = readWhole(entry.path());
            for (const std::regex* re : {&lookup, &builder})
                for (std::sregex_iterator m(source.begin(), source.end(), *re), end; m != end; ++m) {
                    ++found;
                    EXPECT_TRUE(terms.contains((*m)[1].str()))
                        << "missing term " << (*m)[1] << " looked up in " << entry.path().filename();
                }
        }
    }
    EXPECT_GT(found, 20u) << "the lookups were not found in the sources";
}

// The word game's category entries tell the worlds apart by comparing the shown name with the
// localised world names, so two equal names would lock or unlock the wrong world.
TEST_F(TermsFile, WorldNamesDifferWithinEachLanguage) {
    const auto& terms = json["terms"];
    for (const auto& l : kLanguages) {
        std::set<std::string> names;
        for (int w = 1; w <= 5; ++w) {
            const std::string key = "select_world_name_" + std::to_string(w) + "_title";
            ASSERT_TRUE(terms.contains(key));
            names.insert(terms[key].value(l.code, ""));
        }
        EXPECT_EQ(names.size(), 5u) << l.code;
    }
}

class TermsThroughLocalisation : public ::testing::Test {
protected:
    void SetUp() override {
        eng::log::setEcho(false);
        std::random_device rd;
        dir_ = (std::filesystem::temp_directory_path() / ("menagerie-terms-" + std::to_string(rd()))).string();
        std::filesystem::create_directories(dir_);
        eng::Prefs::open(dir_);
        const char* lang = std::getenv("LANG");
        oldLang_ = lang ? std::optional<std::string>(lang) : std::nullopt;
        ::unsetenv("LANG");
        Localisation::get().reset();
    }
    void TearDown() override {
        Localisation::get().reset();
        eng::Resources::setRoot("");
        eng::Prefs::close();
        if (oldLang_) ::setenv("LANG", oldLang_->c_str(), 1);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
        eng::log::setEcho(true);
    }
    std::string dir_;
    std::optional<std::string> oldLang_;
};

TEST_F(TermsThroughLocalisation, LoadsAndLooksUpTermsInSeveralLanguages) {
    auto& loc = Localisation::get();
    ASSERT_TRUE(loc.loadTable(readTermsText()));
    ASSERT_EQ(loc.languages().size(), kLanguages.size());
    // Nothing remembered and no $LANG: the first language of the table, English.
    EXPECT_EQ(loc.currentCode(), "en");
    EXPECT_EQ(loc.term("shop_title"), std::optional<std::string>("Shop"));
    EXPECT_EQ(loc.term("no_such_term"), std::nullopt);

    struct Case {
        const char* name;
        const char* code;
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {"German", "de", "select_world_name_2_title", "Welt 2"},
        {"Russian", "ru", "level_title", "Уровень"},
        {"Japanese", "ja", "button_ok", "OK"},
        {"Chinese", "zh", "complete_level_9_title", "完美！"},
        {"Portuguese", "pt", "success_title", "Sucesso!"},
        {"Hungarian", "hu", "select_world_name_3_title", "3. világ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        loc.setLanguageAndCode(c.name, c.code, false);
        EXPECT_EQ(loc.term(c.key), std::optional<std::string>(c.expected));
    }
}

TEST_F(TermsThroughLocalisation, DefaultResourcePathFindsTheTable) {
    eng::Resources::setRoot(resourcesDir());
    auto& loc = Localisation::get();
    ASSERT_TRUE(loc.loadFromResources());
    loc.setLanguageAndCode("French", "fr", false);
    EXPECT_EQ(loc.term("button_play"), std::optional<std::string>("Jouer"));
}

}  // namespace
