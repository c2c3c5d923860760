/*
 * Keeps a list of references to the copies it made and finds a free one by scanning their active
 * flags. Handing out switches the flag on and returning switches it off, so code that deactivates
 * a copy itself also frees it for the next GetObject.
 */
#include "framework/object_pool.h"

#include "engine/util/log.h"

ObjectPool::ObjectPool(eng::Template objectTemplate, int initialSize, eng::Node* parent)
    : objectTemplate_(std::move(objectTemplate)), parent_(parent) {
    for (int i = 0; i < initialSize; ++i)
        if (eng::Node* copy = CreateObject()) copy->setActive(false);
}

eng::Node* ObjectPool::CreatePoolContainer(eng::Node* containerParent, const std::string& poolContainerName) {
    eng::Node* container = eng::Node::create(poolContainerName);
    if (containerParent) container->setParent(containerParent, true);
    return container;
}

eng::Node* ObjectPool::CreateObject() {
    if (!objectTemplate_) {
        eng::log::warning("[ObjectPool] No template to copy");
        return nullptr;
    }
    eng::Node* copy = eng::instantiate(objectTemplate_, parent_.get(), false);
    if (!copy) return nullptr;
    instantiatedObjects_.emplace_back(copy);
    return copy;
}

eng::Node* ObjectPool::GetObject() {
    eng::Node* free = nullptr;
    for (const auto& ref : instantiatedObjects_) {
        eng::Node* n = ref.get();
        // A copy due for destruction can still be reached until the frame ends, but its new user
        // would soon lose it.
        if (n && !n->isDestroyRequested() && !n->activeSelf()) {
            free = n;
            break;
        }
    }
    if (!free) free = CreateObject();
    if (free) free->setActive(true);
    return free;
}

eng::Node* ObjectPool::GetObject(eng::Node* parent) {
    eng::Node* n = GetObject();
    if (n) n->setParent(parent, false);
    return n;
}

void ObjectPool::ReturnObjectToPool(eng::Node* obj) {
    if (!obj) {
        eng::log::warning("[ObjectPool] ReturnObjectToPool called without an object");
        return;
    }
    obj->setActive(false);
    obj->setParent(parent_.get(), false);
}

void ObjectPool::ReturnAllObjectsToPool() {
    // Loops over a copy of the list, so a pool call triggered by a deactivation cannot invalidate
    // the iteration.
    for (const auto& ref : std::vector<eng::Ref<eng::Node>>(instantiatedObjects_))
        if (ref.live()) ReturnObjectToPool(ref.get());
}

void ObjectPool::DestroyAllObjects() {
    for (const auto& ref : instantiatedObjects_)
        if (eng::Node* n = ref.get()) eng::destroy(n);
    // Cleared at once, so a GetObject in the same frame builds a new copy.
    instantiatedObjects_.clear();
}
