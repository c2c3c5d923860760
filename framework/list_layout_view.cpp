/*
 * Lays out a container's active children in a row or column at a fixed pitch and sizes the
 * container to hold them. The chained setters only store settings, apart from SetRoot, which also
 * collects the children; Build then applies everything. Hiding items runs the layout again to
 * close the gaps, either at once or from a delayed routine on the owning behaviour.
 */
#include "framework/list_layout_view.h"

#include <string>

#include "engine/util/log.h"

// The shared pointer in self_ acts as a lifetime token: delayed routines hold it weakly and can
// tell whether the view still exists.
ListView::ListView(eng::Component* behaviour) : behaviour_(behaviour), self_(std::make_shared<ListView*>(this)) {}

ListView& ListView::SetType(Type type) {
    listType = type;
    return *this;
}

ListView& ListView::SetSnapScroll(bool isSnap) {
    isSnapScroll_ = isSnap;
    return *this;
}

ListView& ListView::SetRoot(eng::Node* root) {
    root_ = root;
    if (!root) {
        eng::log::warning("[ListView] SetRoot needs a container");
        return *this;
    }
    // Child order at this moment fixes the indexes that DisappearItems takes. Children added to
    // the container later are not picked up by Build.
    for (eng::Node* child : root->children()) {
        if (!child->isUIRect()) eng::log::warning("[ListView] item '" + child->name() + "' is not a UI element");
        items_.emplace_back(child);
    }
    return *this;
}

ListView& ListView::SetItemSize(float size) {
    itemSize_ = size;
    return *this;
}

void ListView::Build() { UpdateList(); }

std::vector<eng::Node*> ListView::GetActiveItems() const {
    std::vector<eng::Node*> out;
    for (const auto& ref : items_)
        if (eng::Node* n = ref.get(); n && n->activeSelf()) out.push_back(n);
    return out;
}

int ListView::GetActiveItemsCount() const { return int(GetActiveItems().size()); }

void ListView::UpdateList() {
    eng::Node* root = root_.get();
    if (!root) {
        eng::log::warning("[ListView] Build before SetRoot: there is no container to lay out");
        return;
    }
    std::vector<eng::Node*> active = GetActiveItems();
    const float n = float(active.size());
    const float margin = isSnapScroll_ ? itemSize_ : 0.f;
    eng::Vector2 size = root->sizeDelta();
    if (listType == Type::Horizontal) {
        root->setSizeDelta({margin + itemSize_ * n, size.y});
        for (size_t i = 0; i < active.size(); ++i) {
            float w = active[i]->sizeDelta().x;
            // With item size 100, snap on and three items 80 wide, the container is 100 + 300 =
            // 400 wide and the items sit at 90, 190 and 290.
            active[i]->setLocalPositionX(margin * 0.5f + (itemSize_ * float(i) + w * 0.5f));
        }
    } else {
        root->setSizeDelta({size.x, margin + itemSize_ * n});
        for (size_t i = 0; i < active.size(); ++i) {
            float h = active[i]->sizeDelta().y;
            // The column runs downwards, hence the negative values: the same sizes give -90, -190
            // and -290.
            active[i]->setLocalPositionY(h * -0.5f - itemSize_ * float(i) - margin * 0.5f);
        }
    }
}

void ListView::DisappearItems(const std::vector<int>& indexes) {
    for (int index : indexes) {
        if (index < 0 || size_t(index) >= items_.size()) {
            eng::log::error("[ListView] DisappearItems: index " + std::to_string(index) + " is out of range (" +
                            std::to_string(items_.size()) + " items)");
            return;
        }
        // Hidden items keep their slot in items_, so hiding one does not shift the indexes of the
        // others.
        if (eng::Node* n = items_[size_t(index)].get()) n->setActive(false);
    }
    UpdateList();
}

void ListView::DisappearItemsAfterTime(float delay, std::vector<int> indexes) {
    eng::Component* owner = behaviour_.get();
    if (!owner) {
        eng::log::warning("[ListView] DisappearItemsAfterTime needs a live behaviour; nothing is hidden");
        return;
    }
    owner->startRoutine(IEDisappearItems(self_, std::move(indexes), delay));
}

// The arguments are taken by value because the coroutine outlives the call that started it.
eng::Routine ListView::IEDisappearItems(std::weak_ptr<ListView*> view, std::vector<int> indexes, float delay) {
    co_await eng::wait(double(delay));
    // The view may have gone during the wait, so the token is locked only now.
    if (auto self = view.lock()) (*self)->DisappearItems(indexes);
}
