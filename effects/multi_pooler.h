#pragma once
// MultiPooler keeps reusable objects of several templates, one stack of idle objects each.
//
// Rules:
//   - one empty stack per template is made when the component is created;
//   - GetPooledObject(index) pops the stack's top object and activates it, or, when the stack
//     is empty, makes a new copy of template `index` at the scene root (not re-parented);
//     another stack's idle objects never stand in;
//   - Push(object, index) deactivates the object and pushes it on stack `index`;
//   - an idle object that was destroyed meanwhile is dropped when it comes up;
//   - an index without a template logs a warning and does nothing (GetPooledObject and
//     GetTemplate answer none).
// Objects live until the scene ends.
#include <vector>

#include "engine/core/node.h"

class MultiPooler : public eng::Component {
    ENG_COMPONENT(MultiPooler, "MultiPooler")
public:
    std::vector<eng::Template> templates;
    std::vector<std::vector<eng::Ref<eng::Node>>> arrayPooledObjects;

    void onCreate() override;

    eng::Node* GetPooledObject(int index);
    void Push(eng::Node* object, int index);
    // The template of pool `index`, or none.
    const eng::Template* GetTemplate(int index) const;

private:
    bool HasPool(int index, const char* operation) const;
};
