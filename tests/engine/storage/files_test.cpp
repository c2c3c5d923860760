/*
 * Checks the file helpers against a real folder on disk: atomic writes, sorted listings, name and
 * path checks, moving bad files aside and the private folder. Most results are confirmed by
 * listing or reading the folder again, not by the return value alone. Interrupted writes are
 * staged in forked children that exit from a hook just before the temp file replaces its target,
 * and the parent then inspects what they left. The log is captured throughout, because some
 * helpers must report what they refuse or remove.
 */
#include "engine/storage/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "engine/util/log.h"
#include "temp_dir.h"

namespace {

using namespace eng;
using testing_support::TempDir;

// Log echo and capture are shared by the whole process, so SetUp and TearDown mirror each other; a
// test that counts log lines relies on starting with an empty capture.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        log::setEcho(false);
        log::clearCaptured();
        log::startCapture();
    }
    void TearDown() override {
        log::stopCapture();
        log::clearCaptured();
        log::setEcho(true);
    }
    // gtest builds a new fixture object for each test, so no two tests share this member.
    TempDir dir;
};

TEST_F(FilesTest, WriteReadAndAtomicLeavesNoTempFile) {
    const std::string p = dir / "save.json";
    ASSERT_TRUE(files::writeText(p, "one"));
    // The explicit length, 3 + 1 + 5 = 9, carries the NUL into the string; without it the contents
    // would end at "two".
    ASSERT_TRUE(files::writeBytes(p, std::string("two\0bytes", 9)));
    EXPECT_EQ(files::readBytes(p), std::string("two\0bytes", 9));
    // A temp file left behind would show up here as a second name.
    EXPECT_EQ(files::listFiles(dir.path()), std::vector<std::string>{"save.json"});

    ASSERT_TRUE(files::writeBytes(p, "plain", /*atomic=*/false));
    EXPECT_EQ(files::readText(p), "plain");
    EXPECT_EQ(files::listFiles(dir.path()).size(), 1u);
}

TEST_F(FilesTest, FailedAtomicWriteKeepsOldContents) {
    const std::string p = dir / "keep.txt";
    ASSERT_TRUE(files::writeText(p, "old"));
    // Missing parent folders are not created by a write, which makes this a simple way to force a
    // failure.
    EXPECT_FALSE(files::writeText(dir / "missing-folder/x.txt", "new"));
    EXPECT_EQ(files::readText(p), "old");
    EXPECT_EQ(files::listFiles(dir.path()).size(), 1u);
}

// A hard link keeps the old file's inode in view: an atomic write puts a new file in its place
// and leaves the old one whole, where writing in place would change what the link shows.
TEST_F(FilesTest, AtomicWriteReplacesTheFileAndNeverWritesIntoTheOldOne) {
    const std::string p = dir / "prefs.json";
    ASSERT_TRUE(files::writeText(p, "old contents"));
    ASSERT_EQ(::link(p.c_str(), (dir / "old-link").c_str()), 0);
    ASSERT_TRUE(files::writeText(p, "new"));
    EXPECT_EQ(files::readText(p), "new");
    EXPECT_EQ(files::readText(dir / "old-link"), "old contents");
    struct stat a {}, b {};
    ASSERT_EQ(::stat(p.c_str(), &a), 0);
    ASSERT_EQ(::stat((dir / "old-link").c_str(), &b), 0);
    // Different inodes show that the name now points to a new file. The old one is down to a
    // single link, the one made above.
    EXPECT_NE(a.st_ino, b.st_ino);
    EXPECT_EQ(b.st_nlink, 1u);
}

// A process killed after the temp file is written but before it replaces the target leaves the
// old contents readable under the target's name.
TEST_F(FilesTest, WriteInterruptedBeforeTheRenameLeavesTheOldContents) {
    // Forked, so the child writes into this test's folder (a re-run test would make its own).
    GTEST_FLAG_SET(death_test_style, "fast");
    const std::string p = dir / "save.json";
    ASSERT_TRUE(files::writeText(p, "old contents"));
    // The hook is set inside the child, so writes in the parent never run it. _exit skips
    // destructors, so the child does not tear down the fixture, and the closing _exit(0) would
    // give the wrong code if the hook were not reached.
    EXPECT_EXIT(
        {
            files::setBeforeReplaceHookForTests([] { ::_exit(7); });
            files::writeText(p, "new contents that never land");
            ::_exit(0);
        },
        ::testing::ExitedWithCode(7), "");
    EXPECT_EQ(files::readText(p), "old contents");
    bool tempLeft = false;
    for (const auto& n : files::listFiles(dir.path())) tempLeft = tempLeft || n.starts_with(".tmp-");
    EXPECT_TRUE(tempLeft); // the kill came after the temp file was complete
}

TEST_F(FilesTest, TempFilesOfInterruptedWritesAreRemovedWhenThePrivateFolderIsFirstUsed) {
    GTEST_FLAG_SET(death_test_style, "fast");
    const std::string priv = dir / "private";
    ASSERT_TRUE(files::createDir(priv, 0700));
    // Each round leaves one temp file for the same target, so their names must differ for three to
    // remain.
    for (int i = 0; i < 3; ++i)
        EXPECT_EXIT(
            {
                files::setBeforeReplaceHookForTests([] { ::_exit(7); });
                files::writeText(priv + "/save.json", "never lands");
                ::_exit(0);
            },
            ::testing::ExitedWithCode(7), "");
    // Near misses of the temp-name pattern, a folder of that name and a temp outside the folder stay.
    const std::vector<std::string> kept = {".tmp-notours", "tmp-save.json-AbC123", ".tmp-save.json-AbC12",
                                           ".tmp-save.json_AbC123", "save.json"};
    // Each name but the last misses the pattern in one place: no second dash, no leading dot, five
    // characters at the end instead of six, or an underscore for the dash.
    for (const auto& n : kept) ASSERT_TRUE(files::writeText(priv + "/" + n, "x"));
    ASSERT_TRUE(files::createDir(priv + "/.tmp-dir-ABCDEF"));
    ASSERT_TRUE(files::writeText(priv + "/.tmp-dir-ABCDEF/.tmp-save.json-AbC123", "x"));
    ASSERT_TRUE(files::writeText(dir / ".tmp-save.json-AbC123", "x"));
    // Five kept files and three leftovers make 8. The folder does not count, since listFiles
    // leaves directories out, and nothing has been cleaned up yet.
    ASSERT_EQ(files::listFiles(priv).size(), kept.size() + 3);

    files::setPrivatePath(priv);
    EXPECT_EQ(files::privatePath(), priv);
    std::vector<std::string> expect = kept;
    // listFiles returns names in byte order, so the expected list has to be in that order too.
    std::sort(expect.begin(), expect.end());
    EXPECT_EQ(files::listFiles(priv), expect);
    EXPECT_TRUE(files::exists(priv + "/.tmp-dir-ABCDEF/.tmp-save.json-AbC123"));
    EXPECT_TRUE(files::exists(dir / ".tmp-save.json-AbC123"));
    EXPECT_TRUE(log::capturedContains("removed 3 temp files"));
}

TEST_F(FilesTest, MissingFilesAndDelete) {
    EXPECT_FALSE(files::readBytes(dir / "nope").has_value());
    // Deleting a file that does not exist counts as success: the wanted state already holds.
    EXPECT_TRUE(files::deleteFile(dir / "nope"));
    ASSERT_TRUE(files::writeText(dir / "a", "x"));
    EXPECT_TRUE(files::isFile(dir / "a"));
    EXPECT_TRUE(files::deleteFile(dir / "a"));
    EXPECT_FALSE(files::exists(dir / "a"));
}

TEST_F(FilesTest, ListsAreSortedByBytesAndSeparateFilesFromDirs) {
    // Byte order puts "B" (0x42) before "a" (0x61) and the name starting with 0xC3 last, which
    // needs bytes compared as unsigned.
    for (auto n : {"b.txt", "B.txt", "a.txt", "\xc3\xa9.txt"}) ASSERT_TRUE(files::writeText(dir / n, n));
    ASSERT_TRUE(files::createDir(dir / "zdir/inner"));
    ASSERT_TRUE(files::createDir(dir / "adir"));
    EXPECT_TRUE(files::createDir(dir / "adir")); // already there
    EXPECT_EQ(files::listFiles(dir.path()), (std::vector<std::string>{"B.txt", "a.txt", "b.txt", "\xc3\xa9.txt"}));
    // Creating "zdir/inner" also made its parent, but only the first level is listed.
    EXPECT_EQ(files::listDirs(dir.path()), (std::vector<std::string>{"adir", "zdir"}));
    EXPECT_TRUE(files::isDir(dir / "zdir/inner"));
}

// Exactly one slash ends up between the parts, whichever side brings it. An empty base adds none,
// so the result stays relative.
TEST_F(FilesTest, Join) {
    EXPECT_EQ(files::join("a", "b"), "a/b");
    EXPECT_EQ(files::join("a/", "b"), "a/b");
    EXPECT_EQ(files::join("a", "/b"), "a/b");
    EXPECT_EQ(files::join("", "b"), "b");
}

TEST_F(FilesTest, SafeChildTable) {
    struct Case {
        std::string name;
        bool ok;
    };
    const std::vector<Case> cases = {
        {"save.json", true},
        {"..hidden", true},
        {"Português.json", true},
        {std::string(255, 'a'), true},
        {"", false},
        {".", false},
        {"..", false},
        {"a/b", false},
        {"/abs", false},
        {"a\\b", false},
        {std::string("a\0b", 3), false},
        {"tab\tname", false},
        {"line\n", false},
        {"del\x7f", false},
        {std::string(256, 'a'), false},
    };
    // Names of 255 bytes pass and 256 do not. A refusal must log exactly one line and an accepted
    // name none, so the capture is emptied for each case.
    for (const auto& c : cases) {
        log::clearCaptured();
        auto r = files::safeChild(dir.path(), c.name);
        EXPECT_EQ(r.has_value(), c.ok) << "name of size " << c.name.size();
        if (c.ok) {
            // EXPECT does not stop the test, so the result is checked before it is dereferenced.
            if (r) {
                EXPECT_EQ(*r, dir.path() + "/" + c.name);
            }
            EXPECT_TRUE(log::captured().empty());
        } else {
            EXPECT_EQ(log::captured().size(), 1u);
        }
    }
}

TEST_F(FilesTest, SafeRelativeTable) {
    struct Case {
        std::string rel;
        std::optional<std::string> expect; // relative to the base
    };
    // Dots are resolved in the text before the check. In "a/x/../b.png" the ".." takes back "x";
    // in "a/../../x" the second one would climb out of the base. "a/.." ends at the base itself,
    // which is refused as well. The 256-character case shows that the length limit also applies
    // inside a subfolder.
    const std::vector<Case> cases = {
        {"a/b.png", "a/b.png"},
        {"./a//b.png", "a/b.png"},
        {"a/x/../b.png", "a/b.png"},
        {"World_1/mask.png", "World_1/mask.png"},
        {"..", std::nullopt},
        {"../x", std::nullopt},
        {"a/../../x", std::nullopt},
        {"a/..", std::nullopt},
        {"/abs/path", std::nullopt},
        {"", std::nullopt},
        {"a\\..\\..\\x", std::nullopt},
        {std::string("a\0b", 3), std::nullopt},
        {"a/\x01", std::nullopt},
        {"a/" + std::string(256, 'x'), std::nullopt},
    };
    for (const auto& c : cases) {
        auto r = files::safeRelative(dir.path(), c.rel);
        if (c.expect) {
            ASSERT_TRUE(r.has_value()) << c.rel;
            EXPECT_EQ(*r, dir.path() + "/" + *c.expect);
        } else {
            EXPECT_FALSE(r.has_value()) << c.rel;
        }
    }
}

TEST_F(FilesTest, DigestName) {
    // The extension is lower-cased and may come with or without its dot. One that contains a slash
    // is dropped whole, so it cannot add a path to the name.
    EXPECT_EQ(files::digestName("", "png"), "d41d8cd98f00b204e9800998ecf8427e.png");
    EXPECT_EQ(files::digestName("", ".PNG"), "d41d8cd98f00b204e9800998ecf8427e.png");
    EXPECT_EQ(files::digestName("", ""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(files::digestName("", "../x"), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(files::digestName("", "p/ng"), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST_F(FilesTest, MoveAsideKeepsBytesAndNeverClobbers) {
    const std::string p = dir / "prefs.json";
    ASSERT_TRUE(files::writeText(p, "first"));
    auto a = files::moveAside(p);
    ASSERT_TRUE(a.has_value());
    EXPECT_FALSE(files::exists(p));
    EXPECT_EQ(files::readText(*a), "first");
    const std::string leaf = std::filesystem::path(*a).filename().string();
    EXPECT_TRUE(leaf.starts_with("prefs.json.corrupt-")) << leaf;
    // yyyymmddThhmmssZ
    std::string stamp = leaf.substr(std::string("prefs.json.corrupt-").size());
    // Eight date digits, "T", six time digits and "Z" make 16 characters, with "T" at index 8 and
    // "Z" at 15. The size is a lower bound, so a name may carry more after the stamp.
    ASSERT_GE(stamp.size(), 16u);
    EXPECT_EQ(stamp[8], 'T');
    EXPECT_EQ(stamp[15], 'Z');

    ASSERT_TRUE(files::writeText(p, "second"));
    auto b = files::moveAside(p); // same second: must get its own name
    ASSERT_TRUE(b.has_value());
    EXPECT_NE(*a, *b);
    EXPECT_EQ(files::readText(*a), "first");
    EXPECT_EQ(files::readText(*b), "second");
    EXPECT_FALSE(files::moveAside(dir / "absent").has_value());
}

TEST_F(FilesTest, PrivateFolderIsCreatedPrivate) {
    // Neither folder exists yet, so setting the path has to create both levels.
    const std::string priv = dir / "deep/private";
    files::setPrivatePath(priv);
    EXPECT_EQ(files::privatePath(), priv);
    struct stat st;
    ASSERT_EQ(::stat(priv.c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions: access for the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(files::privateFile("save.json"), priv + "/save.json");
    EXPECT_FALSE(files::privateFile("../save.json").has_value());
}

TEST_F(FilesTest, DefaultPrivatePathFollowsXdg) {
    // The values are copied because later changes to the environment may invalidate the pointers
    // getenv returns, and a std::string must not be built from null.
    std::string oldXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("XDG_DATA_HOME", "/data/x", 1);
    EXPECT_EQ(files::defaultPrivatePath(), "/data/x/menagerie");
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", "/home/p", 1);
    // Without XDG_DATA_HOME the path falls back to .local/share under HOME.
    EXPECT_EQ(files::defaultPrivatePath(), "/home/p/.local/share/menagerie");
    if (oldXdg.empty()) ::unsetenv("XDG_DATA_HOME");
    else ::setenv("XDG_DATA_HOME", oldXdg.c_str(), 1);
    ::setenv("HOME", oldHome.c_str(), 1);
}

} // namespace
