/*
 * Computes the sizes nodes ask for and writes the sizes and positions their layout controllers
 * give them. Enabled controllers enter a shared registry; each pass takes the usable ones, orders
 * them parents first, and compares what each reads now with the signature stored at its last
 * rebuild. A node with a changed or dirty controller is rebuilt, horizontally and then vertically,
 * because heights can depend on widths. Wanted sizes travel up the tree through layoutSizes(),
 * which asks a node's group, which in turn asks its children, while assigned sizes travel down
 * through applyAxis(). Static buffers are reused between calls, so passes must not overlap.
 */
#include "engine/ui/layout.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <span>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace eng::ui {
namespace {

// Registered before main, so before any component is made.
[[maybe_unused]] const bool layoutTraitsRegistered = [] {
    // The trait lets firstEnabled() reject a node through mayHaveComponent() before it walks the
    // component list.
    detail::addComponentTrait(kLayoutGroupTrait, [](Component* c) { return componentCast<LayoutGroup>(c) != nullptr; });
    detail::addComponentTrait(kLayoutElementTrait, [](Component* c) { return componentCast<LayoutElement>(c) != nullptr; });
    return true;
}();

// State shared by all layout code, tied to one engine epoch. Reach it through reg(), which drops
// the controllers and the count of an earlier engine.
struct Registry {
    uint32_t epoch = 0;
    std::vector<Ref<LayoutController>> controllers;
    uint64_t rebuilds = 0;
    // Epoch that already has the hooks. reg() does not reset it, since installLayout() compares it
    // with the engine's epoch itself.
    uint32_t installedEpoch = 0;
};
// The epoch is checked on every access, so the first use under a new engine empties the list. With
// no current engine the epoch counts as 0.
Registry& reg() {
    static Registry r;
    uint32_t now = Engine::current() ? Engine::current()->epoch() : 0;
    if (r.epoch != now) {
        r.controllers.clear();
        r.rebuilds = 0;
        r.epoch = now;
    }
    return r;
}

// Signatures hold the exact bits of a float, so the smallest change counts as a change, and a NaN
// still equals itself and does not force endless rebuilds.
void push(std::vector<uint32_t>& out, float f) { out.push_back(std::bit_cast<uint32_t>(f)); }
void push(std::vector<uint32_t>& out, Vector2 v) {
    push(out, v.x);
    push(out, v.y);
}
void push(std::vector<uint32_t>& out, const LayoutSizes& s) {
    push(out, s.min);
    push(out, s.preferred);
    push(out, s.flexible);
}

float axisOf(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
void setAxis(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }

// Value clamped between lo and hi, the lower bound winning when they cross.
float clampLoFirst(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Places a child from the parent's top-left corner: pos is measured rightwards on x and
// downwards on y.
void setChildAlongAxis(Node& child, int axis, float pos, float size) {
    // Both anchors go to the parent's top-left corner, which makes sizeDelta the child's actual
    // size and anchoredPosition the offset of its pivot from that corner.
    child.setAnchors({0, 1}, {0, 1});
    Vector2 sd = child.sizeDelta();
    setAxis(sd, axis, size);
    child.setSizeDelta(sd);
    Vector2 ap = child.anchoredPosition();
    Vector2 pivot = child.pivot();
    // The position refers to the pivot, and y grows upwards, hence the minus signs. With pos 10,
    // size 40 and a pivot of 0.5, x becomes 10 + 20 = 30 and y becomes -10 - 20 = -30. The other
    // axis keeps the value read above.
    if (axis == 0)
        ap.x = pos + size * pivot.x;
    else
        ap.y = -pos - size * (1 - pivot.y);
    child.setAnchoredPosition(ap);
}

// The node's first enabled T not marked for destruction (the one that applies), or null.
template <class T>
T* firstEnabled(const Node& n) {
    if (!n.mayHaveComponent<T>()) return nullptr;
    for (Component* c : n.components())
        if (auto* t = componentCast<T>(c); t && t->enabled() && !t->isDestroyRequested()) return t;
    return nullptr;
}

LayoutGroup* activeGroupOn(const Node& n) { return firstEnabled<LayoutGroup>(n); }

// Counts the ancestors, so a root has depth 0 and a parent sorts before its children.
int depthOf(const Node* n) {
    int d = 0;
    for (; n->parent(); n = n->parent()) ++d;
    return d;
}

// A controller that fails this test keeps its place in the registry and is only passed over, so it
// takes part again once the test holds.
bool usable(LayoutController* c) {
    return c && !c->isDestroyRequested() && c->isActiveAndEnabled() && c->node().isUIRect();
}

// Controllers sorted so that those of one node are adjacent, parents before children; on one
// node the size fitter acts before the group, as the group lays out inside the size the fitter
// chose (otherwise the list's order). `out` is a buffer the caller keeps.
void orderByNode(const std::vector<LayoutController*>& list, std::vector<LayoutController*>& out) {
    struct Key {
        int depth;
        uint64_t node;
        bool fitter;
        size_t index;
        LayoutController* c;
    };
    // Kept between calls to save allocations. The keys are fully used before the function returns,
    // so callbacks run later over the sorted list cannot disturb them.
    static std::vector<Key> keys;
    keys.clear();
    for (size_t i = 0; i < list.size(); ++i) {
        LayoutController* c = list[i];
        keys.push_back({depthOf(c->nodePtr()), c->node().creationOrder(), componentCast<ContentSizeFitter>(c) != nullptr, i, c});
    }
    // The list index breaks the remaining ties, so this is the stable order without a stable sort.
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        if (a.depth != b.depth) return a.depth < b.depth;
        // Creation order separates different nodes of equal depth, which keeps the controllers of
        // one node together. forEachNodeRun() relies on that, as it only joins neighbours.
        if (a.node != b.node) return a.node < b.node;
        if (a.fitter != b.fitter) return a.fitter;
        return a.index < b.index;
    });
    out.clear();
    for (const Key& k : keys) out.push_back(k.c);
}

// Calls fn with each run of controllers on one node, in order.
template <class F>
void forEachNodeRun(std::vector<LayoutController*>& sorted, F&& fn) {
    size_t i = 0;
    while (i < sorted.size()) {
        size_t j = i + 1;
        while (j < sorted.size() && sorted[j]->nodePtr() == sorted[i]->nodePtr()) ++j;
        // The span points into `sorted`, so fn must not resize that list.
        fn(std::span<LayoutController*>(sorted.data() + i, j - i));
        i = j;
    }
}

// What a controller reads, into a buffer kept between calls.
const std::vector<uint32_t>& signatureOf(const LayoutController& c) {
    // One buffer serves every call: the returned reference is valid only until the next call, so
    // compare or copy it first.
    static std::vector<uint32_t> s;
    s.clear();
    c.appendSignature(s);
    return s;
}

// Applies all controllers of one node and records what they read. The horizontal axis is finished
// for every controller before the vertical one starts, so text is measured for height at its new
// width.
void rebuild(std::span<LayoutController*> onNode) {
    for (int axis = 0; axis < 2; ++axis)
        for (LayoutController* c : onNode) c->applyAxis(axis);
    // Signatures are taken after all the work, in a loop of their own. Applying changes sizes that
    // the signatures contain, so one taken earlier would differ in the next round and cause a
    // needless rebuild.
    for (LayoutController* c : onNode) {
        const std::vector<uint32_t>& sig = signatureOf(*c);
        c->lastSignature.assign(sig.begin(), sig.end());
        c->dirty = false;
    }
    // Counts once per node, however many controllers sit on it.
    ++reg().rebuilds;
}

// Also drops references whose controller is gone. The result holds raw pointers, so it is
// collected afresh for each round.
void liveControllers(std::vector<LayoutController*>& out) {
    Registry& r = reg();
    std::erase_if(r.controllers, [](const Ref<LayoutController>& ref) { return !ref.get(); });
    out.clear();
    for (auto& ref : r.controllers)
        if (LayoutController* c = ref.get(); usable(c) && c->node().isLive()) out.push_back(c);
}

} // namespace

// ---------------- inputs ----------------

// What the drawables on a node say about their natural size: text measures itself (its
// height at the current width), an image reports its sprite's native size.
static std::optional<LayoutSizes> drawableSizes(const Node& node, int axis) {
    // The first enabled text or image decides; other graphics are passed over. An empty result
    // means there is no such drawable, which differs from a drawable of size 0.
    for (Component* c : node.components()) {
        auto* g = componentCast<Graphic>(c);
        if (!g || !g->enabled() || g->isDestroyRequested()) continue;
        if (auto* t = componentCast<Text>(g)) {
            float v = axis == 0 ? t->preferredWidth() : t->preferredHeight();
            return LayoutSizes{0, v, 0};
        }
        if (auto* i = componentCast<Image>(g)) {
            float v = axis == 0 ? i->preferredWidth() : i->preferredHeight();
            return LayoutSizes{0, v, 0};
        }
    }
    return std::nullopt;
}

// Combines three sources: the group on the node, its drawable, then the LayoutElement. Group and
// drawable merge by the larger value, and the flexible value stays the group's, as a drawable has
// none to offer.
LayoutSizes layoutSizes(const Node& node, int axis) {
    LayoutSizes s;
    bool any = false;
    if (LayoutGroup* g = activeGroupOn(node)) {
        s = g->computeSizes(axis);
        any = true;
    }
    if (auto d = drawableSizes(node, axis)) {
        if (any) {
            s.min = std::max(s.min, d->min);
            s.preferred = std::max(s.preferred, d->preferred);
        } else {
            s = *d;
        }
        any = true;
    }
    if (const LayoutElement* le = firstEnabled<LayoutElement>(node)) {
        float mn = axis == 0 ? le->minWidth : le->minHeight;
        float pf = axis == 0 ? le->preferredWidth : le->preferredHeight;
        float fx = axis == 0 ? le->flexibleWidth : le->flexibleHeight;
        // Zero is a real override and only a negative value leaves the content's. Each value is
        // replaced separately, so an element can set a minimum and keep the content's preferred
        // size.
        if (mn >= 0) s.min = mn;
        if (pf >= 0) s.preferred = pf;
        if (fx >= 0) s.flexible = fx;
    }
    // Runs after the overrides because they can cross: a minWidth of 50 on text that prefers 30
    // gives a preferred width of 50.
    s.preferred = std::max(s.min, s.preferred);
    return s;
}

static bool ignoresLayout(const Node& n) {
    const LayoutElement* le = firstEnabled<LayoutElement>(n);
    return le && le->ignoreLayout;
}

// The children layoutChildren() lists, without making the list.
template <class F>
static void forEachLayoutChild(const Node& group, F&& fn) {
    // This is the live child list, so fn must not add or remove children. The applyAxis() methods
    // that move children work on the copy from layoutChildren().
    const std::vector<Node*>& children = group.children();
    for (size_t i = 0; i < children.size(); ++i) {
        // Asked for ahead: a long list of rows is far larger than the caches (see prefetchNode).
        if (i + 3 < children.size()) prefetchNode(children[i + 3]);
        // The distances are staggered: a child is fetched three steps ahead, its component list
        // two steps ahead and its components one step ahead of its visit.
        if (i + 2 < children.size()) prefetchComponentList(children[i + 2]);
        if (i + 1 < children.size()) prefetchComponents(children[i + 1]);
        Node* c = children[i];
        if (c->activeInHierarchy() && !c->isDestroyRequested() && c->isUIRect() && !ignoresLayout(*c)) fn(c);
    }
}

// ---------------- controllers ----------------

void LayoutController::onEnable() {
    // Set even when the controller is already listed, so enabling leads to a rebuild in the next
    // pass whatever the old signature says.
    dirty = true;
    if (listed) return;
    listed = true;
    reg().controllers.push_back(Ref<LayoutController>(this));
}

void LayoutController::onDisable() {
    listed = false;
    std::erase(reg().controllers, Ref<LayoutController>(this));
}

void LayoutController::appendSignature(std::vector<uint32_t>& out) const {
    // Only the size is recorded, not the position, so moving a controller's node does not rebuild
    // it.
    Rect r = node().rect();
    push(out, r.width);
    push(out, r.height);
}

std::vector<Node*> LayoutGroup::layoutChildren() const {
    std::vector<Node*> out;
    forEachLayoutChild(node(), [&](Node* c) { out.push_back(c); });
    return out;
}

void LayoutGroup::appendSignature(std::vector<uint32_t>& out) const {
    LayoutController::appendSignature(out);
    push(out, padding.left);
    push(out, padding.right);
    push(out, padding.top);
    push(out, padding.bottom);
    out.push_back(uint32_t(childAlignment));
    // Slot and generation identify the child, so adding, removing, swapping or reordering children
    // changes the signature. Child positions are left out, which is what lets positions written by
    // game code survive.
    forEachLayoutChild(node(), [&](Node* c) {
        out.push_back(c->slot());
        out.push_back(c->generation());
        push(out, c->pivot());
        push(out, layoutSizes(*c, 0));
        push(out, layoutSizes(*c, 1));
    });
}

// Gives 0, 0.5 or 1 for start, centre or end. MiddleRight has the value 5, so horizontally 5 % 3 =
// 2 gives 1 and vertically 5 / 3 = 1 gives 0.5.
float LayoutGroup::alignmentOnAxis(int axis) const {
    int a = int(childAlignment);
    return axis == 0 ? float(a % 3) * 0.5f : float(a / 3) * 0.5f;
}

// requiredSpace excludes padding, which is added here. In a width of 200 with 10 on each side,
// content of 100 leaves a surplus of 80 and starts at 50 when centred. A negative surplus shifts
// centred or end-aligned content back past the padding.
float LayoutGroup::startOffset(int axis, float requiredSpace) const {
    float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    float available = axisOf(node().rect().size(), axis);
    float surplus = available - (requiredSpace + pad);
    return (axis == 0 ? padding.left : padding.top) + surplus * alignmentOnAxis(axis);
}

// ---------------- horizontal and vertical ----------------

void LinearLayoutGroup::appendSignature(std::vector<uint32_t>& out) const {
    LayoutGroup::appendSignature(out);
    push(out, spacing);
    // The four switches take one bit each, so any combination gives a different value.
    out.push_back(uint32_t(controlChildWidth) | uint32_t(controlChildHeight) << 1 | uint32_t(forceExpandWidth) << 2 |
                  uint32_t(forceExpandHeight) << 3);
    // Sizes the group does not control are read from the children themselves.
    if (!controlChildWidth || !controlChildHeight)
        forEachLayoutChild(node(), [&](Node* c) { push(out, c->sizeDelta()); });
}

// An axis the group does not control uses the child's current size as both minimum and preferred.
// Forced expansion then gives it a flexible share of at least 1, so its slot can grow while the
// child keeps its size.
LayoutSizes LinearLayoutGroup::childSizes(Node& child, int axis) const {
    bool control = axis == 0 ? controlChildWidth : controlChildHeight;
    bool expand = axis == 0 ? forceExpandWidth : forceExpandHeight;
    LayoutSizes s;
    if (!control) {
        s.min = s.preferred = axisOf(child.sizeDelta(), axis);
        s.flexible = 0;
    } else {
        s = layoutSizes(child, axis);
    }
    if (expand) s.flexible = std::max(s.flexible, 1.f);
    return s;
}

LayoutSizes LinearLayoutGroup::computeSizes(int axis) const {
    // True for the axis across the group's direction: horizontal in a vertical group, vertical in
    // a horizontal one. There the largest child counts; along the direction the children add up.
    bool alongOther = vertical_ != (axis == 1);
    float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    LayoutSizes t{pad, pad, 0};
    bool any = false;
    forEachLayoutChild(node(), [&](Node* c) {
        any = true;
        LayoutSizes s = childSizes(*c, axis);
        if (alongOther) {
            t.min = std::max(s.min + pad, t.min);
            t.preferred = std::max(s.preferred + pad, t.preferred);
            t.flexible = std::max(s.flexible, t.flexible);
        } else {
            t.min += s.min + spacing;
            t.preferred += s.preferred + spacing;
            t.flexible += s.flexible;
        }
    });
    // The loop adds a gap after every child, so the last one is taken off. Heights 20 and 30 with
    // spacing 5 and total padding 10 give 10 + 25 + 35 - 5 = 65. With no children only the padding
    // remains.
    if (!alongOther && any) {
        t.min -= spacing;
        t.preferred -= spacing;
    }
    t.preferred = std::max(t.min, t.preferred);
    return t;
}

// Reads the node's current size, so a size fitter on the same node must have acted on this axis
// first; orderByNode() sees to that.
void LinearLayoutGroup::applyAxis(int axis) {
    float size = axisOf(node().rect().size(), axis);
    bool control = axis == 0 ? controlChildWidth : controlChildHeight;
    bool alongOther = vertical_ != (axis == 1);
    float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    auto children = layoutChildren();
    if (alongOther) {
        float inner = size - pad;
        for (Node* c : children) {
            LayoutSizes s = childSizes(*c, axis);
            // A flexible child fills the inner space, others stop at their preferred size, and the
            // minimum wins even if it overflows. With size 200 and padding 20, a child preferring
            // 60 gets 60, or 180 if flexible.
            float required = clampLoFirst(inner, s.min, s.flexible > 0 ? size : s.preferred);
            float start = startOffset(axis, required);
            if (control) {
                setChildAlongAxis(*c, axis, start, required);
            } else {
                float own = axisOf(c->sizeDelta(), axis);
                // The child keeps its own size and is aligned inside the slot it would have been
                // given.
                setChildAlongAxis(*c, axis, start + (required - own) * alignmentOnAxis(axis), own);
            }
        }
        return;
    }
    LayoutSizes total = computeSizes(axis);
    float pos = axis == 0 ? padding.left : padding.top;
    float perFlexible = 0;
    // Space beyond the preferred total goes to flexible children by weight, or moves the whole row
    // by the alignment if there are none. A surplus of 100 over weights 1 and 3 gives 25 per unit,
    // so 25 and 75.
    float surplus = size - total.preferred;
    if (surplus > 0) {
        if (total.flexible == 0)
            pos = startOffset(axis, total.preferred - pad);
        else
            perFlexible = surplus / total.flexible;
    }
    float towardsPreferred = 0;
    // Between the minimum and preferred totals all children grow by the same fraction. Totals of
    // 100 and 200 in a size of 150 give 0.5, so a child with 40 and 80 gets 60. Below the minimum
    // they stay at it and overflow. The test avoids dividing by zero.
    if (total.min != total.preferred) towardsPreferred = std::clamp((size - total.min) / (total.preferred - total.min), 0.f, 1.f);
    for (Node* c : children) {
        LayoutSizes s = childSizes(*c, axis);
        float childSize = s.min + (s.preferred - s.min) * towardsPreferred + s.flexible * perFlexible;
        if (control) {
            setChildAlongAxis(*c, axis, pos, childSize);
        } else {
            float own = axisOf(c->sizeDelta(), axis);
            setChildAlongAxis(*c, axis, pos + (childSize - own) * alignmentOnAxis(axis), own);
        }
        // Advances by the slot, not the child's own size, so uncontrolled children stay evenly
        // laid out.
        pos += childSize + spacing;
    }
}

// ---------------- grid ----------------

void GridLayoutGroup::appendSignature(std::vector<uint32_t>& out) const {
    LayoutGroup::appendSignature(out);
    push(out, cellSize);
    push(out, spacing);
    out.push_back(uint32_t(constraint));
    out.push_back(uint32_t(constraintCount));
}

static int layoutChildCount(const Node& group) {
    int n = 0;
    forEachLayoutChild(group, [&](Node*) { ++n; });
    return n;
}

LayoutSizes GridLayoutGroup::computeSizes(int axis) const {
    int n = layoutChildCount(node());
    int count = std::max(1, constraintCount);
    LayoutSizes s;
    if (axis == 0) {
        int minCols = 1, prefCols = 1;
        if (constraint == Constraint::FixedColumnCount) {
            minCols = prefCols = count;
        } else if (constraint == Constraint::FixedRowCount) {
            // Rounds up to whole columns; the small subtraction keeps rounding error from adding
            // one to an exact quotient. Ten children in three rows need 4 columns, nine need 3.
            minCols = prefCols = int(std::ceil(float(n) / float(count) - 0.001f));
        } else {
            minCols = 1;
            // Prefers a roughly square grid: 10 children ask for 4 columns.
            prefCols = int(std::ceil(std::sqrt(float(n))));
        }
        s.min = padding.horizontal() + (cellSize.x + spacing.x) * float(minCols) - spacing.x;
        s.preferred = padding.horizontal() + (cellSize.x + spacing.x) * float(prefCols) - spacing.x;
    } else {
        int rows = 1;
        if (constraint == Constraint::FixedColumnCount) {
            rows = int(std::ceil(float(n) / float(count) - 0.001f));
        } else if (constraint == Constraint::FixedRowCount) {
            rows = count;
        } else {
            float width = node().rect().width;
            // One spacing is added because n cells have only n - 1 gaps. A width of 320 with cells
            // of 100 and spacing 10 gives 330 / 110 = 3 per row. It reads the current width, so
            // the horizontal axis must be settled first.
            int perRow = std::max(1, int(std::floor((width - padding.horizontal() + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
            rows = int(std::ceil(float(n) / float(perRow)));
        }
        s.min = s.preferred = padding.vertical() + (cellSize.y + spacing.y) * float(rows) - spacing.y;
    }
    s.preferred = std::max(s.min, s.preferred);
    return s;
}

void GridLayoutGroup::cellCounts(int& columns, int& rows) const {
    int n = layoutChildCount(node());
    int count = std::max(1, constraintCount);
    Rect r = node().rect();
    int cx = 1, cy = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cx = count;
        // A partly filled last row counts as a row: 7 children in 3 columns take 3 rows.
        if (n > cx) cy = n / cx + (n % cx > 0 ? 1 : 0);
    } else if (constraint == Constraint::FixedRowCount) {
        cy = count;
        if (n > cy) cx = n / cy + (n % cy > 0 ? 1 : 0);
    } else {
        cx = cellSize.x + spacing.x <= 0
                 ? INT_MAX
                 : std::max(1, int(std::floor((r.width - padding.horizontal() + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
        cy = cellSize.y + spacing.y <= 0
                 ? INT_MAX
                 : std::max(1, int(std::floor((r.height - padding.vertical() + spacing.y + 0.001f) / (cellSize.y + spacing.y))));
    }
    // Never more columns than children, so that alignment works on the block really occupied: 2
    // children with a fixed count of 5 use 2 columns.
    columns = std::clamp(cx, 1, std::max(1, n));
    int neededRows = (n + cx - 1) / std::max(1, cx);
    rows = std::clamp(cy, 1, std::max(1, neededRows));
}

// The horizontal step only sets cell sizes. Both coordinates are set in the vertical step, because
// the cell counts may depend on the node's final width and height.
void GridLayoutGroup::applyAxis(int axis) {
    auto children = layoutChildren();
    if (axis == 0) {
        // Sizes first, so content measured at its width sees the cell width.
        for (Node* c : children) {
            c->setAnchors({0, 1}, {0, 1});
            c->setSizeDelta(cellSize);
        }
        return;
    }
    if (children.empty()) return;
    int columns = 0, rows = 0;
    cellCounts(columns, rows);
    // Row by row: the column count is the number of cells along the start axis.
    int perRow = std::max(1, columns);
    // The size of the occupied block without padding, which startOffset() adds. Three columns of
    // 100 with spacing 10 measure 320.
    Vector2 required{float(columns) * cellSize.x + float(columns - 1) * spacing.x,
                     float(rows) * cellSize.y + float(rows - 1) * spacing.y};
    Vector2 start{startOffset(0, required.x), startOffset(1, required.y)};
    for (size_t i = 0; i < children.size(); ++i) {
        // With 3 columns, child 4 lands in column 1 of row 1.
        int col = int(i) % perRow, row = int(i) / perRow;
        setChildAlongAxis(*children[i], 0, start.x + (cellSize.x + spacing.x) * float(col), cellSize.x);
        setChildAlongAxis(*children[i], 1, start.y + (cellSize.y + spacing.y) * float(row), cellSize.y);
    }
}

// ---------------- size fitter ----------------

void ContentSizeFitter::appendSignature(std::vector<uint32_t>& out) const {
    LayoutController::appendSignature(out);
    out.push_back(uint32_t(horizontalFit) | uint32_t(verticalFit) << 4);
    // An unconstrained axis does not read the content, so content changes there cause no rebuild.
    if (horizontalFit != Fit::Unconstrained) push(out, layoutSizes(node(), 0));
    if (verticalFit != Fit::Unconstrained) push(out, layoutSizes(node(), 1));
}

void ContentSizeFitter::applyAxis(int axis) {
    Fit fit = axis == 0 ? horizontalFit : verticalFit;
    if (fit == Fit::Unconstrained) return;
    // Measured at the moment of the call: by the vertical step the new width is already set, so
    // wrapped text reports its height at that width.
    LayoutSizes s = layoutSizes(node(), axis);
    node().setSizeWithCurrentAnchors(axis, fit == Fit::MinSize ? s.min : s.preferred);
}

// ---------------- the pass ----------------

void resolveLayout() {
    // Rebuilding one controller can change what another reads (a text re-wrapped at a new
    // width changes its group's inputs), so the pass repeats until it settles, a few times at most.
    static std::vector<LayoutController*> live, sorted;
    // Within a round parents act before children, so a size passed down is seen at once, while a
    // child's change that affects its parent is picked up in the next round. Whatever still
    // differs after the last round is found by its signature in the next pass.
    for (int round = 0; round < 4; ++round) {
        bool any = false;
        liveControllers(live);
        orderByNode(live, sorted);
        forEachNodeRun(sorted, [&](std::span<LayoutController*> onNode) {
            // One changed controller rebuilds all those on its node, as they act on the same rect
            // and depend on each other's order.
            bool changed = false;
            for (LayoutController* c : onNode)
                if (c->dirty || signatureOf(*c) != c->lastSignature) changed = true;
            if (!changed) return;
            rebuild(onNode);
            any = true;
        });
        if (!any) break;
    }
}

void forceLayout(Node& rect) {
    // Local lists, because a call made during resolveLayout() would otherwise overwrite the ones
    // it is walking.
    std::vector<LayoutController*> inside, live, sorted;
    liveControllers(live);
    for (LayoutController* c : live)
        if (c->nodePtr() == &rect || c->node().isChildOf(&rect)) inside.push_back(c);
    // Controllers of an inactive or not yet live subtree are rebuilt too, as a template
    // copy may be measured before it is shown.
    if (inside.empty() || !rect.isLive()) {
        // Emptied first, since the walk finds every enabled controller itself and would add the
        // listed ones twice. The walk enters rect even if it is inactive, but below it only
        // children that are themselves active.
        inside.clear();
        std::function<void(Node&)> walk = [&](Node& n) {
            for (LayoutController* c : n.getComponents<LayoutController>())
                if (c->enabled() && !c->isDestroyRequested() && n.isUIRect()) inside.push_back(c);
            for (Node* ch : n.children())
                if (ch->activeSelf()) walk(*ch);
        };
        walk(rect);
    }
    orderByNode(inside, sorted);
    // A single run, parents first, without repeating until settled. The stored signatures let the
    // next regular pass catch anything that changed after it was read.
    forEachNodeRun(sorted, [](std::span<LayoutController*> onNode) { rebuild(onNode); });
}

// Only sets flags. Ancestors above the parent are not marked; they are rebuilt if their own
// signature changes.
void markLayoutDirty(Node& rect) {
    auto mark = [](Node& n) {
        for (Component* c : n.components())
            if (auto* lc = componentCast<LayoutController>(c)) lc->dirty = true;
    };
    mark(rect);
    if (Node* p = rect.parent()) mark(*p);
}

void installLayout(Engine& engine) {
    Registry& r = reg();
    // Without this check a second call would add the phase hook again and run the pass twice a
    // frame.
    if (r.installedEpoch == engine.epoch()) return;
    r.installedEpoch = engine.epoch();
    // Root canvases take the screen size in the same phase; their hook goes first so the pass
    // measures against this frame's screen.
    installRenderModule(engine);
    setLayoutDirtyHandler([](Node& n) { markLayoutDirty(n); });
    engine.addPhaseHook(Phase::Layout, [] { resolveLayout(); });
}

uint64_t layoutRebuildCount() { return reg().rebuilds; }

} // namespace eng::ui

// ---------------- copies of live subtrees ----------------

namespace eng::ui {
namespace {
// The clone helpers copy settings only. The signature, dirty flag and listed flag keep their
// initial values, so a copy registers itself and is laid out when enabled. A new setting must be
// added here or copies lose it.
void copyGroup(const LayoutGroup& from, LayoutGroup& to) {
    to.padding = from.padding;
    to.childAlignment = from.childAlignment;
}
void copyLinear(const LinearLayoutGroup& from, LinearLayoutGroup& to) {
    copyGroup(from, to);
    to.spacing = from.spacing;
    to.controlChildWidth = from.controlChildWidth;
    to.controlChildHeight = from.controlChildHeight;
    to.forceExpandWidth = from.forceExpandWidth;
    to.forceExpandHeight = from.forceExpandHeight;
}
} // namespace

std::unique_ptr<Component> LayoutElement::cloneComponent() const {
    auto c = std::make_unique<LayoutElement>();
    c->ignoreLayout = ignoreLayout;
    c->minWidth = minWidth;
    c->minHeight = minHeight;
    c->preferredWidth = preferredWidth;
    c->preferredHeight = preferredHeight;
    c->flexibleWidth = flexibleWidth;
    c->flexibleHeight = flexibleHeight;
    return c;
}
std::unique_ptr<Component> HorizontalLayoutGroup::cloneComponent() const {
    // The constructor fixes the direction, so copyLinear() does not carry it over.
    auto c = std::make_unique<HorizontalLayoutGroup>();
    copyLinear(*this, *c);
    return c;
}
std::unique_ptr<Component> VerticalLayoutGroup::cloneComponent() const {
    auto c = std::make_unique<VerticalLayoutGroup>();
    copyLinear(*this, *c);
    return c;
}
std::unique_ptr<Component> GridLayoutGroup::cloneComponent() const {
    auto c = std::make_unique<GridLayoutGroup>();
    copyGroup(*this, *c);
    c->cellSize = cellSize;
    c->spacing = spacing;
    c->constraint = constraint;
    c->constraintCount = constraintCount;
    return c;
}
std::unique_ptr<Component> ContentSizeFitter::cloneComponent() const {
    auto c = std::make_unique<ContentSizeFitter>();
    c->horizontalFit = horizontalFit;
    c->verticalFit = verticalFit;
    return c;
}

} // namespace eng::ui
