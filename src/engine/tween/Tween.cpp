/*
 * Forwards handle calls to the core, which the handle only observes. Each call locks the weak
 * pointer first: a dead handle does nothing or reads as zero or false, and the lock keeps the core
 * alive while callbacks run inside the call. Calls that would move, end or re-loop a tween are
 * ignored once a sequence owns it.
 */
#include "Tween.h"

#include "TweenCore.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {
// An empty function becomes null, which clears that callback. Callers pass an rvalue, so F is the
// plain function type.
template <class F>
std::shared_ptr<const F> Share(F&& f)
{
    return f ? std::make_shared<const F>(std::move(f)) : nullptr;
}
} // namespace

// Two dead or empty handles both give null and so compare equal.
detail::TweenCore* Tween::Core() const
{
    // Identity only: compared, never used after the handle's tween is gone.
    return m_Core.lock().get();
}

bool Tween::IsActive() const
{
    auto core = Lock();
    return core && !core->killed;
}

bool Tween::IsPlaying() const
{
    auto core = Lock();
    return core && !core->killed && !core->paused && !core->complete;
}

// A killed core can still read as complete while something owns it.
bool Tween::IsComplete() const
{
    auto core = Lock();
    return core && core->complete;
}

float Tween::Duration(bool includeLoops) const
{
    auto core = Lock();
    if (!core)
        return 0.0f;
    return includeLoops ? core->TotalDuration() : core->duration;
}

float Tween::Elapsed() const
{
    auto core = Lock();
    return core ? core->elapsed : 0.0f;
}

int Tween::CompletedLoops() const
{
    auto core = Lock();
    return core ? core->completedLoops : 0;
}

Tween& Tween::SetEase(Ease ease)
{
    if (auto core = Lock())
        core->ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type)
{
    if (auto core = Lock(); core && !core->nested) {
        // So 0 becomes 1 and -5 becomes -1.
        core->loops = loops < 0 ? -1 : std::max(loops, 1);
        core->loopType = type;
    }
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill)
{
    if (auto core = Lock())
        core->autoKill = autoKill;
    return *this;
}

Tween& Tween::SetTimeScale(float scale)
{
    // Zero, negative, NaN and infinite scales give 0, which holds the clock still. Advance is
    // where the scale applies; Seek and Place take plain seconds.
    if (auto core = Lock())
        core->timeScale = std::isfinite(scale) && scale > 0.0f ? scale : 0.0f;
    return *this;
}

Tween& Tween::SetLink(Object* owner)
{
    if (auto core = Lock()) {
        core->Ext().link = Handle<Object>(owner);
        // Tells a link that was never set from one whose owner is gone; without it, passing null
        // would get the tween killed.
        core->Ext().hasLink = owner != nullptr;
    }
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback)
{
    if (auto core = Lock())
        core->Ext().onStart = Share(std::move(callback));
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback)
{
    if (auto core = Lock())
        core->Ext().onUpdate = Share(std::move(callback));
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback)
{
    if (auto core = Lock())
        core->Ext().onStepComplete = Share(std::move(callback));
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback)
{
    if (auto core = Lock())
        core->Ext().onComplete = Share(std::move(callback));
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback)
{
    if (auto core = Lock())
        core->Ext().onKill = Share(std::move(callback));
    return *this;
}

Tween& Tween::OnWaypoint(std::function<void(int)> callback)
{
    if (auto core = Lock())
        core->Ext().onWaypoint = Share(std::move(callback));
    return *this;
}

// Of the calls that move the clock, only Advance heeds the flag, so Seek and Place still move a
// paused tween.
void Tween::Pause()
{
    if (auto core = Lock())
        core->paused = true;
}

void Tween::Play()
{
    if (auto core = Lock())
        core->paused = false;
}

void Tween::Restart()
{
    if (auto core = Lock(); core && !core->nested)
        core->Restart();
}

void Tween::Seek(float time)
{
    if (auto core = Lock(); core && !core->nested)
        core->Goto(time);
}

void Tween::Place(float time)
{
    if (auto core = Lock(); core && !core->nested)
        core->Place(time);
}

void Tween::Complete()
{
    if (auto core = Lock(); core && !core->nested)
        core->Complete();
}

void Tween::Kill(bool complete)
{
    if (auto core = Lock(); core && !core->nested)
        core->Kill(complete);
}

} // namespace engine
