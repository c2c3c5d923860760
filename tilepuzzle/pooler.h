#pragma once
// A stack of idle copies of one template (the match highlights): handed out active and taken
// back inactive. New copies are made only when every earlier one is in use; a copy is never
// re-parented by the pool.
#include <vector>

#include "engine/core/node.h"

class Pooler : public eng::Component {
    ENG_COMPONENT(Pooler, "TilePuzzle.Pooler")
public:
    eng::Template objectTemplate;
    std::vector<eng::Ref<eng::Node>> pooledObjects;

    eng::Node* GetPooledObject();
    void Push(eng::Node* object);
    // Copies made so far (for tests and the benchmark).
    int Created() const { return created; }

private:
    int created = 0;
};
