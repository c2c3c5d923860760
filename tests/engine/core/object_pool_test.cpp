// Nodes and components in slabs by size: blocks come back to their size and are given out
// again, so scenes built one after another reuse the memory of the last; odd sizes, the
// largest pooled size and larger ones all work.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object_pool.h"

using namespace eng;
using detail::ObjectPool;

namespace {

struct Payload : Component {
    ENG_COMPONENT(Payload, "Test.Payload")
public:
    char bytes[300] = {};
};

struct Big : Component {
    ENG_COMPONENT(Big, "Test.Big")
public:
    char bytes[ObjectPool::kLargestPooled] = {};
};

void buildRows(int rows) {
    Node* root = Node::create("Root");
    for (int r = 0; r < rows; ++r) {
        Node* row = Node::createUI("Row", root);
        row->addComponent<Payload>()->bytes[0] = char(r);
        Node::createUI("Cell", row)->addComponent<Big>();
    }
}

TEST(ObjectPool, BlocksOfEverySizeAreAlignedDistinctAndReused) {
    if (!ObjectPool::pooling()) GTEST_SKIP() << "objects use the general heap under AddressSanitizer";
    ObjectPool& pool = ObjectPool::get();
    const std::size_t live = pool.liveBlocks();
    const std::size_t sizes[] = {1, 15, 16, 17, 352, 816, ObjectPool::kLargestPooled, ObjectPool::kLargestPooled + 1};
    std::vector<std::pair<void*, std::size_t>> blocks;
    for (int round = 0; round < 3; ++round)
        for (std::size_t n : sizes) {
            void* p = pool.allocate(n);
            ASSERT_EQ(reinterpret_cast<uintptr_t>(p) % alignof(std::max_align_t), 0u) << n;
            std::memset(p, 0xab, n);
            blocks.emplace_back(p, n);
        }
    std::set<void*> distinct;
    for (auto& [p, n] : blocks) distinct.insert(p);
    EXPECT_EQ(distinct.size(), blocks.size());
    // Only the pooled sizes count as live blocks; the larger one came from the general heap.
    EXPECT_EQ(pool.liveBlocks(), live + 3 * (std::size(sizes) - 1));
    // The last block of a size to come back is the next one given out for it.
    auto [p352, n352] = blocks[4];
    pool.release(p352, n352);
    EXPECT_EQ(pool.allocate(350), p352);
    for (auto& [p, n] : blocks) pool.release(p, n);
    EXPECT_EQ(pool.liveBlocks(), live);
}

TEST(ObjectPool, ASizeThatFillsItsChunkGetsAnother) {
    if (!ObjectPool::pooling()) GTEST_SKIP() << "objects use the general heap under AddressSanitizer";
    ObjectPool& pool = ObjectPool::get();
    const std::size_t size = 2032; // a size nothing else in this program uses
    const std::size_t before = pool.reservedBytes();
    std::vector<void*> blocks;
    for (std::size_t i = 0; i < ObjectPool::kChunkBytes / size + 1; ++i) blocks.push_back(pool.allocate(size));
    EXPECT_EQ(pool.reservedBytes(), before + 2 * ObjectPool::kChunkBytes);
    const auto [lo, hi] = std::minmax_element(blocks.begin(), blocks.end());
    EXPECT_GE(static_cast<char*>(*hi) - static_cast<char*>(*lo), std::ptrdiff_t(ObjectPool::kChunkBytes - size));
    for (void* p : blocks) pool.release(p, size);
    // Given back, the same blocks serve the next run of that size without a new chunk.
    for (std::size_t i = 0; i < blocks.size(); ++i) blocks[i] = pool.allocate(size);
    EXPECT_EQ(pool.reservedBytes(), before + 2 * ObjectPool::kChunkBytes);
    for (void* p : blocks) pool.release(p, size);
}

// Scenes loaded one after another, each torn down by the next: every node and component of
// the last goes back, and building the same scene again takes no new memory.
TEST(ObjectPool, ScenesLoadedInTurnReuseTheMemoryOfTheLast) {
    if (!ObjectPool::pooling()) GTEST_SKIP() << "objects use the general heap under AddressSanitizer";
    ObjectPool& pool = ObjectPool::get();
    Engine engine;
    engine.scenes().add(0, "Rows", [] { buildRows(6000); });
    engine.scenes().add(1, "Empty", [] {});
    ASSERT_TRUE(engine.startWith(1));
    engine.step();
    const std::size_t idleLive = pool.liveBlocks();
    std::size_t reserved = 0;
    for (int load = 0; load < 4; ++load) {
        ASSERT_TRUE(engine.loadScene(0));
        engine.step();
        engine.step();
        EXPECT_GE(pool.liveBlocks(), idleLive + 3 * 6000); // the cell's large component is not pooled
        if (load == 0) reserved = pool.reservedBytes();
        EXPECT_EQ(pool.reservedBytes(), reserved) << "load " << load;
        ASSERT_TRUE(engine.loadScene(1));
        engine.step();
        engine.step();
        EXPECT_EQ(pool.liveBlocks(), idleLive) << "load " << load;
    }
}

} // namespace
