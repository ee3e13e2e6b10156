#pragma once
// A building playing its construction steps on its animator: "BuildingState" 0 on entry (with the
// step count as parameter), the next value every 5 s; 5 s after the last one the building asks
// for Idle (19062). Leaving ends the steps at -1 and replies 11302 with the record.

#include "StateSimTempBuildingBase.h"

#include "engine/Object.h"
#include "engine/StateAnimator.h"

class StateSimTempBuildingAnim : public StateSimTempBuildingBase {
public:
    static constexpr const char* ANIMATOR_EVENT_BUILDING_STATE = "BuildingState";

    explicit StateSimTempBuildingAnim(std::shared_ptr<QuerySimBuildingData> data);
    void OnEnterState(const QBody& param) override;
    void OnStayState(const QBody&) override;
    void OnExitState(const QBody&) override { StopAnimation(); }
    void StopAnimation();

    int CurrentStep() const { return m_CurrentStep; }
    int MaxStepCount() const { return m_MaxStepCount; }

private:
    float Now() const;
    void SetState(int value) const;

    engine::Handle<engine::StateAnimator> m_Animator;
    float m_StartTime = 0.0f;
    float m_Interval = 5.0f;
    int m_MaxStepCount = 0;
    int m_CurrentStep = 0;
};
