#pragma once
// The step animation of tunnel progress (host 11101 through 19022): every sub-unit's timeline is
// spaced evenly along it, the distinct times become steps in the order they first occur, and each
// step is shown by the strips (19005) and announced to the host (11102 with its index); the dates
// already shown stay as standing labels. The end replies 11103; a stop (19023) replies nothing.

#include "SimTunnelProgressGroup.h"

#include "framework/QMsg.h"
#include "framework/QViewModulePresentEnabledBase.h"

#include "engine/Object.h"
#include "engine/Routine.h"

#include <memory>
#include <string>
#include <vector>

class UI_SimTunnelProgressDate3D;

struct SimStepAnimationPresentData {
    std::string tag;
    engine::RoutineHandle coroutine;
    engine::Handle<UI_SimTunnelProgressDate3D> panel;
    SimTunnelProgressData data;
};

class SimStepAnimationPresent : public QViewModulePresentEnabledBase {
public:
    static constexpr float DEFAULT_STEP_ANIMATION_INTERVAL_TIME = 2.0f;

    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    // Takes the interval from the configuration.
    void OnAllInternalConditionsFinished(InternalConditionMap& conditions) override;
    void InitViewModulePresent(OnInitFinished onInitFinished) override;
    void Refresh(QBody) override { }
    void OnEnabled() override { }
    // The stop: no step routine, no strips, no standing labels.
    void OnDisabled() override;
    void OnClosed() override { }

    float StepAnimationIntervalTime() const { return m_StepAnimationIntervalTime; }
    const std::shared_ptr<SimTunnelProgressGroup>& Data() const { return m_Data; }
    const std::vector<SimStepAnimationPresentData>& ListSimStepAnimationPresentData() const
    {
        return m_ListSimStepAnimationPresentData;
    }
    bool IsPlaying() const { return !m_StepRoutine.IsDone(); }

    // The steps of a group: one group per distinct time, in the order the times first occur.
    static std::vector<std::shared_ptr<SimTunnelProgressGroup>> BuildSteps(const SimTunnelProgressGroup& group);

private:
    void APISimPlayStepAnimation(int, QMsg* msg);
    void APISimStopStepAnimation(int, QMsg* msg);
    engine::Routine StepAnimation(std::shared_ptr<SimTunnelProgressGroup> group, unsigned play);
    void SendReply(int command, std::string text);

    float m_StepAnimationIntervalTime = DEFAULT_STEP_ANIMATION_INTERVAL_TIME;
    std::shared_ptr<SimTunnelProgressGroup> m_Data;
    std::vector<SimStepAnimationPresentData> m_ListSimStepAnimationPresentData;
    int m_FinishedCount = 0;
    engine::RoutineHandle m_StepRoutine;
    // Counts the stops, so a step routine notices one made by a handler of its own events.
    unsigned m_Play = 0;
};
