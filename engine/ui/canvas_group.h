#pragma once
// Opacity groups: one alpha, interactable and hit-blocking setting for a whole subtree.
// The render pass and the hit test read them through GroupEffect (groupAlphaOf,
// groupsBlockRaycasts, groupsInteractable in graphic.h).
#include "engine/core/node.h"
#include "engine/ui/graphic.h"

namespace eng::ui {

class CanvasGroup : public Component, public GroupEffect {
    ENG_COMPONENT(CanvasGroup, "eng::ui::CanvasGroup")
    ENG_CLONEABLE(CanvasGroup)
public:
    // Multiplies the drawn alpha of every descendant; nested groups multiply.
    float alpha = 1;
    // False makes every control below non-interactable.
    bool interactable = true;
    // False removes the subtree from hits, so they fall through to what lies behind.
    // Alpha 0 alone does not do this: hidden screens also turn this off.
    bool blocksRaycasts = true;
    // Groups above this one have no effect below it.
    bool ignoreParentGroups = false;

    float groupAlpha() const override { return alpha; }
    bool groupBlocksRaycasts() const override { return blocksRaycasts; }
    bool groupInteractable() const override { return interactable; }
    bool groupIgnoresParentGroups() const override { return ignoreParentGroups; }
    // Disabled groups have no effect; a group on an inactive node has no live descendants.
    bool groupActive() const override { return enabled() && !isDestroyRequested(); }
};

} // namespace eng::ui
