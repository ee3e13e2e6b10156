/*
 * Drives one level's streaming manager through a handle: enter starts it, stay feeds it the focus
 * point and exit empties it. If the manager has been destroyed, its part of a step is skipped
 * while OnStay and OnExit still run.
 */
#include "LODState.h"

#include "DynamicSceneManager.h"

#include "engine/World.h"

#include <climits>
#include <cmath>

namespace Trellis::Runtime {

LODState::LODState(LODData data, engine::Handle<DynamicSceneManager> manager, Vector3Function getFocusPosition)
    : m_Data(std::move(data))
    , m_DynamicSceneManager(std::move(manager))
    , GetFocusPosition(std::move(getFocusPosition))
{
    m_State = StateId(m_Data.maxHeight);
}

int LODState::StateId(float maxHeight)
{
    // Converting NaN to int is undefined behaviour.
    if (std::isnan(maxHeight))
        return 0;
    // As a float, INT_MAX rounds up to 2147483648, so >= is needed to stop that value too; in
    // range, 99.9 gives 99 and -0.5 gives 0.
    if (maxHeight >= float(INT_MAX))
        return INT_MAX;
    if (maxHeight <= float(INT_MIN))
        return INT_MIN;
    return int(maxHeight);
}

void LODState::OnEnterState()
{
    if (DynamicSceneManager* manager = m_DynamicSceneManager.Get())
        manager->Initialize(m_Data.arrayConfig, m_Data.OnEnter, nullptr);
}

void LODState::OnStayState()
{
    DynamicSceneManager* manager = m_DynamicSceneManager.Get();
    if (manager && GetFocusPosition && manager->GetWorld().Time().FrameCount() % 2 == 0)
        manager->Refresh(GetFocusPosition());
    if (auto stay = m_Data.OnStay)
        stay();
}

void LODState::OnExitState()
{
    // Comes before OnExit, so the exit action runs after the level has been reset.
    if (DynamicSceneManager* manager = m_DynamicSceneManager.Get())
        manager->Reset(false);
    if (auto exit = m_Data.OnExit)
        exit();
}

} // namespace Trellis::Runtime
