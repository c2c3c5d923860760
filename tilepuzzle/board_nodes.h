#pragma once
// What both boards (the game's and the level maker's) do with the nodes they make from
// MonoUtils' templates: place a copy in a container, and empty a container before drawing it
// again. A missing template or container makes nothing, so a half-built scene stays quiet.
#include "engine/core/node.h"
#include "engine/util/math.h"

namespace BoardNodes {

// A copy of `t` under `parent`, scaled evenly by `scale` and at `local`; none when either is missing.
inline eng::Node* Place(const eng::Template& t, eng::Node* parent, float scale, eng::Vector3 local) {
    if (!t || !parent) return nullptr;
    eng::Node* n = eng::instantiate(t, parent);
    n->setLocalScale({scale, scale, 1});
    n->setLocalPosition(local);
    return n;
}

// Destroys every child at once, last child first.
inline void DestroyChildren(eng::Node* n) {
    if (!n) return;
    while (n->childCount() > 0) eng::destroyImmediate(n->child(n->childCount() - 1));
}

} // namespace BoardNodes
