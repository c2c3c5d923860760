// The hexa puzzle's drag step and level load on the largest shipped level.
//
// Drag step: what one pointer move of a dragged piece costs the board: the piece's anchor is
// put over a point, the nearest free slot is searched, the shape's cells are checked and the
// match highlights are taken from the pool and placed (or cleared). It runs for the level's
// largest piece over a sweep of points across the whole field, so about half the steps match.
// The bare loop does the same arithmetic on plain arrays: nearest of the same slot centres,
// then a lookup of each of the shape's cells in a flat table; no nodes, no pool.
// Level load: the scene's build and start frames (field, tray, pieces, dialogs, the rest of
// the scene) measured from the load request to the first frame with the board built.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <limits>
#include <memory>
#include <vector>

#include "bench/timing.h"
#include "engine/storage/resources.h"
#include "engine/test/runner.h"
#include "framework/scene_ids.h"
#include "shell/game_state.h"
#include "tilepuzzle/game_level.h"
#include "tilepuzzle/hexa_scene.h"
#include "tilepuzzle/mono_utils.h"
#include "tilepuzzle/piece.h"
#include "tilepuzzle/tile_region.h"

namespace {

struct Largest {
    int world = 1, level = 1, cells = 0;
};

Largest largestLevel() {
    Largest best;
    for (int w = 1; w <= 6; ++w)
        for (int l = 1; l <= 40; ++l)
            if (auto lv = GameLevel::Load(w, l)) {
                int n = int(LevelStrings::ParsePositions(lv->positions).size());
                if (n > best.cells) best = {w, l, n};
            }
    return best;
}

std::unique_ptr<eng::test::Runner> openRunner() {
    auto r = std::make_unique<eng::test::Runner>();
    r->scenes().add(0, "Bench", [] {});
    r->scenes().add(SceneIds::kHexaPuzzle, SceneIds::kHexaPuzzleName, HexaPuzzleScene::Build);
    r->start();
    return r;
}

void BM_HexaDragStep(benchmark::State& state) {
    eng::Resources::setRoot(std::string(MENAGERIE_SOURCE_DIR) + "/assets/resources");
    const Largest big = largestLevel();
    auto runner = openRunner();
    GameState::chosenWorld = big.world;
    GameState::chosenLevel = big.level;

    auto t0 = std::chrono::steady_clock::now();
    runner->engine().loadScene(SceneIds::kHexaPuzzle);
    runner->step();  // the load and the scene's creation
    runner->step();  // start: the level is read and the board built
    double loadMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    TileRegion* board = TileRegion::instance.get();
    if (!board || board->slots.empty()) {
        state.SkipWithError("no board");
        return;
    }
    Piece* piece = nullptr;
    for (auto& ref : board->pieces)
        if (!piece || ref->tiles.size() > piece->tiles.size()) piece = ref.get();
    piece->status = Piece::Status::Dragging;
    piece->node().setParent(MonoUtils::instance->dragRegion.get());

    // Points across the field: every slot centre and the midpoints towards its neighbours.
    std::vector<eng::Vector3> points;
    for (size_t i = 0; i < board->slots.size(); ++i) {
        eng::Vector3 a = board->slots[i].tile->node().position();
        eng::Vector3 b = board->slots[(i + 1) % board->slots.size()].tile->node().position();
        points.push_back(a);
        points.push_back((a + b) * 0.5f);
    }
    int matched = 0;
    auto ours = [&] {
        for (const eng::Vector3& p : points) {
            piece->node().setPosition(p);
            matched += board->CheckMatch(piece);
        }
    };

    // The bare loop's data: slot centres and a covered/free table of the field.
    eng::Node* field = MonoUtils::instance->backgroundTilesTransform.get();
    struct Slot { float x, y; int c, r; };
    std::vector<Slot> slots;
    int maxC = 0, maxR = 0;
    for (const auto& s : board->slots) {
        slots.push_back({s.localPosition.x, s.localPosition.y, int(s.cell.x), int(s.cell.y)});
        maxC = std::max(maxC, int(s.cell.x));
        maxR = std::max(maxR, int(s.cell.y));
    }
    const int W = maxC + 3, H = maxR + 3;
    std::vector<char> freeCell(size_t(W * H), 0);
    for (const Slot& s : slots) freeCell[size_t(s.c * H + s.r)] = 1;
    std::vector<eng::Vector3> localPoints;
    for (const eng::Vector3& p : points) localPoints.push_back(*field->worldToLocal(p));
    const std::vector<eng::Vector2> offsets = piece->tilePositions;
    const int anchorColumn = int(piece->center.x);
    int bareMatched = 0;
    auto bare = [&] {
        for (const eng::Vector3& p : localPoints) {
            const Slot* best = nullptr;
            float bestSq = std::numeric_limits<float>::max();
            for (const Slot& s : slots) {
                float dx = s.x - p.x, dy = s.y - p.y, sq = dx * dx + dy * dy;
                if (sq < bestSq) bestSq = sq, best = &s;
            }
            if (!best || bestSq >= 40.f * 40.f) continue;
            bool ok = true;
            const int d = best->c - anchorColumn;
            for (eng::Vector2 o : offsets) {
                int c = best->c + int(o.x), r = best->r + int(o.y);
                if (d % 2 != 0 && int(o.x) % 2 != 0) r += best->c % 2 == 0 ? -1 : 1;
                if (c < 0 || r < 0 || c >= W || r >= H || !freeCell[size_t(c * H + r)]) ok = false;
            }
            bareMatched += ok;
        }
        benchmark::DoNotOptimize(bareMatched);
    };

    ours();
    const int matchedPerSweep = matched;
    bare();
    const int bareMatchedPerSweep = bareMatched;
    double a = 0, b = 0;
    for (auto _ : state) {
        a = bench::SecondsOf(ours, 50);
        b = bench::SecondsOf(bare, 50);
    }
    const double perStepMs = a / double(points.size()) * 1e3;
    state.counters["ratio"] = a / b;
    std::printf("hexa level %d-%d (%d cells), piece of %zu tiles, %zu drag steps (%d matched, bare loop %d): drag "
                "step %.4f ms (budget 1 ms); bare loop %.4f ms; ratio %.1f. Level load %.2f ms (frame budget 16.7 "
                "ms)\n",
                big.world, big.level, big.cells, piece->tiles.size(), points.size(), matchedPerSweep,
                bareMatchedPerSweep, perStepMs, b / double(points.size()) * 1e3, a / b, loadMs);
    eng::Resources::setRoot("");
}
BENCHMARK(BM_HexaDragStep)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
