#pragma once
// A pool of copies of one template, handed out and taken back instead of being created and
// destroyed on every rebuild of a list or board. A copy is free exactly when its own active flag
// is off; the pool keeps no other bookkeeping. The pool is a plain object held by its user; the
// copies and the container are scene objects that live and die with the scene.
#include <string>
#include <vector>

#include "engine/core/node.h"

class ObjectPool {
public:
    // Creates `initialSize` copies up front (none below 1), each parked inactive under `parent`.
    ObjectPool(eng::Template objectTemplate, int initialSize, eng::Node* parent);

    // A new empty object named `poolContainerName` under `containerParent`, keeping its world
    // placement (the copies, by contrast, always keep their local placement).
    static eng::Node* CreatePoolContainer(eng::Node* containerParent, const std::string& poolContainerName);

    // The first free copy in creation order, or a new one when all are handed out; activated.
    // It stays under whatever parent it has.
    eng::Node* GetObject();
    // As GetObject(), then moved under `parent` as its last child, keeping local placement.
    eng::Node* GetObject(eng::Node* parent);
    template <class T> T* GetObject() {
        eng::Node* n = GetObject();
        return n ? n->getComponent<T>() : nullptr;
    }
    template <class T> T* GetObject(eng::Node* parent) {
        eng::Node* n = GetObject(parent);
        return n ? n->getComponent<T>() : nullptr;
    }

    // Deactivates `obj` and parks it under the container. Any object passed is parked, but only
    // the pool's own copies are ever handed out again.
    void ReturnObjectToPool(eng::Node* obj);
    // Every copy, handed out or not, in creation order.
    void ReturnAllObjectsToPool();
    // Destroys every copy (at the end of the frame) and forgets them; the pool stays usable.
    void DestroyAllObjects();

    const std::vector<eng::Ref<eng::Node>>& instantiatedObjects() const { return instantiatedObjects_; }
    eng::Node* parent() const { return parent_.get(); }
    const eng::Template& objectTemplate() const { return objectTemplate_; }

private:
    eng::Node* CreateObject();

    eng::Template objectTemplate_;
    // Copies destroyed by other code stay listed but are skipped.
    std::vector<eng::Ref<eng::Node>> instantiatedObjects_;
    eng::Ref<eng::Node> parent_;
};
