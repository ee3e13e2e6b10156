#pragma once
// Internal: the state and timeline of one tween or sequence. The service owns top-level cores and
// a sequence owns its children; handles only observe. Killed cores are dropped by the service at
// the end of its next step, never while one of their calls runs.

#include "Ease.h"
#include "TweenTypes.h"

#include "engine/Object.h"

#include <functional>
#include <memory>

namespace engine::detail {

using Callback = std::shared_ptr<const std::function<void()>>;
using WaypointCallback = std::shared_ptr<const std::function<void(int)>>;

class TweenCore {
public:
    virtual ~TweenCore() = default;

    // One frame of play: dt already carries the service's time scale.
    void Advance(float dt);
    // Moves to time across all loops (clamped), applies the value and runs the callbacks it passes.
    void Goto(float time);
    void Restart();
    void Complete();
    // Marks it dead; with complete it first completes. silent: no callbacks (its target died).
    void Kill(bool complete, bool silent = false);

    float TotalDuration() const;
    bool TargetsAlive() const;
    virtual bool IsSequence() const { return false; }

    // Settings
    float duration = 0.0f; // one loop
    int loops = 1;         // -1 endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    float timeScale = 1.0f;
    bool autoKill = true;
    bool paused = false;
    Handle<Object> target; // the tween dies with it when set
    Handle<Object> link;
    bool hasTarget = false;
    bool hasLink = false;
    Callback onStart, onUpdate, onStepComplete, onComplete, onKill;
    WaypointCallback onWaypoint;

    // State
    float elapsed = 0.0f;
    int completedLoops = 0;
    bool started = false;
    bool complete = false;       // at the end of the last loop
    bool completeCalled = false; // its complete callback ran for this end
    bool killed = false;
    bool nested = false; // owned by a sequence

protected:
    // Captures the start value; runs once, before the first Apply.
    virtual void Startup() {}
    // Sets the value for the eased fraction of the loop. loop counts from 0; forward is false while
    // a yoyo loop runs back.
    virtual void Apply(float eased, int loop, bool forward) = 0;
    // Called by Restart before the start value is applied again.
    virtual void Rewind() {}

private:
    unsigned m_Serial = 0; // counts Goto calls, so an outer Goto sees one made by its callbacks
};

// Runs a callback held by a core; the copy of the pointer keeps it alive if the callback
// replaces itself.
inline void Run(const Callback& callback)
{
    if (Callback keep = callback)
        (*keep)();
}

} // namespace engine::detail
