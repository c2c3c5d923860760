#pragma once
// A single column or row of a container's children at a fixed pitch. The container is resized
// to hold them, and items can be hidden at once or after a delay with the gaps closed. It is a
// plain object owned by a screen; the screen lends it a component to run the delayed hides on.
#include <memory>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/routine.h"

class ListView {
public:
    // Spelled as the screens that configure it spell it.
    enum class Type { Verticle = 0, Horizontal = 1 };

    Type listType = Type::Verticle;

    explicit ListView(eng::Component* behaviour);
    // Pending delayed hides hold a weak token, not the view: copies would leave them pointing
    // at the wrong one, so the view stays where its owner made it.
    ListView(const ListView&) = delete;
    ListView& operator=(const ListView&) = delete;

    ListView& SetType(Type type);
    ListView& SetSnapScroll(bool isSnap);
    // Takes the container and appends its direct children, in sibling order, to the items; a
    // second call appends the new container's children after those already held.
    ListView& SetRoot(eng::Node* root);
    ListView& SetItemSize(float size);
    // Lays the list out.
    void Build();

    int GetActiveItemsCount() const;
    // Hides the items at these indexes (into all items, hidden ones included), then lays the
    // list out again. An index out of range logs an error and stops there, before the layout,
    // leaving the items hidden so far hidden.
    void DisappearItems(const std::vector<int>& indexes);
    // The same after `delay` seconds of game time, run on the behaviour; returns at once.
    void DisappearItemsAfterTime(float delay, std::vector<int> indexes);

    eng::Node* Root() const { return root_.get(); }
    const std::vector<eng::Ref<eng::Node>>& Items() const { return items_; }
    float ItemSize() const { return itemSize_; }
    bool IsSnapScroll() const { return isSnapScroll_; }

private:
    void UpdateList();
    std::vector<eng::Node*> GetActiveItems() const;
    // Ends with the behaviour; a view dropped while its hide is pending is simply skipped.
    static eng::Routine IEDisappearItems(std::weak_ptr<ListView*> view, std::vector<int> indexes, float delay);

    eng::Ref<eng::Node> root_;
    std::vector<eng::Ref<eng::Node>> items_;
    float itemSize_ = 0;
    eng::Ref<eng::Component> behaviour_;
    bool isSnapScroll_ = false;
    std::shared_ptr<ListView*> self_;
};
