// Every landed screen, open while the language changes: no text stays in the old language where
// the terms table says something else in the new one, numbers in captions survive the change,
// and everything comes back as it was with the old language.
//
// Each case drives the shipped game by a script from a fresh start; its "check language CODE"
// lines change the language on the screen the script has reached and look at every shown text.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/scenes.h"
#include "app/script.h"
#include "app/services.h"
#include "engine/platform/localisation.h"
#include "engine/storage/files.h"
#include "engine/storage/prefs.h"
#include "engine/storage/resources.h"
#include "engine/test/runner.h"
#include "engine/ui/text.h"
#include "engine/util/json.h"
#include "tests/framework/node_paths.h"

namespace {

const std::string kAssets = std::string(MENAGERIE_SOURCE_DIR) + "/assets";

// code -> the table's text of every term in that language.
using TermTexts = std::map<std::string, std::map<std::string, std::string>>;

TermTexts ReadTerms() {
    std::ifstream in(kAssets + "/resources/localisation/terms.json", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    TermTexts out;
    auto doc = eng::json::parse(ss.str());
    if (!doc) return out;
    const eng::json::Json* terms = eng::json::find(*doc, "terms");
    if (!terms || !terms->is_object()) return out;
    for (const auto& [key, texts] : terms->items())
        for (const auto& [code, text] : texts.items())
            if (text.is_string()) out[code][key] = text.get<std::string>();
    return out;
}

// How many numbers a text shows: a caption must keep each of them through a change (a list the
// change refreshes may show newer values, but never fewer).
size_t NumberCount(const std::string& s) {
    static const std::regex number("[0-9]+");
    return size_t(std::distance(std::sregex_iterator(s.begin(), s.end(), number), std::sregex_iterator()));
}

// What a text reads as without its numbers and the signs around them ("Level 12" -> "Level",
// "World progress: 3/10" -> "World progress").
std::string WithoutNumbers(const std::string& s) {
    static const std::regex number("[-+]?[0-9]+([.,:/][0-9]+)*");
    std::string t = std::regex_replace(s, number, "");
    static const std::regex edges("^[\\s:()/]+|[\\s:()/]+$");
    return std::regex_replace(t, edges, "");
}

// A term text as a pattern of the shown texts it makes: "{0}" stands for a number.
std::regex Pattern(const std::string& termText) {
    static const std::regex special("[.^$|()\\[\\]{}*+?\\\\]");
    const size_t at = termText.find("{0}");
    auto quote = [](const std::string& s) { return std::regex_replace(s, special, "\\$&"); };
    if (at == std::string::npos) return std::regex(quote(termText));
    return std::regex(quote(termText.substr(0, at)) + "-?[0-9]+" + quote(termText.substr(at + 3)));
}

std::string NodePath(const eng::Node& n) {
    std::string p = n.name();
    for (const eng::Node* up = n.parent(); up; up = up->parent()) p = up->name() + "/" + p;
    return p;
}

// A text in Latin letters that is no interface word: letter tiles, answers and the picture
// quiz's own texts (capitals, in the quiz's language), the game's name on the start menu, and
// language names (the word game lists each in its own language, the emoji quiz by the names its
// word table keys them by).
bool NoInterfaceWord(const std::string& path, const std::string& text) {
    static const std::regex word("[A-Za-z]{2}"), lower("[a-z]");
    if (!std::regex_search(text, word) || !std::regex_search(text, lower)) return true;
    static const std::regex names("(^|/)(Logo/.*|Switch_to_[A-Za-z]+/Label|buttonLanguage[A-Za-z]+/LanguageText|ActualLanguage)$");
    return std::regex_search(path, names);
}

// The language change and everything it must leave behind; "" when all followed.
std::string CheckLanguage(eng::Host& host, const TermTexts& terms, const std::string& code) {
    auto& loc = eng::platform::Localisation::get();
    const std::string oldName = loc.currentLanguage(), oldCode = loc.currentCode();
    std::string newName;
    for (const auto& l : loc.languages())
        if (l.code == code) newName = l.name;
    if (newName.empty()) return "no language " + code;
    const auto oldTexts = terms.find(oldCode), newTexts = terms.find(code);
    if (oldTexts == terms.end() || newTexts == terms.end()) return "the terms table lacks " + oldCode + " or " + code;
    // The old language's texts that the new one says otherwise.
    std::vector<std::pair<std::string, std::regex>> stale;
    for (const auto& [key, text] : oldTexts->second) {
        auto other = newTexts->second.find(key);
        if (other == newTexts->second.end() || other->second == text) continue;
        stale.emplace_back(text, Pattern(text));
    }
    auto isStale = [&](const std::string& shown) {
        const std::string bare = WithoutNumbers(shown);
        for (const auto& [text, pattern] : stale)
            if (std::regex_match(shown, pattern) || (!bare.empty() && bare == WithoutNumbers(text))) return true;
        return false;
    };

    const auto before = NodePaths::ShownTexts();
    loc.setLanguageAndCode(newName, code, false);
    host.runFrames(3);
    const auto after = NodePaths::ShownTexts();
    std::string faults;
    // In a language written without Latin letters, an English word left is a text with no term.
    static const std::regex latin("[A-Za-z]");
    const auto back = newTexts->second.find("button_back");
    const bool nonLatin = back != newTexts->second.end() && !std::regex_search(back->second, latin);
    for (const auto& [node, text] : after) {
        if (isStale(text)) faults += "\n  " + NodePath(*node) + " still shows \"" + text + "\"";
        else if (nonLatin && !NoInterfaceWord(NodePath(*node), text))
            faults += "\n  " + NodePath(*node) + " shows \"" + text + "\", which has no term";
    }
    for (const auto& [node, text] : before) {
        auto it = after.find(node);
        if (it == after.end()) faults += "\n  " + NodePath(*node) + " lost \"" + text + "\"";
        else if (NumberCount(it->second) < NumberCount(text))
            faults += "\n  " + NodePath(*node) + " \"" + text + "\" became \"" + it->second + "\"";
    }

    loc.setLanguageAndCode(oldName, oldCode, false);
    host.runFrames(3);
    const auto restored = NodePaths::ShownTexts();
    for (const auto& [node, text] : before) {
        auto it = restored.find(node);
        if (it == restored.end() || WithoutNumbers(it->second) != WithoutNumbers(text) ||
            NumberCount(it->second) != NumberCount(text))
            faults += "\n  " + NodePath(*node) + " came back as \"" + (it == restored.end() ? "" : it->second) +
                      "\", not \"" + text + "\"";
    }
    return faults.empty() ? "" : "with " + code + ":" + faults;
}

struct Screen {
    const char* what;
    const char* script; // reaches the screen; its "check language" lines do the checking
};
void PrintTo(const Screen& s, std::ostream* os) { *os << s.what; }

class LanguageFollowTest : public ::testing::TestWithParam<Screen> {
protected:
    void SetUp() override {
        eng::files::setDataPath(kAssets);
        eng::Resources::setRoot(kAssets + "/resources");
        eng::Resources::setStreamingRoot(kAssets + "/streaming");
        runner = std::make_unique<eng::test::Runner>();
        app::wireServices();
        app::registerScenes(runner->scenes());
        eng::Prefs::setInt("firstLaunch", 1);
        eng::Prefs::setString(eng::platform::Localisation::kLanguageKey, "English");
        eng::Prefs::setString(eng::platform::Localisation::kCodeKey, "en");
        ASSERT_TRUE(runner->start());
        runner->runFrames(30);
    }

    std::unique_ptr<eng::test::Runner> runner;
};

TEST_P(LanguageFollowTest, EveryShownTextFollowsAndComesBack) {
    static const TermTexts terms = ReadTerms();
    ASSERT_FALSE(terms.empty());
    app::ScriptDriver driver;
    driver.add("check language", [](app::ScriptContext& c, const app::CommandArgs& a) -> std::string {
        if (a.words.size() != 1) return "usage: check language CODE";
        return CheckLanguage(c.host, terms, a.words[0]);
    });
    std::ostringstream out, err;
    app::ScriptContext ctx{*runner, out};
    std::istringstream script(GetParam().script);
    EXPECT_EQ(driver.run(script, ctx, err), 0) << err.str();
}

// Each script starts on the start menu in English.
const Screen kScreens[] = {
    {"start menu", "check language ru\ncheck language ja\n"},
    {"quit question", "key back\nwait 0.5\nexpect dialog 0\ncheck language ru\n"},
    {"journal", "tap JournalButton\nwait 0.5\nexpect visible Journal\ncheck language ru\n"},
    {"journal leaderboard", "tap JournalButton\nwait 0.5\ntap LeaderboardTabOff\nwait 0.5\ncheck language ru\n"},
    {"picture quiz information",
     "tap PictureQuizCanvas/Buttons/InfoButton\nwait 0.5\ncheck language ru\n"},
    {"picture quiz languages",
     "tap PictureQuizCanvas/Buttons/LanguageButton\nwait 0.5\nexpect visible LanguagePanel\ncheck language ru\n"},
    {"picture sets", "tap PictureQuizCanvas/Buttons/PlayButton\nwait 0.5\nexpect visible DirectoryPanel\n"
                     "check language ru\n"},
    {"world map", "press World map\nwait 1\nexpect scene WorldSelection\ncheck language ru\n"},
    {"world card", "press World map\nwait 1\ntap World1\nwait 0.5\nexpect visible OpenLevels\ncheck language ru\n"},
    {"world map shop", "press World map\nwait 1\npress Shop\nwait 0.5\nexpect visible ShopCanvas\ncheck language ru\n"},
    {"locked world", "press World map\nwait 1\ntap World3\nwait 1\nexpect scene LockedWorld\ncheck language ru\n"},
    {"level list", "press World map\nwait 1\ntap World1\nwait 0.5\npress Open levels\nwait 1\n"
                   "expect scene LevelSelection\ncheck language ru\n"},
    {"game chooser", "press World map\nwait 1\ntap World1\nwait 0.5\npress Open levels\nwait 1\ntap Level1\n"
                     "wait 0.5\nexpect visible PictureQuiz\ncheck language ru\n"},
    {"word game menu", "press Word game\nwait 1.5\nexpect visible PlayButton\ncheck language ru\n"},
    {"word game worlds", "press Word game\nwait 1.5\ntap WorldsButton\nwait 1\ncheck language ru\n"},
    {"word game levels", "press Word game\nwait 1.5\ntap WorldsButton\nwait 1\ntap 540 531\nwait 1\n"
                         "expect visible LevelScreen\ncheck language ru\n"},
    {"word game shop", "press Word game\nwait 1.5\ntap ShopButton\nwait 1\nexpect visible ShopScreen\n"
                       "check language ru\n"},
    {"word game languages", "press Word game\nwait 1.5\ntap LanguageButton\nwait 1\ncheck language ru\n"},
    // The game's own road: the language screen's choice, then a change from there to German.
    {"word game language picked", "press Word game\nwait 1.5\ntap LanguageButton\nwait 1\ntap Switch_to_Russian\n"
                                  "wait 1\nexpect visible PlayButton\nexpect text Играть\nexpect text Миры\n"
                                  "expect text Смотреть видео\ncheck language de\n"},
    {"word game level", "press Word game\nwait 1.5\npress Play\nwait 1.5\nexpect text Level 1\ncheck language ru\n"},
    {"terms of use", "set pref firstLaunch 0\npress Word game\nwait 1.5\nexpect dialog 15\ncheck language ru\n"},
    {"word game bonus words", "press Word game\nwait 1.5\npress Play\nwait 1.5\ntap WordsButton\nwait 1\n"
                              "check language ru\n"},
    {"word game not enough coins",
     "press Word game\nwait 1.5\npress Play\nwait 1.5\ntap BombButton\nwait 0.5\ntap BombButton\nwait 0.5\n"
     "tap RevealButton\nwait 0.5\ntap RevealButton\nwait 0.5\ntap SolveButton\nwait 0.5\n"
     "expect visible NotEnoughCoinsPopup\ncheck language ru\n"},
    {"word game level complete",
     "press Word game\nwait 1.5\npress Play\nwait 1.5\ntap RevealButton\nwait 0.3\npress any I\nwait 0.3\n"
     "press any G\nwait 0.3\npress any E\nwait 0.3\npress any R\nwait 1.5\nexpect text TIGER\n"
     "check language ru\n"},
    {"picture level menu", "press World map\nwait 1\ntap World1\nwait 0.5\npress Open levels\nwait 1\ntap Level1\n"
                           "wait 0.5\npress Picture quiz\nwait 1.5\nexpect scene PictureLevel\ncheck language ru\n"},
    {"picture level languages",
     "press World map\nwait 1\ntap World1\nwait 0.5\npress Open levels\nwait 1\ntap Level1\nwait 0.5\n"
     "press Picture quiz\nwait 1.5\ntap LanguagesContainer\nwait 0.5\nexpect visible buttonLanguageSpanish\n"
     "check language ru\n"},
    {"picture level board",
     "press World map\nwait 1\ntap World1\nwait 0.5\npress Open levels\nwait 1\ntap Level1\nwait 0.5\n"
     "press Picture quiz\nwait 1.5\ntap buttonPlay\nwait 1.5\nexpect visible lettersBoard\ncheck language ru\n"},
    {"picture level pause",
     "press World map\nwait 1\ntap World1\nwait 0.5\npress Open levels\nwait 1\ntap Level1\nwait 0.5\n"
     "press Picture quiz\nwait 1.5\ntap buttonPlay\nwait 1.5\ntap MenuButton\nwait 0.5\nexpect visible menuPopup\n"
     "check language ru\n"},
    {"picture level hints",
     "press World map\nwait 1\ntap World1\nwait 0.5\npress Open levels\nwait 1\ntap Level1\nwait 0.5\n"
     "press Picture quiz\nwait 1.5\ntap buttonPlay\nwait 1.5\ntap HintsButton\nwait 0.5\nexpect visible hintsPopup\n"
     "check language ru\n"},
    {"picture level win",
     "press World map\nwait 1\ntap World1\nwait 0.5\npress Open levels\nwait 1\ntap Level1\nwait 0.5\n"
     "press Picture quiz\nwait 1.5\ntap buttonPlay\nwait 1.5\ntap HintsButton\nwait 0.5\ntap RevealButton\n"
     "wait 0.5\npress any I\nwait 0.3\npress any G\nwait 0.3\npress any E\nwait 0.3\npress any R\nwait 1.5\n"
     "expect visible winPopup\ncheck language ru\n"},
    {"hexa puzzle", "press World map\nwait 1\ntap World1\nwait 0.5\npress Open levels\nwait 1\ntap Level1\n"
                    "wait 0.5\npress Hexa puzzle\nwait 1.5\nexpect scene HexaPuzzle\ncheck language ru\n"},
};

INSTANTIATE_TEST_SUITE_P(LandedScreens, LanguageFollowTest, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             std::string n;
                             for (const char* c = info.param.what; *c; ++c)
                                 n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return n;
                         });

} // namespace
