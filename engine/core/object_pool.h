#pragma once
// Where nodes and components live: one slab per object size, so the objects of one kind lie
// side by side in the order they were made. A scene's passes (activation, the hit search,
// layout, the rect-change pass) each read one or two kinds of object across the whole tree;
// from a slab that is a dense forward run the memory system streams, where the general heap
// interleaves every node with its components, their vectors and their strings.
//
// Rules:
// - Every Object is made and freed through Object's own operator new and delete, which come
//   here. Only the engine's thread makes and frees objects.
// - A freed block goes to its size's free list and is the next one that size is given, so a
//   scene built after another of the same shape reuses the same memory. Memory is kept for the
//   life of the program (as the general heap keeps what it has grown to).
// - A size's first chunk uses ordinary pages; the chunks a very large scene adds after it ask
//   for transparent huge pages, so a tree of a hundred thousand nodes costs fewer page faults
//   and address-translation misses without rounding small scenes up to 2 MB per size.
// - Blocks larger than kLargestPooled bytes, and every block in a build with AddressSanitizer
//   (which must see each object's own allocation to catch use after free), use the general heap.
#include <cstddef>
#include <cstdint>

namespace eng::detail {

class ObjectPool {
public:
    static constexpr std::size_t kGranule = 16;
    static constexpr std::size_t kLargestPooled = 4096;
    static constexpr std::size_t kChunkBytes = std::size_t(4) << 20;

    static ObjectPool& get();
    // False in a build with AddressSanitizer, where every block comes from the general heap.
    static bool pooling();

    void* allocate(std::size_t bytes);
    void release(void* block, std::size_t bytes) noexcept;

    // Bytes of address space the pool has taken in chunks, and the blocks handed out and not
    // yet returned (for tests and benchmarks).
    std::size_t reservedBytes() const;
    std::size_t liveBlocks() const { return live_; }

private:
    ObjectPool() = default;
    struct FreeBlock {
        FreeBlock* next;
    };
    struct Slab {
        FreeBlock* free = nullptr;
        char* next = nullptr;
        char* end = nullptr;
        uint32_t chunks = 0;
    };
    static constexpr std::size_t kSizes = kLargestPooled / kGranule;
    void addChunk(Slab& slab);

    Slab slabs_[kSizes];
    std::size_t live_ = 0;
};

} // namespace eng::detail
