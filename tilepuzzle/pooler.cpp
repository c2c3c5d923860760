/*
 * Reuses the most recently returned node first, discarding entries whose node no longer exists,
 * and instantiates the template only once the stack runs dry.
 */
#include "tilepuzzle/pooler.h"

eng::Node* Pooler::GetPooledObject() {
    while (!pooledObjects.empty()) {
        eng::Node* n = pooledObjects.back().get();
        pooledObjects.pop_back();
        if (!n) continue; // destroyed with its container
        n->setActive(true);
        return n;
    }
    ++created;
    return eng::instantiate(objectTemplate);
}

void Pooler::Push(eng::Node* object) {
    if (!object) return;
    object->setActive(false);
    pooledObjects.emplace_back(object);
}
