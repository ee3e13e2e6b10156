#pragma once
// The ready-made buildings of the simulation: one model, "PrefabBuildingRoot", whose direct
// children are the buildings, each named by its tag. Each child the scene document lists moves
// to the mean of its saved cells; the host shows or hides them all (the enabled flag is the shown
// flag and starts false), marks single ones finished and plays one building's construction steps
// at a time, 5 s a step, the unfinished others hidden meanwhile, then replies 11103.

#include "GridManager.h"
#include "QuerySimStructureResponse.h"
#include "SimConfig.h"

#include "app/LayoutEditorRecords.h"
#include "app/XFSMStateData.h"

#include "framework/QMsg.h"
#include "framework/QViewModulePresentEnabledBase.h"

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/StateAnimator.h"

#include <memory>
#include <vector>

namespace engine {
class Node;
}

class SimPrefabBuildingPresent : public QViewModulePresentEnabledBase {
public:
    static constexpr const char* ROOT_OBJ_NAME = "PrefabBuildingRoot";
    static constexpr const char* ANIMATOR_EVENT_BUILDING_STATE = "BuildingState";
    static constexpr const char* ANIMATOR_EVENT_BUILDING_UNTAGGED = "Untagged";
    static constexpr const char* ANIMATOR_EVENT_BUILDING_FINISH = "Finish";
    static constexpr const char* LAYER_BUILDING = "Building";
    static constexpr const char* LAYER_HIDE = "Hide";
    static constexpr float STEP_INTERVAL = 5.0f;

    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void InitRegisterEvents() override;
    void OnAllInternalConditionsFinished(InternalConditionMap& conditions) override;
    void InitViewModulePresent(OnInitFinished onInitFinished) override;
    void Refresh(QBody) override { }
    void OnEnabled() override;
    void OnDisabled() override;
    void OnClosed() override;

    // Every direct child of the root to the layer "Building" or "Hide", with its particles
    // cleared and stopped; children tagged "Finish" are left alone when checkTag is set.
    void SimShowPrefabBuilding(bool bShow, bool checkTag);
    // Ends the running steps; the building held goes back to -1.
    void StopAnimation();

    engine::Node* Root() const { return m_PrefabBuildingRoot.Get(); }
    engine::StateAnimator* PlayingAnimator() const { return m_Animator.Get(); }
    bool IsPlaying() const { return !m_StepRoutine.IsDone(); }
    const GridManager* Grid() const { return m_GridManager.get(); }
    XFSMStateSim State() const { return m_State; }

private:
    void ChangeFSMStateSim(int, QMsg* msg);
    void APISimPlayPrefabBuildingAnimation(int, QMsg* msg);
    void APISimStopStepAnimation(int, QMsg* msg);
    void APISimShowPrefabBuilding(int, QMsg* msg);
    void APISimSetPrefabBuildingActive(int, QMsg* msg);
    void APISimResetPrefabBuildingState(int, QMsg* msg);

    void OnRootLoaded(engine::Node* root);
    bool CheckInitialized() const;
    engine::Routine AutoPlayAnimation(engine::Handle<engine::StateAnimator> animator, int count, float interval);

    std::shared_ptr<SimConfig> m_Config;
    std::shared_ptr<QuerySimStructureResult> m_Result;
    std::shared_ptr<std::vector<QuerySimBuildingStepResult>> m_ArrayBuildingStep;
    XFSMStateSim m_State = XFSMStateSim::Idle;
    engine::Handle<engine::Node> m_PrefabBuildingRoot;
    std::unique_ptr<GridManager> m_GridManager;
    engine::Handle<engine::StateAnimator> m_Animator;
    engine::RoutineHandle m_StepRoutine;
    LoadingRequest m_RootRequest;
};
