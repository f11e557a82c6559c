// Resumable routines as C++20 coroutines. A routine is started on a component (or on
// the engine), runs at once up to its first wait, and is resumed by the frame loop:
//
//   Routine MyComponent::blink() {
//       co_await waitSeconds(0.5f);   // scaled time
//       co_await nextFrame();
//       co_await endOfFrame();
//       co_await waitUntil([&] { return request->isDone(); });
//       co_await otherRoutine();      // runs the other routine and waits for its end
//   }
#pragma once

#include "platform/core/CoroutineSupport.h"
#include "platform/core/Ref.h"

#include <functional>
#include <memory>
#include <type_traits>

namespace platform {

class Component;
class Engine;
struct RoutineState;

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { NextFrame, SecondsScaled, SecondsRealtime, EndOfFrame, Until, Routine };
    Kind kind = Kind::NextFrame;
    double seconds = 0;                  // for the timed kinds: duration, turned into a deadline on suspend
    std::function<bool()> condition;     // for Until
    std::shared_ptr<RoutineState> child; // for Routine
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        RoutineState* state = nullptr;
        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(o.m_handle) { o.m_handle = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle release() {
        Handle h = m_handle;
        m_handle = nullptr;
        return h;
    }
    bool valid() const { return static_cast<bool>(m_handle); }

    // co_await on a routine runs it as a child (same owner) and waits for its end.
    struct ChildAwaiter {
        Routine* routine;
        std::shared_ptr<RoutineState> child;
        bool await_ready() { return !routine->valid(); }
        bool await_suspend(Handle parent);
        void await_resume() {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{this, nullptr}; }

private:
    Handle m_handle;
};

// A handle to a running routine; it reads as not running once the routine ends or stops.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : m_state(std::move(s)) {}
    bool isRunning() const;
    void stop();
    std::shared_ptr<RoutineState> state() const { return m_state.lock(); }

    struct Awaiter {
        std::shared_ptr<RoutineState> state;
        bool await_ready() const;
        void await_suspend(Routine::Handle h);
        void await_resume() {}
    };
    Awaiter operator co_await() const { return Awaiter{m_state.lock()}; }

private:
    std::weak_ptr<RoutineState> m_state;
};

struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const {
        return wait.kind == RoutineWait::Kind::Until && wait.condition && wait.condition();
    }
    void await_suspend(Routine::Handle h) { h.promise().wait = std::move(wait); }
    void await_resume() {}
};

inline WaitAwaiter makeWait(RoutineWait::Kind kind, double seconds = 0,
                            std::function<bool()> condition = {}) {
    WaitAwaiter w;
    w.wait.kind = kind;
    w.wait.seconds = seconds;
    w.wait.condition = std::move(condition);
    return w;
}
inline WaitAwaiter nextFrame() {
    return makeWait(RoutineWait::Kind::NextFrame);
}
inline WaitAwaiter endOfFrame() {
    return makeWait(RoutineWait::Kind::EndOfFrame);
}
inline WaitAwaiter waitSeconds(double s) {
    return makeWait(RoutineWait::Kind::SecondsScaled, s);
}
inline WaitAwaiter waitSecondsRealtime(double s) {
    return makeWait(RoutineWait::Kind::SecondsRealtime, s);
}
// GCC 12 destroys a lambda temporary that appears inside a co_await expression twice,
// so a condition written in place may capture by reference only (the routine's frame
// keeps its locals alive). Anything that must own state goes through a named local, or
// through waitUntilOwning() called from an ordinary function.
template <class F> WaitAwaiter waitUntil(F&& condition) {
    static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>,
                  "co_await waitUntil([...]): capture by reference, or pass a named condition");
    return makeWait(RoutineWait::Kind::Until, 0, std::function<bool()>(std::forward<F>(condition)));
}
inline WaitAwaiter waitUntilOwning(std::function<bool()> condition) {
    return makeWait(RoutineWait::Kind::Until, 0, std::move(condition));
}

// Book-keeping of one started routine, owned by the engine's scheduler.
struct RoutineState {
    Routine::Handle handle;
    Engine* engine = nullptr;   // the scheduler that runs it, and its children
    Component* owner = nullptr; // null for routines owned by the engine
    Ref<Object> ownerLife;      // guards owner
    bool done = false;
    bool stopRequested = false;
    bool resuming = false;
    double deadline = 0; // for timed waits
    long long suspendFrame = 0;
    bool suspendedAtEndOfFrame = false;
};

} // namespace platform
