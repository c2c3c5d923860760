// Engine core costs: the per-frame overhead against a plain loop of the same virtual calls,
// instantiation cost against the number of live nodes, and a large preferences save.
// The frame figure is the whole engine step over plain nodes (no UI rects, so no layout or
// rect-change work, no canvases, no hit test) and builds no draw list; ui_bench measures those.
// Instantiation includes building, attaching and the creation callbacks of a 100-node template,
// then its destruction at the end of the frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/timing.h"
#include "engine/core/engine.h"
#include "engine/storage/files.h"
#include "engine/storage/prefs.h"
#include "engine/test/runner.h"

using namespace eng;

namespace {

struct Ticker : Component {
    ENG_COMPONENT(Ticker, "Bench.Ticker")
public:
    int n = 0;
    void onUpdate() override { benchmark::DoNotOptimize(++n); }
};

struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void tick() = 0;
};
struct Plain : PlainBase {
    int n = 0;
    void tick() override { benchmark::DoNotOptimize(++n); }
};

Routine longWait() { co_await wait(1.0e6); }

void BM_Frame1000(benchmark::State& state) {
    test::Runner runner;
    runner.scenes().add(0, "Bench", [] {
        Node* parent = Node::create("parent");
        for (int i = 0; i < 1000; ++i) Node::create("n", parent)->addComponent<Ticker>();
    });
    runner.start();
    runner.step();
    for (Ticker* t : findAll<Ticker>()) t->startRoutine(longWait());

    // The same 1,000 virtual calls on the same objects, with nothing around them.
    std::vector<Component*> same;
    for (Ticker* t : findAll<Ticker>()) same.push_back(t);
    auto plainLoop = [&] {
        for (Component* c : same) c->onUpdate();
    };
    // And on small contiguous objects, for scale.
    std::vector<std::unique_ptr<PlainBase>> plain;
    for (int i = 0; i < 1000; ++i) plain.push_back(std::make_unique<Plain>());
    auto compactLoop = [&] {
        for (auto& p : plain) p->tick();
    };

    for (auto _ : state) runner.step();
    double engineFrame = bench::SecondsOf([&] { runner.step(); }, 2000);
    double plainFrame = bench::SecondsOf(plainLoop, 2000);
    double compactFrame = bench::SecondsOf(compactLoop, 2000);
    state.counters["engine_us"] = engineFrame * 1e6;
    state.counters["plain_us"] = plainFrame * 1e6;
    state.counters["ratio"] = engineFrame / plainFrame;
    std::printf("frame of 1000 updating nodes + 1000 waiting routines: %.2f us; plain loop of the same 1000 "
                "virtual calls %.2f us; ratio %.2f (budget 3); loop over compact objects %.2f us\n",
                engineFrame * 1e6, plainFrame * 1e6, engineFrame / plainFrame, compactFrame * 1e6);
}
BENCHMARK(BM_Frame1000)->Iterations(200);

void BM_InstantiateDestroy(benchmark::State& state) {
    const int live = int(state.range(0));
    test::Runner runner;
    runner.scenes().add(0, "Bench", [live] {
        for (int p = 0; p < 100; ++p) {
            Node* parent = Node::create("group");
            for (int i = 0; i < live / 100; ++i) Node::create("live", parent);
        }
    });
    runner.start();
    Template t("Hundred", [](Node& root) {
        Node* row = &root;
        for (int i = 0; i < 99; ++i) {
            Node* n = Node::create("part", i % 10 == 0 ? &root : row);
            n->addComponent<Ticker>();
            if (i % 10 == 0) row = n;
        }
    });
    for (auto _ : state) {
        Node* copy = instantiate(t);
        destroy(copy);
        runner.step();
    }
    state.SetItemsProcessed(state.iterations() * 100);
    state.counters["ns_per_node"] =
        benchmark::Counter(double(state.iterations()) * 100, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_InstantiateDestroy)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_PrefsSave(benchmark::State& state) {
    test::Runner runner;
    SecurePrefs::setCipher(true);
    for (int i = 0; i < 10000; ++i) SecurePrefs::setInt("level_data_" + std::to_string(i), i);
    double seconds = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        Prefs::save();
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    auto size = std::filesystem::file_size(Prefs::filePath());
    state.counters["file_bytes"] = double(size);
    std::printf("10000 encrypted values: save %.2f ms, file %.0f kB\n", seconds * 1e3, double(size) / 1024);
}
BENCHMARK(BM_PrefsSave)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
