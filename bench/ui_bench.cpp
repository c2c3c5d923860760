// Frame cost and build cost of a static UI as the game builds it: overlay canvas with a scaler
// and a raycaster, an event system, and rows of cards (sliced panel, title text, icon image,
// button with a caption) under horizontal and vertical layout groups.
//
// The frame figure includes the whole engine step (platform poll, pointer dispatch, update,
// layout pass, canvas sizing, rect-change pass, end of frame) plus building the draw list (tree
// walk, meshes, transforms to screen pixels, text runs). The pointer rests and nothing changes,
// so the dispatch answers from its last hit search after checking that nothing it read changed,
// and the rect-change pass finds no counted change; the settling frames did both in full. It leaves out drawing
// pixels (see render_bench) and text shaping by a real font backend (the stub measures).
// The yardstick is a bare loop over the same drawables, prepared in advance, that writes the
// same screen vertices into a reused buffer: the least work that yields the same geometry.
//
// Heap allocations are counted by replacing the global operator new in this program.
#include <benchmark/benchmark.h>

// The counting operator new below allocates with malloc, so freeing with free is right.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "bench/timing.h"
#include "engine/core/engine.h"
#include "engine/render/sprite.h"
#include "engine/test/runner.h"
#include "engine/ui/canvas.h"
#include "engine/ui/events.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/render_pass.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace {
uint64_t gAllocations = 0;
}

void* operator new(std::size_t n) {
    ++gAllocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

using namespace eng;

namespace {

SpritePtr panelSprite() {
    auto t = std::make_shared<Texture>(48, 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) t->setPixel32(x, y, Color32{240, 240, 250, 255});
    t->apply();
    return Sprite::create(t, {0, 0, 48, 48}, {0.5f, 0.5f}, 100, SpriteBorder{16, 16, 16, 16});
}

void place(Node* n, Vector2 pos, Vector2 size) {
    n->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    n->setPivot({0.5f, 0.5f});
    n->setAnchoredPosition(pos);
    n->setSizeDelta(size);
}

ui::Text* addText(Node* n, const char* s, int size) {
    auto* t = n->addComponent<ui::Text>();
    t->setText(s);
    t->setFontSize(size);
    t->setAlignment(ui::TextAnchor::MiddleCenter);
    t->raycastTarget = false;
    return t;
}

constexpr int kNodesPerRow = 1 + 4 * 5;

// About `nodes` UI nodes: rows of four cards of five nodes each.
void buildUi(int nodes, const SpritePtr& panel) {
    Node* root = Node::create("Canvas");
    root->makeUIRect();
    root->setLayer(5);
    auto* canvas = root->addComponent<ui::Canvas>();
    canvas->renderMode = ui::RenderMode::ScreenSpaceOverlay;
    auto* scaler = root->addComponent<ui::CanvasScaler>();
    scaler->uiScaleMode = ui::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 0.5f;
    root->addComponent<ui::Raycaster>();
    Node::create("EventSystem")->addComponent<ui::EventSystem>();

    Node* list = Node::createUI("List", root);
    list->setAnchors({0, 0}, {1, 1});
    list->setSizeDelta({0, 0});
    auto* vl = list->addComponent<ui::VerticalLayoutGroup>();
    vl->spacing = 8;
    vl->controlChildHeight = false;
    vl->forceExpandHeight = false;
    const int rows = std::max(1, nodes / kNodesPerRow);
    for (int r = 0; r < rows; ++r) {
        Node* row = Node::createUI("Row", list);
        row->setSizeDelta({1000, 180});
        auto* hl = row->addComponent<ui::HorizontalLayoutGroup>();
        hl->spacing = 10;
        for (int c = 0; c < 4; ++c) {
            Node* card = Node::createUI("Card", row);
            auto* bg = card->addComponent<ui::Image>();
            bg->setSprite(panel);
            bg->setType(ui::ImageType::Sliced);
            bg->setColor({0.9f, 0.9f, 1, 1});
            Node* title = Node::createUI("Title", card);
            place(title, {0, 60}, {220, 40});
            addText(title, "Level 12", 28);
            Node* icon = Node::createUI("Icon", card);
            place(icon, {0, 10}, {60, 60});
            icon->addComponent<ui::Image>()->setColor({0.3f, 0.6f, 0.2f, 1});
            Node* button = Node::createUI("Button", card);
            place(button, {0, -50}, {200, 60});
            auto* bimg = button->addComponent<ui::Image>();
            bimg->setSprite(panel);
            bimg->setType(ui::ImageType::Sliced);
            button->addComponent<ui::Button>();
            Node* label = Node::createUI("Label", button);
            label->setAnchors({0, 0}, {1, 1});
            label->setSizeDelta({0, 0});
            addText(label, "Play", 30);
        }
    }
}

int uiNodeCount() {
    int n = 0;
    forEachLiveNode([&](Node& node) { n += node.isUIRect() ? 1 : 0; });
    return n;
}

// The drawables of the scene with their screen matrices and meshes, read once in advance.
struct Prepared {
    struct Item {
        Matrix4 toScreen;
        const ui::MeshBuilder* mesh;
        Color tint;
    };
    std::vector<Item> items;
    std::vector<render::Vertex> vertices;
    std::vector<int> indices;
};

Prepared prepare() {
    Prepared p;
    for (ui::Graphic* g : ui::graphicsInDrawOrder()) p.items.push_back({g->node().localToWorldMatrix(), &g->mesh(), g->tint()});
    return p;
}

// Visits each drawable once and writes its screen vertices (the geometry the draw list holds).
void bareLoop(Prepared& p) {
    p.vertices.clear();
    p.indices.clear();
    for (const Prepared::Item& it : p.items) {
        const int base = int(p.vertices.size());
        for (const ui::UIVertex& v : it.mesh->vertices) {
            Vector3 s = it.toScreen.multiplyPoint(v.position);
            p.vertices.push_back({{s.x, s.y}, v.color * it.tint, v.uv});
        }
        for (int i : it.mesh->indices) p.indices.push_back(base + i);
    }
    benchmark::DoNotOptimize(p.vertices.data());
}

struct FrameFigures {
    int nodes = 0;
    double frame = 0, bare = 0;
    uint64_t allocations = 0;
};

FrameFigures measureFrame(int nodes) {
    test::Runner runner;
    SpritePtr panel = panelSprite();
    runner.scenes().add(0, "Bench", [&] { buildUi(nodes, panel); });
    runner.start();
    render::DrawList list;
    auto frame = [&] {
        runner.step();
        ui::buildDrawList(list);
    };
    for (int i = 0; i < 5; ++i) frame(); // settle layout, meshes and buffers
    Prepared p = prepare();
    bareLoop(p);
    FrameFigures f;
    f.nodes = uiNodeCount();
    const int reps = std::max(3, 300000 / std::max(1, f.nodes));
    const uint64_t a0 = gAllocations;
    frame();
    f.allocations = gAllocations - a0;
    f.frame = bench::SecondsOf(frame, reps);
    f.bare = bench::SecondsOf([&] { bareLoop(p); }, reps);
    return f;
}

void BM_StaticUiFrame(benchmark::State& state) {
    FrameFigures f;
    for (auto _ : state) f = measureFrame(int(state.range(0)));
    state.counters["nodes"] = f.nodes;
    state.counters["frame_us"] = f.frame * 1e6;
    state.counters["ns_per_node"] = f.frame * 1e9 / f.nodes;
    state.counters["ratio"] = f.frame / f.bare;
    state.counters["allocs"] = double(f.allocations);
    std::printf("static UI of %d nodes: engine step + draw list %.1f us (%.1f ns/node), bare loop over the same "
                "drawables %.1f us, ratio %.2f (goal 2 at 1000), %llu heap allocations per frame (goal 0)\n",
                f.nodes, f.frame * 1e6, f.frame * 1e9 / f.nodes, f.bare * 1e6, f.frame / f.bare,
                (unsigned long long)f.allocations);
    static double firstPerNode = 0;
    const double perNode = f.frame / f.nodes;
    if (firstPerNode == 0) firstPerNode = perNode;
    static double firstBarePerNode = 0;
    const double barePerNode = f.bare / f.nodes;
    if (firstBarePerNode == 0) firstBarePerNode = barePerNode;
    std::printf("  per-node cost against the smallest size: %.2f (linear = about 1); the bare loop's: %.2f "
                "(what memory alone adds at this size)\n",
                perNode / firstPerNode, barePerNode / firstBarePerNode);
}
BENCHMARK(BM_StaticUiFrame)->Arg(300)->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

// Scene build: the builder, the activation pass (creation of every component) and the first
// frame (first layout, first meshes, the first hit search). Leaves out making the engine and
// tearing the scene down again. The best of several builds at each size, so one build that
// meets a cold heap or a busy machine does not decide the per-node figure.
void BM_SceneBuild(benchmark::State& state) {
    const int nodes = int(state.range(0));
    const int builds = std::clamp(200000 / std::max(1, nodes), 3, 20);
    double seconds = 0;
    int count = 0;
    for (auto _ : state) {
        for (int b = 0; b < builds; ++b) {
            test::Runner runner;
            SpritePtr panel = panelSprite();
            runner.scenes().add(0, "Bench", [&] { buildUi(nodes, panel); });
            auto t0 = std::chrono::steady_clock::now();
            runner.start();
            runner.step();
            const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            seconds = b == 0 ? s : std::min(seconds, s);
            count = uiNodeCount();
        }
    }
    state.counters["nodes"] = count;
    state.counters["ns_per_node"] = seconds * 1e9 / count;
    std::printf("scene build of %d UI nodes (builder, activation, first frame; best of %d): %.2f ms, %.0f ns/node\n",
                count, builds, seconds * 1e3, seconds * 1e9 / count);
    static double firstPerNode = 0;
    if (firstPerNode == 0) firstPerNode = seconds / count;
    std::printf("  per-node build cost against 1000 nodes: %.2f (goal at most 1.5)\n", seconds / count / firstPerNode);
}
BENCHMARK(BM_SceneBuild)->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
