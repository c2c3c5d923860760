#pragma once
// Base of everything a weak handle can point at (nodes and components), and the handle itself.
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace eng {

class Object;

namespace detail {
// The slot table lives in the running engine; these are its entry points.
Object* lookupSlot(uint32_t slot, uint32_t generation, uint32_t epoch);
uint32_t currentEpoch();
} // namespace detail

class Object {
public:
    // Nodes and components are kept in slabs by size (engine/core/object_pool.h).
    static void* operator new(std::size_t bytes);
    static void operator delete(void* block, std::size_t bytes) noexcept;
    virtual ~Object() = default;
    Object& operator=(const Object&) = delete;

    uint32_t slot() const { return slot_; }
    uint32_t generation() const { return generation_; }
    uint32_t epoch() const { return epoch_; }
    bool isDestroyRequested() const { return destroyRequested_; }

protected:
    Object() = default;
    // A copy is a new object: it gets its own slot when the engine registers it.
    Object(const Object&) {}

private:
    friend class Engine;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
    uint32_t epoch_ = 0;

protected:
    bool destroyRequested_ = false;
};

// Weak handle: reads as null once its object is freed, or when it came from another engine instance.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* obj) {
        if (obj) {
            slot_ = obj->slot();
            generation_ = obj->generation();
            epoch_ = obj->epoch();
        }
    }
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
    Ref(const Ref<U>& o) : slot_(o.rawSlot()), generation_(o.rawGeneration()), epoch_(o.rawEpoch()) {}

    T* get() const {
        if (epoch_ == 0) return nullptr;
        Object* o = detail::lookupSlot(slot_, generation_, epoch_);
        return o ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool alive() const { return get() != nullptr; }
    // Alive and not marked for destruction: what game code means by "present".
    bool live() const {
        T* p = get();
        return p && !p->isDestroyRequested();
    }
    void reset() { *this = Ref(); }
    bool operator==(const Ref& o) const {
        return slot_ == o.slot_ && generation_ == o.generation_ && epoch_ == o.epoch_;
    }
    bool operator==(const T* p) const { return get() == p; }

    uint32_t rawSlot() const { return slot_; }
    uint32_t rawGeneration() const { return generation_; }
    uint32_t rawEpoch() const { return epoch_; }

private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
    uint32_t epoch_ = 0;
};

} // namespace eng
