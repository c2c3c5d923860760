/*
 * Checks point, ray and circle queries against scenes whose hits can be worked out by hand, then
 * pointer clicks and hover that rest on the same colliders. A test builds nodes, runs a physics
 * step so that the world reads their shapes, and then queries. Moves made after that step stay
 * unseen until the next one, while disabling, deactivating or destroying takes effect at once.
 * Results come front to back, so the first entry of a list is also the single hit. The last test
 * compares the fast lookup with a plain scan over random shapes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/events.h"
#include "engine/ui/image.h"
#include "engine/ui/widgets.h"
#include "engine/util/log.h"
#include "tests/engine/physics/physics_fixture.h"

using namespace eng;
using namespace eng::phys;
using phystest::nameOf;
using phystest::spriteBox;

// The picture spans -3 to 3 on both axes. The plank has half sizes 2 and 0.25, and turned by 45
// degrees its bounding box reaches (2 + 0.25) * 0.707 = 1.59. So (1.2, -1.2) is inside that box,
// yet 1.70 away from the plank's long axis, far more than 0.25.
TEST(PhysicsQueries, APlankOverThePictureWinsTheHitOnlyWhereItReallyIs) {
    phystest::Scene s;
    spriteBox("picture", 0, 0, 6, 6, 0);
    BoxCollider2D* plank = spriteBox("plank", 0, 0, 4, 0.5f, 1);
    plank->node().setEulerAngles({0, 0, 45});
    s.physicsStep();

    EXPECT_EQ(nameOf(overlapPoint({0, 0})), "plank");
    EXPECT_EQ(nameOf(overlapPoint({1, 1})), "plank"); // on the diagonal the plank lies along
    // Inside the rotated plank's bounding box but off the plank itself.
    EXPECT_EQ(nameOf(overlapPoint({1.2f, -1.2f})), "picture");
    auto all = overlapPointAll({0.5f, 0.5f});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(nameOf(all[0]), "plank");
    EXPECT_EQ(nameOf(all[1]), "picture");
    EXPECT_EQ(overlapPoint({3.5f, 0}), nullptr);
    EXPECT_EQ(nameOf(overlapPoint({3, 3})), "picture"); // edges count as inside
}

TEST(PhysicsQueries, HitOrderIsTheRenderOrder) {
    phystest::Scene s;
    // The layer list is global state, hence the reset at the end. A layer later in the list is
    // drawn on top.
    SortingLayers::set({"Default", "Front"});
    struct Case {
        const char* why;
        std::function<void()> build;
        const char* top;
    };
    // Each case builds its own scene and names the node that must win. In the distance case the
    // camera stands at z = -10, so z = -2 is 8 units away and z = 3 is 13.
    const Case cases[] = {
        {"higher sorting order", [] { spriteBox("a", 0, 0, 2, 2, 5); spriteBox("b", 0, 0, 2, 2, 1); }, "a"},
        {"later sorting layer beats order",
         [] {
             // Order 9 loses to order 0 because the layer is compared first.
             spriteBox("a", 0, 0, 2, 2, 9);
             spriteBox("b", 0, 0, 2, 2, 0)->node().getComponent<SpriteRenderer>()->setSortingLayerName("Front");
         },
         "b"},
        {"nearer the camera", [] { spriteBox("far", 0, 0, 2, 2, 0, 3); spriteBox("near", 0, 0, 2, 2, 0, -2); }, "near"},
        {"a tie goes to the newest", [] { spriteBox("old", 0, 0, 2, 2); spriteBox("new", 0, 0, 2, 2); }, "new"},
        {"a node without a renderer comes last",
         [] {
             Node* bare = Node::create("bare");
             bare->addComponent<BoxCollider2D>()->setSize({2, 2});
             spriteBox("sprite", 0, 0, 2, 2);
         },
         "sprite"},
        {"UI over sprites",
         [] {
             spriteBox("sprite", 0, 0, 2, 2, 100);
             Node* canvas = Node::createUI("Canvas");
             auto* c = canvas->addComponent<ui::Canvas>();
             // World space lets the 2 x 2 rect share the sprites' coordinates and cover the same
             // probe point.
             c->renderMode = ui::RenderMode::WorldSpace;
             canvas->setPosition({0, 0, 0});
             Node* img = Node::createUI("ui", canvas);
             img->setSizeDelta({2, 2});
             img->addComponent<ui::Image>();
             img->addComponent<BoxCollider2D>(); // defaults to the rect
         },
         "ui"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A copy of the root list, since destroying roots while walking the live list could
        // invalidate the loop. The camera is spared because `s.camera` is used again for the next
        // case.
        const std::vector<Node*> roots = s.runner.engine().activeSceneData()->roots;
        for (Node* n : roots)
            if (n != &s.camera->node()) destroyImmediate(n);
        c.build();
        s.physicsStep();
        EXPECT_EQ(nameOf(overlapPoint({0.5f, 0.5f})), c.top);
    }
    SortingLayers::reset();
}

TEST(PhysicsQueries, LayerMasksAndSkippedColliders) {
    phystest::Scene s;
    spriteBox("picture", 0, 0, 6, 6, 0);
    BoxCollider2D* plank = spriteBox("plank", 0, 0, 2, 2, 1);
    plank->node().setLayer(3);
    BoxCollider2D* hidden = spriteBox("hidden", 0, 0, 2, 2, 2);
    s.physicsStep();

    EXPECT_EQ(nameOf(overlapPoint({0, 0})), "hidden");
    // The mask has one bit per layer: bit 3 lets the plank through, although "hidden" sorts above
    // it.
    EXPECT_EQ(nameOf(overlapPoint({0, 0}, 1u << 3)), "plank");
    // Picture and hidden share a layer and the plank is on 3, so a count of two means this mask
    // leaves the plank out. A call without a mask does find it, as the checks below show.
    EXPECT_EQ(overlapPointAll({0, 0}, kDefaultLayerMask).size(), 2u);
    EXPECT_EQ(overlapPoint({0, 0}, 1u << 7), nullptr);

    // Changes after the reading count at once for what is skipped.
    hidden->setEnabled(false);
    EXPECT_EQ(nameOf(overlapPoint({0, 0})), "plank");
    hidden->setEnabled(true);
    hidden->node().setActive(false);
    EXPECT_EQ(nameOf(overlapPoint({0, 0})), "plank");
    // No physics step follows, yet both the point query and the ray pass over the destroyed plank.
    destroy(&plank->node());
    EXPECT_EQ(nameOf(overlapPoint({0, 0})), "picture");
    EXPECT_EQ(nameOf(raycast({-5, 0}, {1, 0}).collider), "picture");
}

TEST(PhysicsQueries, RaysAndCircles) {
    phystest::Scene s;
    // The boxes cover x -2.5 to -1.5 and 1.5 to 2.5, leaving a gap in the middle for the vertical
    // ray.
    spriteBox("left", -2, 0, 1, 1);
    spriteBox("right", 2, 0, 1, 1, 5);
    Node* round = Node::create("round");
    round->setPosition({0, 4, 0});
    round->addComponent<CircleCollider2D>()->radius = 0.5f;
    // The radius becomes 0.5 * 3 = 1.5, so the circle spans y 2.5 to 5.5.
    round->setLocalScale({1, 3, 1}); // the larger axis scales the radius
    s.physicsStep();

    // The direction has length 2, but the distance comes back in world units: from -5 to the edge
    // at -2.5 is 2.5, not 1.25.
    RaycastHit2D hit = raycast({-5, 0}, {2, 0});
    EXPECT_EQ(nameOf(hit.collider), "left");
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
    EXPECT_NEAR(hit.point.x, -2.5f, 1e-4f);
    // A length of 2 ends at x = -3, half a unit before the box.
    EXPECT_EQ(raycast({-5, 0}, {1, 0}, 2.0f).collider, nullptr);           // too short
    EXPECT_EQ(nameOf(raycast({5, 0}, {-1, 0}).collider), "right");          // from the other side
    EXPECT_EQ(nameOf(raycast({0, -5}, {0, 1}).collider), "round");          // up through the gap
    // From y = -5 to the circle's lower edge at 2.5.
    EXPECT_NEAR(raycast({0, -5}, {0, 1}).distance, 7.5f, 1e-4f);
    // A zero direction is a point query at the origin, at distance 0.
    hit = raycast({2.2f, 0.1f}, {0, 0}, 10);
    EXPECT_EQ(nameOf(hit.collider), "right");
    EXPECT_EQ(hit.distance, 0);
    EXPECT_EQ(raycast({0, 0}, {0, 0}).collider, nullptr);

    EXPECT_EQ(nameOf(overlapCircle({0, 0}, 1.6f)), "right"); // both touch; right sorts higher
    EXPECT_EQ(overlapCircleAll({0, 0}, 1.6f).size(), 2u);
    // The inner box edges are 1.5 from the origin, so a radius of 1.6 touches both and 1.4
    // neither.
    EXPECT_EQ(overlapCircleAll({0, 0}, 1.4f).size(), 0u);
    // The centres are sqrt(0.64 + 3.24) = 1.97 apart, just under 0.5 + 1.5. With the unscaled
    // radius they would miss.
    EXPECT_EQ(nameOf(overlapCircle({0.8f, 2.2f}, 0.5f)), "round"); // circle against circle
    // The nearest corner, (1.5, 0.5), is about 0.82 away, within 0.9.
    EXPECT_EQ(nameOf(overlapCircle({1.3f, 1.3f}, 0.9f)), "right"); // near the box's corner
    // A negative radius or a NaN coordinate gives no hit rather than an error.
    EXPECT_EQ(overlapCircle({0, 0}, -1), nullptr);
    EXPECT_EQ(overlapPoint({NAN, 0}), nullptr);
}

TEST(PhysicsQueries, CollidersFollowTheWorldTransformAtThePhysicsStep) {
    phystest::Scene s;
    Node* parent = Node::create("parent");
    parent->setLocalScale({2, 1, 1});
    parent->setEulerAngles({0, 0, 90});
    Node* child = Node::create("child", parent);
    // The parent's scale stretches this offset to 2 and its turn points it up, which puts the
    // child at (0, 2).
    child->setLocalPosition({1, 0, 0});
    child->addComponent<BoxCollider2D>()->setSize({1, 0.5f});
    s.physicsStep();
    // Scale 2 along the parent's x, then a quarter turn: the box is 2 x 0.5 along y, centred at
    // (0, 2).
    EXPECT_EQ(nameOf(overlapPoint({0, 2.9f})), "child");
    EXPECT_EQ(nameOf(overlapPoint({0.2f, 1.1f})), "child");
    // The half width is 0.25, so 0.3 is just outside.
    EXPECT_EQ(overlapPoint({0.3f, 2}), nullptr);
    Rect b = child->getComponent<BoxCollider2D>()->worldBounds();
    EXPECT_NEAR(b.x, -0.25f, 1e-4f);
    EXPECT_NEAR(b.height, 2, 1e-4f);

    // Moved between steps: found where it was until the next step reads it again.
    parent->setPosition({10, 0, 0});
    EXPECT_EQ(nameOf(overlapPoint({0, 2})), "child");
    s.physicsStep();
    EXPECT_EQ(overlapPoint({0, 2}), nullptr);
    EXPECT_EQ(nameOf(overlapPoint({10, 2})), "child");
}

// Seven shapes are unusable: four box sizes, a box flattened by its node, a negative radius and a
// circle scaled to nothing. They sit at the origin with one good box, so a bad one that slipped in
// would show up in the query there.
TEST(PhysicsQueries, BadShapesAreLoggedOnceAndIgnored) {
    phystest::Scene s;
    auto badBox = [](const char* name, Vector2 size) {
        Node* n = Node::create(name);
        n->addComponent<BoxCollider2D>()->setSize(size);
    };
    badBox("zero", {0, 1});
    badBox("negative", {-1, 1});
    badBox("nan", {NAN, 1});
    badBox("inf", {INFINITY, 1});
    Node* flat = Node::create("flat");
    flat->addComponent<BoxCollider2D>();
    flat->setLocalScale({0, 1, 1});
    Node* circle = Node::create("circle");
    circle->addComponent<CircleCollider2D>()->radius = -2;
    Node* dot = Node::create("dot");
    dot->addComponent<CircleCollider2D>();
    // A circle takes the larger axis scale, so both axes must be zero to collapse it.
    dot->setLocalScale({0, 0, 1});
    Node* fine = Node::create("fine");
    fine->addComponent<BoxCollider2D>()->setSize({1, 1});
    fine->addComponent<Body2D>();

    // Many frames, so that a warning repeated per step would push the count past seven.
    s.runner.runFrames(20);
    EXPECT_EQ(nameOf(overlapPoint({0, 0})), "fine");
    EXPECT_EQ(overlapPointAll({0, 0}).size(), 1u);
    EXPECT_EQ(collidersInHitOrder().size(), 1u);
    int warnings = 0;
    for (const auto& e : log::captured())
        if (e.text.find("[Physics]") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 7);
    // The text " on zero:" is matched with its colon, which ties a warning to the full node name.
    for (const char* n : {"zero", "negative", "nan", "inf", "flat", "circle", "dot"})
        EXPECT_TRUE(log::capturedContains(std::string(" on ") + n + ":")) << n;
}

namespace {

// Takes clicks on a world-space sprite through the pointer handler interfaces of the UI.
struct Clickable : Component, ui::PointerClickHandler {
    ENG_COMPONENT(Clickable, "Test.Clickable")
public:
    int clicks = 0;
    void onPointerClick(ui::PointerEventData&) override { ++clicks; }
};

} // namespace

TEST(PhysicsPointer, ClicksReachWorldSpriteCollidersAfterTheUI) {
    phystest::Scene s;
    Node::create("EventSystem")->addComponent<ui::EventSystem>();
    BoxCollider2D* sprite = spriteBox("sprite", 1, 2, 1, 1);
    auto* target = sprite->node().addComponent<Clickable>();
    s.physicsStep();
    // Taken once and reused below, so the covered tap lands on the very point that clicked before.
    const Vector2 at = Vector2(s.camera->worldToScreen({1, 2, 0}));

    EXPECT_EQ(ui::hitTestForTap(at).clickHandler, &sprite->node());
    ui::tapAt(at);
    s.runner.runFrames(3);
    EXPECT_EQ(target->clicks, 1);
    // The sprite covers x 0.5 to 1.5, so a tap at world x = 3 misses it and the count stays at 1.
    ui::tapAt(Vector2(s.camera->worldToScreen({3, 2, 0})));
    s.runner.runFrames(3);
    EXPECT_EQ(target->clicks, 1);

    // A UI graphic over it takes the click (it is drawn on top).
    Node* canvas = Node::createUI("Canvas");
    canvas->addComponent<ui::Canvas>();
    canvas->addComponent<ui::Raycaster>();
    Node* cover = Node::createUI("cover", canvas);
    // Anchors from corner to corner with a zero size delta stretch the image over the whole
    // canvas.
    cover->setAnchors({0, 0}, {1, 1});
    cover->setSizeDelta({0, 0});
    cover->addComponent<ui::Image>();
    s.runner.runFrames(2);
    EXPECT_EQ(ui::hitTestForTap(at).hit, cover);
    ui::tapAt(at);
    s.runner.runFrames(3);
    // The cover has no click handler, and still the tap does not fall through to the sprite.
    EXPECT_EQ(target->clicks, 1);
}

TEST(PhysicsPointer, ARestingPointerFollowsWorldCollidersThatMoveUnderIt) {
    phystest::Scene s;
    auto* events = Node::create("EventSystem")->addComponent<ui::EventSystem>();
    BoxCollider2D* sprite = spriteBox("sprite", 1, 2, 1, 1);
    s.physicsStep();
    // The one pointer move of this test. Later changes of the hovered node come from the colliders
    // alone.
    Input::injectPointerMove(Vector2(s.camera->worldToScreen({1, 2, 0})));
    s.physicsStep();
    auto hovered = [&] { return events->pointer().pointerCurrentRaycast.node; };
    ASSERT_EQ(hovered(), &sprite->node());
    // The sprite now covers x 3.5 to 4.5, while the pointer still rests over world x = 1.
    sprite->node().setPosition({4, 2, 0});
    s.physicsStep();
    EXPECT_EQ(hovered(), nullptr);
    // The collider's own offset (a plain setting) brings its shape back under the pointer.
    sprite->offset = {-3, 0};
    s.physicsStep();
    EXPECT_EQ(hovered(), &sprite->node());
}

TEST(PhysicsQueries, TheQueryGridAgreesWithAScanOverEveryCollider) {
    phystest::Scene s;
    // A fixed seed keeps a failure repeatable. The expected hits are computed from the built
    // scene, so no number below depends on the drawn values.
    Pcg32 rng(3);
    for (int i = 0; i < 300; ++i) {
        BoxCollider2D* b = spriteBox("b" + std::to_string(i), rng.range(-10.f, 10.f), rng.range(-10.f, 10.f),
                                     rng.range(0.1f, 2.f), rng.range(0.1f, 2.f), rng.range(0, 5));
        if (i % 3 == 0) b->node().setEulerAngles({0, 0, rng.range(0.f, 90.f)});
    }
    spriteBox("backdrop", 0, 0, 30, 30, -1); // covers every cell: kept apart from the grid
    Node* round = Node::create("round");
    round->addComponent<CircleCollider2D>()->radius = 3;
    s.physicsStep();

    const std::vector<Collider2D*> all = collidersInHitOrder();
    // 300 boxes, the backdrop and the circle.
    ASSERT_EQ(all.size(), 302u);
    for (int i = 0; i < 500; ++i) {
        // The range goes past the backdrop's edge at 15, so points with no hit are covered as
        // well.
        const Vector2 p{rng.range(-16.f, 16.f), rng.range(-16.f, 16.f)};
        std::vector<Collider2D*> expected;
        // `all` is in hit order and filtering keeps that order, so the comparison checks the
        // sequence as well as the members.
        for (Collider2D* c : all)
            if (containsPoint(*eng::phys::detail::shapeOf(c), p)) expected.push_back(c);
        ASSERT_EQ(overlapPointAll(p), expected) << p.x << "," << p.y;
        ASSERT_EQ(overlapPoint(p), expected.empty() ? nullptr : expected.front());
    }
}
