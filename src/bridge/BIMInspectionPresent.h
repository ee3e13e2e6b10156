#pragma once
// The inspection markers on the bridge model (host command 2005 -> event 5003): the inspections
// of each bridge unit are grouped at the pile points of the unit's node ("PilePoint" below its
// node under "Model/Bridges"), and each non-empty group becomes one UI_Inspection3D marker. The
// request (5004) goes out when the host asks and the scene is ready; the answer comes with 5005.
// Markers stay until hidden or closed. BIMInspectionModule is its empty module.

#include "BridgeRecords.h"
#include "UI_Inspection3D.h"

#include "framework/QMsg.h"
#include "framework/QViewModulePresentBase.h"

#include "engine/Node.h"
#include "engine/Object.h"

#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

class BIMInspectionPresent : public QViewModulePresentBase {
public:
    // One marker's inspections at one pile point.
    struct InspectionGroup {
        glm::vec3 position { 0.0f };
        std::vector<QueryInspectionRectificationUnitData> inspections;
    };
    // In pile point order; points at one position keep a group each.
    using InspectionGroups = std::vector<InspectionGroup>;

    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void InitInternalCondition() override;
    void InitViewModulePresent(OnInitFinished onInitFinished) override;
    void Refresh(QBody) override { }
    void CloseViewModulePresent() override;
    void OnAllInternalConditionsFinished(InternalConditionMap& conditions) override;

    void ShowInspection(int eventID, QMsg* msg);
    void OnInspectionLoaded(int eventID, QMsg* msg);
    void CreateInspection(const QueryInspectionRectificationUnitResult& result);
    void GenerateInspectionMark(const InspectionGroups& groups, InspectionType type);
    void Reset();

    // The inspections near each pile point: point k of n stands for start + (end - start) / (n - 1)
    // * k and takes those within half that step; a single point takes the range between start and
    // end (either order).
    static InspectionGroups GroupByPilePoint(const std::vector<QueryInspectionRectificationUnitData>& inspections,
        float start, float end, const std::vector<glm::vec3>& points);

    bool IsShow() const { return m_bShow; }
    bool IsInit() const { return m_bInit; }
    const std::vector<engine::Handle<UI_Inspection3D>>& ListInspection3D() const { return m_ListInspection3D; }

private:
    // The node at a back end's path below the bridges' root; a path with an empty part, "." or
    // ".." finds nothing.
    engine::Node* FindUnit(const std::string& scenicFlag) const;

    std::shared_ptr<BIMBridgeConfig> m_Config;
    engine::Handle<engine::Node> m_ModelRootObj;
    engine::Handle<engine::Node> m_Root;
    std::map<std::string, QueryInspectionRectificationUnitResult> m_DictQueryInspectionRectificationUnitResult;
    std::vector<engine::Handle<UI_Inspection3D>> m_ListInspection3D;
    bool m_bShow = false;
    bool m_bInit = false;
};
