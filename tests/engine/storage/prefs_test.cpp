/*
 * Exercises two layers of key-value settings that share one JSON file: Prefs keeps readable
 * entries under "plain", SecurePrefs keeps scrambled ones under "secure", with names derived from
 * a key file beside it. Both work on state shared by the whole process, so the fixture opens the
 * store before each test and closes it afterwards. A set changes memory and save writes the file,
 * so a test must save and then reopen to see what really reached the disk. Many tests close the
 * store, change prefs.json or .prefs_key behind its back, open it again and compare the values,
 * the files and the captured log with what they expect.
 */
#include "engine/storage/prefs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/storage/files.h"
#include "engine/util/log.h"
#include "temp_dir.h"

namespace {

using namespace eng;
using testing_support::TempDir;

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        log::setEcho(false);
        log::clearCaptured();
        log::startCapture();
        // The key and the cipher switch outlive a test (one below leaves the switch off), so both
        // are put back before the store opens.
        SecurePrefs::useFixedKeyForTests("");
        SecurePrefs::setCipher(true);
        Prefs::open(dir.path());
    }
    void TearDown() override {
        Prefs::close();
        SecurePrefs::useFixedKeyForTests("");
        log::stopCapture();
        log::clearCaptured();
        log::setEcho(true);
    }
    // Closes without saving, so whatever was set since the last save is lost.
    void reopen() {
        Prefs::close();
        Prefs::open(dir.path());
    }
    // A missing file reads as empty text here, so a test cannot tell the two apart through this
    // helper.
    std::string fileText() { return files::readText(dir / "prefs.json").value_or(""); }
    // Looks for the text anywhere in a captured entry; tests use it as often to prove that
    // something was not logged.
    bool logMentions(std::string_view s) {
        for (const auto& e : log::captured())
            if (e.text.find(s) != std::string::npos) return true;
        return false;
    }
    TempDir dir;
};

TEST_F(PrefsTest, PlainRoundTripAcrossSaveAndReopen) {
    Prefs::setInt("TP", 42);
    Prefs::setInt("min", std::numeric_limits<int32_t>::min());
    Prefs::setFloat("valueSlider1", 0.1f);
    Prefs::setFloat("third", 1.0f / 3.0f);
    Prefs::setString("language", "Português");
    Prefs::setString("empty", "");
    ASSERT_TRUE(Prefs::save());
    reopen();
    EXPECT_EQ(Prefs::getInt("TP"), 42);
    EXPECT_EQ(Prefs::getInt("min"), std::numeric_limits<int32_t>::min());
    // Compared with == on purpose: the text in the file has to bring back the same float, bit for
    // bit, even for 1/3.
    EXPECT_EQ(Prefs::getFloat("valueSlider1"), 0.1f);
    EXPECT_EQ(Prefs::getFloat("third"), 1.0f / 3.0f);
    EXPECT_EQ(Prefs::getString("language"), "Português");
    // An empty string is a stored value, not an absent one, so the default must not be returned.
    EXPECT_TRUE(Prefs::hasKey("empty"));
    EXPECT_EQ(Prefs::getString("empty", "def"), "");
    // Shortest round-trip text, not the widened double.
    EXPECT_NE(fileText().find("0.1"), std::string::npos);
    // As a double, 0.1f is about 0.10000000149, so this search would find a value that was widened
    // before being written.
    EXPECT_EQ(fileText().find("0.10000000"), std::string::npos);
    EXPECT_TRUE(log::captured().empty());
}

TEST_F(PrefsTest, OnlySaveWritesTheFile) {
    Prefs::setInt("a", 1);
    EXPECT_FALSE(files::exists(dir / "prefs.json"));
    // Closing must not save either: the key set above is gone after the reopen.
    reopen();
    EXPECT_FALSE(Prefs::hasKey("a"));
}

TEST_F(PrefsTest, KeysAreCaseSensitive) {
    Prefs::setInt("Music", 1);
    Prefs::setInt("music", 0);
    Prefs::setInt("Sounds", 1);
    EXPECT_EQ(Prefs::getInt("Music"), 1);
    // The default 7 differs from the stored 0, so the result shows that the key was found.
    EXPECT_EQ(Prefs::getInt("music", 7), 0);
    EXPECT_FALSE(Prefs::hasKey("sounds"));
    SecurePrefs::setBool("music_enabled", true);
    EXPECT_FALSE(SecurePrefs::hasKey("Music_enabled"));
}

TEST_F(PrefsTest, SettingAnotherTypeReplacesTheValue) {
    Prefs::setInt("k", 5);
    Prefs::setString("k", "five");
    // A key holds one value of one type. Asking for another type gives the caller's default;
    // "five" is neither converted nor reported as the old 5.
    EXPECT_EQ(Prefs::getInt("k", -1), -1);
    EXPECT_EQ(Prefs::getString("k"), "five");
    Prefs::setFloat("k", 2.5f);
    EXPECT_EQ(Prefs::getString("k", "d"), "d");
    EXPECT_EQ(Prefs::getFloat("k"), 2.5f);

    SecurePrefs::setInt("coins", 10);
    SecurePrefs::setDouble("coins", 1.5);
    EXPECT_EQ(SecurePrefs::getInt("coins", -1), -1);
    EXPECT_EQ(SecurePrefs::getDouble("coins"), 1.5);
    Prefs::deleteKey("k");
    EXPECT_FALSE(Prefs::hasKey("k"));
}

// The parameter is the complete contents of a prefs.json that cannot be used as a whole.
class PrefsCorruptTest : public PrefsTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(PrefsCorruptTest, BadFileIsKeptAsideWithOneLogLine) {
    Prefs::close();
    const std::string bytes = GetParam();
    ASSERT_TRUE(files::writeBytes(dir / "prefs.json", bytes));
    // Cleared after the close and before the open, so the single line counted below comes from
    // opening the bad file.
    log::clearCaptured();
    Prefs::open(dir.path());
    ASSERT_EQ(log::captured().size(), 1u);
    EXPECT_EQ(log::captured()[0].level, log::Level::Error);
    EXPECT_NE(log::captured()[0].text.find("prefs.json"), std::string::npos);

    EXPECT_EQ(Prefs::getInt("TP", 3), 3);
    EXPECT_FALSE(files::exists(dir / "prefs.json"));
    std::vector<std::string> aside;
    for (const auto& n : files::listFiles(dir.path()))
        if (n.starts_with("prefs.json.corrupt-")) aside.push_back(n);
    ASSERT_EQ(aside.size(), 1u);
    // The kept copy must match byte for byte, including contents that are not text, hence
    // readBytes.
    EXPECT_EQ(files::readBytes(dir / aside[0]), bytes);

    // A later save writes a fresh file and leaves the evidence alone.
    Prefs::setInt("TP", 1);
    ASSERT_TRUE(Prefs::save());
    EXPECT_EQ(files::readBytes(dir / aside[0]), bytes);
}

// Besides broken JSON, the list has valid JSON of the wrong shape and a file whose version is 2.
// The garbage case gives its length, 10, because it starts with a NUL and would otherwise be an
// empty string.
INSTANTIATE_TEST_SUITE_P(Files, PrefsCorruptTest,
                         ::testing::Values(std::string(R"({"version":1,"plain":{"TP":{"int":4)"), // truncated
                                           std::string(""), std::string("\x00\xff garbage", 10),
                                           std::string(R"([1,2])"), std::string(R"({"version":1,"plain":[]})"),
                                           std::string(R"({"version":2,"plain":{}})")));

// One entry that does not read as its type (how a non-finite float used to be saved, a wrong tag,
// an int out of range) is dropped alone: every other value stays, each dropped key is named
// once (never its value), and the file as it was is kept aside.
TEST_F(PrefsTest, EntryThatDoesNotReadAsItsTypeIsDroppedAlone) {
    SecurePrefs::setInt("coins", 250);
    Prefs::setInt("TP", 7);
    Prefs::setString("language", "Deutsch");
    ASSERT_TRUE(Prefs::save());
    auto j = nlohmann::ordered_json::parse(fileText());
    // Each entry fails differently: 1e300 is beyond a float's largest value, about 3.4e38, and 1
    // << 40 is beyond 32 bits. An entry must be an object with exactly one type tag, so a bare 5
    // and a pair of tags fail too.
    j["plain"]["nullFloat"] = {{"float", nullptr}};
    j["plain"]["hugeFloat"] = {{"float", 1e300}};
    j["plain"]["textInt"] = {{"int", "secret-value"}};
    j["plain"]["wideInt"] = {{"int", 1LL << 40}};
    j["plain"]["noTag"] = 5;
    j["plain"]["twoTags"] = {{"int", 1}, {"string", "a"}};
    // Secure entries are stored as strings, so a number is dropped.
    j["secure"]["0123456789abcdef"] = 12;
    const std::string edited = j.dump();
    Prefs::close();
    ASSERT_TRUE(files::writeText(dir / "prefs.json", edited));
    log::clearCaptured();
    Prefs::open(dir.path());

    EXPECT_EQ(Prefs::getInt("TP"), 7);
    EXPECT_EQ(Prefs::getString("language"), "Deutsch");
    EXPECT_EQ(SecurePrefs::getInt("coins"), 250);
    for (const char* k : {"nullFloat", "hugeFloat", "textInt", "wideInt", "noTag", "twoTags"}) {
        EXPECT_FALSE(Prefs::hasKey(k)) << k;
        EXPECT_TRUE(logMentions(std::string("\"") + k + "\"")) << k;
    }
    // The clear name of a secure entry is not in the file, so the log can only give the stored
    // one; the test asks for its first 12 characters.
    EXPECT_TRUE(logMentions("secure 0123456789ab"));
    // Six plain entries and one secure entry make 7 lines, which leaves no room for a further line
    // about the file as a whole.
    EXPECT_EQ(log::captured().size(), 7u);
    EXPECT_FALSE(logMentions("secret-value"));
    // Unlike a file that is bad as a whole, this one is copied, not moved: the original stays in
    // place unchanged.
    EXPECT_EQ(files::readText(dir / "prefs.json"), edited); // still the store's file
    std::vector<std::string> aside;
    for (const auto& n : files::listFiles(dir.path()))
        if (n.starts_with("prefs.json.corrupt-")) aside.push_back(n);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(files::readText(dir / aside[0]), edited);
}

// A NaN or an infinity would be written as null and make the whole file unreadable: it is
// refused where it is set, the old value is kept and everything survives a restart.
TEST_F(PrefsTest, NonFiniteFloatIsRefusedAndTheOldValueKept) {
    SecurePrefs::setInt("coins", 250);
    Prefs::setInt("TP", 3);
    Prefs::setFloat("valueSlider1", 0.5f);
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity()}) {
        log::clearCaptured();
        Prefs::setFloat("valueSlider1", bad);
        Prefs::setFloat("neverSet", bad);
        EXPECT_EQ(Prefs::getFloat("valueSlider1"), 0.5f);
        EXPECT_FALSE(Prefs::hasKey("neverSet"));
        // One line for each refused call, whether or not the key had a value before.
        ASSERT_EQ(log::captured().size(), 2u);
        EXPECT_TRUE(logMentions("\"valueSlider1\""));
        EXPECT_TRUE(logMentions("\"neverSet\""));
    }
    ASSERT_TRUE(Prefs::save());
    log::clearCaptured();
    reopen();
    EXPECT_TRUE(log::captured().empty());
    EXPECT_EQ(Prefs::getFloat("valueSlider1"), 0.5f);
    EXPECT_EQ(Prefs::getInt("TP"), 3);
    EXPECT_EQ(SecurePrefs::getInt("coins"), 250);
}

// Keys are byte strings that are never normalised: one the UTF-8 file could not carry byte for
// byte is refused when set, where it used to come back under another key after a restart.
TEST_F(PrefsTest, KeysThatAreNotValidUtf8AreRefused) {
    // The last key is written as two literals because a hex escape takes every hex digit that
    // follows, and "b" is one.
    const std::string bad[] = {"\xff", "lone\xc3", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "a\x80" "b"};
    for (const std::string& k : bad) {
        log::clearCaptured();
        Prefs::setInt(k, 1);
        Prefs::setFloat(k, 1.5f);
        Prefs::setString(k, "x");
        EXPECT_FALSE(Prefs::hasKey(k)) << testing::PrintToString(k);
        // Three setters give three lines: each one checks the key for itself.
        EXPECT_EQ(log::captured().size(), 3u) << testing::PrintToString(k);
    }
    const std::string good[] = {"caf\xc3\xa9", "\xe6\x97\xa5\xe6\x9c\xac", "\xf0\x9f\x90\xb1", "\xef\xbf\xbd"};
    log::clearCaptured();
    for (const std::string& k : good) Prefs::setString(k, k);
    ASSERT_TRUE(Prefs::save());
    reopen();
    for (const std::string& k : good) EXPECT_EQ(Prefs::getString(k), k) << testing::PrintToString(k);
    EXPECT_TRUE(log::captured().empty());
}

TEST_F(PrefsTest, SecureValuesAreHiddenAndKeysHashed) {
    SecurePrefs::setInt("coins", 123456);
    SecurePrefs::setString("friends", "alice-and-bob");
    // The switch changes halfway, so the saved file holds entries in both forms, and neither may
    // show a name or a value.
    SecurePrefs::setCipher(false);
    SecurePrefs::setDouble("timed_action", 12.25);
    ASSERT_TRUE(Prefs::save());
    const std::string text = fileText();
    for (auto clear : {"coins", "123456", "friends", "alice-and-bob", "timed_action", "12.25"})
        EXPECT_EQ(text.find(clear), std::string::npos) << clear;
    auto j = nlohmann::json::parse(text);
    ASSERT_EQ(j["secure"].size(), 3u);
    // storedName returns the very name used in the file, which lets a test find an entry without
    // knowing how the name is made.
    EXPECT_TRUE(j["secure"].contains(SecurePrefs::storedName("coins")));
    EXPECT_EQ(SecurePrefs::storedName("coins").size(), 64u);

    reopen();
    EXPECT_EQ(SecurePrefs::getInt("coins"), 123456);
    EXPECT_EQ(SecurePrefs::getString("friends"), "alice-and-bob");
    EXPECT_EQ(SecurePrefs::getDouble("timed_action"), 12.25);
}

TEST_F(PrefsTest, BothScramblingFormsDecodeWhateverTheSwitch) {
    SecurePrefs::setCipher(true);
    SecurePrefs::setFloat("f", 0.7f);
    SecurePrefs::setBool("music_enabled", false);
    SecurePrefs::setCipher(false);
    SecurePrefs::setFloat("g", -3.5f);
    // The length, 3 + 1 + 6 = 10, keeps the NUL inside the string, which has to survive scrambling
    // too.
    SecurePrefs::setString("s", std::string("nul\0inside", 10));
    ASSERT_TRUE(Prefs::save());
    // The switch decides how a value is written, not how it is read. Both entries must decode
    // under either setting, so the form has to be recognisable from what is stored.
    for (bool on : {true, false}) {
        SecurePrefs::setCipher(on);
        reopen();
        EXPECT_EQ(SecurePrefs::getFloat("f"), 0.7f);
        // The default is the opposite of the stored value, so a failed read would return true and
        // be noticed.
        EXPECT_FALSE(SecurePrefs::getBool("music_enabled", true));
        EXPECT_TRUE(SecurePrefs::hasKey("music_enabled"));
        EXPECT_EQ(SecurePrefs::getFloat("g"), -3.5f);
        EXPECT_EQ(SecurePrefs::getString("s"), std::string("nul\0inside", 10));
    }
    EXPECT_TRUE(SecurePrefs::getBool("absent", true));
    EXPECT_EQ(SecurePrefs::getInt("hint", 5), 5);
}

TEST_F(PrefsTest, KeyFileIsPrivateAndStable) {
    SecurePrefs::setInt("coins", 9);
    ASSERT_TRUE(Prefs::save());
    struct stat st;
    ASSERT_EQ(::stat((dir / ".prefs_key").c_str(), &st), 0);
    // The key is 32 raw bytes, readable and writable by the owner alone.
    EXPECT_EQ(st.st_size, 32);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    auto key = files::readBytes(dir / ".prefs_key");
    reopen();
    EXPECT_EQ(SecurePrefs::getInt("coins"), 9);
    // Reopening must reuse the key: a new one would make all saved secure values unreadable.
    EXPECT_EQ(files::readBytes(dir / ".prefs_key"), key);
}

TEST_F(PrefsTest, ChangedOrBrokenKeyFileMakesSecureValuesAbsent) {
    SecurePrefs::setInt("coins", 9);
    Prefs::setInt("plain", 1);
    ASSERT_TRUE(Prefs::save());
    // The first replacement has the right size and is taken as a key, just not the one that wrote
    // the value. The second has the wrong size and cannot be used at all. Plain values do not
    // depend on the key and survive both.
    for (const std::string& replacement : {std::string(32, 'k'), std::string("short")}) {
        Prefs::close();
        ASSERT_TRUE(files::writeBytes(dir / ".prefs_key", replacement));
        Prefs::open(dir.path());
        EXPECT_FALSE(SecurePrefs::hasKey("coins"));
        EXPECT_EQ(SecurePrefs::getInt("coins", -1), -1);
        EXPECT_EQ(Prefs::getInt("plain"), 1);
    }
    // The short file was replaced by a proper new key.
    EXPECT_EQ(files::readBytes(dir / ".prefs_key")->size(), 32u);
}

TEST_F(PrefsTest, AKeyFileOfTheWrongSizeIsKeptAsideNotOverwritten) {
    SecurePrefs::setInt("coins", 9);
    ASSERT_TRUE(Prefs::save());
    const std::string key = files::readBytes(dir / ".prefs_key").value_or("");
    ASSERT_EQ(key.size(), 32u);
    Prefs::close();
    // The real key with a line end added, as an editor would leave it.
    ASSERT_TRUE(files::writeBytes(dir / ".prefs_key", key + "\n"));
    log::clearCaptured();
    Prefs::open(dir.path());
    EXPECT_FALSE(SecurePrefs::hasKey("coins"));
    // Uses the new key before its file is checked. This value is never saved, so prefs.json still
    // holds what was written under the old key.
    SecurePrefs::setInt("other", 1);
    EXPECT_EQ(files::readBytes(dir / ".prefs_key")->size(), 32u);

    std::vector<std::string> aside;
    for (const auto& f : files::listFiles(dir.path()))
        if (f.starts_with(".prefs_key.corrupt-")) aside.push_back(f);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(files::readBytes(dir / aside[0]), key + "\n");
    int lines = 0;
    for (const auto& e : log::captured())
        if (e.text.find(".prefs_key") != std::string::npos) ++lines;
    // Moving the old key aside and making a new one count as one event in the log.
    EXPECT_EQ(lines, 1);

    // Whoever repairs the kept key gets the values back.
    Prefs::close();
    ASSERT_TRUE(files::writeBytes(dir / ".prefs_key", key));
    Prefs::open(dir.path());
    // This works because the secure entries were left in the file while they could not be read. A
    // store that dropped them on open and saved would lose them for good.
    EXPECT_EQ(SecurePrefs::getInt("coins"), 9);
}

TEST_F(PrefsTest, TamperedEntryReadsAbsentWithOneWarningThatHidesTheValue) {
    SecurePrefs::setString("friends", "secret-list");
    ASSERT_TRUE(Prefs::save());
    Prefs::close();
    auto j = nlohmann::ordered_json::parse(fileText());
    // One secure value was saved, so the first entry is the right one.
    auto& entry = j["secure"].begin().value();
    std::string blob = entry.get<std::string>();
    // Swaps the last character for one that is sure to differ: "0" becomes "1" and anything else
    // becomes "0". The entry keeps its length, so it is the changed content that must be noticed.
    blob[blob.size() - 1] = blob.back() == '0' ? '1' : '0';
    entry = blob;
    ASSERT_TRUE(files::writeText(dir / "prefs.json", j.dump()));
    Prefs::open(dir.path());
    // Cleared after the open, so the warning counted below has to come from the three reads that
    // follow, and they must produce it only once between them.
    log::clearCaptured();
    EXPECT_EQ(SecurePrefs::getString("friends", "def"), "def");
    EXPECT_FALSE(SecurePrefs::hasKey("friends"));
    EXPECT_EQ(SecurePrefs::getString("friends"), "");
    ASSERT_EQ(log::captured().size(), 1u);
    EXPECT_EQ(log::captured()[0].level, log::Level::Warning);
    EXPECT_FALSE(logMentions("secret-list"));
    // Not even the clear key name may appear in the log.
    EXPECT_FALSE(logMentions("friends"));
}

TEST_F(PrefsTest, DeleteAllClearsBothLayersButKeepsTheKeyFile) {
    Prefs::setInt("TP", 1);
    SecurePrefs::setInt("coins", 5);
    ASSERT_TRUE(Prefs::save());
    auto key = files::readBytes(dir / ".prefs_key");
    ASSERT_TRUE(key.has_value());
    Prefs::deleteAll();
    EXPECT_FALSE(Prefs::hasKey("TP"));
    EXPECT_FALSE(SecurePrefs::hasKey("coins"));
    SecurePrefs::setInt("coins", 6); // the reset writes a few keys back
    ASSERT_TRUE(Prefs::save());
    // Values written after the reset use the same key as before, since deleteAll empties the
    // entries and leaves the key file alone.
    EXPECT_EQ(files::readBytes(dir / ".prefs_key"), key);
    reopen();
    EXPECT_FALSE(Prefs::hasKey("TP"));
    EXPECT_EQ(SecurePrefs::getInt("coins"), 6);
    SecurePrefs::deleteKey("coins");
    EXPECT_FALSE(SecurePrefs::hasKey("coins"));
}

TEST_F(PrefsTest, FixedTestKeyAndSeparateKeyFile) {
    // With a fixed key of 32 bytes the store has no need of a key file and must not create one.
    SecurePrefs::useFixedKeyForTests(std::string(32, '\x01'));
    SecurePrefs::setInt("coins", 3);
    const std::string name = SecurePrefs::storedName("coins");
    ASSERT_TRUE(Prefs::save());
    EXPECT_FALSE(files::exists(dir / ".prefs_key"));
    reopen();
    // The stored name depends on the key and the clear name and not on the session, otherwise a
    // saved value could not be found again.
    EXPECT_EQ(SecurePrefs::storedName("coins"), name);
    EXPECT_EQ(SecurePrefs::getInt("coins"), 3);
    SecurePrefs::useFixedKeyForTests("");

    Prefs::close();
    // The second argument moves the key file away from its default place, so nothing may appear
    // under the default name.
    Prefs::open(dir.path(), dir / "other.key");
    SecurePrefs::setInt("x", 1);
    EXPECT_TRUE(files::exists(dir / "other.key"));
    EXPECT_FALSE(files::exists(dir / ".prefs_key"));
}

TEST_F(PrefsTest, UseBeforeOpenWarnsOnceAndStaysInMemory) {
    Prefs::close();
    log::clearCaptured();
    EXPECT_FALSE(Prefs::isOpen());
    Prefs::setInt("a", 1);
    EXPECT_EQ(Prefs::getInt("a"), 1);
    SecurePrefs::setInt("b", 2);
    EXPECT_EQ(SecurePrefs::getInt("b"), 2);
    // Four calls over both layers share one warning.
    EXPECT_EQ(log::captured().size(), 1u);
    // With no folder open there is nowhere to write, so save reports failure and does not open the
    // store by itself.
    EXPECT_FALSE(Prefs::save());
    EXPECT_FALSE(Prefs::isOpen());
}

} // namespace
