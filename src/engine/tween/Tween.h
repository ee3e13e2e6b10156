#pragma once
// A handle to one tween (or sequence) of a world's tween service. Copies refer to the same tween;
// a handle whose tween was killed reads as inactive and every call on it does nothing. Settings
// return the handle, so they chain: service.Move(node, p, 1).SetEase(Ease::InOutQuad).
//
// Life of a tween: made playing; it captures its start value at its first step (or seek); it
// advances by the frame time times its own and the service's time scale; after the last loop it
// completes and, with auto-kill (the default), is killed. It is killed without any callback when
// its target or its link is destroyed. Callbacks may start, kill or seek tweens, this one too.

#include "Ease.h"
#include "TweenTypes.h"

#include <functional>
#include <memory>

namespace engine {

class Object;

namespace detail {
class TweenCore;
}

class Tween {
public:
    Tween() = default;

    bool IsActive() const;   // not killed
    bool IsPlaying() const;  // active, not paused, not complete
    bool IsComplete() const;
    // Seconds of one loop, or of all loops (endless loops: infinity).
    float Duration(bool includeLoops = false) const;
    // Seconds played across all loops (after any seek).
    float Elapsed() const;
    int CompletedLoops() const;

    Tween& SetEase(Ease ease);
    // loops: 1 plays once, -1 loops without end; 0 counts as 1.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetAutoKill(bool autoKill);
    Tween& SetTimeScale(float scale);
    // Also killed (without callbacks) when owner is destroyed: bind callbacks to their owner.
    Tween& SetLink(Object* owner);

    Tween& OnStart(std::function<void()> callback);      // first step of play
    Tween& OnUpdate(std::function<void()> callback);     // every step, after the value is set
    Tween& OnStepComplete(std::function<void()> callback); // end of every loop
    Tween& OnComplete(std::function<void()> callback);   // end of the last loop, once
    Tween& OnKill(std::function<void()> callback);       // when killed by Kill or auto-kill
    Tween& OnWaypoint(std::function<void(int)> callback); // path tweens: waypoint reached (0 at start)

    void Pause();
    void Play();
    // Back to the start, playing; its start value is kept.
    void Restart();
    // Jumps to time seconds across all loops (clamped) and applies the value at once; reaching
    // the end completes it.
    void Seek(float time);
    // The same without its start, update or complete callbacks (waypoints still report): a start
    // not yet called back and an end reached are called back at the next step.
    void Place(float time);
    // Jumps to the end and completes (complete callback once); auto-kill applies.
    void Complete();
    // Stops it for good; with complete it first jumps to the end and runs the complete callback
    // (unless it already completed). The kill callback runs once either way.
    void Kill(bool complete = false);

    friend bool operator==(const Tween& a, const Tween& b) { return a.Core() == b.Core(); }

protected:
    friend class TweenService;
    friend class Sequence;
    explicit Tween(std::weak_ptr<detail::TweenCore> core) : m_Core(std::move(core)) {}
    detail::TweenCore* Core() const;
    std::shared_ptr<detail::TweenCore> Lock() const { return m_Core.lock(); }

private:
    std::weak_ptr<detail::TweenCore> m_Core;
};

} // namespace engine
