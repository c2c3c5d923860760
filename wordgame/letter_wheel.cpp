/*
 * Lets the player spell a word by swiping over letters on a circle and shows what became of it.
 * Setup fills the wheel with pooled letter copies and scatters them; pointer events then go
 * through UpdateSelecting, which collects letters in the order they are reached, and the release
 * hands the joined word to the listeners. The list of taken letters is the shared state from which
 * both the word and the stroke drawn by UILine are derived. A running shuffle blocks selection and
 * a running selection blocks shuffling. SelectedLetters animates the verdict on a word, and its
 * SetSelectedLetters undoes what the previous verdict left behind. The builder creates the node
 * tree and connects the references, but adds no listener to the word events.
 */
#include "wordgame/letter_wheel.h"


#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/selectable.h"
#include "engine/util/log.h"
#include "engine/util/text.h"
#include "framework/theme.h"
#include "framework/ui_animation.h"
#include "framework/ui_build.h"
#include "framework/wordgame_utils.h"
#include "wordgame/catalogue.h"

using eng::Color;
using eng::Node;
using eng::Vector2;
using eng::Vector3;

namespace {

constexpr float kPi = 3.14159265358979f;

// The colour comes in by value, so the caller's colour stays as it was; fades use this to change
// opacity while keeping the hue.
Color withAlpha(Color c, float a) {
    c.a = a;
    return c;
}

// A quarter turn counter-clockwise that keeps the length: (1, 0) becomes (0, 1).
Vector2 perpendicular(Vector2 d) { return {-d.y, d.x}; }

// A vector of length 1e-6 or less gives exactly zero instead of a division by almost nothing.
// populateMesh relies on that exact zero to recognise segments without a direction.
Vector2 normalised(Vector2 v) {
    float m = v.magnitude();
    return m > 1e-6f ? v / m : Vector2{};
}

// The centre of a node's rect in its parent's own space, relative to the parent's rect centre:
// the anchored position it would have with centred anchors and pivot.
Vector2 centreInParent(const Node& n) {
    Node* parent = n.parent();
    Vector3 world = n.localToWorld(Vector3(n.rect().center()));
    if (!parent) return Vector2(world);
    // When the world point cannot be brought into the parent's space, the answer is zero, which is
    // the parent's centre.
    auto local = parent->worldToLocal(world);
    if (!local) return {};
    return Vector2(*local) - (parent->isUIRect() ? parent->rect().center() : Vector2{});
}

// With these anchors and this pivot, an anchored position is the offset of the node's centre from
// its parent's centre. That is the space GetLetterPositions and ScreenToWheel work in.
void centreAnchors(Node& n) {
    n.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    n.setPivot({0.5f, 0.5f});
}

} // namespace

// ======================================================================== UILine

void UILine::SetPoints(const std::vector<Vector2>& newPoints) {
    // Only neighbouring duplicates are dropped, because a zero-length segment has no direction to
    // draw along. The points a, a, b, a become a, b, a, so a line may still return to an earlier
    // place.
    linePoints.clear();
    for (const Vector2& p : newPoints)
        if (linePoints.empty() || !(p.x == linePoints.back().x && p.y == linePoints.back().y)) linePoints.push_back(p);

    if (cubicSpline && linePoints.size() >= 3) {
        // The curve gets at least as many samples as there are input points. A raised count is
        // kept in the field and applies to later calls too: 32 stays 32 for 5 points but becomes
        // 40 for 40.
        cubicSplinePoints = std::max(cubicSplinePoints, int(linePoints.size()));
        std::vector<float> x, y, xs, ys;
        for (const Vector2& p : linePoints) {
            x.push_back(p.x);
            y.push_back(p.y);
        }
        // If the fit fails, linePoints still holds the straight polyline, which is then drawn
        // instead.
        if (eng::CubicSpline::FitParametric(x, y, cubicSplinePoints, xs, ys)) {
            linePoints.clear();
            for (size_t i = 0; i < xs.size(); ++i) linePoints.push_back({xs[i], ys[i]});
        }
    }
    setVerticesDirty();
}

std::unique_ptr<eng::Component> UILine::cloneComponent() const {
    auto c = std::make_unique<UILine>();
    c->copyGraphicFrom(*this);
    c->thickness = thickness;
    c->lineRoundness = lineRoundness;
    c->cubicSpline = cubicSpline;
    c->cubicSplinePoints = cubicSplinePoints;
    c->linePoints = linePoints;
    return c;
}

// Builds the stroke from separate overlapping pieces: a round cap at both ends, a rectangle per
// segment and a filler at each bend. The thickness is the distance from the centre line to the
// edge, so a value of 14 draws a stroke 28 wide.
void UILine::populateMesh(eng::ui::MeshBuilder& mb) {
    mb.clear();
    const size_t n = linePoints.size();
    // A single point draws nothing, so one chosen letter has no stroke until the finger has moved
    // far enough from it to add a free end. The mesh was cleared above, so the old stroke
    // disappears as well.
    if (n < 2) return;
    const Color col = color();
    const float t = thickness;
    // At least one triangle per fan, which also keeps the angle step below from dividing by zero.
    const int fan = std::max(1, lineRoundness);

    // A fan of `fan` triangles around `centre` from angle a0 to a1 (radians), radius t.
    auto addFan = [&](Vector2 centre, float a0, float a1) {
        int c = mb.addVertex(Vector3(centre), col);
        int prev = mb.addVertex(Vector3(centre + Vector2{std::cos(a0), std::sin(a0)} * t), col);
        for (int i = 1; i <= fan; ++i) {
            // Each step covers an equal share of the arc: a half disc with a roundness of 8
            // advances 22.5 degrees per triangle. A negative sweep from a0 to a1 works too, and
            // right turns need it.
            float a = a0 + (a1 - a0) * float(i) / float(fan);
            int v = mb.addVertex(Vector3(centre + Vector2{std::cos(a), std::sin(a)} * t), col);
            mb.addTriangle(c, prev, v);
            prev = v;
        }
    };
    auto angleOf = [](Vector2 v) { return std::atan2(v.y, v.x); };

    // Directions of the segments (a zero-length one takes its neighbour's).
    std::vector<Vector2> dirs(n - 1);
    for (size_t i = 0; i + 1 < n; ++i) dirs[i] = normalised(linePoints[i + 1] - linePoints[i]);
    // The forward pass copies the previous direction into zero ones; the backward pass then fills
    // zeros at the start, which have no predecessor. The backward loop begins at the entry before
    // the last and does not run when there is only one segment.
    for (size_t i = 1; i < dirs.size(); ++i)
        if (dirs[i].sqrMagnitude() == 0) dirs[i] = dirs[i - 1];
    for (size_t i = dirs.size() - 1; i-- > 0;)
        if (dirs[i].sqrMagnitude() == 0) dirs[i] = dirs[i + 1];
    // After both passes the first direction can be zero only if every segment was, so there is
    // nothing to draw.
    if (dirs[0].sqrMagnitude() == 0) return;

    // Start cap: the half disc facing away from the second point.
    {
        Vector2 away = -dirs[0];
        // For a segment pointing right, the cap's middle is at 180 degrees and its arc runs from
        // 90 to 270, so its straight side meets the first rectangle.
        float a = angleOf(away);
        addFan(linePoints[0], a - kPi / 2, a + kPi / 2);
    }
    // One rectangle per segment.
    for (size_t i = 0; i + 1 < n; ++i) {
        // The offset is at right angles to the segment and as long as the thickness. The corners
        // are listed around the rectangle, two at the start point and then two at the end point,
        // so that the quad does not cross itself.
        Vector2 nrm = perpendicular(dirs[i]) * t;
        Vector2 a = linePoints[i], b = linePoints[i + 1];
        eng::ui::UIVertex quad[4];
        quad[0].position = Vector3(a - nrm);
        quad[1].position = Vector3(a + nrm);
        quad[2].position = Vector3(b + nrm);
        quad[3].position = Vector3(b - nrm);
        for (auto& v : quad) v.color = col;
        mb.addQuad(quad);
    }
    // Joins: fill the gap on the outer side of every turn.
    for (size_t i = 1; i + 1 < n; ++i) {
        Vector2 d0 = dirs[i - 1], d1 = dirs[i];
        float cross = d0.x * d1.y - d0.y * d1.x;
        // Going from right (1, 0) to up (0, 1) gives cross 1 and dot 0, so the turn is +90
        // degrees. The gap is then on the right: o0 is (0, -1), o1 is (1, 0), and the fan sweeps
        // from -90 to 0 degrees.
        float turn = std::atan2(cross, Vector2::dot(d0, d1)); // signed, counter-clockwise positive
        if (turn == 0) continue;
        // A left turn opens a gap on the right, a right turn on the left.
        float side = turn > 0 ? -1.f : 1.f;
        Vector2 o0 = perpendicular(d0) * side, o1 = perpendicular(d1) * side;
        Vector2 p = linePoints[i];
        // Spline samples bend only a little from one to the next, so one flat triangle closes the
        // gap. A plain polyline can turn sharply at a letter and gets a rounded fan.
        if (cubicSpline) {
            int c = mb.addVertex(Vector3(p), col);
            int v0 = mb.addVertex(Vector3(p + o0 * t), col);
            int v1 = mb.addVertex(Vector3(p + o1 * t), col);
            mb.addTriangle(c, v0, v1);
        } else {
            float a0 = angleOf(o0);
            // The outer normal turns by the same angle as the segment, so a0 + turn ends exactly
            // on o1, the edge of the next rectangle.
            addFan(p, a0, a0 + turn);
        }
    }
    // End cap: the half disc facing away from the point before the last.
    {
        Vector2 away = dirs.back();
        float a = angleOf(away);
        addFan(linePoints[n - 1], a - kPi / 2, a + kPi / 2);
    }
}

// ======================================================================== LetterUI

std::string LetterUI::Letter() const {
    // A missing text component reads as an empty string, so such a letter adds nothing to the
    // spelled word.
    const eng::ui::Text* t = letterText.get();
    return t ? t->text() : std::string();
}

// The copied references still name the source's children; remapRefs is where they are redirected
// to those of the clone.
std::unique_ptr<eng::Component> LetterUI::cloneComponent() const { return std::make_unique<LetterUI>(*this); }

void LetterUI::remapRefs(const eng::RefRemap& remap) {
    remap(letterText);
    remap(selectedIndicator);
}

// ======================================================================== LetterWheel

void LetterWheel::Initialize() {
    if (letterUIPool) return; // the pool is made once; its copies are reused for every level
    // The pool stays empty in this case, so the next Setup tries again and picks up a template
    // that was configured in the meantime.
    if (!letterUITemplate) {
        eng::log::warning("[LetterWheel] No letter template configured; the wheel stays empty");
        return;
    }
    Node* container = ObjectPool::CreatePoolContainer(&node(), "pool_container");
    letterUIPool = std::make_unique<ObjectPool>(letterUITemplate, 3, container);
    letterUIs.clear();
    selectedLetterUIs.clear();
}

// A level without data empties the wheel, so letters of the previous level do not stay selectable.
// A missing pack only costs the colour, which falls back to white.
void LetterWheel::Setup(const ActiveLevel& level) {
    if (!level.levelData) {
        eng::log::warning("[LetterWheel] Setup without a level");
        ResetLetterWheel();
        return;
    }
    Setup(level.levelData->Letters(), level.packInfo ? level.packInfo->color : Color::white());
}

// The order matters: the old letters go back to the pool before new ones are taken, and the wheel
// gets its size before Scramble, because the places are computed from the wheel's rectangle.
void LetterWheel::Setup(const std::string& letters, Color packColor) {
    Initialize();
    ResetLetterWheel();
    if (UILine* line = uiLine.get()) line->setColor(packColor);

    const ScaleInfo* setting = nullptr;
    // Counts characters rather than bytes, so an accented letter stored as two UTF-8 bytes counts
    // once. The same split below gives it one copy on the wheel.
    const int count = int(eng::text::codePointCount(letters));
    for (const ScaleInfo& info : scaleInfos)
        if (info.letterCount == count) {
            setting = &info;
            break;
        }
    // A count without an entry of its own takes the last one. With the default table, nine letters
    // use the eight-letter entry: scale 0.78 and size 470.
    if (!setting && !scaleInfos.empty()) setting = &scaleInfos.back();
    if (setting) {
        node().setSizeWithCurrentAnchors(0, setting->letterWheelSize);
        node().setSizeWithCurrentAnchors(1, setting->letterWheelSize);
    }
    const float scale = setting ? setting->letterScale : 1.f;

    // Without a pool the wheel keeps its new size and colour but shows no letters.
    if (!letterUIPool) return;
    for (const std::string& ch : eng::text::codePoints(letters)) {
        Node* copy = letterUIPool->GetObject(&node());
        LetterUI* letter = copy ? copy->getComponent<LetterUI>() : nullptr;
        if (!letter) {
            eng::log::error("[LetterWheel] The letter template has no LetterUI");
            if (copy) letterUIPool->ReturnObjectToPool(copy);
            return;
        }
        // A pooled copy may still carry the look of its last use, so text, colours, indicator and
        // scale are all set again here.
        if (auto* text = letter->letterText.get()) {
            text->setText(ch);
            text->setColor(normalTextColor);
        }
        if (auto* indicator = letter->selectedIndicator.get()) {
            indicator->setColor(packColor);
            indicator->node().setActive(false);
        }
        copy->setLocalScale({scale, scale, 1});
        centreAnchors(*copy);
        letterUIs.emplace_back(letter);
    }
    // The letters go straight to their places. ResetLetterWheel has already set the wheel idle and
    // unlocked, so the guard at the top of Scramble does not refuse this call.
    Scramble(false);
}

// Brings the wheel back to empty and idle. Tweens are destroyed while letterUIs still lists the
// letters; otherwise they could go on moving copies that the pool hands out for the next level.
void LetterWheel::ResetLetterWheel() {
    // A shuffle still running would keep the wheel locked and move letters of the next level.
    scrambleRoutine_.stop();
    // The stopped routine does not reach its own last line, which would have released the lock.
    isAnimatingLetters = false;
    for (auto& ref : letterUIs)
        if (LetterUI* l = ref.get()) UIAnimation::DestroyAllAnimations(l->nodePtr());
    if (letterUIPool) letterUIPool->ReturnAllObjectsToPool();
    letterUIs.clear();
    selectedLetterUIs.clear();
    // A drag cut short by a new level must not hand its old letters to the next release.
    state = State::Idle;
    // The list of chosen letters is empty by now, so this wipes the stroke.
    SetLinePoints(nullptr);
}

// Spreads the places evenly on the largest circle that fits the rectangle, starting at the top.
// Four letters on a wheel of size 410 sit 205 from the centre, 90 degrees apart, the first at (0,
// 205).
std::vector<Vector2> LetterWheel::GetLetterPositions(int letterCount) const {
    std::vector<Vector2> out;
    if (letterCount <= 0) return out;
    eng::Rect r = node().rect();
    float radius = std::min(r.width, r.height) / 2;
    for (int k = 0; k < letterCount; ++k)
        out.push_back(WordGame::Utilities::Rotate({0, 1}, 360.f / float(letterCount) * float(k)) * radius);
    return out;
}

// Returns places in letter order: entry k is meant for letterUIs[k]. The mixing is 10 random swaps
// per letter, so 50 for five letters.
std::vector<Vector2> LetterWheel::PickRandomPositionsForLetters() {
    const int n = int(letterUIs.size());
    std::vector<Vector2> places = GetLetterPositions(n);
    if (n >= 2) {
        for (int i = 0; i < 10 * n; ++i) std::swap(places[size_t(eng::Random::range(0, n))], places[size_t(eng::Random::range(0, n))]);
        // A shuffle could by chance leave everything where it was. If the first letter would land
        // within one unit of its present spot, it trades places with another letter, so at least
        // that one visibly moves.
        LetterUI* first = letterUIs[0].get();
        if (first && Vector2::distance(places[0], first->node().anchoredPosition()) <= 1.f)
            std::swap(places[0], places[size_t(eng::Random::range(1, n))]);
    }
    return places;
}

void LetterWheel::Scramble(bool animate) {
    // Moving letters during a swipe would pull them away from under the finger and the stroke, and
    // a second shuffle would compete with the tweens of the first.
    if (state == State::Selecting || isAnimatingLetters) return;
    std::vector<Vector2> places = PickRandomPositionsForLetters();
    if (!animate) {
        for (size_t k = 0; k < letterUIs.size() && k < places.size(); ++k)
            if (LetterUI* l = letterUIs[k].get()) PlaceLetter(*l, places[k]);
        return;
    }
    // The handle is kept so that ResetLetterWheel can stop the shuffle when a new level arrives.
    scrambleRoutine_ = startRoutine(AnimateLettersTo(std::move(places)));
}

// Slides the letters to their places while isAnimatingLetters keeps selection and further shuffles
// out. The places are taken by value because the routine is suspended during the slide and needs
// them again afterwards.
eng::Routine LetterWheel::AnimateLettersTo(std::vector<Vector2> places) {
    isAnimatingLetters = true;
    // Works on its own list, so both loops see the same letters in the same order on either side
    // of the wait; a letter destroyed meanwhile reads as null and is skipped.
    std::vector<eng::Ref<LetterUI>> moving = letterUIs;
    for (size_t k = 0; k < moving.size() && k < places.size(); ++k) {
        LetterUI* l = moving[k].get();
        if (!l) continue;
        for (UIAnimation* a : {UIAnimation::PositionX(l->nodePtr(), places[k].x, kScrambleDuration),
                               UIAnimation::PositionY(l->nodePtr(), places[k].y, kScrambleDuration)}) {
            if (!a) continue;
            a->style = UIAnimation::Style::EaseOut;
            a->Play();
        }
    }
    co_await eng::wait(double(kScrambleDuration));
    // The tweens may be a frame behind the wait; the letters end exactly on their places.
    for (size_t k = 0; k < moving.size() && k < places.size(); ++k)
        if (LetterUI* l = moving[k].get()) {
            // The tweens are removed before the final placement, since one still running would
            // move the letter again on its next step.
            UIAnimation::DestroyAllAnimations(l->nodePtr());
            PlaceLetter(*l, places[k]);
        }
    isAnimatingLetters = false;
}

void LetterWheel::PlaceLetter(LetterUI& letter, Vector2 p) {
    centreAnchors(letter.node());
    letter.node().setAnchoredPosition(p);
}

// With a centred pivot the rectangle's centre is zero and this is just the anchored position. For
// any other pivot the offset shrinks with the letter: a centre 75 from the pivot lies 69 away at
// scale 0.92.
Vector2 LetterWheel::LetterCentre(const LetterUI& letter) const {
    const Node& n = letter.node();
    Vector3 s = n.localScale();
    Vector2 c = n.rect().center();
    return n.anchoredPosition() + Vector2{c.x * s.x, c.y * s.y};
}

// The result is measured from the wheel's centre, like the letter positions it is compared with.
// On failure the output is left untouched.
bool LetterWheel::ScreenToWheel(Vector2 screen, Vector2& out) const {
    auto local = eng::ui::screenToLocalInRect(node(), screen, eng::ui::cameraFor(node()));
    if (!local) return false;
    out = *local - node().rect().center();
    return true;
}

std::string LetterWheel::SelectedWord() const {
    std::string word;
    for (const auto& ref : selectedLetterUIs)
        if (const LetterUI* l = ref.get()) word += l->Letter();
    return word;
}

void LetterWheel::onPointerDown(eng::ui::PointerEventData& e) {
    // Set even when the press hits no letter, so shuffling stays refused until the pointer is
    // released.
    state = State::Selecting;
    UpdateSelecting(e.position);
}

void LetterWheel::onInitializePotentialDrag(eng::ui::PointerEventData& e) {
    // Letters are taken from the first pixel of movement, not after the drag threshold.
    e.useDragThreshold = false;
}

void LetterWheel::onDrag(eng::ui::PointerEventData& e) { UpdateSelecting(e.position); }

void LetterWheel::onPointerUp(eng::ui::PointerEventData& e) { EndSelecting(); }

// Serves both the press and each drag event. Letters are tested at the reported position only, not
// along the path between two events.
void LetterWheel::UpdateSelecting(Vector2 screenPosition) {
    if (isAnimatingLetters) return;
    Vector2 p;
    if (!ScreenToWheel(screenPosition, p)) return;
    // Loops over a copy, because ChooseLetter calls listeners, and one that sets up another level
    // would change letterUIs in the middle of the loop.
    const std::vector<eng::Ref<LetterUI>> letters = letterUIs;
    for (const auto& ref : letters) {
        LetterUI* l = ref.get();
        if (!l) continue;
        // Compares the letter objects, not their text: each can be used once per swipe, while a
        // word with a double letter can use two copies showing the same character.
        bool chosen = std::any_of(selectedLetterUIs.begin(), selectedLetterUIs.end(),
                                  [l](const eng::Ref<LetterUI>& s) { return s.get() == l; });
        if (chosen) continue;
        // The limit itself still counts as a hit. With the builder's 62, eight letters on a circle
        // of size 470 are about 180 apart, more than twice the limit, so one position cannot take
        // two of them.
        if (Vector2::distance(LetterCentre(*l), p) <= selectThreshold) ChooseLetter(l);
    }
    // Comes after the loop because ChooseLetter draws the stroke through the letters alone; this
    // call adds the finger's end again.
    if (lineFollowsFinger) SetLinePoints(&p);
}

// The letter joins the list first, so both the stroke and the word sent to the listeners already
// include it.
void LetterWheel::ChooseLetter(LetterUI* letter) {
    selectedLetterUIs.emplace_back(letter);
    if (auto* t = letter->letterText.get()) t->setColor(selectedTextColor);
    if (auto* ind = letter->selectedIndicator.get()) ind->node().setActive(true);
    SetLinePoints(nullptr);
    OnSelectedLettersUpdated.invoke(SelectedWord());
}

void LetterWheel::EndSelecting() {
    state = State::Idle;
    // Read before the swap below, which empties the list the word is built from.
    const std::string word = SelectedWord();
    // The list is taken first, so a listener that sets up a new level finds a clean wheel.
    std::vector<eng::Ref<LetterUI>> chosen;
    chosen.swap(selectedLetterUIs);
    // A press that took no letter gives an empty word and is not reported.
    if (!word.empty() && OnWordSelected.count() > 0) OnWordSelected.invoke(word);
    // Runs after the listeners. If one of them has set up a new level, a copy may already be in
    // use again, and plain colour with a hidden indicator is also how Setup leaves a fresh letter.
    for (const auto& ref : chosen)
        if (LetterUI* l = ref.get()) {
            if (auto* t = l->letterText.get()) t->setColor(normalTextColor);
            if (auto* ind = l->selectedIndicator.get()) ind->node().setActive(false);
        }
    SetLinePoints(nullptr);
}

// Draws the stroke through the chosen letters, plus the free end when one is given. With no
// letters chosen the line gets no points, which is how callers erase it.
void LetterWheel::SetLinePoints(const Vector2* freeEnd) {
    UILine* line = uiLine.get();
    if (!line) return;
    std::vector<Vector2> wheelPoints;
    for (const auto& ref : selectedLetterUIs)
        if (const LetterUI* l = ref.get()) wheelPoints.push_back(LetterCentre(*l));
    // The free end must lie outside the last letter's reach, so a finger resting on that letter
    // does not draw a short stub. It also needs a chosen letter to start from.
    if (freeEnd && !wheelPoints.empty() && Vector2::distance(*freeEnd, wheelPoints.back()) > selectThreshold)
        wheelPoints.push_back(*freeEnd);

    // Wheel-centre space to the line's own space.
    const Node& wheel = node();
    const Node& ln = line->node();
    const Vector2 wheelCentre = wheel.rect().center();
    std::vector<Vector2> points;
    points.reserve(wheelPoints.size());
    for (const Vector2& p : wheelPoints) {
        // Wheel points are measured from the rectangle's centre, whereas localToWorld expects the
        // node's own space, so the centre is added first. A point the line's node cannot convert
        // is left out.
        auto local = ln.worldToLocal(wheel.localToWorld(Vector3(p + wheelCentre)));
        if (local) points.push_back(Vector2(*local));
    }
    line->SetPoints(points);
}

// ======================================================================== SelectedLetters

std::unique_ptr<eng::Component> SelectedLetters::cloneComponent() const {
    // Only the configured references are carried over; the copies in flight stay with the label
    // that made them.
    auto c = std::make_unique<SelectedLetters>();
    c->container = container;
    c->backgroundImage = backgroundImage;
    c->selectedLettersText = selectedLettersText;
    return c;
}

void SelectedLetters::remapRefs(const eng::RefRemap& remap) {
    remap(container);
    remap(backgroundImage);
    remap(selectedLettersText);
}

void SelectedLetters::SetSelectedLetters(const std::string& selectedLetters, Color packColor) {
    // Comes first, because a shake still running would keep moving the label and then fade it out
    // while the next word is being spelled.
    stopAllRoutines();
    Node* box = container.get();
    auto* bg = backgroundImage.get();
    if (box) {
        UIAnimation::DestroyAllAnimations(box);
        box->setActive(true);
        for (auto* g : box->getComponents<eng::ui::CanvasGroup>())
            if (!g->isDestroyRequested()) g->alpha = 1;
        // A shake cut short would leave the label off centre.
        if (box->isUIRect()) box->setAnchoredPosition({0, box->anchoredPosition().y});
    }
    if (bg) {
        UIAnimation::DestroyAllAnimations(bg->nodePtr());
        // Replaces both the refusal colour left by SetWrong and the transparency left by
        // FadeBackground.
        bg->setColor(packColor);
    }
    if (auto* text = selectedLettersText.get()) {
        // SetCorrect and SetExtraWord hide the text by setting its opacity to zero, so it has to
        // be restored for the next word.
        text->setColor(withAlpha(text->color(), 1));
        text->setText(selectedLetters);
    }
}

void SelectedLetters::FadeBackground() {
    auto* bg = backgroundImage.get();
    if (!bg) return;
    if (UIAnimation* a = UIAnimation::Color(bg, withAlpha(bg->color(), 0), kFadeDuration)) a->Play();
}

// An opacity group the tween adds itself is removed again when the tween ends, which would show
// the faded object again; so the faded objects keep a group of their own.
static void EnsureOwnGroup(Node* n) {
    if (!n) return;
    for (auto* g : n->getComponents<eng::ui::CanvasGroup>())
        if (!g->isDestroyRequested()) return;
    // The group exists for fading only, so it is set not to block pointer hits.
    n->addComponent<eng::ui::CanvasGroup>()->blocksRaycasts = false;
}

void SelectedLetters::FadeContainer() {
    EnsureOwnGroup(container.get());
    if (UIAnimation* a = UIAnimation::Alpha(container.get(), 0, kFadeDuration)) a->Play();
}

Node* SelectedLetters::MakeTextCopy() {
    auto* text = selectedLettersText.get();
    if (!text) return nullptr;
    Node& src = text->node();
    Vector2 centre = centreInParent(src);
    Node* copy = eng::clone(src, src.parent());
    if (!copy) return nullptr;
    copy->setName("SelectedLettersCopy");
    centreAnchors(*copy);
    copy->setAnchoredPosition(centre);
    if (auto* t = copy->getComponent<eng::ui::Text>()) {
        t->raycastTarget = false;
        t->setHorizontalOverflow(eng::ui::HorizontalWrap::Overflow);
        // The width is set before the preferred height is asked for, so the height is measured
        // with the width already in place.
        copy->setSizeDelta({t->preferredWidth(), copy->sizeDelta().y});
        copy->setSizeDelta({copy->sizeDelta().x, t->preferredHeight()});
    }
    // Copies end fully transparent; they are dropped a little after their flight.
    eng::destroy(copy, kFadeDuration * 2);
    // Entries whose node is gone or about to go are dropped on each new copy, so the list does not
    // grow with every word found.
    std::erase_if(flyingCopies, [](const eng::Ref<Node>& r) { return !r.live() || r->isDestroyRequested(); });
    flyingCopies.emplace_back(copy);
    return copy;
}

// The copy has to be made before the label's text turns transparent, or it would be cloned
// invisible. The copy then rises and fades while the background fades in place.
void SelectedLetters::SetCorrect() {
    FadeBackground();
    Node* copy = MakeTextCopy();
    if (auto* text = selectedLettersText.get()) text->setColor(withAlpha(text->color(), 0));
    if (!copy) return;
    if (auto* t = copy->getComponent<eng::ui::Text>())
        if (UIAnimation* a = UIAnimation::Color(t, withAlpha(t->color(), 0), kFadeDuration)) {
            a->style = UIAnimation::Style::EaseOut;
            a->Play();
        }
    if (UIAnimation* a = UIAnimation::PositionY(copy, copy->anchoredPosition().y + kFlyUpDistance, kFadeDuration)) {
        a->style = UIAnimation::Style::EaseOut;
        a->Play();
    }
}

void SelectedLetters::SetExtraWord(Node* animateTo) {
    FadeBackground();
    Node* copy = MakeTextCopy();
    if (auto* text = selectedLettersText.get()) text->setColor(withAlpha(text->color(), 0));
    if (!copy) return;
    auto play = [](UIAnimation* a, UIAnimation::Style style) {
        if (!a) return;
        a->style = style;
        a->Play();
    };
    EnsureOwnGroup(copy);
    play(UIAnimation::Alpha(copy, 0, kFadeDuration), UIAnimation::Style::EaseIn);
    // Without a target the copy still fades and shrinks, but stays where it is.
    if (animateTo && copy->parent()) {
        Node* parent = copy->parent();
        // The parent's rectangle centre is subtracted because the copy's anchors are centred, so
        // its anchored position counts from there.
        Vector2 target = WordGame::Utilities::SwitchToRect(animateTo, parent) -
                         (parent->isUIRect() ? parent->rect().center() : Vector2{});
        play(UIAnimation::PositionX(copy, target.x, kFadeDuration), UIAnimation::Style::EaseOut);
        play(UIAnimation::PositionY(copy, target.y, kFadeDuration), UIAnimation::Style::EaseOut);
    }
    play(UIAnimation::ScaleX(copy, kFlyToScale, kFadeDuration), UIAnimation::Style::EaseIn);
    play(UIAnimation::ScaleY(copy, kFlyToScale, kFadeDuration), UIAnimation::Style::EaseIn);
}

void SelectedLetters::SetWrong() {
    // A rejected word must never look found: the label leaves the pack colour (a green in the
    // first world) for the refusal colour while it shakes.
    if (auto* bg = backgroundImage.get()) {
        UIAnimation::DestroyAllAnimations(bg->nodePtr());
        bg->setColor(withAlpha(Theme::kNegative, bg->color().a));
    }
    startRoutine(Shake());
}

// A repeated word just fades out, with neither the shake nor the refusal colour of a wrong one.
void SelectedLetters::SetAlreadyFound() { FadeContainer(); }

eng::Routine SelectedLetters::Shake() {
    // Swings left, right, left, right and back to 0, the same resting position SetSelectedLetters
    // restores. The fade starts only after all five steps have had their time.
    for (float x : {-kShakeAmount, kShakeAmount, -kShakeAmount, kShakeAmount, 0.f}) {
        if (UIAnimation* a = UIAnimation::PositionX(container.get(), x, kShakeStep)) a->Play();
        co_await eng::wait(double(kShakeStep));
    }
    FadeContainer();
}

// ======================================================================== ExtraWords

std::unique_ptr<eng::Component> ExtraWords::cloneComponent() const {
    // The shake count and resting place are not copied, so a clone does not inherit a shake
    // running on its source.
    auto c = std::make_unique<ExtraWords>();
    c->extraWordsText = extraWordsText;
    return c;
}

void ExtraWords::remapRefs(const eng::RefRemap& remap) { remap(extraWordsText); }

void ExtraWords::SetNumExtraWordsFound(int value) {
    if (auto* t = extraWordsText.get()) t->setText(std::to_string(value));
}

void ExtraWords::Shake() { startRoutine(ShakeContainer()); }

eng::Routine ExtraWords::ShakeContainer() {
    Node* n = nodePtr();
    if (!n || !n->isUIRect()) {
        eng::log::warning("[ExtraWords] The counter has no rectangle to shake");
        co_return;
    }
    // A shake started while another runs keeps the first one's resting place, so overlapping
    // shakes never leave the counter off its spot.
    if (shaking_ == 0) restX_ = n->anchoredPosition().x;
    // Ties the count to the routine's lifetime: it drops when the routine finishes, and also if
    // its frame is destroyed during a wait. A count stuck above zero would keep restX_ from being
    // read again.
    struct Guard {
        int& count;
        explicit Guard(int& c) : count(c) { ++count; }
        ~Guard() { --count; }
    } guard(shaking_);
    // Offsets are taken from the stored place, not the current one. For a counter resting at -390,
    // a second shake begun mid-swing still ends at -390.
    const float start = restX_;
    const float offsets[] = {kShakeAmount, -kShakeAmount, kShakeAmount, -kShakeAmount, 0.f};
    for (int step = 0; step < 5; ++step) {
        if (step > 0) co_await eng::wait(double(kShakeStep));
        if (UIAnimation* a = UIAnimation::PositionX(n, start + offsets[step], kShakeStep)) a->Play();
    }
    // Holds the guard until the last tween has had its time, so the next shake reads the counter's
    // x after it has settled.
    co_await eng::wait(double(kShakeStep));
}

// ======================================================================== builder

namespace LetterWheelBuilder {

namespace {
// Size of a letter before the per-level scale; the margin of the disc behind the wheel is derived
// from it too.
constexpr float kLetterSize = 150;
}

eng::Template LetterTemplate() {
    return eng::Template("LetterUI", [](Node& root) {
        root.makeUIRect();
        centreAnchors(root);
        root.setSizeDelta({kLetterSize, kLetterSize});
        // The face: a round button in the panel colour. It takes the hits, which bubble up to
        // the wheel, so a press anywhere on a letter reaches the wheel's handlers.
        auto* face = root.addComponent<eng::ui::Image>();
        face->setSprite(Theme::Circle());
        face->setColor(Theme::kPanel);

        // Created before the text, so the highlight is drawn beneath the character instead of
        // covering it.
        Node* indicator = Node::createUI("SelectedIndicator", &root);
        UiBuild::Stretch(indicator);
        auto* ind = indicator->addComponent<eng::ui::Image>();
        ind->setSprite(Theme::Circle());
        ind->raycastTarget = false;
        indicator->setActive(false);

        Node* textNode = Node::createUI("Text", &root);
        UiBuild::Stretch(textNode);
        auto* text = UiBuild::AddText(textNode, "", 84, Theme::kText);
        text->setFontStyle(eng::ui::FontStyle::Bold);
        text->setHorizontalOverflow(eng::ui::HorizontalWrap::Overflow);
        text->setVerticalOverflow(eng::ui::VerticalWrap::Overflow);

        // Sits on the root node because Setup looks for this component on the pooled copy itself.
        auto* letter = root.addComponent<LetterUI>();
        letter->letterText = text;
        letter->selectedIndicator = ind;
    });
}

// Entries are letter count, letter scale and wheel size. More letters get smaller faces on a
// larger circle: three are 165 wide, eight are 117 wide. The last entry also serves counts not
// listed, so the order matters.
std::vector<LetterWheel::ScaleInfo> DefaultScaleInfos() {
    return {
        {3, 1.10f, 380}, {4, 1.05f, 410}, {5, 1.0f, 430}, {6, 0.92f, 450}, {7, 0.85f, 460}, {8, 0.78f, 470},
    };
}

// Builds the whole area around the given position and returns the parts other code needs. The
// letters themselves appear only once Setup is called on the wheel.
LetterWheelNodes Build(Node* parent, Vector2 pos) {
    LetterWheelNodes out;
    Node* root = Node::createUI("LetterWheelArea", parent);
    UiBuild::Place(root, pos, {1000, 980});
    out.root = root;

    // The label above the wheel: a pill in the pack colour with the letters spelled so far.
    Node* labelNode = Node::createUI("SelectedLetters", root);
    UiBuild::Place(labelNode, {0, 410}, {900, 130});
    Node* container = Node::createUI("Container", labelNode);
    UiBuild::Stretch(container);
    // Having this group from the start also means EnsureOwnGroup finds one on the container and
    // adds none.
    auto* group = container->addComponent<eng::ui::CanvasGroup>();
    group->alpha = 0; // nothing spelled yet
    group->blocksRaycasts = false;
    Node* background = Node::createUI("Background", container);
    UiBuild::Place(background, {0, 0}, {620, 116});
    auto* bgImage = UiBuild::AddPanel(background, Theme::kPrimary);
    bgImage->raycastTarget = false;
    Node* textNode = Node::createUI("Text", container);
    UiBuild::Place(textNode, {0, 0}, {600, 116});
    auto* text = UiBuild::AddText(textNode, "", Theme::kFontTitle, Theme::kTextOnColour);
    text->setFontStyle(eng::ui::FontStyle::Bold);
    text->setHorizontalOverflow(eng::ui::HorizontalWrap::Overflow);
    auto* selected = labelNode->addComponent<SelectedLetters>();
    selected->container = container;
    selected->backgroundImage = bgImage;
    selected->selectedLettersText = text;
    out.selectedLetters = selected;

    // The wheel: a translucent disc a little larger than the circle the letters sit on.
    Node* wheelNode = Node::createUI("LetterWheel", root);
    // This size holds until Setup applies the one for the level's letter count; the stretched disc
    // and line follow it.
    UiBuild::Place(wheelNode, {0, -40}, {430, 430});
    Node* disc = Node::createUI("Disc", wheelNode);
    UiBuild::Stretch(disc);
    // The disc reaches 93 beyond the wheel on each side, so a wheel of 430 gets a disc of 616.
    // Letters are centred on the wheel's edge, and the largest default face extends 82.5 from its
    // centre, so it stays within the disc.
    disc->setOffsetMin({-kLetterSize * 0.62f, -kLetterSize * 0.62f});
    disc->setOffsetMax({kLetterSize * 0.62f, kLetterSize * 0.62f});
    auto* discImage = disc->addComponent<eng::ui::Image>();
    discImage->setSprite(Theme::Circle());
    discImage->setColor(withAlpha(Theme::kPanel, 0.22f));

    Node* lineNode = Node::createUI("SwipeLine", wheelNode);
    UiBuild::Stretch(lineNode);
    auto* line = lineNode->addComponent<UILine>();
    // The stroke runs across the letters, so it must not take the presses meant for them.
    line->raycastTarget = false;
    line->thickness = 14;
    line->lineRoundness = 8;
    line->cubicSpline = false;
    line->cubicSplinePoints = 32;
    out.line = line;

    auto* wheel = wheelNode->addComponent<LetterWheel>();
    wheel->uiLine = line;
    wheel->letterUITemplate = LetterTemplate();
    wheel->selectThreshold = 62;
    wheel->lineFollowsFinger = true;
    wheel->normalTextColor = Theme::kText;
    wheel->selectedTextColor = Theme::kTextOnColour;
    wheel->scaleInfos = DefaultScaleInfos();
    out.wheel = wheel;

    // The extra-words counter at the lower left.
    Node* counter = Node::createUI("ExtraWords", root);
    UiBuild::Place(counter, {-390, -420}, {170, 110});
    UiBuild::AddPanel(counter, Theme::kSecondary)->raycastTarget = false;
    Node* countText = Node::createUI("Count", counter);
    UiBuild::Stretch(countText);
    auto* count = UiBuild::AddText(countText, "0", Theme::kFontHeading, Theme::kTextOnColour);
    count->setFontStyle(eng::ui::FontStyle::Bold);
    auto* extra = counter->addComponent<ExtraWords>();
    extra->extraWordsText = count;
    out.extraWords = extra;

    // The shuffle control at the lower right.
    auto* shuffle = UiBuild::TermButton(root, "ShuffleButton", "button_shuffle", "Shuffle", {380, -420},
                                   {230, 110}, Theme::kPrimary);
    // The click handler holds a reference that can be checked instead of a plain pointer, so a
    // click after the wheel is gone does nothing.
    eng::Ref<LetterWheel> wheelRef(wheel);
    shuffle->onClick.add([wheelRef] {
        if (LetterWheel* w = wheelRef.get()) w->Scramble();
    });
    out.shuffleButton = shuffle;
    return out;
}

} // namespace LetterWheelBuilder
