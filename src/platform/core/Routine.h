// Timed routines: C++20 coroutines owned by a component. A routine waits for the next
// frame, the end of the frame, seconds of game or real time, a condition, or another
// routine, and ends when its owner is disabled or destroyed.
//
//   Routine Blink() {
//       while (true) { co_await Seconds(0.5f); Toggle(); }
//   }
//   StartCoroutine(Blink());
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

namespace reef {

class Component;
class RoutineScheduler;
struct RoutineTask;

enum class RoutineWait : uint8_t { None, NextFrame, EndOfFrame, GameSeconds, RealSeconds, Until };

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        std::coroutine_handle<> parent;  // the routine awaiting this one, if any
        RoutineTask* task = nullptr;     // the scheduled chain this routine runs in

        // Routine frames are recycled (per size class, per thread), so an effect or a
        // wait started in a steady-state frame allocates nothing once they are warm.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) { Reset(); handle_ = std::exchange(o.handle_, {}); }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it as a child: the parent resumes when the child ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// A started routine, for stopping it or waiting on it.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

namespace detail {
void SetWait(Routine::Handle h, RoutineWait kind, double until);
void SetUntil(Routine::Handle h, std::function<bool()> predicate);
double NowGame();
double NowReal();
}  // namespace detail

// co_await NextFrame(): resume on the next frame, after the components' updates.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SetWait(h, RoutineWait::NextFrame, 0); }
    void await_resume() const noexcept {}
};

// co_await EndOfFrame(): resume after this frame has been drawn.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SetWait(h, RoutineWait::EndOfFrame, 0); }
    void await_resume() const noexcept {}
};

// co_await Seconds(t): t seconds of game time (slowed by the time scale).
struct Seconds {
    float seconds;
    explicit Seconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::SetWait(h, RoutineWait::GameSeconds, detail::NowGame() + seconds);
    }
    void await_resume() const noexcept {}
};

// co_await RealSeconds(t): t seconds of real time, whatever the time scale.
struct RealSeconds {
    float seconds;
    explicit RealSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::SetWait(h, RoutineWait::RealSeconds, detail::NowReal() + seconds);
    }
    void await_resume() const noexcept {}
};

// co_await Until(pred): goes on at once if pred() holds, else on the first later frame
// where it holds (checked once per frame, after the components' updates).
struct Until {
    std::function<bool()> predicate;
    template <typename F>
        requires(!std::is_same_v<std::decay_t<F>, Until>)
    explicit Until(F&& p) : predicate(std::forward<F>(p)) {}
    bool await_ready() const { return predicate && predicate(); }
    void await_suspend(Routine::Handle h) { detail::SetUntil(h, std::move(predicate)); }
    void await_resume() const noexcept {}
};

// Runs every started routine on the engine's frame loop.
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait; returns an empty handle when
    // it finished without waiting.
    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component* owner);
    bool IsRunning(RoutineHandle handle) const;
    size_t runningCount() const;

    // Frame phases, called by the engine.
    void ResumeFramePhase(int64_t frame, double gameTime, double realTime);
    void ResumeEndOfFramePhase(int64_t frame);
    void StopEverything();

private:
    friend void detail::SetWait(Routine::Handle, RoutineWait, double);
    friend void detail::SetUntil(Routine::Handle, std::function<bool()>);
    struct Impl;
    Impl* impl_;
};

}  // namespace reef
