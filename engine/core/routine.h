#pragma once
// Timed sequences as C++20 coroutines. A routine belongs to a component: it is stopped when the
// owner is destroy-requested or its node leaves the active hierarchy, never by disabling the
// component alone. Starting runs the body synchronously up to its first suspension.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace eng {

class Component;

enum class WaitKind { None, NextFrame, Scaled, Unscaled, Until, FixedStep, Child, External };

namespace detail {
struct RoutineState;
}

class Routine {
public:
    struct promise_type {
        WaitKind kind = WaitKind::None;
        int64_t dueNs = 0;
        std::function<bool()> until;
        uint64_t childId = 0;
        std::shared_ptr<bool> externalDone;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = o.h_;
            o.h_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle release() {
        Handle h = h_;
        h_ = {};
        return h;
    }
    explicit operator bool() const { return bool(h_); }

private:
    Handle h_;
};

// A handle on a started routine. Stopping twice, or after the owner is gone, does nothing.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(uint64_t id) : id_(id) {}
    bool running() const;
    void stop() const;
    uint64_t id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }

    // co_await handle: resumes once that routine has ended.
    bool await_ready() const { return !running(); }
    void await_suspend(Routine::Handle h) const {
        h.promise().kind = WaitKind::Child;
        h.promise().childId = id_;
    }
    void await_resume() const {}

private:
    uint64_t id_ = 0;
};

namespace detail {
int64_t scaledNowNs();
int64_t unscaledNowNs();
int64_t toNs(double seconds);
} // namespace detail

struct WaitAwaiter {
    double seconds;
    bool unscaled;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        auto& p = h.promise();
        if (seconds <= 0) {
            p.kind = WaitKind::NextFrame;
            return;
        }
        p.kind = unscaled ? WaitKind::Unscaled : WaitKind::Scaled;
        p.dueNs = (unscaled ? detail::unscaledNowNs() : detail::scaledNowNs()) + detail::toNs(seconds);
    }
    void await_resume() const noexcept {}
};

struct SimpleAwaiter {
    WaitKind kind;
    std::function<bool()> pred;
    std::shared_ptr<bool> done;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        auto& p = h.promise();
        p.kind = kind;
        p.until = pred;
        p.externalDone = done;
    }
    void await_resume() const noexcept {}
};

// Scaled seconds; a positive wait never ends while the time scale is 0.
inline WaitAwaiter wait(double seconds) { return {seconds, false}; }
// An int overload, so wait(0) never collides with the C library's wait(int*).
inline WaitAwaiter wait(int seconds) { return {double(seconds), false}; }
inline WaitAwaiter waitReal(double seconds) { return {seconds, true}; }
inline SimpleAwaiter nextFrame() { return {WaitKind::NextFrame, {}, {}}; }
// Checked once per frame from the next frame on; no time-out.
inline SimpleAwaiter waitUntil(std::function<bool()> pred) { return {WaitKind::Until, std::move(pred), {}}; }
inline SimpleAwaiter nextFixedStep() { return {WaitKind::FixedStep, {}, {}}; }
// Resumes in the first routine phase after *done became true (network completions use this).
inline SimpleAwaiter waitExternal(std::shared_ptr<bool> done) { return {WaitKind::External, {}, std::move(done)}; }

} // namespace eng
