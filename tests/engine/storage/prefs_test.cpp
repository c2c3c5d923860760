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
    void reopen() {
        Prefs::close();
        Prefs::open(dir.path());
    }
    std::string fileText() { return files::readText(dir / "prefs.json").value_or(""); }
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
    EXPECT_EQ(Prefs::getFloat("valueSlider1"), 0.1f);
    EXPECT_EQ(Prefs::getFloat("third"), 1.0f / 3.0f);
    EXPECT_EQ(Prefs::getString("language"), "Português");
    EXPECT_TRUE(Prefs::hasKey("empty"));
    EXPECT_EQ(Prefs::getString("empty", "def"), "");
    // Shortest round-trip text, not the widened double.
    EXPECT_NE(fileText().find("0.1"), std::string::npos);
    EXPECT_EQ(fileText().find("0.10000000"), std::string::npos);
    EXPECT_TRUE(log::captured().empty());
}

TEST_F(PrefsTest, OnlySaveWritesTheFile) {
    Prefs::setInt("a", 1);
    EXPECT_FALSE(files::exists(dir / "prefs.json"));
    reopen();
    EXPECT_FALSE(Prefs::hasKey("a"));
}

TEST_F(PrefsTest, KeysAreCaseSensitive) {
    Prefs::setInt("Music", 1);
    Prefs::setInt("music", 0);
    Prefs::setInt("Sounds", 1);
    EXPECT_EQ(Prefs::getInt("Music"), 1);
    EXPECT_EQ(Prefs::getInt("music", 7), 0);
    EXPECT_FALSE(Prefs::hasKey("sounds"));
    SecurePrefs::setBool("music_enabled", true);
    EXPECT_FALSE(SecurePrefs::hasKey("Music_enabled"));
}

TEST_F(PrefsTest, SettingAnotherTypeReplacesTheValue) {
    Prefs::setInt("k", 5);
    Prefs::setString("k", "five");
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

class PrefsCorruptTest : public PrefsTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(PrefsCorruptTest, BadFileIsKeptAsideWithOneLogLine) {
    Prefs::close();
    const std::string bytes = GetParam();
    ASSERT_TRUE(files::writeBytes(dir / "prefs.json", bytes));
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
    EXPECT_EQ(files::readBytes(dir / aside[0]), bytes);

    // A later save writes a fresh file and leaves the evidence alone.
    Prefs::setInt("TP", 1);
    ASSERT_TRUE(Prefs::save());
    EXPECT_EQ(files::readBytes(dir / aside[0]), bytes);
}

INSTANTIATE_TEST_SUITE_P(Files, PrefsCorruptTest,
                         ::testing::Values(std::string(R"({"version":1,"plain":{"TP":{"int":4)"), // truncated
                                           std::string(""), std::string("\x00\xff garbage", 10),
                                           std::string(R"([1,2])"), std::string(R"({"version":1,"plain":[]})"),
                                           std::string(R"({"version":1,"plain":{"a":{"int":"x"}}})")));

TEST_F(PrefsTest, SecureValuesAreHiddenAndKeysHashed) {
    SecurePrefs::setInt("coins", 123456);
    SecurePrefs::setString("friends", "alice-and-bob");
    SecurePrefs::setCipher(false);
    SecurePrefs::setDouble("timed_action", 12.25);
    ASSERT_TRUE(Prefs::save());
    const std::string text = fileText();
    for (auto clear : {"coins", "123456", "friends", "alice-and-bob", "timed_action", "12.25"})
        EXPECT_EQ(text.find(clear), std::string::npos) << clear;
    auto j = nlohmann::json::parse(text);
    ASSERT_EQ(j["secure"].size(), 3u);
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
    SecurePrefs::setString("s", std::string("nul\0inside", 10));
    ASSERT_TRUE(Prefs::save());
    for (bool on : {true, false}) {
        SecurePrefs::setCipher(on);
        reopen();
        EXPECT_EQ(SecurePrefs::getFloat("f"), 0.7f);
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
    EXPECT_EQ(st.st_size, 32);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    auto key = files::readBytes(dir / ".prefs_key");
    reopen();
    EXPECT_EQ(SecurePrefs::getInt("coins"), 9);
    EXPECT_EQ(files::readBytes(dir / ".prefs_key"), key);
}

TEST_F(PrefsTest, ChangedOrBrokenKeyFileMakesSecureValuesAbsent) {
    SecurePrefs::setInt("coins", 9);
    Prefs::setInt("plain", 1);
    ASSERT_TRUE(Prefs::save());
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

TEST_F(PrefsTest, TamperedEntryReadsAbsentWithOneWarningThatHidesTheValue) {
    SecurePrefs::setString("friends", "secret-list");
    ASSERT_TRUE(Prefs::save());
    Prefs::close();
    auto j = nlohmann::ordered_json::parse(fileText());
    auto& entry = j["secure"].begin().value();
    std::string blob = entry.get<std::string>();
    blob[blob.size() - 1] = blob.back() == '0' ? '1' : '0';
    entry = blob;
    ASSERT_TRUE(files::writeText(dir / "prefs.json", j.dump()));
    Prefs::open(dir.path());
    log::clearCaptured();
    EXPECT_EQ(SecurePrefs::getString("friends", "def"), "def");
    EXPECT_FALSE(SecurePrefs::hasKey("friends"));
    EXPECT_EQ(SecurePrefs::getString("friends"), "");
    ASSERT_EQ(log::captured().size(), 1u);
    EXPECT_EQ(log::captured()[0].level, log::Level::Warning);
    EXPECT_FALSE(logMentions("secret-list"));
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
    EXPECT_EQ(files::readBytes(dir / ".prefs_key"), key);
    reopen();
    EXPECT_FALSE(Prefs::hasKey("TP"));
    EXPECT_EQ(SecurePrefs::getInt("coins"), 6);
    SecurePrefs::deleteKey("coins");
    EXPECT_FALSE(SecurePrefs::hasKey("coins"));
}

TEST_F(PrefsTest, FixedTestKeyAndSeparateKeyFile) {
    SecurePrefs::useFixedKeyForTests(std::string(32, '\x01'));
    SecurePrefs::setInt("coins", 3);
    const std::string name = SecurePrefs::storedName("coins");
    ASSERT_TRUE(Prefs::save());
    EXPECT_FALSE(files::exists(dir / ".prefs_key"));
    reopen();
    EXPECT_EQ(SecurePrefs::storedName("coins"), name);
    EXPECT_EQ(SecurePrefs::getInt("coins"), 3);
    SecurePrefs::useFixedKeyForTests("");

    Prefs::close();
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
    EXPECT_EQ(log::captured().size(), 1u);
    EXPECT_FALSE(Prefs::save());
    EXPECT_FALSE(Prefs::isOpen());
}

} // namespace
