#pragma once
// The centre of the site layout editor, a view module of the simulation view: it owns every
// placed building and the one in hand, runs the NORMAL / EDITOR modes and the per-building status
// machine, restores the saved layout when the view opens, drags, tints, sets down and picks up
// buildings, gives a free region's first building its preset pose, undoes the edits of an editor
// session and collects the layout for saving. Main thread only: handlers, loads, the drag (each
// frame) and the ground flag (each physics step) share the records without locks.

#include "BuildingPlacementRecords.h"
#include "BuildingPlacementTypes.h"
#include "BuildingRaycastMatrix.h"
#include "BuildingTimeMachine.h"
#include "CurOperateBuilding.h"
#include "GISBuildingPlacementPresent.h"

#include "app/LayoutEditorRecords.h"
#include "app/PostUrlResponses.h"

#include "framework/OrderedMap.h"
#include "framework/QMsg.h"
#include "framework/QViewModuleEnabledBase.h"

#include "services/camera/CameraControllerData.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/RenderTypes.h"

#include <glm/glm.hpp>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

class TBGisRoaming;
namespace engine {
class RendererComponent;
}

class GISBuildingPlacementModule : public QViewModuleEnabledBase {
public:
    using BuildingStatus = ::BuildingStatus;
    using BuildingMode = ::BuildingMode;
    using RaycastCheckStatus = ::RaycastCheckStatus;
    using CurOperateBuilding = ::CurOperateBuilding;

    struct BuildPoseInfo {
        std::string BuildTypeName;
        glm::vec3 Position { 0.0f };
        glm::vec3 Rotation { 0.0f };
        glm::vec3 Scale { 1.0f };
    };

    static constexpr const char* LAYER_NAME_BUILDING = "Building";
    static constexpr const char* LAYER_NAME_PLACEMENT_AREA = "PlaneCollider";
    // Where a freshly loaded building waits until the finger moves it.
    static constexpr glm::vec3 kParkedPosition { 100000.0f, 100000.0f, 100000.0f };

    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void OnAwake() override;
    void OnAllInternalConditionsFinished(InternalConditionMap& conditions) override;
    void Initialize() override;
    void Dispose() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnClosed() override { }

    // Operations (also used by the restore callbacks and the drag).
    void ChangeBuildingStateMachine(BuildingStatus status);
    void ChangeBuildingModeStateMachine(BuildingMode mode, QBody data = {});
    void SetBuildConfig(const std::string& assetName);
    void LockCameraCtrl(bool on);
    void CancleDragBuilding(int id);
    void RecoveryScene(std::function<void()> onFinished);
    void SaveBuildingsData(const std::vector<BuildItemUI>& unfinished);
    bool CheckCurrentBuildState(int id) const;

    void ChangeBuildingRenderMode(CurOperateBuilding* building, bool green);
    void ResetBuildingRenderMode(CurOperateBuilding* building);
    void ChangeMaterialColor(CurOperateBuilding* building, bool green);
    void TryAddColiderContract(const std::shared_ptr<CurOperateBuilding>& building);
    bool CheckAllBuildingPlaceState();
    void MoveCameraToFouceOn(const glm::vec3& point, float distance, const engine::Bounds& bounds);
    static void EnableColider(engine::Node* model);
    // A building id from a root's name: decimal digits only.
    static bool ParseBuildingId(const std::string& text, int& id);
    static void DisableCoilder(engine::Node* model);
    void ResetBuildContractState(int id);
    void CatchRaycastSuccessCallback(const engine::RaycastHit& hit);

    // State, for tests and the other editor modules.
    BuildingMode CurBuildingMode() const { return m_CurBuildingMode; }
    BuildingStatus CurBuildingStatus() const { return m_CurBuildingStatus; }
    const std::shared_ptr<CurOperateBuilding>& HandBuilding() const { return m_HandBuilding; }
    const PlacedTable& BuildPlaceDic() const { return m_BuildPlaceDic; }
    const std::map<int, int>& TempBuildLoadDic() const { return m_TempBuildLoadDic; }
    BuildingTimeMachine* TimeMachine() const { return m_BuildingTimeMachine.get(); }
    BuildingRaycastMatrix* RaycastMachine() const { return m_BuildingRaycastMachine.get(); }
    bool IsShow() const { return m_IsShow; }
    const engine::Color& Green() const { return m_Green; }
    const engine::Color& Red() const { return m_Red; }

protected:
    void Update() override;
    void FixedUpdate() override;

private:
    // Event handlers.
    void OnLoadPlaceBuilding(int, QMsg* msg);
    void EnterBuildingEditorModel(int, QMsg* msg);
    void ExitBuildingEditorModel(int, QMsg* msg);
    void CancleBuildingEditorModel(int, QMsg* msg);
    void CanclePlaceBuilding(int, QMsg* msg);
    void ToggleBuildingState(int, QMsg* msg);
    void FoucsOnFinishedBuild(int, QMsg* msg);
    void RegionIsOccupied(int, QMsg* msg);
    // 9077: host items saved under temporary ids take the back end's ids.
    void OnSaveBuildingsData(int, QMsg* msg);

    void SpwanBuildingsFromData(const std::shared_ptr<QueryProjectLibraryProposedStructuresResponse>& data);
    void ParseBuildRegionConfig(const std::shared_ptr<GisBuildRegionConfig>& config);
    void RefreshPlacementPresent(const std::shared_ptr<CurOperateBuilding>& building, BuildingStatus status,
        const engine::RaycastHit& hit = {}, float rotation = 0.0f);
    void SendRefreshBuildingState();
    void SendPlacement(QEventID id, const CurOperateBuilding& building, bool add);
    // Drops a hand that was never set down (CREATOR, MOVE): its root goes, pending and placed
    // entries and other buildings' obstacle lists forget it; notify sends 9053.
    void DropUnplacedHand(bool notify);
    void StandUpright(engine::Node* root);
    void TakeBoxShell(CurOperateBuilding& building, std::vector<glm::vec3>& corners);
    void HideAll(bool show);
    std::vector<engine::RendererComponent*> RenderersOf(const CurOperateBuilding& building) const;

    std::array<glm::vec3, 8> m_CurrentCorners {};
    BuildingStatus m_CurBuildingStatus = BuildingStatus::NONE;
    BuildingMode m_CurBuildingMode = BuildingMode::NORMAL;
    std::shared_ptr<CurOperateBuilding> m_HandBuilding;
    engine::Color m_Green { 0.0f, 1.0f, 0.0f, 0.25f };
    engine::Color m_Red { 1.0f, 0.0f, 0.0f, 0.25f };
    std::shared_ptr<BuildingPlacementData> m_BuildingConfig;
    OrderedMap<std::string, BuildingItemInfo> m_BuildingInfoDic;
    PlacedTable m_BuildPlaceDic;
    OrderedMap<std::string, OrderedMap<std::string, BuildPoseInfo>> m_BuildPosDic;
    std::map<int, int> m_TempBuildLoadDic;
    engine::Handle<TBGisRoaming> m_TBGisRoaming;
    int m_BuildingLayer = -1;
    int m_PlaceLayer = -1;
    std::shared_ptr<BuildingTimeMachine> m_BuildingTimeMachine;
    std::unique_ptr<BuildingRaycastMatrix> m_BuildingRaycastMachine;
    uint32_t m_PlaceLayerMask = 0;
    uint32_t m_BuildingMoveLayerMask = 0;
    bool m_IsShow = true;
    RaycastHitAction m_TapAction; // registered with 8007, removed with 8009
};
