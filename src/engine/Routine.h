#pragma once
// Resumable work on later frames, owned by a component: a C++20 coroutine returning Routine that
// may co_await NextFrame{}, WaitSeconds{s}, WaitUntil{predicate}, another Routine or a
// RoutineHandle. The world resumes routines once per frame and drops them with their owner.

#include <coroutine>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

struct RoutineState;

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : m_Handle(std::exchange(other.m_Handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    // Awaiting a routine starts it under the awaiting routine's owner and waits until it ends.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle awaiting);
    void await_resume() const noexcept {}

    // Gives up ownership of the coroutine frame (to the world's scheduler).
    Handle Release() { return std::exchange(m_Handle, {}); }

private:
    explicit Routine(Handle h) : m_Handle(h) {}
    Handle m_Handle;
};

// A started routine; empty handles and finished routines read as done. A routine stopped while it
// runs (its owner destroyed) goes no further than its next co_await.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : m_State(std::move(state)) {}
    bool IsDone() const;
    bool operator==(const RoutineHandle& other) const { return !m_State.owner_before(other.m_State) && !other.m_State.owner_before(m_State); }

    // Awaiting hands the state to the waiting routine, leaving this handle reading as done.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle awaiting) const;
    void await_resume() const noexcept {}

private:
    friend class World;
    friend class Routine;
    mutable std::weak_ptr<RoutineState> m_State;
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle awaiting) const;
    void await_resume() const noexcept {}
};

// Resumes at the end of the frame, after rendering and before the deferred destroys; awaited
// between frames, at the end of the next one.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle awaiting) const;
    void await_resume() const noexcept {}
};

// Waits this many seconds of the owner's world time (it goes on across scene loads).
struct WaitSeconds {
    double seconds = 0.0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle awaiting) const;
    void await_resume() const noexcept {}
};

// Checked once per frame in the routine pass; resumes in the first pass where it holds.
// GCC 12 destroys some temporaries of a co_await expression twice: the awaiters here are therefore
// not aggregates and leave themselves empty once awaited, and a predicate whose captures own
// something (shared pointers, strings) must be a named variable, not a lambda written in place.
struct WaitUntil {
    WaitUntil() = default;
    WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    // Waits at least until the next frame: the predicate is first checked in the next frame's
    // routine pass (as NextFrame followed by WaitUntil, with one resumption fewer).
    static WaitUntil FromNextFrame(std::function<bool()> p)
    {
        WaitUntil wait(std::move(p));
        wait.fromNextFrame = true;
        return wait;
    }
    mutable std::function<bool()> predicate;
    bool fromNextFrame = false;
    // The predicate is first checked in await_suspend, which sees whether it stopped the routine.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle awaiting) const;
    void await_resume() const noexcept {}
};

} // namespace engine
