/*
 * Checks how the starting language is chosen, when a change is announced and saved, and how terms
 * and tables are read. The object under test is a single shared instance that also depends on the
 * saved preferences and the LANG variable. The fixture therefore gives a test an empty preference
 * folder and no LANG, and puts the variable back afterwards. Loading a table is the step that
 * settles the starting language, so the inputs must be in place before it.
 */
#include "engine/platform/localisation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "engine/storage/files.h"
#include "engine/storage/prefs.h"
#include "engine/storage/resources.h"
#include "engine/util/log.h"

namespace {

using namespace eng;
using eng::platform::Localisation;

// Holds two gaps on purpose: an empty Portuguese text and a term that exists in English alone.
const char* kTable = R"({
  "languages": [
    {"name": "English", "code": "en"},
    {"name": "Greek", "code": "el"},
    {"name": "Portuguese", "code": "pt"}
  ],
  "terms": {
    "level_title": {"en": "Level", "el": "Επίπεδο", "pt": ""},
    "only_en": {"en": "Only"}
  }
})";

class LocalisationTest : public ::testing::Test {
protected:
    void SetUp() override {
        log::setEcho(false);
        std::random_device rd;
        // The random suffix keeps test processes that run side by side out of each other's
        // preferences.
        dir_ = (std::filesystem::temp_directory_path() / ("menagerie-loc-" + std::to_string(rd()))).string();
        std::filesystem::create_directories(dir_);
        Prefs::open(dir_);
        const char* lang = std::getenv("LANG");
        // Copied, because the pointer from getenv may become invalid once the environment changes.
        // An empty optional means LANG was not set, which differs from an empty value.
        oldLang_ = lang ? std::optional<std::string>(lang) : std::nullopt;
        ::unsetenv("LANG");
        loc().reset();
    }
    void TearDown() override {
        loc().reset();
        Prefs::close();
        if (oldLang_) ::setenv("LANG", oldLang_->c_str(), 1);
        else ::unsetenv("LANG");
        std::error_code ec;
        // The overload with an error code does not throw, so a failed cleanup cannot break the
        // teardown.
        std::filesystem::remove_all(dir_, ec);
        log::setEcho(true);
    }
    Localisation& loc() { return Localisation::get(); }
    std::string dir_;
    std::optional<std::string> oldLang_;
};

// The order is remembered choice, then default setting, then LANG, then English. From
// "el_GR.UTF-8" the part "el" is matched, while "fr_FR.UTF-8" and "C" match no listed language and
// end at English. The setting may be a name or a code. A remembered pair wins even when the table
// does not list it, as Klingon shows.
TEST_F(LocalisationTest, InitialLanguageOrder) {
    struct Case {
        const char* remembered;
        const char* setting;
        const char* lang;
        const char* expectName;
        const char* expectCode;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, "English", "en"},
        {nullptr, nullptr, "el_GR.UTF-8", "Greek", "el"},
        {nullptr, nullptr, "pt", "Portuguese", "pt"},
        {nullptr, nullptr, "fr_FR.UTF-8", "English", "en"},
        {nullptr, nullptr, "C", "English", "en"},
        {nullptr, "Portuguese", "el_GR.UTF-8", "Portuguese", "pt"},
        {nullptr, "el", nullptr, "Greek", "el"},
        {"Klingon", "Portuguese", "el_GR.UTF-8", "Klingon", "tl"},
    };
    for (const auto& c : cases) {
        // Both are cleared per case, since a setting or a saved choice left from the previous row
        // would outrank LANG.
        loc().reset();
        Prefs::deleteAll();
        if (c.remembered) {
            Prefs::setString(Localisation::kLanguageKey, c.remembered);
            Prefs::setString(Localisation::kCodeKey, "tl");
        }
        if (c.setting) loc().setDefaultLanguage(c.setting);
        if (c.lang) ::setenv("LANG", c.lang, 1);
        else ::unsetenv("LANG");
        ASSERT_TRUE(loc().loadTable(kTable));
        EXPECT_EQ(loc().currentLanguage(), c.expectName) << (c.lang ? c.lang : "-");
        EXPECT_EQ(loc().currentCode(), c.expectCode);
    }
}

TEST_F(LocalisationTest, ChangeEventRuleAndRemembering) {
    ASSERT_TRUE(loc().loadTable(kTable));
    int raised = 0;
    loc().onLanguageChanged.add([&] { ++raised; });
    loc().setLanguageAndCode("English", "en");
    EXPECT_EQ(raised, 0); // already current
    // The force flag announces the current language again, although nothing changes.
    loc().setLanguageAndCode("English", "en", true, /*forceRefresh=*/true);
    EXPECT_EQ(raised, 1);
    loc().setLanguageAndCode("Greek", "el");
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(Prefs::getString(Localisation::kLanguageKey), "Greek");
    EXPECT_EQ(Prefs::getString(Localisation::kCodeKey), "el");

    loc().setLanguageAndCode("Portuguese", "pt", /*remember=*/false);
    EXPECT_EQ(raised, 3);
    EXPECT_EQ(loc().currentCode(), "pt");
    // The unsaved switch changes the current language but leaves the earlier saved pair in place.
    EXPECT_EQ(Prefs::getString(Localisation::kLanguageKey), "Greek");

    // Any pair is accepted, even one the table does not list.
    loc().setLanguageAndCode("Elvish", "");
    EXPECT_EQ(loc().currentLanguage(), "Elvish");
    EXPECT_EQ(loc().currentCode(), "");

    // A delete-all forgets the remembered choice.
    Prefs::deleteAll();
    // The saved choice must go before the reset and reload; otherwise the reload would pick it up
    // again, as with Klingon above.
    loc().reset();
    ASSERT_TRUE(loc().loadTable(kTable));
    EXPECT_EQ(loc().currentLanguage(), "English");
}

TEST_F(LocalisationTest, Terms) {
    ASSERT_TRUE(loc().loadTable(kTable));
    EXPECT_EQ(loc().term("level_title"), "Level");
    loc().setLanguageAndCode("Greek", "el");
    EXPECT_EQ(loc().term("level_title"), "Επίπεδο");
    // There is no fall back to the English text: a term without a Greek entry yields an empty
    // optional, just like an unknown key.
    EXPECT_FALSE(loc().term("only_en").has_value());
    EXPECT_FALSE(loc().term("nope").has_value());
    loc().setLanguageAndCode("Portuguese", "pt");
    EXPECT_FALSE(loc().term("level_title").has_value()); // empty text counts as missing
}

TEST_F(LocalisationTest, BadTablesAreRefusedAndResourcesLoad) {
    EXPECT_FALSE(loc().loadTable("{"));
    // Valid JSON, but without a language list it is refused, and so is the cut-off text before it.
    // Neither leaves languages behind.
    EXPECT_FALSE(loc().loadTable(R"({"terms":{}})"));
    EXPECT_TRUE(loc().languages().empty());

    // Points resource loading at the temporary folder. The path is global, so it is set back to
    // "assets" at the end for later tests.
    files::setDataPath(dir_ + "/assets");
    files::createDir(dir_ + "/assets/resources/localisation");
    files::writeText(dir_ + "/assets/resources/localisation/terms.json", kTable);
    EXPECT_TRUE(loc().loadFromResources());
    EXPECT_EQ(loc().languages().size(), 3u);
    files::setDataPath("assets");
}

} // namespace
