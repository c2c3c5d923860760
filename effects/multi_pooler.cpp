/*
 * Hands out and takes back objects by index, treating templates and arrayPooledObjects as parallel
 * vectors in which entry i of one belongs to entry i of the other.
 */
#include "effects/multi_pooler.h"

#include <string>

#include "engine/util/log.h"

void MultiPooler::onCreate() { arrayPooledObjects.assign(templates.size(), {}); }

bool MultiPooler::HasPool(int index, const char* operation) const {
    // The sign is tested before the cast because -1 as size_t would be a huge number; with 3
    // templates, 0 to 2 pass.
    if (index >= 0 && size_t(index) < templates.size()) return true;
    eng::log::warning(std::string("MultiPooler.") + operation + ": no template " + std::to_string(index) + " (it has " +
                      std::to_string(templates.size()) + ")");
    return false;
}

eng::Node* MultiPooler::GetPooledObject(int index) {
    if (!HasPool(index, "GetPooledObject")) return nullptr;
    // Templates may be added after creation; their stacks start empty.
    if (arrayPooledObjects.size() < templates.size()) arrayPooledObjects.resize(templates.size());
    auto& stack = arrayPooledObjects[size_t(index)];
    // Every pass removes an entry before judging it, so stale references leave the stack for good
    // and the loop must end.
    while (!stack.empty()) {
        eng::Node* idle = stack.back().get();
        stack.pop_back();
        if (!idle || idle->isDestroyRequested()) continue;
        idle->setActive(true);
        return idle;
    }
    return eng::instantiate(templates[size_t(index)]);
}

void MultiPooler::Push(eng::Node* object, int index) {
    if (!object || !HasPool(index, "Push")) return;
    if (arrayPooledObjects.size() < templates.size()) arrayPooledObjects.resize(templates.size());
    object->setActive(false);
    arrayPooledObjects[size_t(index)].push_back(eng::Ref<eng::Node>(object));
}

const eng::Template* MultiPooler::GetTemplate(int index) const {
    if (!HasPool(index, "GetTemplate")) return nullptr;
    // The pointer aims into the vector, so it holds only until templates is resized.
    return &templates[size_t(index)];
}
