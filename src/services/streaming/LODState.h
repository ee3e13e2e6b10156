#pragma once
// One current height level: entering initialises the level's streaming manager, staying refreshes
// it at the focus point on even frames, leaving resets it (keeping its parsed configurations). The
// state id is the level's maxHeight truncated toward zero.

#include "LODData.h"
#include "StateBase.h"

#include "engine/Object.h"

namespace Trellis::Runtime {

class DynamicSceneManager;

class LODState : public StateBase {
public:
    LODState(LODData data, engine::Handle<DynamicSceneManager> manager, Vector3Function getFocusPosition);

    void OnEnterState() override;
    void OnStayState() override;
    bool CheckExitState(int nextState) override { return nextState != m_State; }
    void OnExitState() override;

    // maxHeight truncated toward zero, saturated to the int range.
    static int StateId(float maxHeight);

    const LODData& Data() const { return m_Data; }
    DynamicSceneManager* Manager() const { return m_DynamicSceneManager.Get(); }

private:
    LODData m_Data;
    engine::Handle<DynamicSceneManager> m_DynamicSceneManager;
    Vector3Function GetFocusPosition;
};

} // namespace Trellis::Runtime
