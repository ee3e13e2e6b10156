#pragma once
// Internal: the state and timeline of one tween or sequence. The service owns top-level cores and
// a sequence owns its children; handles only observe. Killed cores are dropped by the service at
// the end of its next step, never while one of their calls runs. The fields a frame step reads
// come first; the link and the callbacks live apart, made on first use.

#include "Ease.h"
#include "TweenTypes.h"

#include "engine/Object.h"

#include <algorithm>
#include <functional>
#include <memory>

namespace engine::detail {

using Callback = std::shared_ptr<const std::function<void()>>;
using WaypointCallback = std::shared_ptr<const std::function<void(int)>>;

// Runs a callback held by a core; the copy of the pointer keeps it alive if the callback
// replaces itself.
inline void Run(const Callback& callback)
{
    if (Callback keep = callback)
        (*keep)();
}

class TweenCore {
public:
    struct Extras {
        Handle<Object> link;
        bool hasLink = false;
        Callback onStart, onUpdate, onStepComplete, onComplete, onKill;
        WaypointCallback onWaypoint;
    };

    virtual ~TweenCore() = default;

    // One frame of play: dt already carries the service's time scale. The usual frame (inside the
    // run, nothing to call back) is done here; the rest by AdvanceSlow.
    void Advance(float dt)
    {
        if (killed || paused || complete || !TakeLive())
            return;
        const float step = dt * timeScale;
        const float time = elapsed + step;
        if (started && !extras && step > 0.0f && duration > 0.0f && time < 1000.0f * duration
            && (loops < 0 || time < duration * float(loops))) {
            float cycles = time * invDuration;
            int loop = int(cycles); // time >= 0: truncation is the floor
            float position = std::min(cycles - float(loop), 1.0f);
            elapsed = time;
            completedLoops = loop;
            bool forward = !(loopType == LoopType::Yoyo && (loop & 1));
            Apply(EaseValue(ease, forward ? position : 1.0f - position), loop, forward);
            return;
        }
        AdvanceSlow(step);
    }
    // Moves to time across all loops (clamped), applies the value and runs the callbacks it passes.
    void Goto(float time);
    // Moves to time and applies the value there, reporting only waypoints: a start not yet called
    // back and an end reached are called back at the next step.
    void Place(float time);
    void Restart();
    void Complete();
    // Marks it dead; with complete it first completes. silent: no callbacks (its target died).
    void Kill(bool complete, bool silent = false);

    float TotalDuration() const;
    float Duration() const { return duration; }
    void SetDuration(float seconds)
    {
        duration = seconds > 0.0f ? seconds : 0.0f;
        invDuration = duration > 0.0f ? 1.0f / duration : 0.0f;
    }
    Extras& Ext();
    bool LinkedTo(const Object* object) const { return extras && extras->hasLink && extras->link.Key() == object; }

    // Settings and state read every frame
    float duration = 0.0f;    // one loop (set through SetDuration)
    float invDuration = 0.0f; // its inverse, so a step multiplies
    float elapsed = 0.0f;
    float timeScale = 1.0f;
    int loops = 1; // -1 endless
    int completedLoops = 0;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool autoKill = true;
    bool paused = false;
    bool started = false;
    bool startPending = false;   // started by Place: the start callback runs at the next step
    bool complete = false;       // at the end of the last loop
    bool completeCalled = false; // its complete callback ran for this end
    bool killed = false;
    bool nested = false; // owned by a sequence
    bool hasTarget = false;
    Handle<Object> target; // the tween dies with it when set
    std::unique_ptr<Extras> extras;

protected:
    // Captures the start value; runs once, before the first Apply.
    virtual void Startup() {}
    // Sets the value for the eased fraction of the loop. loop counts from 0; forward is false while
    // a yoyo loop runs back.
    virtual void Apply(float eased, int loop, bool forward) = 0;
    // Called by Restart before the start value is applied again.
    virtual void Rewind() {}
    void Fire(Callback Extras::*which)
    {
        if (extras)
            Run(extras.get()->*which);
    }

    // The target while Goto runs (checked alive at its start): what Startup and Apply act on.
    Object* m_Live = nullptr;

private:
    // The target and link, when alive; otherwise the core is killed silently and false returned.
    bool TakeLive()
    {
        m_Live = hasTarget ? target.Get() : nullptr;
        if ((hasTarget && !m_Live) || (extras && extras->hasLink && !extras->link)) {
            Kill(false, true);
            return false;
        }
        return true;
    }
    void AdvanceSlow(float step);
    void Move(float time);
    unsigned m_Serial = 0; // counts moves, so an outer one sees one made by its callbacks
};

} // namespace engine::detail
