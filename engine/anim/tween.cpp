/*
 * Turns each tween request into a heap record and advances the records once per tween phase. The
 * factories store the target value and queue the record in `added`; runTweens moves it to
 * `active`, and step waits out the delay, lets begin capture the start value, then maps elapsed
 * time to progress for apply to write. Killing and completing only mark a record dead, and
 * runTweens erases it after its loop, so callbacks may start or stop tweens while records are
 * being stepped.
 */
#include "engine/anim/tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>

#include <tweeny/easing.h>

#include "engine/anim/properties.h"
#include "engine/anim/system.h"
#include "engine/core/engine.h"
#include "engine/util/log.h"

namespace eng {

float ease(Ease e, float p) {
    // Pins both ends to exact values and keeps out-of-range progress away from the easing
    // functions. In between, the Back eases leave the 0 to 1 range.
    if (p <= 0) return 0;
    if (p >= 1) return 1;
    using E = tweeny::easing;
    switch (e) {
    case Ease::Linear: return E::linear.run(p, 0.f, 1.f);
    case Ease::InQuad: return E::quadraticIn.run(p, 0.f, 1.f);
    case Ease::OutQuad: return E::quadraticOut.run(p, 0.f, 1.f);
    case Ease::InOutQuad: return E::quadraticInOut.run(p, 0.f, 1.f);
    case Ease::InCubic: return E::cubicIn.run(p, 0.f, 1.f);
    case Ease::OutCubic: return E::cubicOut.run(p, 0.f, 1.f);
    case Ease::InOutCubic: return E::cubicInOut.run(p, 0.f, 1.f);
    case Ease::InSine: return E::sinusoidalIn.run(p, 0.f, 1.f);
    case Ease::OutSine: return E::sinusoidalOut.run(p, 0.f, 1.f);
    case Ease::InOutSine: return E::sinusoidalInOut.run(p, 0.f, 1.f);
    case Ease::InExpo: return E::exponentialIn.run(p, 0.f, 1.f);
    case Ease::OutExpo: return E::exponentialOut.run(p, 0.f, 1.f);
    case Ease::InOutExpo: return E::exponentialInOut.run(p, 0.f, 1.f);
    case Ease::InBack: return E::backIn.run(p, 0.f, 1.f);
    case Ease::OutBack: return E::backOut.run(p, 0.f, 1.f);
    case Ease::InOutBack: return E::backInOut.run(p, 0.f, 1.f);
    }
    return p;
}

namespace {

enum class Op { MoveWorld, MoveLocal, Scale, Rotate, Colour, Value, Path };

struct Rec {
    uint64_t id = 0;
    Op op = Op::Value;
    TweenKind kind = TweenKind::Value;
    Ref<Node> node;       // the tweened node (for colour: the component's node)
    // Tells a value tween without an owner, which has no node to lose, from one whose node has
    // gone.
    bool needsNode = false;
    Ref<Component> comp;  // colour target
    const anim::ColorBinding* colour = nullptr;
    Timing timing;
    Vector3 fromV, toV;
    Vector3 eulerAtStart;
    Color fromC, toC;
    // For a rotation, toF holds the requested angle until begin rewrites it as the nearest
    // equivalent to fromF.
    float fromF = 0, toF = 0;
    std::vector<Vector3> path;
    // Same size as path once begun: points at 0, 3 and 7 along a line give {0, 3, 7}.
    std::vector<float> cumulative; // length up to each path point
    std::function<void(float)> onUpdate;
    double elapsed = 0; // summed in double so frame-counted ends are exact
    double duration = 0;
    bool begun = false;
    bool dead = false;
};

struct World {
    std::vector<std::unique_ptr<Rec>> active;
    std::vector<std::unique_ptr<Rec>> added; // start updating from the next tween phase
    // Starts at 1 because id 0 marks an empty handle.
    uint64_t nextId = 1;
};

World& world() { return anim::perEngine<World>(); }

// For a colour tween both the node and the component must be live; an ownerless value tween is
// never gone.
bool targetGone(const Rec& r) {
    if (r.needsNode && !r.node.live()) return true;
    if (r.op == Op::Colour && !r.comp.live()) return true;
    return false;
}

template <class F>
void forEachRec(F&& f) {
    World& w = world();
    for (auto& r : w.active) f(*r);
    for (auto& r : w.added) f(*r);
}

// Marks matches in both lists without erasing, so a callback can call this in the middle of an
// update. With no kind given, value tweens owned by the node match too.
void killMatching(const Node* n, std::optional<TweenKind> kind) {
    if (!n) return;
    forEachRec([&](Rec& r) {
        if (!r.dead && r.needsNode && r.node.get() == n && (!kind || r.kind == *kind)) r.dead = true;
    });
}

// The older tween of the same kind is stopped here and not when the new one's delay ends, so a
// delayed move halts the current move at once. The new record is queued after that, or it would
// match and kill itself.
TweenHandle add(std::unique_ptr<Rec> r) {
    if (Engine* e = Engine::current()) anim::install(*e);
    World& w = world();
    r->id = w.nextId++;
    // The same-kind rule: a value tween has no kind to clash with.
    if (r->kind != TweenKind::Value && r->needsNode) killMatching(r->node.get(), r->kind);
    TweenHandle h(r->id);
    w.added.push_back(std::move(r));
    return h;
}

// Returns null after a warning when the node is missing or being destroyed; the factories turn
// that into an empty handle.
std::unique_ptr<Rec> makeNodeRec(Node* node, Op op, TweenKind kind, Timing timing, const char* what) {
    if (!node || node->isDestroyRequested()) {
        log::warning(std::string("Tween.") + what + ": no node");
        return nullptr;
    }
    auto r = std::make_unique<Rec>();
    r->op = op;
    r->kind = kind;
    r->node = Ref<Node>(node);
    r->needsNode = true;
    r->timing = std::move(timing);
    return r;
}

// Distance over all four channels, used for speed timing: opaque black to opaque white is about
// 1.73, so speed 1 takes about 1.73 seconds.
float colourDistance(Color a, Color b) {
    Color d = a - b;
    return std::sqrt(d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a);
}

float wrapDegrees(float d) {
    // fmod keeps the sign, so one correction is enough to land in -180 to 180. From 350 to 10 the
    // difference is -340, which becomes 20, and the turn ends at 370.
    d = std::fmod(d, 360.f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

// Captures start values and fixes the duration, when the delay has run out.
void begin(Rec& r) {
    r.begun = true;
    Node* n = r.node.get();
    float distance = 0;
    switch (r.op) {
    case Op::MoveWorld:
        // Reading the start now means movement of the node during the delay is taken into account.
        r.fromV = n->position();
        distance = Vector3::distance(r.fromV, r.toV);
        break;
    case Op::MoveLocal:
        r.fromV = n->localPosition();
        distance = Vector3::distance(r.fromV, r.toV);
        break;
    case Op::Scale:
        r.fromV = n->localScale();
        distance = Vector3::distance(r.fromV, r.toV);
        break;
    case Op::Rotate:
        r.eulerAtStart = n->localEulerAngles();
        r.fromF = r.eulerAtStart.z;
        r.toF = r.fromF + wrapDegrees(r.toF - r.fromF);
        distance = std::fabs(r.toF - r.fromF);
        break;
    case Op::Colour:
        r.fromC = r.colour->get(*r.comp.get());
        distance = colourDistance(r.fromC, r.toC);
        break;
    case Op::Value:
        distance = std::fabs(r.toF - r.fromF);
        break;
    case Op::Path: {
        // The current position becomes point 0. As movePath never stores an empty list, the path
        // has at least two points here.
        r.path.insert(r.path.begin(), n->position());
        r.cumulative.assign(1, 0.f);
        for (size_t i = 1; i < r.path.size(); ++i)
            r.cumulative.push_back(r.cumulative.back() + Vector3::distance(r.path[i - 1], r.path[i]));
        distance = r.cumulative.back();
        break;
    }
    }
    // A speed takes precedence over the duration: 10 units at speed 4 take 2.5 seconds. A zero
    // duration makes step finish in this same update.
    if (r.timing.speed) {
        if (*r.timing.speed > 0)
            r.duration = double(distance) / *r.timing.speed;
        else {
            log::warning("Tween: a speed that is not positive");
            r.duration = 0;
        }
    } else {
        r.duration = r.timing.duration;
    }
}

void apply(Rec& r, float p) {
    const float e = r.timing.curve ? r.timing.curve->evaluate(p) : ease(r.timing.ease, p);
    Node* n = r.node.get();
    switch (r.op) {
    case Op::MoveWorld: n->setPosition(r.fromV + (r.toV - r.fromV) * e); break;
    case Op::MoveLocal: n->setLocalPosition(r.fromV + (r.toV - r.fromV) * e); break;
    case Op::Scale: n->setLocalScale(r.fromV + (r.toV - r.fromV) * e); break;
    case Op::Rotate: {
        // x and y are rewritten from the start angles on each update, so other changes to them do
        // not survive while the tween runs.
        Vector3 eul = r.eulerAtStart;
        eul.z = r.fromF + (r.toF - r.fromF) * e;
        n->setLocalEulerAngles(eul);
        break;
    }
    case Op::Colour: r.colour->set(*r.comp.get(), r.fromC + (r.toC - r.fromC) * e); break;
    case Op::Value:
        if (r.onUpdate) r.onUpdate(r.fromF + (r.toF - r.fromF) * e);
        break;
    case Op::Path: {
        const float total = r.cumulative.back();
        // With all points in one place there is no length to divide up, so the node just takes the
        // last point.
        if (total <= 0) {
            n->setPosition(r.path.back());
            break;
        }
        const float d = total * e;
        // Finds the segment holding distance d. With lengths {0, 3, 7} and e = 0.5, d is 3.5, i
        // stops at 2 and f is 0.5 / 4 = 0.125. The bound keeps i on the last segment when an ease
        // overshoots, and f above 1 then carries the node past the end.
        size_t i = 1;
        while (i + 1 < r.cumulative.size() && r.cumulative[i] < d) ++i;
        const float seg = r.cumulative[i] - r.cumulative[i - 1];
        const float f = seg > 0 ? (d - r.cumulative[i - 1]) / seg : 1;
        n->setPosition(r.path[i - 1] + (r.path[i] - r.path[i - 1]) * f);
        break;
    }
    }
}

// Keeps an exception from one tween's callback from stopping the others. An update that throws
// before completion leaves its record alive, so it runs again next frame.
void guarded(const char* what, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        log::error(std::string("Exception in tween ") + what + ": " + e.what());
    } catch (...) {
        log::error(std::string("Exception in tween ") + what);
    }
}

void complete(Rec& r) {
    // Set before the callbacks so that they see this tween as finished, and so a throwing one
    // cannot make it complete twice.
    r.dead = true;
    if (r.timing.onComplete) guarded("completion", r.timing.onComplete);
    if (r.timing.onCompleteCall.empty()) return;
    // An explicit receiver that has gone takes the call with it.
    const bool explicitReceiver = r.timing.receiver.rawEpoch() != 0;
    Node* target = explicitReceiver ? r.timing.receiver.get() : r.node.get();
    // Checked after onComplete has run, since that callback may have destroyed the target.
    if (target && !target->isDestroyRequested()) target->callNamed(r.timing.onCompleteCall);
}

// One tween's step; false when it is finished.
void step(Rec& r, Engine& e) {
    // Also catches a record killed by another tween's callback earlier in the same pass.
    if (r.dead) return;
    if (targetGone(r)) {
        r.dead = true;
        return;
    }
    const double dt = r.timing.ignoreTimeScale ? e.unscaledDelta() : e.delta();
    // The delay runs on the same clock as the tween. Time beyond it is carried over: with a delay
    // of 0.5 and 0.6 elapsed, run starts at 0.1.
    r.elapsed += dt;
    if (!r.begun) {
        if (r.elapsed < r.timing.delay) return;
        begin(r);
    }
    const double run = r.elapsed - r.timing.delay;
    guarded("update", [&] {
        // Avoids dividing by zero, and comes before the loop type, so even an endless loop of no
        // length completes once at its end value.
        if (r.duration <= 0) {
            apply(r, 1);
            complete(r);
            return;
        }
        const double p = run / r.duration;
        // Zero loops count as one cycle. A negative count fails the `loops >= 0` tests below and
        // so repeats until killed.
        const int cycles = std::max(r.timing.loops, 1);
        switch (r.timing.loop) {
        case LoopType::None:
            if (p >= 1) {
                apply(r, 1);
                complete(r);
            } else {
                apply(r, float(p));
            }
            break;
        case LoopType::Restart: {
            // The whole part counts finished cycles and the rest is progress: run 5 with duration
            // 2 gives p = 2.5, so n = 2 and progress 0.5.
            const double n = std::floor(p);
            if (r.timing.loops >= 0 && n >= cycles) {
                apply(r, 1);
                complete(r);
            } else {
                apply(r, float(p - n));
            }
            break;
        }
        case LoopType::PingPong: {
            // A leg is one way, hence two per cycle. At p = 1.25 the leg is 1, an odd one, so
            // progress is 1 - 0.25 = 0.75. The way back retraces the same eased values, and
            // completion rests on the start value.
            const double leg = std::floor(p);
            if (r.timing.loops >= 0 && leg >= 2.0 * cycles) {
                apply(r, 0);
                complete(r);
            } else {
                const float f = float(p - leg);
                apply(r, (long long)leg % 2 == 0 ? f : 1 - f);
            }
            break;
        }
        }
    });
}

} // namespace

namespace anim::detail {
void runTweens() {
    Engine* e = Engine::current();
    if (!e) return;
    World& w = world();
    // Tweens queued before this phase get their first step now; those started by callbacks in the
    // loop below wait for the next phase.
    for (auto& r : w.added) w.active.push_back(std::move(r));
    w.added.clear();
    // Index loop: completions may add tweens (they land in `added`) but never touch `active`.
    for (size_t i = 0; i < w.active.size(); ++i) step(*w.active[i], *e);
    std::erase_if(w.active, [](const std::unique_ptr<Rec>& r) { return r->dead; });
}
} // namespace anim::detail

// A tween whose target was destroy-requested is stopped from that moment, though the record
// is only dropped at the next tween update.
namespace {
bool stopped(const Rec& r) { return r.dead || targetGone(r); }
} // namespace

bool TweenHandle::running() const {
    bool found = false;
    forEachRec([&](Rec& r) { found = found || (r.id == id_ && !stopped(r)); });
    return found;
}

// The record stays stored until the next tween phase but counts as stopped at once. An empty
// handle matches nothing.
void TweenHandle::kill() {
    forEachRec([&](Rec& r) {
        if (r.id == id_) r.dead = true;
    });
}

TweenHandle Tween::moveTo(Node* node, Vector3 worldPos, Timing timing) {
    auto r = makeNodeRec(node, Op::MoveWorld, TweenKind::Move, std::move(timing), "moveTo");
    if (!r) return {};
    r->toV = worldPos;
    return add(std::move(r));
}

TweenHandle Tween::moveLocalTo(Node* node, Vector3 localPos, Timing timing) {
    auto r = makeNodeRec(node, Op::MoveLocal, TweenKind::Move, std::move(timing), "moveLocalTo");
    if (!r) return {};
    r->toV = localPos;
    return add(std::move(r));
}

TweenHandle Tween::scaleTo(Node* node, Vector3 scale, Timing timing) {
    auto r = makeNodeRec(node, Op::Scale, TweenKind::Scale, std::move(timing), "scaleTo");
    if (!r) return {};
    r->toV = scale;
    return add(std::move(r));
}

TweenHandle Tween::rotateTo(Node* node, float zDegrees, Timing timing) {
    auto r = makeNodeRec(node, Op::Rotate, TweenKind::Rotate, std::move(timing), "rotateTo");
    if (!r) return {};
    // Full turns are lost when begin wraps the difference: from 0, a target of 720 does not rotate
    // at all.
    r->toF = zDegrees;
    return add(std::move(r));
}

TweenHandle Tween::colorTo(Component* target, Color colour, Timing timing) {
    const anim::ColorBinding* b = anim::Properties::colorFor(target);
    if (!target || !b) {
        log::warning(std::string("Tween.colorTo: no colour on ") + (target ? target->typeName() : "nothing"));
        return {};
    }
    // The record belongs to the component's node, so a new colour tween also stops one running on
    // another component of that node.
    auto r = makeNodeRec(target->nodePtr(), Op::Colour, TweenKind::Colour, std::move(timing), "colorTo");
    if (!r) return {};
    r->comp = Ref<Component>(target);
    r->colour = b;
    r->toC = colour;
    return add(std::move(r));
}

TweenHandle Tween::value(float from, float to, Timing timing, std::function<void(float)> onUpdate, Node* owner) {
    auto r = std::make_unique<Rec>();
    r->op = Op::Value;
    r->kind = TweenKind::Value;
    if (owner) {
        // An owner already being destroyed gives an empty handle, without the warning the other
        // factories log.
        if (owner->isDestroyRequested()) return {};
        r->node = Ref<Node>(owner);
        r->needsNode = true;
    }
    r->fromF = from;
    r->toF = to;
    r->timing = std::move(timing);
    r->onUpdate = std::move(onUpdate);
    return add(std::move(r));
}

TweenHandle Tween::movePath(Node* node, std::vector<Vector3> waypoints, Timing timing) {
    auto r = makeNodeRec(node, Op::Path, TweenKind::Move, std::move(timing), "movePath");
    if (!r) return {};
    // An empty list becomes a path of no length: the node stays put for the given duration, or
    // completes on the first step when timed by speed.
    if (waypoints.empty()) waypoints.push_back(node->position());
    r->path = std::move(waypoints);
    return add(std::move(r));
}

void Tween::kill(Node* node, std::optional<TweenKind> kind) { killMatching(node, kind); }

bool Tween::isTweening(const Node* node, std::optional<TweenKind> kind) {
    bool found = false;
    forEachRec([&](Rec& r) {
        // needsNode keeps ownerless value tweens, whose node is null, from matching a null
        // argument. Tweens still in their delay count as running.
        if (!stopped(r) && r.needsNode && r.node.get() == node && (!kind || r.kind == *kind)) found = true;
    });
    return found;
}

size_t Tween::count() {
    size_t n = 0;
    forEachRec([&](Rec& r) { n += stopped(r) ? 0 : 1; });
    return n;
}

} // namespace eng
