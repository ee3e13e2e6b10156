#include "Routine.h"

#include "Component.h"
#include "Log.h"
#include "RoutineState.h"
#include "World.h"

#include <exception>

namespace engine {

void Routine::promise_type::unhandled_exception()
{
    try {
        throw;
    } catch (const std::exception& e) {
        LogError(std::string("Routine failed: ") + e.what());
    } catch (...) {
        LogError("Routine failed.");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept
{
    if (this != &other) {
        if (m_Handle)
            m_Handle.destroy();
        m_Handle = std::exchange(other.m_Handle, {});
    }
    return *this;
}

Routine::~Routine()
{
    if (m_Handle)
        m_Handle.destroy();
}

namespace {
// A routine stopped during this resumption stays suspended; its scheduler pass destroys the frame.
bool Stopped(RoutineState* s)
{
    if (s && !s->done && !s->owner)
        s->Kill();
    return s && s->done;
}
} // namespace

bool Routine::await_suspend(Handle awaiting)
{
    RoutineState* parent = awaiting.promise().state;
    if (!parent || Stopped(parent)) {
        if (Handle h = Release())
            h.destroy();
        return parent != nullptr;
    }
    Component* owner = parent->owner.Get();
    RoutineHandle child = owner->GetWorld().StartRoutine(Release(), owner);
    if (Stopped(parent))
        return true; // the sub-routine destroyed the owner
    if (child.IsDone())
        return false;
    parent->wait = RoutineState::Wait::Other;
    parent->other = child.m_State;
    parent->otherOwned = true;
    return true;
}

bool RoutineHandle::IsDone() const
{
    auto s = m_State.lock();
    return !s || s->done;
}

bool RoutineHandle::await_suspend(Routine::Handle awaiting) const
{
    RoutineState* s = awaiting.promise().state;
    if (Stopped(s) || IsDone()) {
        m_State.reset();
        return s && s->done;
    }
    s->wait = RoutineState::Wait::Other;
    s->other = std::move(m_State);
    s->otherOwned = false;
    m_State.reset();
    return true;
}

void NextFrame::await_suspend(Routine::Handle awaiting) const
{
    RoutineState* s = awaiting.promise().state;
    s->wait = RoutineState::Wait::Frame;
    s->resumeFrame = s->owner->GetWorld().Time().FrameCount() + 1;
}

void WaitForEndOfFrame::await_suspend(Routine::Handle awaiting) const
{
    RoutineState* s = awaiting.promise().state;
    World& world = s->owner->GetWorld();
    s->wait = RoutineState::Wait::EndOfFrame;
    // Inside a frame's own end pass, or between frames: the end of the next frame.
    const uint64_t frame = world.Time().FrameCount();
    s->resumeFrame = world.InFrame() && !world.InEndOfFrame() ? frame : frame + 1;
}

void WaitSeconds::await_suspend(Routine::Handle awaiting) const
{
    RoutineState* s = awaiting.promise().state;
    s->wait = RoutineState::Wait::Seconds;
    s->resumeTime = s->owner->GetWorld().Time().Time() + seconds;
}

bool WaitUntil::await_suspend(Routine::Handle awaiting) const
{
    RoutineState* s = awaiting.promise().state;
    if (!Stopped(s) && !fromNextFrame && (!predicate || predicate())) {
        predicate = nullptr;
        return Stopped(s); // the predicate may have destroyed the owner
    }
    if (!s || s->done) {
        predicate = nullptr;
        return s != nullptr;
    }
    s->wait = RoutineState::Wait::Until;
    s->resumeFrame = fromNextFrame ? s->owner->GetWorld().Time().FrameCount() + 1 : 0;
    s->predicate = std::move(predicate);
    predicate = nullptr;
    return true;
}

RoutineHandle World::StartRoutine(Routine routine, Component* owner)
{
    return StartRoutine(routine.Release(), owner);
}

RoutineHandle World::StartRoutine(Routine::Handle coroutine, Component* owner)
{
    if (!coroutine)
        return {};
    if (!owner || owner->IsDestroyed()) {
        coroutine.destroy();
        LogError("A routine needs a live owner.");
        return {};
    }
    owner->m_HadRoutines = true;
    auto state = std::make_shared<RoutineState>();
    state->coroutine = coroutine;
    state->owner = Handle<Component>(owner);
    coroutine.promise().state = state.get();
    m_Routines.push_back(state);
    Resume(state);
    return RoutineHandle(state);
}

void World::Resume(const std::shared_ptr<RoutineState>& state)
{
    state->wait = RoutineState::Wait::None;
    state->running = true;
    state->coroutine.resume();
    state->running = false;
    if (state->done || state->coroutine.done()) {
        state->done = true;
        if (state->coroutine)
            std::exchange(state->coroutine, {}).destroy();
    }
}

void World::StopRoutine(const RoutineHandle& routine)
{
    if (auto s = routine.m_State.lock())
        s->Kill();
}

void World::StopRoutinesOf(const Component* owner)
{
    // Each destroyed component calls this, and most never started a routine: a large tree's
    // destroy does not scan the list once per component.
    if (!owner->m_HadRoutines)
        return;
    // By index: a frame's local destructor may start a routine (the list grows). A state is only
    // held (a count operation) when it is killed.
    for (size_t i = 0; i < m_Routines.size(); ++i) {
        const RoutineState& peek = *m_Routines[i];
        if (peek.done || peek.owner.Key() != owner)
            continue;
        std::shared_ptr<RoutineState> s = m_Routines[i];
        s->Kill();
    }
}

void World::RunEndOfFrameRoutines()
{
    m_InEndOfFrame = true;
    // The states stay in the list for the whole pass (only RunRoutines drops finished ones), so
    // they are read in place; a reference is taken only to resume one (the list may grow then).
    size_t n = m_Routines.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineState* s = m_Routines[i].get();
        if (s->done || s->wait != RoutineState::Wait::EndOfFrame || s->resumeFrame > m_Clock.FrameCount())
            continue;
        if (!s->owner) {
            s->Kill();
            continue;
        }
        std::shared_ptr<RoutineState> keep = m_Routines[i];
        Resume(keep);
    }
    m_InEndOfFrame = false;
}

size_t World::RoutineCount() const
{
    size_t n = 0;
    for (const auto& s : m_Routines)
        n += !s->done;
    return n;
}

void World::RunRoutines()
{
    // As in the end-of-frame pass: states are read in place and held only while resumed.
    size_t n = m_Routines.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineState* s = m_Routines[i].get();
        if (s->done)
            continue;
        if (!s->owner) {
            s->Kill();
            continue;
        }
        bool ready = false;
        switch (s->wait) {
        case RoutineState::Wait::None: ready = true; break;
        case RoutineState::Wait::Frame: ready = m_Clock.FrameCount() >= s->resumeFrame; break;
        case RoutineState::Wait::Seconds: ready = m_Clock.Time() >= s->resumeTime; break;
        case RoutineState::Wait::Until:
            ready = m_Clock.FrameCount() >= s->resumeFrame && (!s->predicate || s->predicate());
            break;
        case RoutineState::Wait::EndOfFrame: break;
        case RoutineState::Wait::Other: {
            auto other = s->other.lock();
            ready = !other || other->done;
            break;
        }
        }
        if (ready && !s->done && s->owner) {
            std::shared_ptr<RoutineState> keep = m_Routines[i];
            Resume(keep);
        }
    }
    std::erase_if(m_Routines, [](const auto& s) { return s->done; });
}

} // namespace engine
