#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Ref.h"

namespace engine {

class Component;
struct RoutineState;

// The return type of a timed sequence: `Routine Blink() { co_await WaitForSeconds(1); ... }`.
// It does nothing until a component starts it with StartRoutine, or a running routine awaits it.
class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_Handle(h) {}
    Routine(Routine&& o) noexcept : m_Handle(std::exchange(o.m_Handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (m_Handle) m_Handle.destroy();
            m_Handle = std::exchange(o.m_Handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (m_Handle) m_Handle.destroy();
    }

    Handle Release() { return std::exchange(m_Handle, {}); }
    bool Valid() const { return static_cast<bool>(m_Handle); }

private:
    Handle m_Handle;
};

// A running routine, as StartRoutine returns it.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : m_State(std::move(s)) {}
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    const std::shared_ptr<RoutineState>& State() const { return m_State; }
    void Reset() { m_State.reset(); }

private:
    std::shared_ptr<RoutineState> m_State;
};

enum class RoutineWait { None, NextFrame, ScaledTime, RealTime, Until, While, EndOfFrame, Child };

struct RoutineState {
    Routine::Handle handle;
    Component* owner = nullptr;
    std::shared_ptr<LifeToken> ownerLife;
    RoutineWait wait = RoutineWait::None;
    double wakeAt = 0.0;
    uint64_t suspendedFrame = 0;
    uint64_t suspendSeq = 0;  // waits that end in the same frame resume in the order they began
    std::function<bool()> condition;
    std::shared_ptr<RoutineState> child;
    RoutineState* waitingParent = nullptr;
    bool running = false;
    bool done = false;
    bool stopped = false;
};

// Awaitables. Each one is only meaningful inside a Routine.
struct WaitForNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
// Waits on scaled time: stands still while timeScale is 0.
struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
// Waits on real time, whatever the time scale.
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
struct WaitWhile {
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// `co_await OtherRoutine()` runs it as a child of the same owner and waits for its end.
struct RoutineAwaiter {
    Routine routine;
    bool await_ready() const noexcept { return !routine.Valid(); }
    bool await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
// `co_await handle` waits for an already running routine to end.
struct RoutineHandleAwaiter {
    RoutineHandle target;
    bool await_ready() const noexcept { return !target.IsRunning(); }
    bool await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
inline RoutineAwaiter operator co_await(Routine&& r) { return RoutineAwaiter{std::move(r)}; }
inline RoutineHandleAwaiter operator co_await(const RoutineHandle& h) { return RoutineHandleAwaiter{h}; }

}  // namespace engine
