#pragma once
// The tween service: moves, scales, rotations, colour and value tweens, and paths, advanced in
// the tween phase. A new tween kills the node's running tween of the same kind; a tween never
// completes inside the call that started it (zero-length ones complete at the next update).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/curve.h"
#include "engine/core/node.h"
#include "engine/util/math.h"

namespace eng {

enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InBack, OutBack, InOutBack,
};

// Eased progress for p in [0, 1]; ease(e, 0) = 0 and ease(e, 1) = 1 for every ease.
float ease(Ease e, float p);

enum class LoopType { None, Restart, PingPong };

enum class TweenKind { Move, Scale, Rotate, Colour, Value };

struct Timing {
    // Either a duration or a speed (units per second; duration = distance ÷ speed at start).
    float duration = 0;
    std::optional<float> speed;
    Ease ease = Ease::OutQuad;
    // Replaces the ease when set: progress is read off this curve over [0, 1].
    std::optional<Curve> curve;
    float delay = 0;
    LoopType loop = LoopType::None;
    // Cycles before completing (a ping-pong cycle is there and back); -1 = forever.
    int loops = -1;
    bool ignoreTimeScale = false;
    std::function<void()> onComplete;
    // A named call on completion, on `receiver` or else on the tweened node.
    std::string onCompleteCall;
    Ref<Node> receiver;

    static Timing over(float seconds, Ease e = Ease::OutQuad) {
        Timing t;
        t.duration = seconds;
        t.ease = e;
        return t;
    }
    static Timing atSpeed(float unitsPerSecond, Ease e = Ease::OutQuad) {
        Timing t;
        t.speed = unitsPerSecond;
        t.ease = e;
        return t;
    }
    Timing& withEase(Ease e) { ease = e; return *this; }
    Timing& withCurve(Curve c) { curve = std::move(c); return *this; }
    Timing& after(float seconds) { delay = seconds; return *this; }
    Timing& pingPong(int cycles = -1) { loop = LoopType::PingPong; loops = cycles; return *this; }
    Timing& restart(int cycles = -1) { loop = LoopType::Restart; loops = cycles; return *this; }
    Timing& unscaled() { ignoreTimeScale = true; return *this; }
    Timing& then(std::function<void()> fn) { onComplete = std::move(fn); return *this; }
    Timing& thenCall(std::string name, Node* on = nullptr) {
        onCompleteCall = std::move(name);
        receiver = Ref<Node>(on);
        return *this;
    }
};

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(uint64_t id) : id_(id) {}
    uint64_t id() const { return id_; }
    bool valid() const { return id_ != 0; }
    bool running() const;
    // Stops it without completing.
    void kill();

private:
    uint64_t id_ = 0;
};

class Tween {
public:
    static TweenHandle moveTo(Node* node, Vector3 worldPos, Timing timing);
    static TweenHandle moveLocalTo(Node* node, Vector3 localPos, Timing timing);
    static TweenHandle scaleTo(Node* node, Vector3 scale, Timing timing);
    // Local rotation about z, in degrees, by the shorter way round.
    static TweenHandle rotateTo(Node* node, float zDegrees, Timing timing);
    // The target needs a colour binding (eng::anim::Properties): UI graphics, sprite renderers.
    static TweenHandle colorTo(Component* target, Color colour, Timing timing);
    // `owner`, when given, ties the tween's life to that node.
    static TweenHandle value(float from, float to, Timing timing, std::function<void(float)> onUpdate,
                             Node* owner = nullptr);
    // World-space waypoints from the current position: straight segments at constant speed
    // over the total length, the ease applied to overall progress.
    static TweenHandle movePath(Node* node, std::vector<Vector3> waypoints, Timing timing);

    // Stops without completing. With no kind, every tween on the node.
    static void kill(Node* node, std::optional<TweenKind> kind = std::nullopt);
    static bool isTweening(const Node* node, std::optional<TweenKind> kind = std::nullopt);
    static size_t count();
};

} // namespace eng
