#pragma once
// The structures of the site simulation: one path object per structure (a line and one marker
// per point on a grid cell), built from the scene document at opening; adds, selects, edits and
// removes structures and their points from the host, the editing modes and the panels, keeps each
// path's length and chainage, and after every change recomputes the path geometry (points, joins,
// control lists, lines, terrain profiles), asks for the terrain to be bent (19048) and rebuilds or
// refreshes the swept models.

#include "GridManager.h"
#include "QuerySimStructureResponse.h"
#include "SimConfig.h"

#include "app/XFSMStateData.h"

#include "framework/QMsg.h"
#include "framework/QViewModulePresentEnabledBase.h"

#include "engine/Object.h"
#include "engine/render/RenderTypes.h"

#include <array>
#include <memory>
#include <vector>

namespace engine {
class Node;
}

class XCrossSectionModelingManager;

class SimBuildingPresent : public QViewModulePresentEnabledBase {
public:
    static constexpr const char* PATH_ROOT_NAME = "PathRoot";
    static constexpr const char* LAYER_PATH = "Path";
    static constexpr const char* LAYER_HIDE = "Hide";
    // Where the two layers go when the world has not named them.
    static constexpr int DEFAULT_LAYER_PATH = 9;
    static constexpr int DEFAULT_LAYER_HIDE = 10;
    static constexpr const char* TEXT_PILE_PATH = "Canvas/Text_Pile";
    static constexpr const char* NEED_SELECTION = "需要选择左侧界面的单位工程！";
    static constexpr const char* POINT_OVERLAP = "新增路径点不能与现有路径点重叠！";
    static const std::array<engine::Color, 3> COLOR_PATH_TYPE;

    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void InitViewModulePresent(OnInitFinished onInitFinished) override;
    void Refresh(QBody) override { }
    void OnAllInternalConditionsFinished(InternalConditionMap& conditions) override;
    void OnEnabled() override;
    void OnDisabled() override { }
    void OnClosed() override;

    // The path geometry of every structure: points, joins, control lists, lines.
    virtual void RefreshPath();
    virtual float GetHeightOffsetRatio(float t, const QuerySimStructureData& structure, float heightOffset) const;
    // Path geometry, the terrain event, then the models.
    void RefreshImmediately();

    bool IsInitialized() const { return m_bInitialized; }
    const std::shared_ptr<QuerySimStructureData>& SelectedData() const { return m_SelectedData; }
    const std::shared_ptr<QuerySimStructureResult>& Result() const { return m_Result; }
    const GridManager* Grid() const { return m_Grid.get(); }
    engine::Node* PathRoot() const { return m_PathRoot.Get(); }
    XFSMStateSim CurrentState() const { return m_CurrentState; }
    bool InsertAtStart() const { return m_bInsertAtStart; }
    static XCrossSectionModelingManager* Builder(const QuerySimStructureData& structure);

    // The terrain target profile of a point list with base offset h0.
    std::vector<glm::vec3> TerrainProfile(
        const std::vector<glm::vec3>& points, const QuerySimStructureData& structure, float h0) const;
    // The height a tunnel branch's end meets on the nearest other tunnel's profile.
    float BranchEndHeight(const QuerySimStructureData& branch) const;
    // The distance text of a point: the scaled distance from the first point to one decimal.
    static std::string DistanceText(float distance);

private:
    void ChangeFSMStateSim(int, QMsg* msg);
    void SimAddStructure(int, QMsg* msg);
    void SimRemoveStructure(int, QMsg* msg);
    void SimChangeStructureType(int, QMsg* msg);
    void SimEditStructureDetail(int, QMsg* msg);
    void APISimSelectStructure(int, QMsg* msg);
    void APISimRemoveStructure(int, QMsg* msg);
    void APISetCurrentTunnelRockLevel(int, QMsg* msg);
    void RefreshColliderObjPosition(int, QMsg* msg);
    void SimAddPoint(int, QMsg* msg);
    void SimEditPoints(int, QMsg* msg);
    void SimRemovePoints(int, QMsg* msg);
    void APISimPathPointOperationDirection(int, QMsg* msg);
    void APISimRemoveLastPoint(int, QMsg* msg);

    void Open(InternalConditionMap& conditions);
    void BuildGrid(engine::Node* terrainObj);
    void BuildPathObject(const std::shared_ptr<QuerySimStructureData>& structure);
    engine::Node* CreateMarker(QuerySimStructureData& structure, const glm::vec3& centre, GridCell& cell);
    void ColorLine(QuerySimStructureData& structure) const;
    void RecomputeLength(QuerySimStructureData& structure);
    // Texts from saved segment lengths; missing ones come from the points.
    void WriteDistanceTexts(QuerySimStructureData& structure, const std::vector<float>& lengths) const;
    void ChangeSelection(const std::shared_ptr<QuerySimStructureData>& selection);
    void ShowDialog(const std::string& text);
    std::shared_ptr<QuerySimStructureData> FindByTag(const std::string& tag) const;
    std::shared_ptr<QuerySimStructureData> FindByPath(const engine::Node* path) const;
    void UpdatePoints(QuerySimStructureData& structure);
    void UpdateJoins();
    void UpdateControl(QuerySimStructureData& structure);
    void UpdateLine(QuerySimStructureData& structure);
    void RefreshModels();
    int SegmentSplit() const;
    float TerrainHeight() const { return m_TerrainSize.y; }
    int Layer(const char* name, int fallback) const;
    void ClearObjectSelection() const;

    std::shared_ptr<SimConfig> m_Config;
    std::shared_ptr<QuerySimStructureResult> m_Result;
    std::shared_ptr<QuerySimStructureData> m_SelectedData;
    engine::Handle<engine::Node> m_PathRoot;
    engine::Handle<engine::Node> m_TemplateSimPath;
    engine::Handle<engine::Node> m_TemplateSimPoint;
    std::unique_ptr<GridManager> m_Grid;
    bool m_bInsertAtStart = false;
    XFSMStateSim m_CurrentState = XFSMStateSim::Idle;
    glm::vec3 m_TerrainSize { 0.0f };
    int m_CurrentTunnelRockLevel = 1;
    bool m_bInitialized = false;
};
