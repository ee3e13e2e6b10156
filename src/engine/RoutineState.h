#pragma once
// Scheduler record of one started routine (internal to the engine).

#include "Component.h"
#include "Object.h"
#include "Routine.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

struct RoutineState {
    enum class Wait { None, Frame, Seconds, Until, Other, EndOfFrame };

    Routine::Handle coroutine;
    Handle<Component> owner;
    Wait wait = Wait::None;
    uint64_t resumeFrame = 0;
    double resumeTime = 0.0;
    std::function<bool()> predicate;
    std::weak_ptr<RoutineState> other;
    bool otherOwned = false; // the awaited routine was started by this one's co_await and ends with it
    bool done = false;
    bool running = false;

    void Kill()
    {
        if (otherOwned)
            if (auto child = other.lock(); child && !child->done)
                child->Kill();
        if (coroutine) {
            // The frame may still be on the stack (a routine stopping itself): then its scheduler
            // pass destroys it once it suspends.
            if (!running)
                std::exchange(coroutine, {}).destroy();
        }
        done = true;
    }
    ~RoutineState()
    {
        if (coroutine)
            coroutine.destroy();
    }
};

} // namespace engine
