/*
 * Checks small helpers for nodes, labels, counts, random values and vectors against results worked
 * out by hand. All but the vector rotation share a fixture that starts an engine with one parent
 * and one child, so the child's world and local coordinates differ. The tables hold one input per
 * row and name it in the failure message.
 */
#include "framework/extensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "engine/test/runner.h"
#include "engine/ui/text.h"
#include "engine/util/log.h"

namespace {

using eng::Vector3;

// gtest makes a new fixture for each test, so the runner and nodes are never shared between tests.
// Both pointers stay null until runner.start() builds scene 0 and runs the lambda.
class ExtensionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        runner.scenes().add(0, "Main", [this] {
            parent = eng::Node::create("parent");
            parent->setPosition({10, 20, 30});
            element = eng::Node::create("element", parent);
            // Under a parent at (10, 20, 30) this puts the element at world (11, 22, 33).
            element->setLocalPosition({1, 2, 3});
        });
        ASSERT_TRUE(runner.start());
    }
    eng::test::Runner runner;
    eng::Node* parent = nullptr;
    eng::Node* element = nullptr;
};

TEST_F(ExtensionsTest, PositionAndScaleSettersTouchOneComponent) {
    // World setters are read back as local values: SetX to 15 gives 15 - 10 = 5, and SetZ to 15
    // gives 15 - 30 = -15. SetPosition2D must ignore the z of 99.
    struct Case {
        const char* what;
        std::function<void(eng::Node*)> apply;
        Vector3 local;
    } cases[] = {
        {"SetX (world)", [](eng::Node* e) { PluginExtension::SetX(e, 15); }, {5, 2, 3}},
        {"SetY (world)", [](eng::Node* e) { PluginExtension::SetY(e, 15); }, {1, -5, 3}},
        {"SetZ (world)", [](eng::Node* e) { PluginExtension::SetZ(e, 15); }, {1, 2, -15}},
        {"SetPosition2D", [](eng::Node* e) { PluginExtension::SetPosition2D(e, {11, 21, 99}); }, {1, 1, 3}},
        {"SetLocalX", [](eng::Node* e) { PluginExtension::SetLocalX(e, 7); }, {7, 2, 3}},
        {"SetLocalY", [](eng::Node* e) { PluginExtension::SetLocalY(e, 7); }, {1, 7, 3}},
        {"SetLocalZ", [](eng::Node* e) { PluginExtension::SetLocalZ(e, 7); }, {1, 2, 7}},
        {"MoveLocalX", [](eng::Node* e) { PluginExtension::MoveLocalX(e, -1); }, {0, 2, 3}},
        {"MoveLocalY", [](eng::Node* e) { PluginExtension::MoveLocalY(e, -1); }, {1, 1, 3}},
        {"MoveLocalZ", [](eng::Node* e) { PluginExtension::MoveLocalZ(e, -1); }, {1, 2, 2}},
        {"MoveLocalXYZ", [](eng::Node* e) { PluginExtension::MoveLocalXYZ(e, 1, 1, 1); }, {2, 3, 4}},
    };
    for (const auto& c : cases) {
        // Put back for each row, because the MoveLocal helpers add to the position they find.
        element->setLocalPosition({1, 2, 3});
        c.apply(element);
        const Vector3 got = element->localPosition();
        EXPECT_FLOAT_EQ(got.x, c.local.x) << c.what;
        EXPECT_FLOAT_EQ(got.y, c.local.y) << c.what;
        EXPECT_FLOAT_EQ(got.z, c.local.z) << c.what;
    }
    element->setLocalScale({2, 3, 4});
    PluginExtension::SetLocalScaleX(element, 5);
    PluginExtension::SetLocalScaleY(element, 6);
    EXPECT_EQ(element->localScale(), (Vector3{5, 6, 4}));
    PluginExtension::SetLocalScaleZ(element, 7);
    EXPECT_EQ(element->localScale(), (Vector3{5, 6, 7}));
}

TEST_F(ExtensionsTest, LookAt2DTurnsTheUpAxisToTheTarget) {
    eng::Node* target = eng::Node::create("target");
    target->setPosition({6, 22, 0}); // left of the element's world position (11, 22)
    // From (11, 22) to (6, 22) the direction is (-5, 0), so up becomes (-1, 0). The difference in
    // z must not tilt the element.
    PluginExtension::LookAt2D(element, target);
    const Vector3 up = element->rotation() * Vector3{0, 1, 0};
    EXPECT_NEAR(up.x, -1, 1e-5);
    EXPECT_NEAR(up.y, 0, 1e-5);
    // A target straight above gives 0 degrees, and the offset makes it 90. The element already
    // stands at 90 from the call before, so the angle has to be set, not added.
    PluginExtension::LookAt2D(element, Vector3{11, 30, 0}, 90);
    EXPECT_NEAR(element->eulerAngles().z, 90, 1e-3) << "up plus 90 degrees";
    EXPECT_NEAR(element->eulerAngles().x, 0, 1e-5);
}

TEST_F(ExtensionsTest, TimesDeltasAndShuffle) {
    int calls = 0;
    // Zero and negative counts run nothing, which leaves the three calls of the first count.
    for (int count : {3, 0, -2}) PluginExtension::Times(count, [&] { ++calls; });
    EXPECT_EQ(calls, 3);

    // The results are random, so the bounds are tried many times. Ten percent of -20 is a spread
    // of 2 either way, also for a negative base.
    for (int i = 0; i < 200; ++i) {
        float d = PluginExtension::Delta(10, 0.5f);
        EXPECT_GE(d, 9.5f);
        EXPECT_LE(d, 10.5f);
        float p = PluginExtension::DeltaPercent(-20, 0.1f);
        EXPECT_GE(p, -22.f);
        EXPECT_LE(p, -18.f);
    }

    // The clock stands still between frames: both shuffles share a millisecond.
    std::vector<int> a(20), b;
    std::iota(a.begin(), a.end(), 0);
    b = a;
    PluginExtension::Shuffle(a);
    PluginExtension::Shuffle(b);
    EXPECT_EQ(a, b);
    // Sorting gives back 0 to 19 only if the shuffle neither lost nor repeated a value.
    std::vector<int> sorted = a;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> identity(20);
    std::iota(identity.begin(), identity.end(), 0);
    EXPECT_EQ(sorted, identity);
    EXPECT_NE(a, identity);
}

TEST_F(ExtensionsTest, GraphicAlphaAndTextLabels) {
    auto* label = eng::Node::createUI("label", nullptr)->addComponent<eng::ui::Text>();
    label->setColor({0.2f, 0.4f, 0.6f, 1});
    PluginExtension::SetColorAlpha(label, 0.25f);
    EXPECT_FLOAT_EQ(label->color().r, 0.2f);
    EXPECT_FLOAT_EQ(label->color().b, 0.6f);
    EXPECT_FLOAT_EQ(label->color().a, 0.25f);

    CExtension::SetText(&label->node(), "by object");
    EXPECT_EQ(label->text(), "by object");
    CExtension::SetText(label, "by label");
    EXPECT_EQ(label->text(), "by label");
    CExtension::SetText(element, "no label here"); // left alone

    // Hours are dropped and the fraction is cut: 3725 s is 62 min 5 s, shown as 02:05. For -65
    // both parts carry the sign.
    struct Case {
        double seconds;
        const char* shown;
    } cases[] = {
        {3725, "T 02:05"}, {59.4, "T 00:59"}, {0, "T 00:00"}, {-65, "T -01:-05"}, {3600, "T 00:00"},
    };
    for (const auto& c : cases) {
        CExtension::SetTimeText(label, "T ", c.seconds);
        EXPECT_EQ(label->text(), c.shown) << c.seconds;
    }
    // The expected text is the one left by the table's last row, so a new last row changes it.
    CExtension::SetTimeText(label, "T ", NAN);
    EXPECT_EQ(label->text(), "T 00:00") << "a time that is not a number changes nothing";
}

TEST(Vector2Extension, RotateIsCounterClockwiseInDegrees) {
    const eng::Vector2 r = Vector2Extension::Rotate({1, 0}, 90);
    EXPECT_NEAR(r.x, 0, 1e-6);
    EXPECT_NEAR(r.y, 1, 1e-6);
    const eng::Vector2 back = Vector2Extension::Rotate({0, 2}, -90);
    EXPECT_NEAR(back.x, 2, 1e-6);
    EXPECT_NEAR(back.y, 0, 1e-6);
}

} // namespace
