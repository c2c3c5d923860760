// Drawing cost of a UI-like frame through the SDL renderer, offscreen (software), against a bare
// loop that only clears and presents the same surface. Text is cached, so a frame whose texts
// did not change shapes nothing. The draw list is made by hand once: no node tree, no layout
// and no draw-list build are included (ui_bench measures those), only the drawing of it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/render/draw_list.h"
#include "engine/render/texture.h"
#include "engine/sdl/offscreen.h"

using namespace eng;

namespace {

constexpr int kW = 1080, kH = 1920;

void addQuad(render::Command& c, Rect r, Rect uv, Color col) {
    int base = int(c.vertices.size());
    c.vertices.push_back({{r.xMin(), r.yMin()}, col, {uv.xMin(), uv.yMin()}});
    c.vertices.push_back({{r.xMax(), r.yMin()}, col, {uv.xMax(), uv.yMin()}});
    c.vertices.push_back({{r.xMax(), r.yMax()}, col, {uv.xMax(), uv.yMax()}});
    c.vertices.push_back({{r.xMin(), r.yMax()}, col, {uv.xMin(), uv.yMax()}});
    for (int i : {0, 1, 2, 0, 2, 3}) c.indices.push_back(base + i);
}

// A rounded-panel texture with a 16-pixel border, drawn as nine quads.
TexturePtr panelTexture() {
    auto t = std::make_shared<Texture>(48, 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            int dx = std::min(x, 47 - x), dy = std::min(y, 47 - y);
            bool edge = dx < 3 || dy < 3;
            uint8_t a = (dx + dy < 4) ? 0 : 255;
            t->setPixel32(x, y, edge ? Color32{60, 60, 90, a} : Color32{240, 240, 250, a});
        }
    t->apply();
    return t;
}

void addNineSlice(render::DrawList& list, const TexturePtr& tex, Rect r, Color col) {
    render::Command c;
    c.kind = render::CommandKind::Geometry;
    c.texture = tex;
    const float b = 16, tb = 16.f / 48.f;
    float xs[4] = {r.xMin(), r.xMin() + b, r.xMax() - b, r.xMax()};
    float ys[4] = {r.yMin(), r.yMin() + b, r.yMax() - b, r.yMax()};
    float us[4] = {0, tb, 1 - tb, 1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            addQuad(c, {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, {us[i], us[j], us[i + 1] - us[i], us[j + 1] - us[j]}, col);
    list.commands.push_back(std::move(c));
}

render::DrawList uiFrame(const TexturePtr& panel) {
    render::DrawList list;
    list.width = kW;
    list.height = kH;
    render::Command clear;
    clear.kind = render::CommandKind::Clear;
    clear.clearColor = {0.15f, 0.2f, 0.3f, 1};
    list.commands.push_back(clear);
    const char* texts[] = {"Level 12", "नमस्ते दुनिया", "漢字のパズル", "Continue", "शब्द खोज", "次のレベル"};
    // 300 items: 100 plain quads, 100 nine-slice panels, 100 text runs, in rows of cells.
    for (int i = 0; i < 100; ++i) {
        float x = float(40 + (i % 5) * 205), y = float(60 + (i / 5) * 92);
        render::Command q;
        q.kind = render::CommandKind::Geometry;
        addQuad(q, {x, y, 190, 80}, {0, 0, 1, 1}, {0.2f, 0.3f + 0.005f * float(i), 0.5f, 0.6f});
        list.commands.push_back(std::move(q));
        addNineSlice(list, panel, {x + 8, y + 8, 174, 64}, Color::white());
        render::Command t;
        t.kind = render::CommandKind::TextRun;
        t.text.text = texts[i % 6];
        t.text.fontSize = 28;
        t.text.color = {0.1f, 0.1f, 0.2f, 1};
        t.text.origin = {x + 20, y + 30};
        list.commands.push_back(std::move(t));
    }
    return list;
}

double bareFrameSeconds(sdl::OffscreenRenderer& off, int frames) {
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) off.clearOnly();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / frames;
}

void BM_RenderUiFrame(benchmark::State& state) {
    sdl::OffscreenRenderer off(kW, kH);
    TexturePtr panel = panelTexture();
    render::DrawList list = uiFrame(panel);
    off.render(list); // first frame uploads the texture and rasterises the texts
    // RENDER_BENCH_PNG=file.png saves the frame, to look at what is being measured.
    if (const char* png = std::getenv("RENDER_BENCH_PNG")) off.savePNG(png);
    uint64_t shapes0 = off.renderer()->shapeCount();
    double bare = bareFrameSeconds(off, 30);
    auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) off.render(list);
    double frame = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / double(state.iterations());
    uint64_t shaped = off.renderer()->shapeCount() - shapes0;
    state.counters["frame_ms"] = frame * 1e3;
    state.counters["bare_ms"] = bare * 1e3;
    state.counters["ratio"] = frame / bare;
    state.counters["shapes_unchanged"] = double(shaped);
    std::printf("1080x1920, 300 items: frame %.2f ms, bare clear+present %.2f ms, ratio %.1f, "
                "shapes in unchanged frames %llu (must be 0)\n",
                frame * 1e3, bare * 1e3, frame / bare, (unsigned long long)shaped);
}
BENCHMARK(BM_RenderUiFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_BareClearPresent(benchmark::State& state) {
    sdl::OffscreenRenderer off(kW, kH);
    for (auto _ : state) off.clearOnly();
}
BENCHMARK(BM_BareClearPresent)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
