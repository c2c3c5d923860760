/*
 * Runs resource lookups against a throwaway folder tree that the fixture writes before each test,
 * so every expected value can be traced to a file created in SetUp. The data path points at that
 * folder: ordinary lookups read its resources subfolder and the streaming calls read its streaming
 * subfolder. Log messages are captured with echo off, so tests can tell a lookup that complains
 * from one that stays quiet. Data path and log capture are global state, which is why TearDown
 * sets them again.
 */
#include "engine/storage/resources.h"

#include <gtest/gtest.h>

#include "engine/storage/files.h"
#include "engine/util/log.h"
#include "temp_dir.h"

namespace {

using namespace eng;
using testing_support::TempDir;

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        log::setEcho(false);
        log::clearCaptured();
        log::startCapture();
        files::setDataPath(dir.path());
        Resources::setRoot("");
        Resources::setStreamingRoot("");
        const std::string r = dir / "resources";
        files::createDir(r + "/dir");
        files::createDir(r + "/Levels/World_1");
        // Two files share the stem "words", so the text that comes back reveals which extension
        // was tried first.
        files::writeText(r + "/words.txt", "txt wins");
        files::writeText(r + "/words.json", "[1]");
        files::writeText(r + "/table.csv", "a,b");
        files::writeText(r + "/dir/3.txt", "three");
        // Key b stands before a on purpose: a parser that sorts its keys would show up in the
        // order check.
        files::writeText(r + "/Levels/World_1/Level_2.json", R"({"b":1,"a":2})");
        files::writeText(r + "/broken.json", "{");
        files::writeText(r + "/pic.png", "PNG");
        files::writeText(r + "/pic.sprite.json", "{}");
        files::writeText(r + "/side.sprite.json", "{}");
        files::createDir(dir / "streaming");
        for (auto n : {"pt.json", "en.json", "\xc3\xa9l.json", "Zh.json"}) files::writeText(dir / (std::string("streaming/") + n), n);
    }
    void TearDown() override {
        log::stopCapture();
        log::clearCaptured();
        log::setEcho(true);
        files::setDataPath("assets");
    }
    // Destroyed after TearDown has run, so the files exist for the whole test.
    TempDir dir;
};

TEST_F(ResourcesTest, TextTriesExtensionsInOrder) {
    EXPECT_EQ(Resources::loadText("words"), "txt wins");
    EXPECT_EQ(Resources::loadText("table"), "a,b");
    EXPECT_EQ(Resources::loadText("Levels/World_1/Level_2"), R"({"b":1,"a":2})");
    EXPECT_TRUE(log::captured().empty());
}

TEST_F(ResourcesTest, BackslashIsASeparatorAndCaseMatters) {
    EXPECT_EQ(Resources::loadText("dir\\3"), "three");
    // On a file system that ignores case, a plain open would find dir/3.txt, so there this passes
    // only if the lookup compares the spelling itself.
    EXPECT_FALSE(Resources::loadText("Dir/3").has_value());
    EXPECT_FALSE(Resources::exists("WORDS"));
}

TEST_F(ResourcesTest, RefusedAndMissingWarn) {
    // "dir/../words" would still end inside the root once normalised, yet it is refused as well.
    for (const char* bad : {"../resources/words", "dir/../words", "/abs/path", "dir\\..\\words", "missing", ""}) {
        // Cleared on each pass so that a captured message belongs to this path and not the one
        // before.
        log::clearCaptured();
        EXPECT_FALSE(Resources::loadText(bad).has_value()) << bad;
        EXPECT_FALSE(log::captured().empty()) << bad;
        EXPECT_FALSE(Resources::exists(bad)) << bad;
    }
}

TEST_F(ResourcesTest, JsonKeepsOrderAndRejectsBadText) {
    auto j = Resources::loadJson("Levels/World_1/Level_2");
    ASSERT_TRUE(j.has_value());
    EXPECT_EQ(j->begin().key(), "b");
    log::clearCaptured();
    EXPECT_FALSE(Resources::loadJson("broken").has_value());
    // Exactly one message: a parse failure must not be reported a second time by an outer layer.
    EXPECT_EQ(log::captured().size(), 1u);
}

TEST_F(ResourcesTest, ExistsAndResolve) {
    EXPECT_TRUE(Resources::exists("pic"));
    EXPECT_TRUE(Resources::exists("words"));
    EXPECT_FALSE(Resources::exists("side")); // only a sidecar
    // A mere prefix of pic.png is no match.
    EXPECT_FALSE(Resources::exists("pi"));
    EXPECT_EQ(Resources::resolve("pic", "png"), dir.path() + "/resources/pic.png");
    EXPECT_EQ(Resources::resolve("pic", ".png"), dir.path() + "/resources/pic.png");
    EXPECT_FALSE(Resources::resolve("pic", "jpg").has_value());
    EXPECT_EQ(Resources::loadBytes("pic", "png"), "PNG");
}

TEST_F(ResourcesTest, Streaming) {
    EXPECT_EQ(Resources::streamingPath(), dir.path() + "/streaming");
    // Byte order, not alphabetical order: upper case sorts before lower case, and the non-ASCII
    // name comes last.
    EXPECT_EQ(Resources::listStreaming(),
              (std::vector<std::string>{"Zh.json", "en.json", "pt.json", "\xc3\xa9l.json"}));
    EXPECT_EQ(Resources::readStreaming("en.json"), "en.json");
    // The target file exists, so the empty result shows a refusal and not a missing file.
    EXPECT_FALSE(Resources::readStreaming("../resources/words.txt").has_value());
    EXPECT_FALSE(Resources::readStreaming("xx.json").has_value());
}

} // namespace
