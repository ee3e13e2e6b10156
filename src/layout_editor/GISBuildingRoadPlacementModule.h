#pragma once
// The access roads of the site layout editor, a view module of the simulation view: for every
// road of the site configuration it keeps which buildings stand in each of its areas; a road shows
// (and its truck drives) once every area holds a building. It also keeps the area occupancy the
// placement module asks about (9060) and tints the terrain's placement regions while a building
// is in hand. Main thread only.

#include "BuildingPlacementRecords.h"
#include "CurOperateBuilding.h"
#include "TruckFactory.h"

#include "app/LayoutEditorRecords.h"

#include "framework/OrderedMap.h"
#include "framework/QMsg.h"
#include "framework/QViewModuleEnabledBase.h"

#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTypes.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class GISBuildingRoadPlacementModule : public QViewModuleEnabledBase {
public:
    struct BuildingInfo {
        int BuildinID = 0;
        int BuildingType = 0;
    };
    struct AreaStatue {
        std::string Name;
        std::vector<BuildingInfo> BuildingIDList;
    };
    struct RoadStatue {
        bool IsShow = false; // complete at the last check
        engine::Handle<engine::Node> Road;
        std::string RoadName;
        float TruckMoveTime = 0.0f;
        std::vector<AreaStatue> RoadConditionList;
    };
    struct RegionStatue {
        std::string RegionName;
        engine::Handle<engine::Node> RegionParent;
        std::shared_ptr<engine::Material> RegionMat; // taken on first use
        engine::Color DefaultColor { 0.0f, 0.0f, 0.0f, 0.0f };
    };

    static constexpr float kDefaultLapTime = 40.0f;

    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void OnAwake() override;
    void OnAllInternalConditionsFinished(InternalConditionMap& conditions) override;
    void Initialize() override;
    void Dispose() override;
    void OnEnabled() override { ChangeRoadState(m_IsShow); }
    void OnDisabled() override { ChangeRoadState(m_IsShow); }
    void OnClosed() override { }

    void CheckRoadFinishStatue();
    void ChangeRoadState(bool show);
    void ChangeRoadStatue(const std::string& areaName, int id, int type, bool add);
    // The host's road switch (9070): "1" shows, any other decimal integer hides; false otherwise.
    static bool ReadRoadSwitch(const QMsg* msg, bool& show);
    // Whether a road or path name is a path of plain segments below the model root.
    static bool IsNodePathBelowRoot(const std::string& name);

    const OrderedMap<std::string, RoadStatue>& RoadStatueDic() const { return m_RoadStatueDic; }
    const std::map<std::string, std::string>& RoadToAreaDic() const { return m_RoadToAreaDic; }
    const std::vector<RegionStatue>& RegionList() const { return m_RegionList; }
    const std::vector<AreaStatue>& RegionStatueList() const { return m_RegionStatueList; }
    const engine::Color& HighlightColor() const { return m_HighlightColor; }
    bool IsShow() const { return m_IsShow; }

private:
    void StartToPlaceBuilding(int, QMsg*);
    void PlaceBuildingOnGround(int, QMsg* msg);
    void EnterBuildingEditorModel(int, QMsg*) { ChangeRoadState(true); }
    void CancleMovingBuilding(int, QMsg* msg);
    void CanclePlaceBuilding(int, QMsg* msg);
    void RelocationBuilding(int, QMsg* msg);
    void RefreshBuildingState(int, QMsg*) { CheckRoadFinishStatue(); }
    void ToggleBuildingRoadState(int, QMsg* msg);

    void ChangeAreaStatue(const BuildingPlacementInfo& info);
    void RemoveRegionList(const std::string& areaName, int id, int type, bool logMissing);
    // Drops the id from every road list and occupancy entry.
    void ForgetBuilding(int id);
    void TintRegions(const char* context);
    void RestoreRegionsOnPlace();
    void RestoreRegionsOnCancel();
    void RefreshRoad(const RoadStatue& road, bool start);

    OrderedMap<std::string, RoadStatue> m_RoadStatueDic;
    std::map<std::string, std::string> m_RoadToAreaDic;
    std::vector<RegionStatue> m_RegionList;
    engine::Handle<engine::Node> m_ModelRootObj;
    engine::Color m_HighlightColor { 0.0f, 0.2f, 1.0f, 0.67f };
    std::vector<AreaStatue> m_RegionStatueList;
    bool m_IsShow = true;
    std::shared_ptr<TruckFactory> m_TruckFactory;
};
