/*
 * Fits screen elements to the device from component callbacks, mostly once at start. MarginObject
 * and Cover measure against the UICamera's fitted area, while LimitRectSize and the _X_ handlers
 * read the raw screen size. LimitPosition and LimitRectSize repeat their work every frame, and
 * Cover repeats its own when the screen size changes or a scene loads. Missing cameras, elements
 * or pictures are logged and skipped, with small shared helpers doing the lookup, the warning and
 * the move.
 */
#include "framework/layout_adjusters.h"

#include <algorithm>
#include <string>

#include "engine/core/time.h"
#include "engine/storage/prefs.h"
#include "engine/util/log.h"
#include "framework/virtual_camera.h"

namespace {

constexpr float kPixelsPerHalfUnit = CCamera::kPixelsPerHalfUnit;
// The level progress record's current level (secure layer), 1 when nothing is stored.
constexpr const char* kCurrentLevelKey = "current_level";

// Callers must stop on null; the warning has already been logged here under their name.
UICamera* FittedCamera(const char* who) {
    UICamera* ui = UICamera::instance.get();
    if (!ui) eng::log::warning(std::string("[") + who + "] no UICamera in the scene");
    return ui;
}

// A zero scale axis above a node leaves no world position that maps back into its parent.
bool Placeable(const eng::Node& n) {
    const eng::Node* parent = n.parent();
    if (!parent) return true;
    bool ok = false;
    // World placement needs the inverse of the parent's matrix, and ok stays false when there is
    // none. A root node returned earlier, since its local position is its world position.
    parent->localToWorldMatrix().inverseAffine(&ok);
    return ok;
}

void WarnUnplaceable(const char* who, const eng::Node& n) {
    eng::log::warning(std::string("[") + who + "] '" + n.name() +
                      "' sits under a zero scale, so it cannot be placed in world space; left where it is");
}

// Returns null after a warning that names the component and field, so a caller can skip that one
// element and go on with the rest.
eng::Node* Element(const eng::Ref<eng::Node>& ref, const char* who, const char* field) {
    eng::Node* n = ref.get();
    if (!n) eng::log::warning(std::string("[") + who + "] element '" + field + "' is not set");
    return n;
}

// The move is relative to the current local y, so running it twice moves the element twice. The
// handlers below call it from onStart for that reason: dy is a one-time nudge, not a target.
void MoveY(const eng::Ref<eng::Node>& ref, float dy, const char* who, const char* field) {
    if (eng::Node* n = Element(ref, who, field)) {
        eng::Vector3 p = n->localPosition();
        p.y += dy;
        n->setLocalPosition(p);
    }
}

void Show(const eng::Ref<eng::Node>& ref, bool on, const char* who, const char* field) {
    if (eng::Node* n = Element(ref, who, field)) n->setActive(on);
}

} // namespace

// ---------------- MarginObject ----------------

void MarginObject::onStart() {
    UICamera* ui = FittedCamera("MarginObject");
    if (!ui) return;
    // These are half extents in world units around the origin. With w = 3.6, a left margin of 0.5
    // gives x = -3.1 and a right margin of 0.5 gives x = 3.1.
    const float w = ui->width, h = ui->height;
    // Starting from the current position keeps z, and any axis whose flags are off, unchanged.
    eng::Vector3 p = node().position();
    if (isMarginLeft) p.x = marginLeft - w;
    if (isMarginRight) p.x = w - marginRight;
    if (isMarginTop) p.y = h - marginTop;
    if (isMarginBottom) p.y = marginBottom - h;
    if (!Placeable(node())) {
        WarnUnplaceable("MarginObject", node());
        return;
    }
    node().setPosition(p);
}

// ---------------- LimitPosition ----------------

void LimitPosition::onLateUpdate() {
    eng::Vector3 p = node().position();
    eng::Vector3 limited = p;
    if (limited.x < minXAndY.x)
        limited.x = minXAndY.x;
    else if (limited.x > maxXAndY.x)
        limited.x = maxXAndY.x;
    if (limited.y < minXAndY.y)
        limited.y = minXAndY.y;
    else if (limited.y > maxXAndY.y)
        limited.y = maxXAndY.y;
    // A node already inside the box is not written to, and the matrix test below is skipped on
    // those frames.
    if (limited.x == p.x && limited.y == p.y) return;
    if (!Placeable(node())) {
        // Once per spell under a zero scale, not every frame.
        if (!warned_) WarnUnplaceable("LimitPosition", node());
        warned_ = true;
        return;
    }
    // Cleared only when a clamp goes through, so a later spell under a zero scale warns again.
    // Frames inside the box return earlier and leave the flag as it was.
    warned_ = false;
    node().setPosition(limited);
}

// ---------------- LimitRectSize ----------------

void LimitRectSize::onStart() {
    // The mode and both aspect limits are worked out once, so changing the design sizes or
    // landscape after start does not refresh them.
    matchWidth = matchWidthHeight == 0;
    rectTransform = nodePtr();
    if (!landscape) {
        // Portrait aspects are height ÷ width. Widths 720 to 960 and heights 1280 to 1600 give
        // limits of 1280 / 960 = 1.333 and 1600 / 720 = 2.222.
        minAspect = minHeight / std::max(minWidth, maxWidth);
        maxAspect = maxHeight / std::min(minWidth, maxWidth);
    } else {
        // Not the virtual camera's landscape pairing: these limits keep the design's own one.
        minAspect = minWidth / std::max(minHeight, maxHeight);
        maxAspect = maxWidth / std::min(minHeight, maxHeight);
    }
}

void LimitRectSize::onUpdate() {
    const int sw = eng::Screen::width(), sh = eng::Screen::height();
    // An empty screen would mean a division by zero below. The element keeps its last size, and
    // the warning is logged once until a real size returns.
    if (sw <= 0 || sh <= 0) {
        if (!warned_)
            eng::log::warning("[LimitRectSize] screen size " + std::to_string(sw) + "x" + std::to_string(sh) +
                              ": sizing skipped");
        warned_ = true;
        return;
    }
    warned_ = false;
    // Must use the same orientation as the limits from onStart: width ÷ height in landscape,
    // height ÷ width in portrait.
    aspect = landscape ? float(sw) / float(sh) : float(sh) / float(sw);
    const float c = aspect < minAspect ? minAspect : (aspect > maxAspect ? maxAspect : aspect);
    float w = 0, h = 0;
    if (!landscape) {
        if (matchWidth) {
            // Below the lower limit the width shrinks too, so the shape stays at minAspect. With
            // limits 1.333 to 2.222, minWidth 720 and a screen aspect of 1.2, w = 720 * 1.2 /
            // 1.333 = 648 and h = 1.333 * 648 = 864.
            w = aspect < minAspect ? minWidth * aspect / minAspect : minWidth;
            h = c * w;
        } else {
            // Above the upper limit the height shrinks instead. With minHeight 1280, maxAspect
            // 2.222 and a screen aspect of 2.5, h is about 1138 and w = h / 2.222 = 512.
            h = aspect > maxAspect ? maxAspect * minHeight / aspect : minHeight;
            w = h / c;
        }
    } else {
        if (matchWidth) {
            // Landscape swaps the cases: keeping the width shrinks it on screens that are too
            // wide, and keeping the height shrinks it on screens that are too narrow.
            w = aspect > maxAspect ? maxAspect * minWidth / aspect : minWidth;
            h = w / c;
        } else {
            h = aspect < minAspect ? aspect * minHeight / minAspect : minHeight;
            w = c * h;
        }
    }
    width = w;
    height = h;
    if (eng::Node* r = rectTransform.get()) r->setSizeDelta({w, h});
}

// ---------------- Cover ----------------

void Cover::onStart() {
    if (UICamera* ui = FittedCamera("Cover")) {
        eng::Ref<Cover> self(this);
        // The callback resolves the reference at each call, so it does nothing when the component
        // is no longer there.
        ui->onScreenSizeChanged.add(
            [self] {
                if (Cover* c = self.get()) c->UpdateCover();
            },
            self);
    }
    // The events report only later changes, so the first layout has to be made here.
    UpdateCover();
}

void Cover::onEnable() {
    eng::Engine* e = eng::Engine::current();
    // A non-zero token means the scene-loaded handler is already registered; onDisable sets it
    // back to 0 so that the next enable can register again.
    if (!e || loadedToken_) return;
    eng::Ref<Cover> self(this);
    loadedToken_ = e->sceneLoaded.add(
        [self](eng::SceneInfo, eng::LoadMode) {
            if (Cover* c = self.get()) c->UpdateCover();
        },
        self);
}

void Cover::onDisable() {
    if (eng::Engine* e = eng::Engine::current(); e && loadedToken_) e->sceneLoaded.remove(loadedToken_);
    loadedToken_ = 0;
}

void Cover::UpdateCover() {
    UICamera* ui = FittedCamera("Cover");
    if (!ui) return;
    eng::Node* l = Element(left, "Cover", "left");
    eng::Node* r = Element(right, "Cover", "right");
    eng::Node* a = Element(above, "Cover", "above");
    eng::Node* b = Element(below, "Cover", "below");
    // All four are looked up before this test so that each missing bar gets its own warning; the
    // layout is then done for the full set or not at all.
    if (!l || !r || !a || !b) return;

    // Half of what the visible area has beyond the fitted one, in virtual pixels, because the
    // surplus is split between two opposite bars. A visible width of 1000 over a fitted 720 leaves
    // gx = 140.
    const float gx = (ui->virtualWidth - ui->width * kPixelsPerHalfUnit) * 0.5f;
    const float gy = (ui->virtualHeight - ui->height * kPixelsPerHalfUnit) * 0.5f;
    // The small threshold keeps float rounding from showing bars when the two areas match.
    l->setActive(gx > 0.0001f);
    r->setActive(gx > 0.0001f);
    a->setActive(gy > 0.0001f);
    b->setActive(gy > 0.0001f);

    // The left bar's current width decides for both sides, as the above bar's height does further
    // down. In portrait with a gap of 140, a 100 wide bar becomes 140; on the next call 140 is no
    // longer greater than 140, so it becomes 800.
    const float barWidth = gx > l->sizeDelta().x ? gx : (ui->landscape ? kLandscapeBarWidth : kPortraitBarWidth);
    l->setSizeDelta({barWidth, l->sizeDelta().y});
    r->setSizeDelta({barWidth, r->sizeDelta().y});
    const float barHeight = gy > a->sizeDelta().y ? gy : (ui->landscape ? kLandscapeBarHeight : kPortraitBarHeight);
    a->setSizeDelta({a->sizeDelta().x, barHeight});
    b->setSizeDelta({b->sizeDelta().x, barHeight});
}

// ---------------- tall-screen and tablet handlers ----------------

bool ScreenShape::Ratio(const char* who, float& r) {
    const int w = eng::Screen::width(), h = eng::Screen::height();
    // Sorting the sides makes the ratio independent of orientation: 1080x2400 and 2400x1080 both
    // give 2.22. The output r is written only when the result is true.
    const int shorter = std::min(w, h), longer = std::max(w, h);
    if (shorter <= 0) {
        eng::log::warning(std::string("[") + who + "] screen size " + std::to_string(w) + "x" + std::to_string(h) +
                          ": nothing moved");
        return false;
    }
    r = float(longer) / float(shorter);
    return true;
}

void Header_X_Handler::onStart() {
    constexpr const char* who = "Header_X_Handler";
    float r = 0;
    if (!ScreenShape::Ratio(who, r)) return;
    // A 1125x2436 screen has r = 2.165 and takes this branch, while 1080x1920 at 1.78 gets only
    // the -45 move at the end. Ratios between kPhone and kTall change nothing.
    if (r >= ScreenShape::kTall) {
        Show(TopZone, true, who, "TopZone");
        MoveY(TopBar, -75, who, "TopBar");
        MoveY(Coins, -75, who, "Coins");
        MoveY(TopZone, 100, who, "TopZone");
        MoveY(World_Choose_Rect, -78, who, "World_Choose_Rect");
        MoveY(Level_Choose_Rect, -70, who, "Level_Choose_Rect");
        MoveY(progressBar_completeLevel, -100, who, "progressBar_completeLevel");
        MoveY(again_button, -130, who, "again_button");
        MoveY(ImageZone, -60, who, "ImageZone");
        MoveY(LettersFieldZone, -200, who, "LettersFieldZone");
        MoveY(HintsPhoneZone, -180, who, "HintsPhoneZone");
    }
    // A 3:4 screen, r = 1.33, swaps the phone hints for the pad hints.
    if (r <= ScreenShape::kTablet) {
        Show(HintsPhoneZone, false, who, "HintsPhoneZone");
        Show(HintsPadZone, true, who, "HintsPadZone");
        MoveY(LettersFieldZone, -210, who, "LettersFieldZone");
    }
    if (r >= ScreenShape::kTablet && r <= ScreenShape::kPhone) MoveY(LettersFieldZone, -45, who, "LettersFieldZone");
}

void GameScene_X_Handler::onStart() {
    constexpr const char* who = "GameScene_X_Handler";
    float r = 0;
    // The order matters: r holds a screen ratio only after Ratio has returned true.
    if (!ScreenShape::Ratio(who, r) || r < ScreenShape::kTall) return;
    eng::log::info("iphone x rect");
    if (eng::Node* t = Element(task, who, "task")) t->setLocalScale({0.85f, 0.85f, 0});
    MoveY(header, -55, who, "header");
    MoveY(shadow, -55, who, "shadow");
    MoveY(level, -55, who, "level");
    MoveY(hints_buttons, 25, who, "hints_buttons");
    MoveY(letterFields, 25, who, "letterFields");
    MoveY(letters, 45, who, "letters");
}

void Settings_X_Handler::onStart() {
    constexpr const char* who = "Settings_X_Handler";
    float r = 0;
    if (!ScreenShape::Ratio(who, r) || r < ScreenShape::kTall) return;
    eng::log::info("iphone x rect");
    MoveY(header, -65, who, "header");
    MoveY(header_shadow, -65, who, "header_shadow");
    MoveY(infoButton, -65, who, "infoButton");
    MoveY(soundButton, -15, who, "soundButton");
}

void Rate_X_Handler::onStart() {
    constexpr const char* who = "Rate_X_Handler";
    float r = 0;
    if (!ScreenShape::Ratio(who, r) || r < ScreenShape::kTall) return;
    eng::log::info("iphone x rect");
    MoveY(header, -65, who, "header");
}

// ---------------- BackgroundChanger ----------------

int BackgroundChanger::GetLevelIndex(int32_t level) const {
    // Scanning from the end finds the highest threshold reached, which relies on ascending order.
    // With {1, 20, 50}, level 35 fails 50, passes 20 and returns 1.
    for (int i = int(levelIndexes.size()) - 1; i >= 0; --i)
        if (level >= levelIndexes[size_t(i)]) return i;
    return 0;
}

void BackgroundChanger::onStart() {
    const int32_t level = eng::SecurePrefs::getInt(kCurrentLevelKey, 1);
    const int i = GetLevelIndex(level);
    eng::ui::Image* img = image.get();
    if (!img) {
        eng::log::warning("[BackgroundChanger] no image to show the background on");
        return;
    }
    // Covers both a sprite list shorter than the threshold list and an empty slot; the image then
    // keeps the picture it has.
    if (size_t(i) >= sprites.size() || !sprites[size_t(i)]) {
        eng::log::warning("[BackgroundChanger] no picture for level band " + std::to_string(i));
        return;
    }
    img->setSprite(sprites[size_t(i)]);
}
