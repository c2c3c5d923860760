/*
 * Brings a scroll view to rest on one of its pages. Each page has a normalised position in a
 * shared table, and a drag, tap or button picks an index that is clamped, looked up in that table
 * and stored as the glide's target. The per-frame update then closes part of the remaining
 * distance until the target is near enough. A slow drag picks its page on release, while a quick
 * swipe notes its direction and picks the page a moment later through Timer. The table has to be
 * filled before any page can be shown.
 */
#include "framework/snap_scroll_list.h"
#include "engine/ui/graphic.h"
#include "framework/theme.h"
#include "framework/ui_build.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/tween.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/util/log.h"
#include "framework/audio.h"
#include "framework/timer.h"

namespace {

// Close enough to end a glide: relative to the magnitudes, but never finer than a ten-thousandth
// of the range, since a glide towards page 0 would otherwise only ever halve its distance.
bool arrived(float a, float b) {
    // The relative part exceeds the floor only for magnitudes above 100, so for positions between
    // 0 and 1 the tolerance is 0.0001.
    float tol = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-4f);
    return std::fabs(a - b) < tol;
}

// Normalised values the scroll view could not apply yet (below its smallest move).
constexpr float kStall = 1e-3f;

} // namespace

void SnapScrollRect::onCreate() {
    scroll = getComponent<eng::ui::ScrollView>();
    if (!scroll.get()) eng::log::warning("[SnapScrollRect] '" + node().name() + "' has no scroll view beside it");
    // With a count of 0 the table stays as it is, and InitPoints can be called later with the real
    // count.
    if (screens != 0) InitPoints(screens);
}

// Spreads the pages evenly so that the first sits at 0 and the last at 1: five pages give a step
// of 0.25 and points 0, 0.25, 0.5, 0.75 and 1. The current index is left alone.
void SnapScrollRect::InitPoints(int _screens) {
    screens = _screens;
    // A negative count becomes an empty table; converted straight to size_t it would ask for an
    // enormous one.
    points.assign(size_t(std::max(0, screens)), 0.f);
    // One page is handled apart because the step divides by screens - 1.
    if (screens >= 2) {
        stepSize = 1.f / float(screens - 1);
        for (int i = 0; i < screens; ++i) points[size_t(i)] = stepSize * float(i);
    } else if (screens == 1) {
        points[0] = 0;
    } else {
        eng::log::warning("[SnapScrollRect] a paged list needs at least one page");
    }
}

// Horizontal wins when the view allows both directions, so a list pages along one axis only.
int SnapScrollRect::axis() const {
    eng::ui::ScrollView* sv = scroll.get();
    if (!sv) return -1;
    if (sv->horizontal) return 0;
    if (sv->vertical) return 1;
    return -1;
}

// Returns 0 when there is no view or axis, which looks just like a real position, so the callers
// that choose a page check the axis first.
float SnapScrollRect::positionOn(int a) const {
    eng::ui::ScrollView* sv = scroll.get();
    if (!sv || a < 0) return 0;
    return a == 0 ? sv->horizontalNormalizedPosition() : sv->verticalNormalizedPosition();
}

void SnapScrollRect::setPositionOn(int a, float v) {
    eng::ui::ScrollView* sv = scroll.get();
    if (!sv || a < 0) return;
    sv->setNormalizedPosition(v, a);
}

// Stores the clamped page in index: with five pages, -1 becomes 0 and 5 becomes 4. On false the
// caller must stop, because it would go on to read points[index] from an empty table.
bool SnapScrollRect::clampPage(int pageIndex) {
    if (points.empty()) {
        eng::log::warning("[SnapScrollRect] '" + node().name() + "' has no pages to show");
        return false;
    }
    index = std::clamp(pageIndex, 0, int(points.size()) - 1);
    return true;
}

// Each frame covers a fraction t of what is left, so the glide slows as it nears the page. With
// elasticity 0.1, speed 60 and a frame of 1/60 s, t is 0.1: from 0 towards 0.5 the position
// becomes 0.05, then 0.095.
void SnapScrollRect::onUpdate() {
    if (!lerp) return;
    eng::ui::ScrollView* sv = scroll.get();
    int a = axis();
    if (!sv || a < 0) {
        lerp = false;
        return;
    }
    float p = positionOn(a);
    // If the view reports nearly what was last written, the glide's own value is used, so small
    // steps add up even while the view ignores them. A larger difference means the view really is
    // elsewhere, and its position counts.
    if (haveGlidePos_ && std::fabs(p - glidePos_) < kStall) p = glidePos_;
    // Capping the fraction at 1 makes a very long frame land on the target instead of shooting
    // past it.
    float t = std::clamp(sv->elasticity * float(speed) * eng::Time::delta(), 0.f, 1.f);
    float next = p + (target - p) * t;
    // The glide owns the motion: inertia left over from the drag would pull against it.
    sv->stopMovement();
    setPositionOn(a, next);
    glidePos_ = next;
    haveGlidePos_ = true;
    if (arrived(next, target)) lerp = false;
}

// The index and target are set before the callback runs, so a listener sees the new state and gets
// the clamped page. It is called even if that page was already the current one.
void SnapScrollRect::MoveToPage(int pageIndex) {
    if (!clampPage(pageIndex)) return;
    target = points[size_t(index)];
    lerp = true;
    // The new glide must start from where the view is now, not from the value carried by an
    // earlier glide.
    haveGlidePos_ = false;
    UpdateIndicator();
    if (onPageChanged) onPageChanged(index);
    if (scaleItem.enabled) ScaleEffect(index, false);
}

// Follows the same steps as MoveToPage but writes the position directly. A glide still running
// gets the new target too, so it cannot pull the list back to the old page.
void SnapScrollRect::SetPage(int pageIndex) {
    if (!clampPage(pageIndex)) return;
    target = points[size_t(index)];
    setPositionOn(axis(), target);
    haveGlidePos_ = false;
    UpdateIndicator();
    if (onPageChanged) onPageChanged(index);
    if (scaleItem.enabled) ScaleEffect(index, true);
}

// On the last page the clamp keeps the index, and the sound still plays.
void SnapScrollRect::NextPage() {
    MoveToPage(index + 1);
    if (Sound* s = Sound::instance.get()) s->PlayButton(Sound::Button::Default);
}

void SnapScrollRect::PreviousPage() {
    MoveToPage(index - 1);
    if (Sound* s = Sound::instance.get()) s->PlayButton(Sound::Button::Default);
}

// Indicators are matched to pages by their place in the list, and empty references are skipped.
// The caption counts from 1, so index 0 shows as 1 after the prefix.
void SnapScrollRect::UpdateIndicator() {
    for (size_t k = 0; k < indicators.size(); ++k)
        if (eng::Node* n = indicators[k].get()) n->setActive(int(k) == index);
    if (eng::ui::Text* t = tabName.get()) t->setText(tabNamePrefix + std::to_string(index + 1));
}

// Child i of the content is taken as page i, so extra children or another order would enlarge the
// wrong item.
void SnapScrollRect::ScaleEffect(int current, bool immediate) {
    eng::ui::ScrollView* sv = scroll.get();
    eng::Node* content = sv ? sv->content() : nullptr;
    if (!content) return;
    const auto& items = content->children();
    for (size_t i = 0; i < items.size(); ++i) {
        float s = int(i) == current ? scaleItem.scaleTo : scaleItem.scaleNormal;
        eng::Vector3 scale{s, s, s};
        if (immediate) {
            // A scale tween still running would overwrite the size set here.
            eng::Tween::kill(items[i], eng::TweenKind::Scale);
            items[i]->setLocalScale(scale);
        } else {
            eng::Tween::scaleTo(items[i], scale, eng::Timing::over(scaleItem.time));
        }
    }
}

// Compares all points and keeps the first of equal distances: with points 0, 0.5 and 1, a position
// of 0.25 gives page 0. An empty table also gives 0.
int SnapScrollRect::FindNearest_SlowSwipe(float f, const std::vector<float>& array) const {
    int best = 0;
    float bestDistance = 0;
    for (size_t i = 0; i < array.size(); ++i) {
        float d = std::fabs(array[i] - f);
        if (i == 0 || d < bestDistance) {
            best = int(i);
            bestDistance = d;
        }
    }
    return best;
}

// With five pages the threshold is 0.05. A forward swipe from page 1 (0.25) that reaches 0.28 is
// within it and stays on page 1; one that reaches 0.32 walks on to page 2, the first point beyond
// the position. Walking off either end gives the last or first page.
int SnapScrollRect::FindNearest_FastSwipe(float f, const std::vector<float>& array) const {
    const int n = int(array.size());
    // One page has no step to measure a swipe against: it can only be that page.
    if (n < 2) return 0;
    const int fallback = direction == 1 ? n - 1 : 0;
    const float threshold = (array[1] - array[0]) * 0.2f;
    int i = index;
    if (i < 0 || i >= n) return fallback;
    while (true) {
        if (std::abs(i - index) <= 1 && std::fabs(array[size_t(i)] - f) < threshold) return i;
        if (direction == -1 && array[size_t(i)] - f < 0) return i;
        if (direction == 1 && array[size_t(i)] - f > 0) return i;
        if (direction == 0) return fallback; // no way to walk: the swipe was never measured
        i += direction;
        if (i < 0 || i >= n) return fallback;
    }
}

void SnapScrollRect::onBeginDrag(eng::ui::PointerEventData&) { beginDragTimer = eng::Time::time(); }

// The finger takes over; a running glide would keep pulling the content towards its old target.
void SnapScrollRect::onDrag(eng::ui::PointerEventData&) { lerp = false; }

void SnapScrollRect::onEndDrag(eng::ui::PointerEventData&) {
    float elapsed = eng::Time::time() - beginDragTimer;
    int a = axis();
    if (elapsed > kQuickSwipeTime) {
        if (a >= 0) index = FindNearest_SlowSwipe(positionOn(a), points);
        MoveToPage(index);
        return;
    }
    if (eng::ui::ScrollView* sv = scroll.get(); sv && a >= 0) {
        // Content moving right (or up) shows earlier pages: walk down; anything else walks up.
        float v = a == 0 ? sv->velocity.x : sv->velocity.y;
        direction = v > 0 ? -1 : 1;
    }
    // The direction is read at release, but the page is chosen from the position the content has
    // reached after the delay.
    Timer::Schedule(this, kQuickSwipeDecisionDelay, eng::bind(eng::Ref<SnapScrollRect>(this), &SnapScrollRect::QuickSwipeDecision));
}

// On this path index still holds the page from before the swipe, which is where the walk has to
// start.
void SnapScrollRect::QuickSwipeDecision() {
    int a = axis();
    if (a >= 0) index = FindNearest_FastSwipe(positionOn(a), points);
    MoveToPage(index);
}

// Divides the tap's local x by the width of one page, so x has to count from the content's left
// edge. On a content 3000 wide with 5 items, x = 1300 gives 2.17 and so page 2.
void ScrollViewContent::onPointerClick(eng::ui::PointerEventData& e) {
    eng::Node& content = node();
    auto local = eng::ui::screenToLocalInRect(content, e.position, e.pressCamera);
    if (!local) {
        eng::log::warning("[ScrollViewContent] the tap could not be placed on '" + content.name() + "'");
        return;
    }
    float width = content.rectWidth();
    if (numItems <= 0 || width <= 0) {
        eng::log::warning("[ScrollViewContent] '" + content.name() + "' needs items and a width to find a page");
        return;
    }
    // Kept well inside int range before truncating; MoveToPage clamps to the pages anyway.
    int page = int(std::clamp(local->x / (width / float(numItems)), -1e6f, 1e6f));
    if (SnapScrollRect* s = snapScroll.get())
        s->MoveToPage(page);
    else
        eng::log::warning("[ScrollViewContent] '" + content.name() + "' has no paged list to move");
}

// Lays the pages out from the left edge of the content: three pages 900 wide give a strip of 2700
// with pages at 0, 900 and 1800. A count below 1 is raised to 1.
PagedList BuildPagedList(eng::Node* parent, const std::string& name, eng::Vector2 pos, eng::Vector2 pageSize, int pages,
                         bool withDots, const std::string& dotsName) {
    PagedList out;
    pages = std::max(1, pages);
    out.view = eng::Node::createUI(name, parent);
    UiBuild::Place(out.view, pos, pageSize);
    out.view->addComponent<eng::ui::HitArea>(); // drags anywhere on the page
    out.view->addComponent<eng::ui::RectMask>();
    out.content = eng::Node::createUI("Content", out.view);
    UiBuild::Pin(out.content, {0, 0.5f}, {0, 0}, {pageSize.x * float(pages), pageSize.y});
    auto* scroll = out.view->addComponent<eng::ui::ScrollView>();
    scroll->setContent(out.content);
    scroll->vertical = false;
    out.snap = out.view->addComponent<SnapScrollRect>();
    out.snap->screens = pages;
    // A glide of about half a second: the factor is elasticity x speed per second.
    out.snap->speed = 60;
    for (int p = 0; p < pages; ++p) {
        eng::Node* page = eng::Node::createUI("Page" + std::to_string(p + 1), out.content);
        UiBuild::Pin(page, {0, 0.5f}, {pageSize.x * float(p), 0}, pageSize);
        out.pages.push_back(page);
    }
    if (withDots) {
        out.dots = eng::Node::createUI(dotsName.empty() ? name + "Dots" : dotsName, parent);
        UiBuild::Place(out.dots, {pos.x, pos.y - pageSize.y / 2 - 70}, {70.f * float(pages) + 40, 80});
        for (int p = 0; p < pages; ++p) {
            eng::Node* dot = eng::Node::createUI("Dot" + std::to_string(p + 1), out.dots);
            // Centres the row on its parent: three dots sit at -70, 0 and 70.
            UiBuild::Place(dot, {70.f * (float(p) - float(pages - 1) / 2), 0}, {34, 34});
            UiBuild::AddImage(dot, eng::Color{1, 1, 1, 0.3f})->setSprite(Theme::Circle());
            eng::Node* on = eng::Node::createUI("On", dot);
            UiBuild::Place(on, {0, 0}, {44, 44});
            UiBuild::AddImage(on, Theme::kCoin)->setSprite(Theme::Circle());
            // The list marks its page only from the first page change on; until then the
            // scene shows the first page as current.
            on->setActive(p == 0);
            // Added in page order, because UpdateIndicator compares the place in this list with
            // the page index.
            out.snap->indicators.emplace_back(on);
        }
    }
    return out;
}
