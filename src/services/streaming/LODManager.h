#pragma once
// Shows a scene at the level of detail of the camera's height: one streaming manager per level,
// exactly one level current, streamed around the camera's focus point, switching level when the
// height crosses a level's maxHeight. Main thread only.
//
// Binding to a camera: Initialize(levels, height provider, focus provider). The providers are
// called from this component's frame step until the next Reset or Initialize, so they must stay
// callable that long or capture a handle or weak reference to what they read.

#include "LODData.h"
#include "LODState.h"

#include "engine/Component.h"
#include "engine/Object.h"

#include <map>
#include <memory>
#include <vector>

namespace Trellis::Runtime {

class DynamicSceneManager;

class LODManager : public engine::Component {
public:
    // Sorts the given levels in place by maxHeight, builds one streaming manager per level on this
    // node and enters the level of the current height. Null arguments are logged and refused.
    void Initialize(std::vector<LODData>* arrayLODData, FloatFunction getHeight, Vector3Function getFocusPosition);
    // Resets and destroys every level's streaming manager (clearing its configurations) and drops
    // the current state without its exit step.
    void Reset();
    // The first level whose maxHeight is above the height; the last level above all; 0 when none.
    int GetLODIndexByDistance(float distance) const;
    void ChangeState(int index);
    void ChangeState(std::shared_ptr<LODState> nextState);
    // One automatic level check, at most once per SwitchInterValTime seconds of real time.
    void AutoChangeState();

    void SetSwitchInterValTime(float seconds) { m_SwitchIntervalTime = seconds; }
    void SetUpdateDelayTime(float seconds) { m_UpdateDelayTime = seconds; }
    void SetbAutoChangeState(bool on) { m_bAutoChangeState = on; }

    // State, for the scene code and tests.
    bool IsInitialized() const { return m_bInit; }
    const LODState* CurrentState() const { return m_CurrentState.get(); }
    // Index of the current level in the sorted list; -1 when there is none.
    int CurrentIndex() const;
    const std::vector<LODData>& Levels() const { return m_ListLODData; }
    DynamicSceneManager* GetDynamicSceneManager(int index) const;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    float m_SwitchIntervalTime = 0.0f;
    float m_UpdateDelayTime = 0.0f;
    bool m_bAutoChangeState = true;
    FloatFunction GetHeight;
    Vector3Function GetFocusPosition;
    std::shared_ptr<LODState> m_CurrentState;
    std::vector<LODData> m_ListLODData;
    std::map<int, engine::Handle<DynamicSceneManager>> m_DictDynamicSceneManager;
    bool m_bInit = false;
    float m_LastSwitchTime = 0.0f;
};

} // namespace Trellis::Runtime
