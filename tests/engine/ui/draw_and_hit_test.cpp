#include <gtest/gtest.h>

#include <climits>

#include "engine/render/sprite.h"
#include "engine/ui/mesh_graphic.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace eng;
using namespace eng::ui;

namespace {

// Every drawn thing carries a distinct red value, so the list reads back as a sequence.
Color tag(int i) { return Color{float(i) / 100.f, 0, 0, 1}; }

std::vector<int> drawnTags(const render::DrawList& dl) {
    std::vector<int> out;
    for (auto& c : dl.commands) {
        if (c.kind == render::CommandKind::Clear) out.push_back(-1);
        if (c.kind == render::CommandKind::Geometry) out.push_back(int(std::lround(c.vertices[0].color.r * 100)));
    }
    return out;
}

SpriteRenderer* sprite(const std::string& layer, int order, float z, int t) {
    static TexturePtr tex = std::make_shared<Texture>(10, 10);
    Node* n = Node::create("sprite");
    n->setPosition({0, 0, z});
    auto* sr = n->addComponent<SpriteRenderer>();
    sr->sprite = Sprite::create(tex, {0, 0, 10, 10});
    sr->setSortingLayerName(layer);
    sr->sortingOrder = order;
    sr->color = tag(t);
    return sr;
}

Camera* camera(int depth, uint32_t mask = 0xFFFFFFFFu) {
    Node* n = Node::create("cam");
    n->setPosition({0, 0, -10});
    auto* c = n->addComponent<Camera>();
    c->depth = depth;
    c->cullingMask = mask;
    return c;
}

// A group effect of the test's own, so the hit rules are pinned without the widgets module.
struct PassThrough : Component, GroupEffect {
    ENG_COMPONENT(PassThrough, "Test.PassThrough")
public:
    float alpha = 1;
    bool blocks = false;
    float groupAlpha() const override { return alpha; }
    bool groupBlocksRaycasts() const override { return blocks; }
};

} // namespace

TEST(DrawList, CamerasThenOverlaysWithSortingLayersAndSiblingOrder) {
    uitest::Scene s;
    SortingLayers::set({"Back", "Default", "Front"});
    Camera* main = camera(0);
    Camera* bg = camera(INT_MIN, 0);
    bg->backgroundColor = Color::black();
    sprite("Front", 0, 0, 1);
    sprite("Back", 5, 0, 2);
    sprite("Default", 0, 0, 3);  // nearer, so after the farther one below
    sprite("Default", 0, 5, 4);
    sprite("Default", -1, 0, 5);
    sprite("Back", 5, 0, 6);      // tie: creation order
    Node* hidden = sprite("Default", 9, 0, 7)->nodePtr();
    hidden->setLayer(3);
    main->cullingMask = ~(1u << 3);

    // Overlays: order 1 first created, then order 0, then another order 1 (later created: on top).
    Canvas* o1 = uitest::overlayCanvas("o1", 1);
    uitest::imageBox(&o1->node(), "a", {}, {10, 10}, tag(30));
    Canvas* o0 = uitest::overlayCanvas("o0", 0);
    Image* parent = uitest::imageBox(&o0->node(), "p", {}, {10, 10}, tag(20));
    Image* child = uitest::imageBox(parent->nodePtr(), "c", {}, {10, 10}, tag(21));
    uitest::imageBox(child->nodePtr(), "cc", {}, {10, 10}, tag(22));
    uitest::imageBox(parent->nodePtr(), "c2", {}, {10, 10}, tag(23));
    uitest::imageBox(&o0->node(), "q", {}, {10, 10}, tag(24));
    Canvas* o1b = uitest::overlayCanvas("o1b", 1);
    uitest::imageBox(&o1b->node(), "b", {}, {10, 10}, tag(31));
    // A camera canvas draws after its camera's sprites, before every overlay.
    Canvas* cc = uitest::overlayCanvas("cc", 50);
    cc->renderMode = RenderMode::ScreenSpaceCamera;
    cc->setCamera(main);
    uitest::imageBox(&cc->node(), "x", {}, {10, 10}, tag(10));
    // A nested canvas that sorts on its own leaves its parent's order.
    Canvas* nested = Node::createUI("nested", &o0->node())->addComponent<Canvas>();
    nested->overrideSorting = true;
    nested->sortingOrder = 2;
    uitest::imageBox(&nested->node(), "n", {}, {10, 10}, tag(40));
    s.runner.step();

    EXPECT_EQ(drawnTags(s.draw()), (std::vector<int>{-1, -1, 2, 6, 5, 4, 3, 1, 10, 20, 21, 22, 23, 24, 30, 31, 40}));

    // Inactive nodes and disabled graphics draw nothing; a sibling index change reorders.
    child->node().setActive(false);
    parent->nodePtr()->child(1)->setAsFirstSibling();
    o1->setEnabled(false);
    EXPECT_EQ(drawnTags(s.draw()), (std::vector<int>{-1, -1, 2, 6, 5, 4, 3, 1, 10, 20, 23, 24, 31, 40}));
    SortingLayers::reset();
}

TEST(DrawList, GeometryIsInScreenPixelsWithTintAndGroupAlpha) {
    uitest::Scene s;
    Canvas* c = uitest::overlayCanvas("c");
    auto* sc = c->node().addComponent<CanvasScaler>();
    sc->constantScaleFactor = 2;
    s.runner.step();
    Image* img = uitest::imageBox(&c->node(), "i", {10, 0}, {20, 10}, Color{1, 0.5f, 0, 1});
    img->setTint(Color{1, 1, 1, 0.5f});
    img->node().addComponent<PassThrough>()->alpha = 0.5f;
    auto dl = s.draw();
    ASSERT_EQ(dl.commands.size(), 1u);
    auto& cmd = dl.commands[0];
    ASSERT_EQ(cmd.vertices.size(), 4u);
    // Centre (540 + 20, 960), 40 x 20 pixels.
    EXPECT_EQ(cmd.vertices[0].position, (Vector2{540, 950}));
    EXPECT_EQ(cmd.vertices[2].position, (Vector2{580, 970}));
    EXPECT_FLOAT_EQ(cmd.vertices[0].color.a, 0.25f);
    EXPECT_FLOAT_EQ(cmd.vertices[0].color.g, 0.5f);
    EXPECT_EQ(img->color(), (Color{1, 0.5f, 0, 1}));

    // A mesh graphic's own vertices go through the same transform.
    auto* mg = uitest::box(&c->node(), "m", {0, 0}, {10, 10})->addComponent<MeshGraphic>();
    mg->setPopulate([](MeshBuilder& mb) {
        int a = mb.addVertex({0, 0, 0}, Color::white());
        int b = mb.addVertex({5, 0, 0}, Color::white());
        int d = mb.addVertex({0, 5, 0}, Color::white());
        mb.addTriangle(a, b, d);
    });
    dl = s.draw();
    ASSERT_EQ(dl.commands.size(), 2u);
    EXPECT_EQ(dl.commands[1].vertices[1].position, (Vector2{550, 960}));
    EXPECT_EQ(dl.commands[1].indices, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(mg->mesh().vertices.size(), 3u);

    // A mask clips what lies under it.
    c->node().addComponent<RectMask>();
    dl = s.draw();
    ASSERT_TRUE(dl.commands[0].clip);
    EXPECT_EQ(*dl.commands[0].clip, (Rect{0, 0, 1080, 1920}));
}

TEST(HitTest, TopmostFirstAcrossCanvasesAndSkipsWhatCannotBeHit) {
    uitest::Scene s;
    Camera* cam = camera(0);
    Canvas* world = uitest::overlayCanvas("camcanvas", 100);
    world->renderMode = RenderMode::ScreenSpaceCamera;
    world->setCamera(cam);
    world->planeDistance = 10;
    Image* behind = uitest::imageBox(&world->node(), "behind", {}, {400, 400}, Color::white());

    Canvas* a = uitest::overlayCanvas("a", 0);
    Image* a1 = uitest::imageBox(&a->node(), "a1", {}, {200, 200}, Color::white());
    Image* a2 = uitest::imageBox(&a->node(), "a2", {50, 0}, {200, 200}, Color::white());
    Image* inner = uitest::imageBox(a1->nodePtr(), "inner", {}, {20, 20}, Color::white());
    Canvas* b = uitest::overlayCanvas("b", 5);
    Image* b1 = uitest::imageBox(&b->node(), "b1", {}, {100, 100}, Color::white());
    b1->setColor(Color{1, 1, 1, 0}); // alpha 0 alone still blocks
    Canvas* noHits = uitest::overlayCanvas("nohits", 9, false);
    uitest::imageBox(&noHits->node(), "ghost", {}, {100, 100}, Color::white());
    auto* zone = uitest::box(&b->node(), "zone", {}, {100, 100})->addComponent<HitArea>();
    s.runner.step();

    const Vector2 centre{540, 960};
    EXPECT_EQ(graphicsUnder(centre), (std::vector<Graphic*>{zone, b1, a2, inner, a1, behind}));
    // Edges are inside.
    EXPECT_EQ(graphicsUnder({540 + 50 + 100, 960}), (std::vector<Graphic*>{a2, behind}));
    // The camera canvas shows one UI unit per pixel here, so "behind" ends 200 px from the centre.
    EXPECT_EQ(graphicsUnder({540 + 199, 960}), (std::vector<Graphic*>{behind}));
    EXPECT_TRUE(graphicsUnder({540 + 201, 960}).empty());

    // Not raycast targets, disabled, zero-scaled, or under a non-blocking group: skipped.
    zone->raycastTarget = false;
    b1->setEnabled(false);
    a2->node().setLocalScale({1, 0, 1});
    auto* pass = a1->node().addComponent<PassThrough>();
    EXPECT_EQ(graphicsUnder(centre), (std::vector<Graphic*>{behind}));
    pass->blocks = true;
    pass->alpha = 0;
    EXPECT_EQ(graphicsUnder(centre), (std::vector<Graphic*>{inner, a1, behind}));

    // A mask keeps points outside it from its descendants.
    a1->node().addComponent<RectMask>();
    inner->node().setAnchoredPosition({95, 0});
    inner->node().setSizeDelta({40, 40});
    EXPECT_EQ(graphicsUnder({540 + 110, 960}), (std::vector<Graphic*>{behind}));
    EXPECT_EQ(graphicsUnder({540 + 99, 960}), (std::vector<Graphic*>{inner, a1, behind}));
}

TEST(Graphic, CrossFadeWritesOnlyTheMultiplier) {
    uitest::Scene s;
    Canvas* c = uitest::overlayCanvas("c");
    Image* img = uitest::imageBox(&c->node(), "i", {}, {10, 10}, Color{1, 1, 1, 1});
    s.runner.engine().timeScale = 0;
    img->crossFadeAlpha(0, 0.5f, true); // unscaled: runs although time is frozen
    EXPECT_TRUE(img->fading());
    s.runner.runFrames(15);
    EXPECT_NEAR(img->tint().a, 0.5f, 0.02f);
    EXPECT_EQ(img->color(), Color::white());
    s.runner.runFrames(20);
    EXPECT_FLOAT_EQ(img->tint().a, 0);
    EXPECT_FALSE(img->fading());
    EXPECT_EQ(img->color(), Color::white());

    // Scaled fades freeze with time; a new call replaces the running one; zero is immediate.
    img->crossFadeAlpha(1, 0.5f, false);
    s.runner.runFrames(10);
    EXPECT_FLOAT_EQ(img->tint().a, 0);
    s.runner.engine().timeScale = 1;
    img->crossFadeColor(Color{0.5f, 0.5f, 0.5f, 1}, 0.1f, false, false);
    s.runner.runFrames(10);
    EXPECT_EQ(img->tint(), (Color{0.5f, 0.5f, 0.5f, 0}));
    img->crossFadeAlpha(1, 0, false);
    EXPECT_FLOAT_EQ(img->tint().a, 1);
    EXPECT_EQ(img->color(), Color::white());
}

// A change made in late update is drawn in the same frame: layout then render follow it, and a
// screen resize polled at the frame's start has resized the root canvas by then.
TEST(FramePhases, LateUpdateChangesAndResizesReachTheSameFramesDrawList) {
    struct Recolour : Component {
        ENG_COMPONENT(Recolour, "Test.Recolour")
    public:
        Image* target = nullptr;
        void onLateUpdate() override { target->setColor(Color{0, 0, 1, 1}); }
    };
    uitest::Scene s;
    Canvas* c = uitest::overlayCanvas("c");
    Image* img = uitest::imageBox(&c->node(), "full", {}, {0, 0}, Color::white());
    img->node().setAnchors({0, 0}, {1, 1});
    render::DrawList dl;
    s.runner.engine().addPhaseHook(Phase::Render, [&] { buildDrawList(dl); });
    Node::create("r")->addComponent<Recolour>()->target = img;
    s.runner.resize(800, 600);
    s.runner.step();
    s.runner.step();
    ASSERT_EQ(dl.commands.size(), 1u);
    EXPECT_EQ(dl.commands[0].vertices[0].color, (Color{0, 0, 1, 1}));
    EXPECT_EQ(dl.width, 800);
    EXPECT_EQ(dl.commands[0].vertices[2].position, (Vector2{800, 600}));
}

TEST(DrawList, WorldTextIsSortedWithSpritesAndSizedInWorldUnits) {
    uitest::Scene s;
    camera(0)->orthographicSize = 5; // 192 px per world unit on 1920
    Node* n = Node::create("label");
    n->setPosition({1, 0, 0});
    auto* tm = n->addComponent<TextMesh>();
    tm->setText("ab");
    tm->setFontSize(10);
    tm->sortingOrder = 1;
    sprite("Default", 0, 0, 7);
    auto dl = s.draw();
    ASSERT_EQ(dl.commands.size(), 3u);
    EXPECT_EQ(dl.commands[1].kind, render::CommandKind::Geometry);
    ASSERT_EQ(dl.commands[2].kind, render::CommandKind::TextRun);
    const render::TextRun& run = dl.commands[2].text;
    // Upper-left about the node: the baseline one line-ascent (10 text units = 1 world unit) down.
    EXPECT_NEAR(run.origin.x, 540 + 192, 1e-2f);
    EXPECT_NEAR(run.origin.y, 960 - 192, 1e-2f);
    EXPECT_NEAR(run.scale, 19.2f, 1e-3f);
    EXPECT_FALSE(tm->raycastTarget);
}
