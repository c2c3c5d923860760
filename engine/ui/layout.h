#pragma once
// Automatic layout: layout elements, horizontal/vertical/grid groups and the size fitter.
// Layout resolves once per frame in the layout phase (after late update), and at once on
// forceLayout. A controller is rebuilt only when something it reads changed: its settings,
// its own size, or its children (order, activation, layout element values, content sizes),
// so positions that game code writes into a settled group stay until the group changes.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/node.h"
#include "engine/ui/component_traits.h"

namespace eng {
class Engine;
}

namespace eng::ui {

// Per-axis inputs of one node as its parent group sees them.
struct LayoutSizes {
    float min = 0, preferred = 0, flexible = 0;
};

// Overrides what the content says; -1 leaves a value to the content.
class LayoutElement : public Component {
    ENG_COMPONENT(LayoutElement, "eng::ui::LayoutElement")
public:
    static constexpr uint8_t kComponentTrait = kLayoutElementTrait;
    std::unique_ptr<Component> cloneComponent() const override;
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
};

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

// Nine positions; the row (upper, middle, lower) is value / 3, the column value % 3.
enum class Alignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// Something that positions and sizes other rects (groups) or its own (fitters).
class LayoutController : public Component {
public:
    void onEnable() override;
    void onDisable() override;
    // Sets sizes and positions along one axis (0 = horizontal, 1 = vertical).
    virtual void applyAxis(int axis) = 0;
    // Appends everything the controller reads, so an unchanged one can be skipped.
    virtual void appendSignature(std::vector<uint32_t>& out) const;
    std::vector<uint32_t> lastSignature;
    bool dirty = true;
    // In the running engine's list of controllers (saves searching the list on each enable).
    bool listed = false;
};

class LayoutGroup : public LayoutController {
public:
    static constexpr uint8_t kComponentTrait = kLayoutGroupTrait;
    Padding padding;
    Alignment childAlignment = Alignment::UpperLeft;
    // The group's own layout inputs, from its children.
    virtual LayoutSizes computeSizes(int axis) const = 0;
    // Active children that take part (not ignoreLayout), in sibling order.
    std::vector<Node*> layoutChildren() const;
    void appendSignature(std::vector<uint32_t>& out) const override;

protected:
    float alignmentOnAxis(int axis) const;
    // Offset from the start edge (left or top) that places requiredSpace by the alignment.
    float startOffset(int axis, float requiredSpace) const;
};

// Shared by horizontal and vertical groups.
class LinearLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool controlChildWidth = true, controlChildHeight = true;
    bool forceExpandWidth = true, forceExpandHeight = true;
    LayoutSizes computeSizes(int axis) const override;
    void applyAxis(int axis) override;
    void appendSignature(std::vector<uint32_t>& out) const override;

protected:
    explicit LinearLayoutGroup(bool vertical) : vertical_(vertical) {}
    LayoutSizes childSizes(Node& child, int axis) const;
    bool vertical_;
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
    ENG_COMPONENT(HorizontalLayoutGroup, "eng::ui::HorizontalLayoutGroup")
public:
    std::unique_ptr<Component> cloneComponent() const override;
    HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

class VerticalLayoutGroup : public LinearLayoutGroup {
    ENG_COMPONENT(VerticalLayoutGroup, "eng::ui::VerticalLayoutGroup")
public:
    std::unique_ptr<Component> cloneComponent() const override;
    VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

// Cells filled row by row from the upper left. Inactive children are skipped, but an active
// child whose graphic is disabled keeps its cell (gap tiles).
class GridLayoutGroup : public LayoutGroup {
    ENG_COMPONENT(GridLayoutGroup, "eng::ui::GridLayoutGroup")
public:
    std::unique_ptr<Component> cloneComponent() const override;
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    Vector2 cellSize{100, 100};
    Vector2 spacing{};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
    LayoutSizes computeSizes(int axis) const override;
    void applyAxis(int axis) override;
    void appendSignature(std::vector<uint32_t>& out) const override;
    // Columns and rows the current children occupy.
    void cellCounts(int& columns, int& rows) const;
};

// Sets the node's own size from its minimum or preferred size.
class ContentSizeFitter : public LayoutController {
    ENG_COMPONENT(ContentSizeFitter, "eng::ui::ContentSizeFitter")
public:
    std::unique_ptr<Component> cloneComponent() const override;
    enum class Fit { Unconstrained, MinSize, PreferredSize };
    Fit horizontalFit = Fit::Unconstrained;
    Fit verticalFit = Fit::Unconstrained;
    void applyAxis(int axis) override;
    void appendSignature(std::vector<uint32_t>& out) const override;
};

// The layout inputs of any node: a LayoutElement's set values override the content (a group's
// computed size, or the natural size of its text or image), else 0.
// The preferred value is never below the minimum.
LayoutSizes layoutSizes(const Node& node, int axis);

// Rebuilds every controller in the subtree at once, changed or not.
void forceLayout(Node& rect);
// Marks the controllers on a node (and its parent's group) for the next layout phase.
void markLayoutDirty(Node& rect);
// Installs the per-frame layout pass on an engine (once per engine; later calls do nothing).
void installLayout(Engine& engine);
// Runs the pass now (what the layout phase does each frame).
void resolveLayout();
// How many controller rebuilds have run in this engine (tests count work with it).
uint64_t layoutRebuildCount();

} // namespace eng::ui
