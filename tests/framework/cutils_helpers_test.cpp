/*
 * Checks the CUtils helpers for lists, random picks, text, node trees, geometry, asset lookups and
 * physics queries, plus CComponent's DestroyIfExist, against known answers. Plain functions are
 * fed tables of inputs and results. Where nodes are needed, a local eng::test::Runner gets a
 * builder lambda for scene 0, and start() has to succeed before the nodes made by that lambda are
 * used. Log echo, the data path and the sorting layers outlive a single test, so the tests that
 * change them set them again before they end.
 */
#include "framework/cutils_helpers.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/anim/animator.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/storage/files.h"
#include "engine/storage/resources.h"
#include "engine/test/runner.h"
#include "engine/ui/image.h"
#include "engine/util/log.h"
#include "framework/ccomponent.h"
#include "framework/ui_camera_extents.h"

namespace {

using eng::Vector3;
using IntLists = std::vector<std::vector<int>>;

TEST(CUtilsLists, IntegerListsFromText) {
    // Text is cut at the separator and empty pieces are dropped: "3||4|" gives "3", "", "4" and
    // "", of which 3 and 4 remain. Blanks around a number and a leading plus are accepted. The
    // lowest int is written as -2147483647 - 1 because 2147483648 without its minus sign does not
    // fit an int.
    struct Case {
        std::string text;
        std::vector<int> expected;
    } cases[] = {
        {"", {}},
        {"|", {}},
        {"3||4|", {3, 4}},
        {"|1|2|3", {1, 2, 3}},
        {" 7 |+8|-9\t", {7, 8, -9}},
        {"2147483647|-2147483648", {2147483647, -2147483647 - 1}},
    };
    for (const auto& c : cases) {
        auto got = CUtils::BuildListFromString<int>(c.text, '|');
        ASSERT_TRUE(got.has_value()) << c.text;
        EXPECT_EQ(*got, c.expected) << c.text;
    }
}

TEST(CUtilsLists, ABadIntegerGivesNoListAndKeepsTheValueOutOfTheLog) {
    eng::log::setEcho(false);
    eng::log::startCapture();
    for (std::string bad : {"1|x|3", "1|2147483648", "1|2.5", "secret99z"}) {
        // Emptying the capture for each input makes the size of 1 below mean one warning for this
        // input, not a running total.
        eng::log::clearCaptured();
        EXPECT_FALSE(CUtils::BuildListFromString<int>(bad, '|').has_value()) << bad;
        ASSERT_EQ(eng::log::captured().size(), 1u) << bad;
        EXPECT_EQ(eng::log::captured()[0].level, eng::log::Level::Warning);
        // The last input is the one that matters here: its warning may say that a piece was bad
        // but must not quote it.
        EXPECT_FALSE(eng::log::capturedContains("secret")) << "stored values never reach the log";
    }
    eng::log::stopCapture();
    eng::log::clearCaptured();
    eng::log::setEcho(true);
}

TEST(CUtilsLists, StringListsAndOtherSeparators) {
    EXPECT_EQ(*CUtils::BuildListFromString<std::string>("a-1|b-2||c", '|'),
              (std::vector<std::string>{"a-1", "b-2", "c"}));
    EXPECT_EQ(*CUtils::BuildListFromString<std::string>(" a , b ", ','), (std::vector<std::string>{" a ", " b "}));
    // A separator outside ASCII splits at its whole encoded form, not at its bytes.
    EXPECT_EQ(*CUtils::BuildListFromString<std::string>("x\xc2\xa7y\xc2\xa7", U'\u00a7'),
              (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(*CUtils::BuildListFromString<float>("0.5|-2", '|'), (std::vector<float>{0.5f, -2.f}));
}

TEST(CUtilsLists, TextFromCollectionReadsBack) {
    EXPECT_EQ(CUtils::BuildStringFromCollection(std::vector<int>{1, 2, 3}, '|'), "1|2|3");
    EXPECT_EQ(CUtils::BuildStringFromCollection(std::vector<int>{}, '|'), "");
    // 40000000000 needs more than 32 bits, so an element has to be printed in its own type and not
    // through an int.
    EXPECT_EQ(CUtils::BuildStringFromCollection(std::array<long long, 2>{-5, 40000000000LL}, ','), "-5,40000000000");
    EXPECT_EQ(CUtils::BuildStringFromCollection(std::vector<std::optional<int>>{1, std::nullopt, 3}, '|'), "1||3");

    const std::vector<int> scores{0, -12, 2147483647, 5};
    std::string stored = CUtils::BuildStringFromCollection(scores, '|');
    // The optional is compared with the vector directly. An empty optional is unequal to it, so a
    // refused list fails here without being dereferenced.
    EXPECT_EQ(CUtils::BuildListFromString<int>(stored, '|'), scores);

    // Empty strings do not survive the way back.
    std::string urls = CUtils::BuildStringFromCollection(std::vector<std::string>{"a", "", "b"}, '|');
    EXPECT_EQ(urls, "a||b");
    EXPECT_EQ(*CUtils::BuildListFromString<std::string>(urls, '|'), (std::vector<std::string>{"a", "b"}));
}

TEST(CUtilsLists, RunsOfAList) {
    // GetArrList takes the test for elements to keep, Split the test for elements to cut at, so
    // these opposite predicates must yield the same runs. In 0 0 1 0 0 2 2 0 the zeros at both
    // ends and the doubled zeros add no empty run, which leaves {1} and {2, 2}.
    auto nonZero = [](int v) { return v != 0; };
    auto isZero = [](int v) { return v == 0; };
    struct Case {
        std::vector<int> source;
        IntLists expected;
    } cases[] = {
        {{1, 2, 0, 3}, {{1, 2}, {3}}},
        {{0, 0, 1, 0, 0, 2, 2, 0}, {{1}, {2, 2}}},
        {{0, 0}, {}},
        {{}, {}},
        {{4}, {{4}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CUtils::GetArrList(c.source, nonZero), c.expected);
        EXPECT_EQ(CUtils::Split(c.source, isZero), c.expected);
    }
}

TEST(CUtilsLists, SmallListHelpers) {
    int x = 1, y = 2;
    CUtils::Swap(x, y);
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 1);
    EXPECT_EQ(CUtils::ToList(std::string("one")), (std::vector<std::string>{"one"}));
}

TEST(CUtilsRandom, GetRandomCoversTheArrayAndLogsWhenEmpty) {
    eng::test::Runner r;
    const std::vector<std::string> items{"a", "b", "c"};
    std::map<std::string, int> seen;
    // With 300 draws over three items the mean count is 100 and the standard deviation about 8, so
    // the bound of 50 below leaves ample room for chance yet catches a strongly disfavoured item.
    for (int i = 0; i < 300; ++i) ++seen[CUtils::GetRandom(items)];
    EXPECT_EQ(seen.size(), 3u);
    for (auto& [k, n] : seen) EXPECT_GT(n, 50) << k;

    eng::log::clearCaptured();
    EXPECT_EQ(CUtils::GetRandom(std::vector<int>{}), 0);
    EXPECT_EQ(CUtils::GetRandom(std::vector<std::string>{}), "");
    EXPECT_EQ(eng::log::captured().size(), 2u);
}

TEST(CUtilsRandom, ShuffleExchangesEachPositionWithOneFromTheWholeArray) {
    eng::test::Runner r;
    // Replaying the generator shows the exact draw order: position i swaps with range(0, n).
    std::vector<int> v{0, 1, 2, 3, 4, 5};
    // The state is saved before the replay and put back after it, so that Shuffle consumes the
    // same draws that built `expected`.
    const uint64_t state = eng::Random::state();
    std::vector<int> expected = v;
    // The partner comes from the full range at every step, not just from positions still to be
    // visited, and 6 is excluded because expected[6] is past the end. Changing the range or the
    // number of draws in Shuffle breaks this comparison.
    for (int i = 0; i < 6; ++i) std::swap(expected[i], expected[eng::Random::range(0, 6)]);
    eng::Random::setState(state);
    CUtils::Shuffle(v);
    EXPECT_EQ(v, expected);
    std::sort(v.begin(), v.end());
    EXPECT_EQ(v, (std::vector<int>{0, 1, 2, 3, 4, 5}));

    std::vector<int> empty;
    CUtils::Shuffle(empty);
    EXPECT_TRUE(empty.empty());
}

// A generator state whose next output is all ones, so the next value() is exactly 1. The output
// is bits 27..58 of (s ^ (s >> 18)), rotated; all ones survive any rotation, so fill those bits
// from the top down with the top bits left at 0.
uint64_t stateGivingValueOne() {
    // Worked through, bits 58 to 41 become 1, because the bit 18 places above them is 0 or outside
    // the word. Bits 40 to 27 stay 0, because the bit 18 places above them is one of those already
    // set.
    uint64_t s = 0;
    // Bit k of s ^ (s >> 18) mixes bit k with bit k + 18, so the higher bit must be settled first.
    // Counting upwards would read bits that are not chosen yet.
    for (int k = 58; k >= 27; --k) {
        // For k above 45 there is no bit k + 18 in a 64-bit word, and a shift by 64 or more is
        // undefined, so the upper bit is taken as 0.
        uint64_t upper = k + 18 <= 63 ? (s >> (k + 18)) & 1 : 0;
        if ((upper ^ 1) != 0) s |= uint64_t(1) << k;
    }
    return s;
}

TEST(CUtilsRandom, WeightedChoice) {
    eng::test::Runner r;
    EXPECT_EQ(CUtils::ChooseRandomWithProbs(std::vector<float>{}), -1);

    // Zero weights are never chosen while u < 1; equal weights split the draws.
    std::map<int, int> counts;
    for (int i = 0; i < 400; ++i) ++counts[CUtils::ChooseRandomWithProbs(std::vector<float>{0, 1, 0})];
    EXPECT_EQ(counts, (std::map<int, int>{{1, 400}}));

    counts.clear();
    for (int i = 0; i < 400; ++i) {
        // The draw is read ahead and the state restored, so the choice below uses the same u.
        // Weights need not add up to 1: with 2 and 2 the total is 4, so u = 0.3 lands at 1.2,
        // within the first 2, and gives index 0, while u = 0.5 already belongs to index 1.
        uint64_t s = eng::Random::state();
        float u = eng::Random::value();
        eng::Random::setState(s);
        int got = CUtils::ChooseRandomWithProbs(std::vector<float>{2, 2});
        EXPECT_EQ(got, u < 0.5f ? 0 : 1) << u;
        ++counts[got];
    }
    EXPECT_GT(counts[0], 150);
    EXPECT_GT(counts[1], 150);

    // u = 1 passes every weight and falls back to the last index.
    eng::Random::setState(stateGivingValueOne());
    ASSERT_EQ(eng::Random::value(), 1.f);
    // Reading value() moved the generator on, so the state has to be set again before the choice.
    eng::Random::setState(stateGivingValueOne());
    // Index 2 comes back although its weight is 0, so a zero weight in last place does not fully
    // rule that entry out.
    EXPECT_EQ(CUtils::ChooseRandomWithProbs(std::vector<float>{0, 1, 0}), 2);
    eng::Random::setState(stateGivingValueOne());
    EXPECT_EQ(CUtils::ChooseRandomWithProbs(std::vector<float>{2, 2}), 1);
}

TEST(CUtilsText, SeparateLinesKeepsEmptyPieces) {
    // Unlike the list helpers, nothing is dropped: the rest after the last break is a piece too,
    // so a closing newline gives a final empty string. The pair \r\n is one break. In "x\r\r\ny"
    // the first \r stands alone and the next two characters go together, which leaves one empty
    // piece between x and y.
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"a\r\nb\rc\n", {"a", "b", "c", ""}},
        {"", {""}},
        {"one", {"one"}},
        {"\n\n", {"", "", ""}},
        {"x\r\r\ny", {"x", "", "y"}},
    };
    for (const auto& c : cases) EXPECT_EQ(CUtils::SeparateLines(c.text), c.lines) << c.text;
}

TEST(CUtilsText, ReadFileContentFindsShippedTextOrNone) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("menagerie-cutils-" + std::to_string(::getpid()));
    fs::create_directories(dir / "resources" / "Data");
    // The stream is a temporary that closes at the end of its statement, so the text is on disk
    // before it is read. The name asked for below has no extension: "Data/achievements" must find
    // resources/Data/achievements.txt under the data path.
    std::ofstream(dir / "resources" / "Data" / "achievements.txt") << "first\nsecond";
    std::ofstream(dir / "resources" / "Data" / "picture.png") << "PNG";
    eng::log::setEcho(false);
    eng::files::setDataPath(dir.string());
    eng::Resources::setRoot("");
    EXPECT_EQ(CUtils::ReadFileContent("Data/achievements"), "first\nsecond");
    EXPECT_EQ(CUtils::ReadFileContent("Data/missing"), std::nullopt);
    EXPECT_EQ(CUtils::ReadFileContent("Data/picture"), std::nullopt) << "not a text resource";
    eng::files::setDataPath("assets");
    eng::log::setEcho(true);
    fs::remove_all(dir);
}

TEST(CUtilsTree, ChildrenInSiblingOrder) {
    eng::test::Runner r;
    r.scenes().add(0, "Main", [] {
        eng::Node* p = eng::Node::create("p");
        eng::Node::create("a", p);
        eng::Node::create("b", p)->setActive(false);
        eng::Node::create("c", p);
        eng::Node::create("grandchild", p->child(0));
        // With p switched off, its children are inactive in the scene as a whole.
        // GetActiveChildren still has to return a and c, so it must go by a child's own switch.
        p->setActive(false);
    });
    ASSERT_TRUE(r.start());
    eng::Node* root = r.engine().activeSceneData()->roots.at(0);
    auto names = [](const std::vector<eng::Node*>& nodes) {
        std::vector<std::string> out;
        for (auto* n : nodes) out.push_back(n->name());
        return out;
    };
    EXPECT_EQ(names(CUtils::GetChildren(root)), (std::vector<std::string>{"a", "b", "c"}));
    // The parent's own state is not considered.
    EXPECT_EQ(names(CUtils::GetActiveChildren(root)), (std::vector<std::string>{"a", "c"}));
    EXPECT_TRUE(CUtils::GetChildren(nullptr).empty());
}

TEST(CUtilsGeometry, OutOfScreenUsesTheCameraExtentsPlusPadding) {
    eng::test::Runner r; // restores the default extents when it ends
    // The cases close in on the limits. With a padding of 0.5, x turns between 5.9 and 5.95 and y
    // between 10.05 and 10.15, which puts the default extents near 5.4 and 9.6, measured from the
    // centre. The case with z = -99 shows that depth is ignored.
    struct Case {
        Vector3 pos;
        bool out;
    } cases[] = {
        {{0, 0, 0}, false},      {{5.9f, 0, 0}, false},  {{5.95f, 0, 0}, true},  {{-5.95f, 0, 0}, true},
        {{0, 10.05f, 0}, false}, {{0, 10.15f, 0}, true}, {{0, -10.15f, 0}, true}, {{5.8f, 10, -99}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CUtils::IsOutOfScreen(c.pos, 0.5f), c.out) << c.pos.x << "," << c.pos.y;
    UICameraExtents::width = 2;
    EXPECT_TRUE(CUtils::IsOutOfScreen({2.6f, 0, 0}, 0.5f));
    EXPECT_FALSE(CUtils::IsOutOfScreen({2.6f, 0, 0}, 1.f));
}

TEST(CUtilsGeometry, EqualVector3WithinAboutThreeTenThousandths) {
    // The threshold lies between a distance of 0.0003, squared 9e-8, and about 0.000346, squared 3
    // x 0.0002 x 0.0002 = 1.2e-7.
    EXPECT_TRUE(CUtils::EqualVector3({1, 2, 3}, {1, 2, 3}));
    EXPECT_TRUE(CUtils::EqualVector3({1, 2, 3}, {1.0003f, 2, 3}));
    EXPECT_FALSE(CUtils::EqualVector3({1, 2, 3}, {1.0004f, 2, 3}));
    // The distance counts, not each axis: 0.0002 on all three is about 0.000346 apart.
    EXPECT_FALSE(CUtils::EqualVector3({0, 0, 0}, {0.0002f, 0.0002f, 0.0002f}));
}

TEST(CUtilsGeometry, SignMidpointAndRotation) {
    const Vector3 A{0, 0, 0}, B{2, 0, 0};
    EXPECT_EQ(CUtils::GetSign(A, B, {1, 0, 0}), 1.f) << "on the line";
    EXPECT_EQ(CUtils::GetSign(A, B, {1, 1, 0}), 1.f);
    EXPECT_EQ(CUtils::GetSign(A, B, {1, -1, 0}), -1.f);

    Vector3 m = CUtils::GetMiddlePoint(A, B, 3);
    EXPECT_FLOAT_EQ(m.x, 1);
    EXPECT_FLOAT_EQ(m.y, 3) << "pushed to the left of A->B";
    // These points differ in z alone, so their x-y direction has length 0 and cannot be
    // normalised. The plain midpoint must come back instead of NaN.
    EXPECT_EQ(CUtils::GetMiddlePoint({1, 1, 4}, {1, 1, 6}, 3), Vector3(1, 1, 5)) << "no x-y direction, no push";

    // Relative to the pivot the point is (1, 0). A quarter turn about z makes that (0, 1), and
    // adding the pivot back gives (1, 2).
    Vector3 p = CUtils::RotatePointAroundPivot({2, 1, 0}, {1, 1, 0}, {0, 0, 90});
    EXPECT_NEAR(p.x, 1, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    EXPECT_EQ(CUtils::CopyVector3({1, 2, 3}), Vector3(1, 2, 3));
}

struct Badge : CComponent {
    ENG_COMPONENT(Badge, "Test.Badge")
};

TEST(CComponent, DestroyIfExistDestroysOnlyWhatIsGiven) {
    eng::test::Runner r;
    r.scenes().add(0, "Main", [] {
        eng::Node::create("badge")->addComponent<Badge>();
        eng::Node::create("dot");
    });
    ASSERT_TRUE(r.start());
    Badge* badge = eng::findFirst<Badge>();
    // A Ref can still be asked whether its node lives after the node is destroyed; a raw pointer
    // would dangle by then.
    eng::Ref<eng::Node> dot = eng::findByName("dot");
    badge->DestroyIfExist(nullptr);
    badge->DestroyIfExist(dot.get());
    r.step();
    EXPECT_FALSE(dot.alive());
    EXPECT_NE(eng::findFirst<Badge>(), nullptr);
}

} // namespace

namespace {

TEST(CUtilsLookups, GetSpriteFindsASubSpriteOfAShippedTextureByExactName) {
    eng::test::Runner r;
    namespace fs = std::filesystem;
    const fs::path root = fs::path(r.privateFolder()) / "res";
    fs::create_directories(root / "atlas");
    // 40 x 20 pixels hold two 20 x 20 cells side by side, so the two entries called star have
    // different rects and the rect tells which one was returned.
    eng::Texture t(40, 20);
    std::ofstream(root / "atlas" / "icons.png", std::ios::binary) << t.encodePNG();
    std::ofstream(root / "atlas" / "icons.sprite.json")
        << R"({"sprites": [{"name": "star", "rect": [0, 0, 20, 20]},
                           {"name": "star", "rect": [20, 0, 20, 20]},
                           {"name": "moon", "rect": [20, 0, 20, 20]}]})";
    const std::string shippedRoot = eng::Resources::root();
    eng::Resources::setRoot(root.string());

    eng::SpritePtr star = CUtils::GetSprite("atlas/icons", "star");
    ASSERT_TRUE(star);
    EXPECT_EQ(star->rect, (eng::Rect{0, 0, 20, 20})) << "the first of that name";
    ASSERT_TRUE(CUtils::GetSprite("atlas/icons", "moon"));
    EXPECT_EQ(CUtils::GetSprite("atlas/icons", "Moon"), nullptr) << "exact names only";
    EXPECT_EQ(CUtils::GetSprite("atlas/missing", "star"), nullptr);
    eng::Resources::setRoot(shippedRoot);
}

TEST(CUtilsLookups, GetAnimationClipByNameInTheControllersOrder) {
    eng::test::Runner r;
    eng::Animator* anim = nullptr;
    r.scenes().add(0, "Main", [&] { anim = eng::Node::create("a")->addComponent<eng::Animator>(); });
    ASSERT_TRUE(r.start());
    auto clip = [](const char* name) { return eng::makeClip(eng::AnimationClip(name, 1)); };
    auto controller = std::make_shared<eng::AnimatorController>();
    // States A and B hold two separate clips of the same name. Comparing pointers, not names,
    // shows that the earlier state wins.
    eng::ClipPtr first = clip("show");
    controller->state("A", first).state("B", clip("show")).state("C", clip("hide"));
    anim->setController(controller);
    EXPECT_EQ(CUtils::GetAnimationClip(anim, "show"), first);
    EXPECT_EQ(CUtils::GetAnimationClip(anim, "hide")->name, "hide");
    EXPECT_EQ(CUtils::GetAnimationClip(anim, "missing"), nullptr);
    EXPECT_EQ(CUtils::GetAnimationClip(nullptr, "show"), nullptr);
}

TEST(CUtilsTree, RecursiveHelpersVisitTheWholeSubtree) {
    eng::test::Runner r;
    eng::SortingLayers::set({"Default", "Front"});
    eng::Node* root = nullptr;
    std::vector<eng::SpriteRenderer*> renderers;
    std::vector<eng::ui::Image*> images;
    r.scenes().add(0, "Main", [&] {
        root = eng::Node::create("root");
        renderers.push_back(root->addComponent<eng::SpriteRenderer>());
        eng::Node* hidden = eng::Node::create("hidden", root);
        // An inactive node with a renderer below it checks that the recursion does not stop at a
        // switched-off branch.
        hidden->setActive(false);
        renderers.push_back(eng::Node::create("deep", hidden)->addComponent<eng::SpriteRenderer>());
        eng::Node::create("bare", root);
        eng::Node* ui = eng::Node::createUI("ui", root);
        images.push_back(ui->addComponent<eng::ui::Image>());
        images.push_back(eng::Node::createUI("icon", ui)->addComponent<eng::ui::Image>());
        // renderers[1] belongs to "deep". Starting it at 4 tells adding from overwriting: 4 + 3 is
        // 7, whereas the root's renderer goes from 0 to 3.
        renderers[1]->sortingOrder = 4;
    });
    ASSERT_TRUE(r.start());
    eng::Node* outside = eng::Node::create("outside");
    auto* untouched = outside->addComponent<eng::SpriteRenderer>();

    CUtils::ChangeSortingLayerRecursively(root, "Front", 3);
    for (auto* s : renderers) EXPECT_EQ(s->sortingLayerName(), "Front");
    EXPECT_EQ(renderers[0]->sortingOrder, 3);
    EXPECT_EQ(renderers[1]->sortingOrder, 7) << "the offset is added";
    EXPECT_EQ(untouched->sortingLayerName(), "Default");

    const eng::Color red{1, 0, 0, 1}, blue{0, 0, 1, 0.5f};
    CUtils::ChangeRendererColorRecursively(root, red);
    for (auto* s : renderers) EXPECT_EQ(s->color, red);
    CUtils::ChangeImageColorRecursively(root, blue);
    for (auto* i : images) EXPECT_EQ(i->color(), blue);
    EXPECT_EQ(renderers[0]->color, red) << "images only";
    EXPECT_EQ(untouched->color, eng::Color::white());
    eng::SortingLayers::reset();
}

TEST(CUtilsGeometry, IsObjectSeenByCameraUsesTheWidenedViewport) {
    eng::test::RunnerConfig cfg;
    cfg.screenWidth = 1000;
    cfg.screenHeight = 1000;
    eng::test::Runner r(cfg);
    eng::Camera* cam = nullptr;
    eng::Node* thing = nullptr;
    r.scenes().add(0, "Main", [&] {
        eng::Node* c = eng::Node::create("cam");
        c->setPosition({0, 0, -10});
        cam = c->addComponent<eng::Camera>(); // 10 x 10 units around the origin
        thing = eng::Node::create("thing");
    });
    ASSERT_TRUE(r.start());
    // A viewport coordinate runs from 0 to 1 across the view, here 0.5 + x / 10. x = 5.5 gives
    // 1.05, which is outside with delta 0 and inside once a delta of 0.1 moves the limit to 1.1. y
    // = -6.5 gives -0.15, beyond -0.1. z = -20 lies behind the camera at -10, so no delta brings
    // it into view.
    struct Case {
        Vector3 at;
        float delta;
        bool seen;
    } cases[] = {
        {{0, 0, 0}, 0, true},     {{4.9f, -4.9f, 0}, 0, true}, {{5.5f, 0, 0}, 0, false},
        {{5.5f, 0, 0}, 0.1f, true}, {{0, -6.5f, 0}, 0.1f, false}, {{0, 0, -20}, 0.5f, false},
        {{5, 0, 0}, 0, false}, // on the edge: strict
    };
    for (const auto& c : cases) {
        thing->setPosition(c.at);
        EXPECT_EQ(CUtils::IsObjectSeenByCamera(cam, thing, c.delta), c.seen) << c.at.x << "," << c.at.y << "," << c.at.z;
    }
    EXPECT_FALSE(CUtils::IsObjectSeenByCamera(nullptr, thing, 0));
}

// Marks the objects GetObjectInRange should hand back.
struct RangeMark : eng::Component {
    ENG_COMPONENT(RangeMark, "Test.RangeMark")
public:
    int id = 0;
};

TEST(CUtilsPhysics, GetObjectInRangeTakesMaskedCollidersInTheCircleInHitOrder) {
    eng::test::Runner r;
    r.scenes().add(0, "Main", [] {
        eng::TexturePtr tex = std::make_shared<eng::Texture>(4, 4);
        // name, x, layer, sorting order, mark (0: none)
        struct Thing {
            const char* name;
            float x;
            int layer, order, mark;
        } things[] = {
            {"low", 0, 0, 0, 1},   {"high", 0.5f, 0, 5, 2}, {"unmarked", -0.5f, 0, 2, 0},
            {"other layer", 0, 3, 9, 4}, {"far", 4, 0, 1, 5},
        };
        for (const Thing& t : things) {
            eng::Node* n = eng::Node::create(t.name);
            n->setPosition({t.x, 0, 0});
            n->setLayer(t.layer);
            auto* sr = n->addComponent<eng::SpriteRenderer>();
            sr->sprite = eng::Sprite::create(tex, {0, 0, 4, 4}, {0.5f, 0.5f}, 4);
            sr->sortingOrder = t.order;
            n->addComponent<eng::phys::BoxCollider2D>()->setSize({1, 1});
            if (t.mark) n->addComponent<RangeMark>()->id = t.mark;
        }
    });
    ASSERT_TRUE(r.start());
    r.runFrames(2);
    // For the circle at (0, 1) with radius 0.6, the 1 x 1 boxes around y = 0 reach up to 0.5, so
    // those at x = 0, 0.5 and -0.5 are 0.5 away and count as hits. "far" begins at x = 3.5 and is
    // out of reach.
    auto ids = [](eng::Vector3 at, float radius, uint32_t mask) {
        std::vector<int> out;
        for (RangeMark* m : CUtils::GetObjectInRange<RangeMark>(at, radius, mask)) out.push_back(m ? m->id : 0);
        return out;
    };
    // Topmost first; the collider without the component gives an empty entry; z plays no part.
    EXPECT_EQ(ids({0, 1, 7}, 0.6f, eng::phys::kDefaultLayerMask), (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(ids({0, 1, 0}, 0.6f, eng::phys::kAllLayers), (std::vector<int>{4, 2, 0, 1}));
    EXPECT_EQ(ids({0, 1, 0}, 0.6f, 1u << 3), (std::vector<int>{4}));
    EXPECT_EQ(ids({4, 0, 0}, 0, eng::phys::kAllLayers), (std::vector<int>{5})) << "a radius of 0 is the point";
    EXPECT_TRUE(ids({0, 1, 0}, 0.6f, 0).empty());
    EXPECT_TRUE(ids({0, 3, 0}, 0.6f, eng::phys::kAllLayers).empty());
    // The centre (0, 0) lies inside a box, so an empty result has to come from refusing the
    // radius, not from a lack of things to hit.
    for (float bad : {-1.f, NAN, INFINITY}) EXPECT_TRUE(ids({0, 0, 0}, bad, eng::phys::kAllLayers).empty()) << bad;
    EXPECT_TRUE(ids({NAN, 0, 0}, 1, eng::phys::kAllLayers).empty());
}

} // namespace
