/*
 * Checks the static helpers of WordGame::Utilities against exact results, including what they do
 * with null, empty or missing input. Helpers for numbers, text and lists are called directly.
 * Those that depend on the clock, screen, scene, camera or touch input get a Runner, and the test
 * runs a frame wherever injected input or a destruction has to take effect before it is read. The
 * file searches work on a small real folder tree, written before each of their tests into the
 * runner's private folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/platform/bridge.h"
#include "engine/render/camera.h"
#include "engine/test/runner.h"
#include "engine/ui/canvas.h"
#include "engine/util/log.h"
#include "framework/wordgame_utils.h"

using WordGame::Utilities;
namespace fs = std::filesystem;

namespace {

TEST(WordGameUtilities, GcdAndCharToLower) {
    struct Case {
        int a, b, gcd;
    };
    // A zero or negative first number gives 1, which differs from the mathematical answers 5 for
    // (0, 5) and 4 for (-4, 8). The last pair is 2 * 1073741823 against 1073741823, close to the
    // largest int.
    for (const Case& c : std::vector<Case>{{12, 18, 6}, {7, 7, 7}, {0, 5, 1}, {1, 9, 1}, {-4, 8, 1},
                                           {8, 12, 4}, {17, 34, 17}, {13, 27, 1}, {2147483646, 1073741823, 1073741823}})
        EXPECT_EQ(Utilities::GCD(c.a, c.b), c.gcd) << c.a << "," << c.b;

    EXPECT_EQ(Utilities::CharToLower(u'Q'), u'q');
    EXPECT_EQ(Utilities::CharToLower(u'A'), u'a');
    EXPECT_EQ(Utilities::CharToLower(u'Z'), u'z');
    // '@' and '[' sit right before 'A' and right after 'Z', so they catch a range that is one too
    // wide. The accented capitals show that only ASCII letters change.
    for (char16_t unchanged : {u'q', u'[', u'@', u'É', u'Ç', u'İ', u'1'})
        EXPECT_EQ(Utilities::CharToLower(unchanged), unchanged);
}

TEST(WordGameUtilities, ParseCsvKeepsEveryPieceAsWritten) {
    using Rows = std::vector<std::vector<std::string>>;
    // Rows end at \n alone, so the \r of a Windows line ending stays in the last cell.
    EXPECT_EQ(Utilities::ParseCSVFile("a,b\r\nc", ','), (Rows{{"a", "b\r"}, {"c"}}));
    // Quotes have no special meaning: the separator between them still splits and the marks stay
    // in the cells. An empty line is a row with one empty cell, and so is the piece after the
    // final newline.
    EXPECT_EQ(Utilities::ParseCSVFile("a;;b\n\n\"q;x\"\n", ';'), (Rows{{"a", "", "b"}, {""}, {"\"q", "x\""}, {""}}));
    // Empty text still gives one row, so a caller cannot recognise it by a row count of zero.
    EXPECT_EQ(Utilities::ParseCSVFile("", ','), (Rows{{""}}));
}

TEST(WordGameUtilities, Md5OfAsciiText) {
    EXPECT_EQ(Utilities::CalculateMD5Hash(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Utilities::CalculateMD5Hash("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // Each non-ASCII character counts as one '?', whatever its UTF-8 length.
    EXPECT_EQ(Utilities::CalculateMD5Hash("ça"), Utilities::CalculateMD5Hash("?a"));
    // The first character takes three UTF-8 bytes and the second four, yet each becomes a single
    // '?'. Texts that differ only in such characters therefore share a hash.
    EXPECT_EQ(Utilities::CalculateMD5Hash("日😀"), Utilities::CalculateMD5Hash("??"));
}

TEST(WordGameUtilities, RotateIsCounterClockwise) {
    // The angle is in degrees: (1, 0) turned by 90 lands on (0, 1), where a clockwise turn would
    // give (0, -1).
    eng::Vector2 r = Utilities::Rotate({1, 0}, 90);
    EXPECT_NEAR(r.x, 0, 1e-6);
    EXPECT_NEAR(r.y, 1, 1e-6);
    // A half turn is the same in both directions, so this case checks the values and leaves the
    // direction to the one above.
    r = Utilities::Rotate({2, 3}, 180);
    EXPECT_NEAR(r.x, -2, 1e-5);
    EXPECT_NEAR(r.y, -3, 1e-5);
}

TEST(WordGameUtilities, CompareListsConsumesBothLists) {
    // Order does not matter but repeats do: each 2 needs a partner of its own. Success leaves both
    // vectors empty, so a caller that still needs the items must pass copies.
    std::vector<int> a{1, 2, 2}, b{2, 1, 2};
    EXPECT_TRUE(Utilities::CompareLists(a, b));
    EXPECT_TRUE(a.empty());
    EXPECT_TRUE(b.empty());

    std::vector<int> c{1, 2}, d{1, 3};
    EXPECT_FALSE(Utilities::CompareLists(c, d));
    EXPECT_EQ(c, (std::vector<int>{1, 2})) << "the last item found no partner, nothing consumed";
    EXPECT_EQ(d, (std::vector<int>{1, 3}));

    // Items are taken from the end of the first list: 1 finds its partner and both are removed,
    // then 3 finds none. A failed comparison can thus leave both lists partly consumed.
    std::vector<int> e{3, 1}, f{1, 4};
    EXPECT_FALSE(Utilities::CompareLists(e, f));
    EXPECT_EQ(e, (std::vector<int>{3}));
    EXPECT_EQ(f, (std::vector<int>{4}));

    std::vector<std::string> g{"a"}, h{"a", "a"};
    EXPECT_FALSE(Utilities::CompareLists(g, h));
    EXPECT_EQ(h.size(), 2u) << "different counts fail before anything is consumed";
}

TEST(WordGameUtilities, FilterMapPrintAndSwap) {
    std::vector<int> items{1, 2, 3, 4, 5, 6};
    std::vector<int> seen;
    // Items for which the callback returns true are removed, so the even ones go. The visit runs
    // from last to first, where erasing an item does not shift those still to come; a callback
    // with side effects sees that order.
    Utilities::Filter<int>(items, [&](const int& v) {
        seen.push_back(v);
        return v % 2 == 0;
    });
    EXPECT_EQ(items, (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(seen, (std::vector<int>{6, 5, 4, 3, 2, 1}));

    // Map keeps the order of the input and leaves the input as it was: 1, 3 and 5 become strings
    // of those lengths.
    auto words = Utilities::Map<int, std::string>(items, [](const int& v) { return std::string(size_t(v), 'x'); });
    EXPECT_EQ(words, (std::vector<std::string>{"x", "xxx", "xxxxx"}));

    // Dropping older lines first makes index 0 below the first line printed by this test.
    eng::log::clearCaptured();
    eng::log::startCapture();
    Utilities::PrintList(words);
    Utilities::PrintList(std::vector<float>{0.5f, 2.0f});
    // An empty list still writes a line, with empty text, which makes the third one counted below.
    Utilities::PrintList(std::vector<int>{});
    eng::log::stopCapture();
    const auto& lines = eng::log::captured();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "x, xxx, xxxxx");
    EXPECT_EQ(lines[1].text, "0.5, 2");
    EXPECT_EQ(lines[2].text, "");

    float from = 0.0f, to = 1.0f;
    Utilities::SwapValue(from, to);
    EXPECT_EQ(from, 1.0f);
    EXPECT_EQ(to, 0.0f);
    eng::Color c1{1, 0, 0, 1}, c2{0, 0, 1, 1};
    Utilities::SwapValue(c1, c2);
    EXPECT_EQ(c1, (eng::Color{0, 0, 1, 1}));
    EXPECT_EQ(c2, (eng::Color{1, 0, 0, 1}));
}

TEST(WordGameUtilities, ClockAndScreenScalesComeFromTheEngine) {
    eng::test::RunnerConfig config;
    config.clockOffsetSeconds = 10'800; // local offset must not leak into the UTC clock
    config.screenWidth = 540;
    config.screenHeight = 1440;
    eng::test::Runner runner(config);
    // The clock can be read before the scene starts. If the offset were added, the result would be
    // off by 10'800 s, or 10'800'000 ms.
    EXPECT_DOUBLE_EQ(Utilities::SystemTimeInMilliseconds(), 1'768'478'400'000.0);
    // 0.0125 s is 12.5 ms; the half millisecond survives because the result is a double.
    runner.jumpClock(0.0125);
    EXPECT_NEAR(Utilities::SystemTimeInMilliseconds(), 1'768'478'400'012.5, 1e-3);
    runner.scenes().add(0, "Empty", [] {});
    ASSERT_TRUE(runner.start());
    // The scales are the screen size over a 1080 by 1920 design: 540 / 1080 = 0.5 and 1440 / 1920
    // = 0.75. The two results differ, so swapped axes would show.
    EXPECT_FLOAT_EQ(Utilities::XScale(), 0.5f);
    EXPECT_FLOAT_EQ(Utilities::YScale(), 0.75f);
}

TEST(WordGameUtilities, SceneHelpersLayersChildrenAndNativeCalls) {
    eng::test::Runner runner;
    eng::Node* root = nullptr;
    runner.scenes().add(0, "S", [&] {
        root = eng::Node::create("root");
        eng::Node* a = root->createChild("a");
        a->createChild("a1");
        root->createChild("b");
    });
    ASSERT_TRUE(runner.start());

    Utilities::SetLayer(root, 5, false);
    EXPECT_EQ(root->layer(), 5);
    EXPECT_EQ(root->child(0)->layer(), 0);
    // With true the whole subtree follows, including a1 two levels down; the call with false above
    // left the children on layer 0.
    Utilities::SetLayer(root, 7, true);
    EXPECT_EQ(root->layer(), 7);
    EXPECT_EQ(root->child(0)->layer(), 7);
    EXPECT_EQ(root->child(0)->child(0)->layer(), 7);
    EXPECT_EQ(root->child(1)->layer(), 7);

    Utilities::DestroyAllChildren(root);
    // The children are counted after one more frame, by which time the destruction has taken
    // effect.
    runner.runFrames(1);
    EXPECT_EQ(root->childCount(), 0u);
    // A null parent is reported in the log under the method's name.
    Utilities::DestroyAllChildren(nullptr);
    EXPECT_TRUE(eng::log::capturedContains("DestroyAllChildren"));

    Utilities::CallExternalAndroid("showToast", {"hello"});
    // An ASSERT, because back() on an empty list is undefined behaviour.
    ASSERT_FALSE(eng::platform::NativeBridge::get().calls().empty());
    EXPECT_EQ(eng::platform::NativeBridge::get().calls().back(),
              (eng::platform::NativeBridge::Call{"showToast", {"hello"}}));
}

TEST(WordGameUtilities, SwitchToRectGivesTheSourcePivotInTheTargetsLocalSpace) {
    eng::test::Runner runner;
    eng::Node *from = nullptr, *to = nullptr, *rotated = nullptr;
    runner.scenes().add(0, "S", [&] {
        from = eng::Node::createUI("from");
        from->setAnchoredPosition({300, 400});
        from->setPivot({0, 1}); // the pivot, not the centre, is what is carried
        to = eng::Node::createUI("to");
        to->setAnchoredPosition({100, 100});
        to->setLocalScale({2, 2, 1});
        to->setSizeDelta({50, 80});
        rotated = eng::Node::createUI("rotated");
        rotated->setAnchoredPosition({300, 300});
        rotated->setLocalEulerAngles({0, 0, 90});
    });
    ASSERT_TRUE(runner.start());
    // The numbers below rest on this: without a parent, the anchored position is also the world
    // position.
    ASSERT_NEAR(from->position().x, 300, 1e-3);
    ASSERT_NEAR(from->position().y, 400, 1e-3);

    // The pivots are (200, 300) apart in the world, and the target's scale of 2 halves that to
    // (100, 150). The target's size plays no part.
    eng::Vector2 p = Utilities::SwitchToRect(from, to);
    EXPECT_NEAR(p.x, 100, 1e-3);
    EXPECT_NEAR(p.y, 150, 1e-3);
    // Seen from (300, 300) the source lies at (0, 100). Undoing the target's turn of 90 degrees
    // swings that clockwise to (100, 0).
    p = Utilities::SwitchToRect(from, rotated);
    EXPECT_NEAR(p.x, 100, 1e-3);
    EXPECT_NEAR(p.y, 0, 1e-3);
    p = Utilities::SwitchToRect(from, from);
    EXPECT_NEAR(p.x, 0, 1e-3);
    EXPECT_NEAR(p.y, 0, 1e-3);

    // A null source gives the zero vector, which a caller cannot tell from a real zero such as the
    // one just above.
    EXPECT_EQ(Utilities::SwitchToRect(nullptr, to), (eng::Vector2{}));
}

// The runner is not started in these tests; it supplies the private folder that holds the tree.
// SetUp writes eight files over four folders, the root included, and the counts below depend on
// that number.
struct WordGameFileTree : ::testing::Test {
    eng::test::Runner runner;
    fs::path root;
    void SetUp() override {
        root = fs::path(runner.privateFolder()) / "tree";
        // The folders come first because an ofstream does not create missing parents and would
        // fail without a word.
        for (const char* d : {"a", "a/deep", "b"}) fs::create_directories(root / d);
        for (const char* f : {"top.txt", "notes.md", "a/level.json", "a/deep/level.txt", "a/deep/x.txt", "b/level.txt",
                              "b/pic.png", "b/.hidden"})
            std::ofstream(root / f) << f;
    }
    // Results are compared as text, so expected paths are built from the same root that is passed
    // to the search.
    std::string at(const std::string& rel) { return (root / rel).string(); }
};

TEST_F(WordGameFileTree, FindFileLooksInTheFolderBeforeItsSubfolders) {
    EXPECT_EQ(Utilities::FindFile("top", root.string()), at("top.txt"));
    // The root has no such file itself, so the search goes into a and ends there before it reaches
    // b/level.txt.
    EXPECT_EQ(Utilities::FindFile("level", root.string()), at("a/level.json")) << "first subfolder wins";
    EXPECT_EQ(Utilities::FindFile("level", at("a")), at("a/level.json")) << "own files before subfolders";
    EXPECT_EQ(Utilities::FindFile("x", root.string()), at("a/deep/x.txt"));
    // The name compared is what stands before the dot, which is empty for .hidden; stem() of
    // std::filesystem would return .hidden instead.
    EXPECT_EQ(Utilities::FindFile("", root.string()), at("b/.hidden"));
    EXPECT_FALSE(Utilities::FindFile("Top", root.string())) << "case-sensitive";
    EXPECT_FALSE(Utilities::FindFile("top.txt", root.string())) << "compared without extension";

    // Cleared so that the message checked below can only come from the next call.
    eng::log::clearCaptured();
    EXPECT_FALSE(Utilities::FindFile("top", at("missing")));
    EXPECT_TRUE(eng::log::capturedContains("FindFile"));
}

TEST_F(WordGameFileTree, GetFilesRecursivelyIsBreadthFirstAndMatchesWildcards) {
    // b/level.txt, one level down, comes before the files of a/deep, two levels down; a
    // depth-first walk would list a/deep first.
    EXPECT_EQ(Utilities::GetFilesRecursively(root.string(), "*.txt"),
              (std::vector<std::string>{at("top.txt"), at("b/level.txt"), at("a/deep/level.txt"), at("a/deep/x.txt")}));
    EXPECT_EQ(Utilities::GetFilesRecursively(root.string(), "level.*"),
              (std::vector<std::string>{at("a/level.json"), at("b/level.txt"), at("a/deep/level.txt")}));
    // A question mark stands for exactly one character, so x.txt fits and top.txt does not.
    EXPECT_EQ(Utilities::GetFilesRecursively(root.string(), "?.txt"), (std::vector<std::string>{at("a/deep/x.txt")}));
    // The star also takes the hidden file, and folders are not listed, which gives the eight files
    // of SetUp.
    EXPECT_EQ(Utilities::GetFilesRecursively(root.string(), "*").size(), 8u);
    EXPECT_TRUE(Utilities::GetFilesRecursively(at("missing"), "*").empty());
    // A path that names a file gives an empty list, just like a missing folder.
    EXPECT_TRUE(Utilities::GetFilesRecursively(at("top.txt"), "*").empty());
}

TEST_F(WordGameFileTree, LinksBackUpTheTreeAreNotFollowed) {
    std::error_code ec;
    // The link makes the root appear again below b, so a walk that followed it would meet the same
    // files over and over. The overload with an error code does not throw where links are not
    // permitted, and the test is then skipped.
    fs::create_directory_symlink(root, root / "b" / "loop", ec);
    if (ec) GTEST_SKIP() << "cannot create a folder link here";
    EXPECT_EQ(Utilities::GetFilesRecursively(root.string(), "*").size(), 8u);
    // A name without a match forces the search through the entire tree, so it is sure to come
    // across the link.
    EXPECT_FALSE(Utilities::FindFile("nothing", root.string()));
}

} // namespace

namespace {

TEST(WordGameUtilities, WorldSizeIsTheMainCameraView) {
    eng::test::RunnerConfig config;
    config.screenWidth = 540;
    config.screenHeight = 960;
    eng::test::Runner runner(config);
    runner.scenes().add(0, "S", [] {
        eng::Node* n = eng::Node::create("Main Camera");
        n->setTag("MainCamera");
        n->addComponent<eng::Camera>()->orthographicSize = 4;
    });
    // Zero stands for a missing camera, so a caller that divides by these sizes has to check
    // first.
    EXPECT_FLOAT_EQ(Utilities::WorldHeight(), 0) << "no main camera yet";
    EXPECT_FLOAT_EQ(Utilities::WorldWidth(), 0);
    ASSERT_TRUE(runner.start());
    // orthographicSize is half the height of the view: 2 * 4 = 8, and the width is 8 * 540 / 960 =
    // 4.5.
    EXPECT_FLOAT_EQ(Utilities::WorldHeight(), 8);
    EXPECT_FLOAT_EQ(Utilities::WorldWidth(), 4.5f);
}

TEST(WordGameUtilities, PointerHelpersFollowTheFirstTouchFrameByFrame) {
    eng::test::Runner runner;
    runner.scenes().add(0, "S", [] {});
    ASSERT_TRUE(runner.start());
    runner.step();
    struct Reading {
        eng::Vector2 position;
        bool down, up, none;
    };
    // Reads the four helpers together between two steps, so that they describe the same frame.
    auto read = [] {
        return Reading{Utilities::MousePosition(), Utilities::MouseDown(), Utilities::MouseUp(), Utilities::MouseNone()};
    };
    auto expect = [&](const char* when, Reading want) {
        Reading got = read();
        EXPECT_EQ(got.position, want.position) << when;
        EXPECT_EQ(got.down, want.down) << when;
        EXPECT_EQ(got.up, want.up) << when;
        EXPECT_EQ(got.none, want.none) << when;
    };
    eng::Input::injectPointerMove({30, 40}); // a hovering mouse is no touch
    runner.step();
    expect("hovering", {{0, 0}, false, false, true});
    // Injected input shows up with the next step. MouseDown is true for that frame only, as the
    // held case after it confirms.
    eng::Input::injectPointerDown({100, 200});
    runner.step();
    expect("the frame of the press", {{100, 200}, true, false, false});
    eng::Input::injectPointerMove({110, 190});
    runner.step();
    expect("held and moved", {{110, 190}, false, false, false});
    // The frame of the release still counts as a touch: the position is valid and MouseNone is
    // false. One frame later the position is back to (0, 0).
    eng::Input::injectPointerUp({120, 180});
    runner.step();
    expect("the frame of the release", {{120, 180}, false, true, false});
    runner.step();
    expect("after it", {{0, 0}, false, false, true});
}

TEST(WordGameUtilities, GetCanvasFindsTheNearestCanvasUpTheTree) {
    eng::test::Runner runner;
    eng::Node *outer = nullptr, *inner = nullptr, *leaf = nullptr, *loose = nullptr;
    runner.scenes().add(0, "S", [&] {
        outer = eng::Node::createUI("outer");
        outer->addComponent<eng::ui::Canvas>();
        inner = eng::Node::createUI("inner", outer);
        inner->addComponent<eng::ui::Canvas>();
        // The middle node has no canvas, so the search from the leaf has to pass it and then stop
        // at inner without going on to outer.
        leaf = eng::Node::createUI("leaf", eng::Node::createUI("middle", inner));
        loose = eng::Node::create("loose");
    });
    ASSERT_TRUE(runner.start());
    EXPECT_EQ(Utilities::GetCanvas(leaf), inner->getComponent<eng::ui::Canvas>());
    EXPECT_EQ(Utilities::GetCanvas(inner), inner->getComponent<eng::ui::Canvas>()) << "the element itself first";
    EXPECT_EQ(Utilities::GetCanvas(outer), outer->getComponent<eng::ui::Canvas>());
    EXPECT_EQ(Utilities::GetCanvas(loose), nullptr);
    EXPECT_EQ(Utilities::GetCanvas(nullptr), nullptr);
}

TEST(WordGameUtilities, CreateTextureIsOneColourAndPointFiltered) {
    const eng::Color teal{0, 0.5f, 0.5f, 1};
    eng::TexturePtr t = Utilities::CreateTexture(3, 2, teal);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width(), 3);
    EXPECT_EQ(t->height(), 2);
    EXPECT_EQ(t->format(), eng::TextureFormat::ARGB32);
    EXPECT_EQ(t->filter, eng::FilterMode::Point);
    EXPECT_GT(t->version(), 1u) << "uploaded";
    // The pixels are compared after the same Color32 conversion, because 0.5 has no exact 8-bit
    // value.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(t->getPixel32(x, y), eng::Color32::from(teal));
}

} // namespace
