/*
 * Serves the memory behind Object's operator new and delete, with one slab for each 16-byte step
 * of size. A request takes a returned block if its slab has one, then untouched space in the
 * newest chunk, and maps a new chunk only when both run out. The slabs and the live count are
 * shared without a lock.
 */
#include "engine/core/object_pool.h"

#include <sys/mman.h>

#include <new>

#include "engine/core/object.h"

#if defined(__SANITIZE_ADDRESS__)
#define ENG_OBJECT_POOL_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENG_OBJECT_POOL_OFF 1
#endif
#endif

namespace eng {
namespace detail {

namespace {
constexpr std::size_t kHugePage = std::size_t(2) << 20;

// The mask works because kGranule is a power of two: 40 becomes 48, and 48 stays 48.
std::size_t roundUp(std::size_t bytes) { return (bytes + ObjectPool::kGranule - 1) & ~(ObjectPool::kGranule - 1); }
} // namespace

ObjectPool& ObjectPool::get() {
    // Never destroyed: objects freed during static destruction still find their pool.
    static ObjectPool* pool = new ObjectPool();
    return *pool;
}

bool ObjectPool::pooling() {
#ifdef ENG_OBJECT_POOL_OFF
    return false;
#else
    return true;
#endif
}

void ObjectPool::addChunk(Slab& slab) {
    // Reserved with room to start on a huge-page boundary, then trimmed to the chunk.
    const std::size_t span = kChunkBytes + kHugePage;
    void* raw = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) throw std::bad_alloc();
    char* start = static_cast<char*>(raw);
    // mmap may return any page boundary, so start is moved up to the next 2 MB one. The 6 MB span
    // always leaves 4 MB after that; if start is already aligned, only the tail is unmapped.
    char* aligned = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(start) + kHugePage - 1) & ~(kHugePage - 1));
    if (aligned > start) munmap(start, std::size_t(aligned - start));
    char* tail = aligned + kChunkBytes;
    if (char* spanEnd = start + span; spanEnd > tail) munmap(tail, std::size_t(spanEnd - tail));
    // Only a size that has already filled a chunk is in a scene large enough to gain from them.
    if (slab.chunks > 0) madvise(aligned, kChunkBytes, MADV_HUGEPAGE);
    ++slab.chunks;
    slab.next = aligned;
    slab.end = tail;
}

std::size_t ObjectPool::reservedBytes() const {
    std::size_t chunks = 0;
    for (const Slab& s : slabs_) chunks += s.chunks;
    return chunks * kChunkBytes;
}

void* ObjectPool::allocate(std::size_t bytes) {
#ifdef ENG_OBJECT_POOL_OFF
    return ::operator new(bytes);
#else
    // Zero counts as one byte, since a size of 0 would make the slab index below wrap around.
    const std::size_t size = roundUp(bytes == 0 ? 1 : bytes);
    if (size > kLargestPooled) return ::operator new(bytes);
    // 40 bytes round to 48 and use slab 2; 4096 uses slab 255, the last.
    Slab& slab = slabs_[size / kGranule - 1];
    ++live_;
    if (FreeBlock* b = slab.free) {
        slab.free = b->next;
        return b;
    }
    // A new slab has both pointers null, so its first request lands here too. What is left of the
    // old chunk is smaller than one block and stays unused.
    if (std::size_t(slab.end - slab.next) < size) {
        try {
            addChunk(slab);
        } catch (...) {
            // Keeps the count true when mapping fails, as no block was handed out.
            --live_;
            throw;
        }
    }
    void* block = slab.next;
    slab.next += size;
    return block;
#endif
}

void ObjectPool::release(void* block, std::size_t bytes) noexcept {
    if (!block) return;
#ifdef ENG_OBJECT_POOL_OFF
    ::operator delete(block);
#else
    // Must round exactly as allocate does, or the block would join another size's list.
    const std::size_t size = roundUp(bytes == 0 ? 1 : bytes);
    if (size > kLargestPooled) {
        ::operator delete(block);
        return;
    }
    Slab& slab = slabs_[size / kGranule - 1];
    // The link overwrites the start of the dead object; even the smallest block, 16 bytes, has
    // room for it.
    auto* b = static_cast<FreeBlock*>(block);
    b->next = slab.free;
    slab.free = b;
    --live_;
#endif
}

} // namespace detail

void* Object::operator new(std::size_t bytes) { return detail::ObjectPool::get().allocate(bytes); }
// Object's virtual destructor makes delete through a base pointer pass the full object's size,
// which release needs to find the slab.
void Object::operator delete(void* block, std::size_t bytes) noexcept { detail::ObjectPool::get().release(block, bytes); }

} // namespace eng
