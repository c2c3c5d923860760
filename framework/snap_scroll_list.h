#pragma once
// A paged list on top of a scroll view: the content holds a fixed number of pages side by side
// and, whenever the player lets go of a drag, the list glides to one page, chosen one way for a
// slow drag and another for a quick swipe. Page indicators, an optional caption and an optional
// enlargement of the current page's item follow the page. ScrollViewContent moves the list to
// the page the player taps.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/ui/events.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"

// Settings of the current page's enlargement.
struct ScaleItem {
    bool enabled = false;
    float scaleNormal = 1;
    float scaleTo = 1.2f;
    float time = 0.3f; // seconds of the animated change
};

class SnapScrollRect : public eng::Component,
                       public eng::ui::BeginDragHandler,
                       public eng::ui::DragHandler,
                       public eng::ui::EndDragHandler {
    ENG_COMPONENT(SnapScrollRect, "SnapScrollRect")
public:
    // A drag that ends within this many seconds of its start is a quick swipe.
    static constexpr float kQuickSwipeTime = 0.15f;
    // A quick swipe is decided this long after the release, once the content has carried on.
    static constexpr float kQuickSwipeDecisionDelay = 0.1f;

    int screens = 0;            // number of pages
    std::vector<float> points;  // normalised position of each page
    int speed = 10;             // factor of the glide speed
    float stepSize = 0;         // normalised distance between neighbouring pages
    eng::Ref<eng::ui::ScrollView> scroll;
    bool lerp = false;          // gliding towards target
    float target = 0;
    int index = 0;              // current page, from 0
    std::vector<eng::Ref<eng::Node>> indicators; // one per page; the current one is active
    eng::Ref<eng::ui::Text> tabName;             // optional caption "prefix + page number"
    std::string tabNamePrefix;
    ScaleItem scaleItem;
    std::function<void(int)> onPageChanged;      // optional, called with the new page
    float beginDragTimer = 0;   // game time at which the current drag began
    int direction = 0;          // -1 or +1 once a quick swipe was seen

    void InitPoints(int _screens);
    // Glides to the page (clamped to the pages there are).
    void MoveToPage(int pageIndex);
    // Shows the page at once (clamped), without gliding.
    void SetPage(int pageIndex);
    // For buttons: MoveToPage(index ± 1) and the default button sound.
    void NextPage();
    void PreviousPage();
    void UpdateIndicator();
    void ScaleEffect(int index, bool immediate);
    int FindNearest_SlowSwipe(float f, const std::vector<float>& array) const;
    // Walks from the page before the swipe in `direction`; needs two pages (fewer give page 0).
    int FindNearest_FastSwipe(float f, const std::vector<float>& array) const;

    void onCreate() override;
    void onUpdate() override;
    void onBeginDrag(eng::ui::PointerEventData& e) override;
    void onDrag(eng::ui::PointerEventData& e) override;
    void onEndDrag(eng::ui::PointerEventData& e) override;

private:
    // Scrolling axis of the view: 0 horizontal, 1 vertical, -1 neither (or no view).
    int axis() const;
    float positionOn(int axis) const;
    void setPositionOn(int axis, float v);
    bool clampPage(int pageIndex);
    void QuickSwipeDecision();

    // The scroll view ignores moves under a hundredth of a unit, so near the end of a glide the
    // content stops following; the glide carries its own value on from there.
    float glidePos_ = 0;
    bool haveGlidePos_ = false;
};

// A horizontal paged list built in code: a masked view of one page, a content strip holding
// `pages` page nodes side by side, the scroll view and the snap on the view, and (optionally)
// page dots below with their current-page marks as the list's indicators.
struct PagedList {
    eng::Node* view = nullptr;
    eng::Node* content = nullptr;
    std::vector<eng::Node*> pages;
    SnapScrollRect* snap = nullptr;
    eng::Node* dots = nullptr;
};
PagedList BuildPagedList(eng::Node* parent, const std::string& name, eng::Vector2 pos, eng::Vector2 pageSize, int pages,
                         bool withDots = true, const std::string& dotsName = "");

// On the scroll view's content: a tap moves the list to the page under it.
class ScrollViewContent : public eng::Component, public eng::ui::PointerClickHandler {
    ENG_COMPONENT(ScrollViewContent, "ScrollViewContent")
public:
    eng::Ref<SnapScrollRect> snapScroll;
    int numItems = 1; // equal-width pages across the content

    void onPointerClick(eng::ui::PointerEventData& e) override;
};
