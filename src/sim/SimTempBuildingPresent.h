#pragma once
// The temporary buildings of the simulation (kinds 101 to 105), one grid cell each, under
// "BuildingRoot": one model template per kind named in the step definitions, the saved buildings
// rebuilt at their cells, new ones placed where the host's screen point hits the placement plane
// (AddBuilding mode only), each with a world-space menu and its own state machine. A confirmed
// building goes to the simulation manager for upload; once saved it plays its construction steps
// (5 s a step) and the host hears 11302. Saved buildings are removed by tag; unsaved ones are
// dropped when the mode leaves AddBuilding.

#include "GridManager.h"
#include "QuerySimStructureResponse.h"
#include "SimConfig.h"
#include "XFSMSimTempBuilding.h"

#include "app/APICommand.h"
#include "app/LayoutEditorRecords.h"
#include "app/XFSMStateData.h"

#include "framework/QMsg.h"
#include "framework/QViewModulePresentEnabledBase.h"

#include "engine/Object.h"
#include "engine/StateAnimator.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace engine {
class Camera;
class Node;
} // namespace engine

class UI_SimBuildingPlacement3D;

class SimTempBuildingPresent : public QViewModulePresentEnabledBase {
public:
    static constexpr const char* ROOT_OBJ_NAME = "BuildingRoot";
    static constexpr const char* ANIMATOR_EVENT_BUILDING_STATE = "BuildingState";
    static constexpr const char* LAYER_PLANE_COLLIDER = "PlaneCollider";
    static constexpr float MAX_RAY_DISTANCE = 10000.0f;

    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void InitRegisterEvents() override;
    void OnAllInternalConditionsFinished(InternalConditionMap& conditions) override;
    void InitViewModulePresent(OnInitFinished onInitFinished) override;
    void Refresh(QBody) override { }
    void OnEnabled() override;
    void OnDisabled() override { }
    void OnClosed() override;

    // Builds the record's model, menu and machine at the cell of the position; false when nothing
    // could be built (no definition, outside the grid, no template).
    bool CreateBuilding(const std::shared_ptr<QuerySimBuildingData>& data, const glm::vec3& position, bool isNew);

    const std::shared_ptr<QuerySimBuildingData>& SelectedData() const { return m_SelectedData; }
    engine::Node* BuildingRoot() const { return m_BuildingRoot.Get(); }
    UI_SimBuildingPlacement3D* UIPlane() const;
    engine::Node* Template(int buildType) const;
    int LoadingCount() const { return m_BuildingModelLoadingCount; }
    XFSMSimTempBuilding* FSM(const QuerySimBuildingData* data) const;
    size_t FSMCount() const { return m_DictFSM.size(); }
    engine::StateAnimator* Animator() const { return m_Animator.Get(); }
    const GridManager* Grid() const { return m_GridManager.get(); }
    XFSMStateSim State() const { return m_State; }

protected:
    // Steps every building's machine, over a copy of the list.
    void Update() override;

private:
    using FSMEntry = std::pair<std::shared_ptr<QuerySimBuildingData>, std::shared_ptr<XFSMSimTempBuilding>>;

    void ChangeFSMStateSim(int, QMsg* msg);
    void APISimPlayBuildingAnimation(int, QMsg* msg);
    void APISimPlaceBuilding(int, QMsg* msg);
    void SimRemovePlacingBuilding(int, QMsg* msg);
    void SimOnBuildingSaved(int, QMsg* msg);
    void APISimRemoveBuilding(int, QMsg* msg);
    void APISimDetectBuildingPlace(int, QMsg* msg);
    void ChangeFSMStateSimTempBuilding(int, QMsg* msg);

    void OnPanelLoaded(UI_SimBuildingPlacement3D* panel);
    void OnTemplateLoaded(int buildType, engine::Node* model);
    void OnTemplateLoadEnded();
    const QuerySimBuildingStepResult* FindStep(SimStructureType type) const;
    // The camera of the current camera controller, else the main camera.
    engine::Camera* RayCamera() const;
    // The hit on the placement plane through a host screen point (y from the top).
    std::optional<glm::vec3> RaycastPlacement(int x, int y) const;
    void Reply(APICommand command, QBody data);
    void DropBuilding(const std::shared_ptr<QuerySimBuildingData>& data);
    void RemoveFSM(const QuerySimBuildingData* data);

    std::shared_ptr<SimConfig> m_Config;
    std::shared_ptr<QuerySimStructureResult> m_Result;
    std::shared_ptr<std::vector<QuerySimBuildingStepResult>> m_ArrayBuildingStep;
    XFSMStateSim m_State = XFSMStateSim::Idle;
    engine::Handle<engine::Node> m_BuildingRoot;
    std::unique_ptr<GridManager> m_GridManager;
    std::map<int, engine::Handle<engine::Node>> m_DictStructureTemplate;
    int m_BuildingModelLoadingCount = 0;
    int m_PlaceLayerMask = -1;
    engine::Handle<UI_SimBuildingPlacement3D> m_UIPlane;
    bool m_PanelRequested = false;
    // In the order the buildings were made.
    std::vector<FSMEntry> m_DictFSM;
    engine::Handle<engine::StateAnimator> m_Animator;
    std::shared_ptr<QuerySimBuildingData> m_SelectedData;
    std::vector<LoadingRequest> m_TemplateRequests;
};
