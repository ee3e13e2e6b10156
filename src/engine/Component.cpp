/*
 * Turns flag and node state changes into lifecycle hooks, with m_Awoken letting Awake run once and
 * m_EnableCalled making OnEnable and OnDisable alternate. Routine calls go to the world with this
 * component as owner.
 */
#include "Component.h"

#include "Node.h"
#include "World.h"

namespace engine {

World& Component::GetWorld() const { return m_Node->GetWorld(); }

const std::string& Component::GetName() const { return m_Node->GetName(); }

void Component::SetEnabled(bool enabled)
{
    if (m_Enabled == enabled)
        return;
    m_Enabled = enabled;
    // Before Awake only the flag is stored.
    if (m_Awoken)
        RefreshEnabledState();
}

bool Component::IsActiveAndEnabled() const
{
    return m_Enabled && !IsDestroyed() && m_Node && m_Node->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) { return GetWorld().StartRoutine(std::move(routine), this); }

void Component::StopRoutine(const RoutineHandle& routine) { GetWorld().StopRoutine(routine); }

void Component::StopAllRoutines() { GetWorld().StopRoutinesOf(this); }

void Component::RunAwake()
{
    if (m_Awoken || IsDestroyed())
        return;
    m_Awoken = true;
    GetWorld().RegisterLive(this);
    Awake();
}

void Component::RefreshEnabledState()
{
    bool should = m_Awoken && IsActiveAndEnabled();
    if (should && !m_EnableCalled) {
        // Set before the hook runs, so SetEnabled(false) inside OnEnable finds it and calls
        // OnDisable at once.
        m_EnableCalled = true;
        OnEnable();
    } else if (!should && m_EnableCalled) {
        m_EnableCalled = false;
        OnDisable();
    }
}

} // namespace engine
