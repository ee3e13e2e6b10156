#pragma once
// The bridge's Timeline mode: asks the bridge manager for the dated snapshots of the total range
// (5006), merges the snapshots of the picked span (later ones in list order override earlier ones)
// and colours the model with the shared state colouring. BIMBridgeTimelineModule is its module.

#include "BIMTimelinePresent.h"
#include "BridgeRecords.h"
#include "BridgeStateColouring.h"

#include "framework/OrderedMap.h"

#include "engine/Node.h"
#include "engine/Object.h"

#include <memory>
#include <string>

class BIMBridgeTimelineModule : public BIMTimelineModule { };

// bridge_project_bim_id to the merged states of that sub-project, in the order first met.
using BridgeProgressMap = OrderedMap<std::string, QueryBridgeBimSchemeResult>;

class BIMBridgeTimelinePresent : public BIMTimelinePresent {
public:
    static constexpr const char* SHADER_PROPERTY_NAME_UNIT_STATE = BridgeStateColouring::SHADER_PROPERTY_NAME_UNIT_STATE;

    void OnAllInternalConditionsFinished(InternalConditionMap& conditions) override;
    void Refresh(QBody) override { }
    void OnEnabled() override { BIMTimelinePresent::OnEnabled(); }
    void OnDisabled() override { BIMTimelinePresent::OnDisabled(); }
    void OnClosed() override;
    void Initialize() override;
    void OnTimelineChanged() override { RequestSnapshots(); }
    void ApplyDataToModel() override;

    // The snapshots of the panel data dated within [startTime, endTime], merged in list order.
    BridgeProgressMap GenerateBridgeProgressData(int startTime, int endTime) const;
    static BridgeProgressMap GenerateBridgeProgressData(const UI_TimelineData& data, int startTime, int endTime);

    void GeneratMaterialsCache(
        std::shared_ptr<BIMBridgeModelMaterials> dictMaterials, const BridgeUnitStateDict& dictBridgeUnitStateData)
    {
        m_Colouring.GeneratMaterialsCache(std::move(dictMaterials), dictBridgeUnitStateData);
    }
    void ResetModelMaterial() { m_Colouring.ResetModelMaterial(m_BridgeRoot.Get()); }
    void SyncDataToModel(const QueryBridgeBimSchemeResult& result, engine::Node* root)
    {
        m_Colouring.SyncDataToModel(result, root);
    }
    void SetUnitState(engine::Node* unit, BridgeUnitState state) { m_Colouring.SetUnitState(unit, state); }

    const BridgeProgressMap& DictQueryProgressRateSummaryResult() const { return m_DictQueryProgressRateSummaryResult; }
    engine::Node* BridgeRoot() const { return m_BridgeRoot.Get(); }

private:
    void RequestSnapshots();

    engine::Handle<engine::Node> m_ModelRootObj;
    engine::Handle<engine::Node> m_BridgeRoot;
    BridgeProgressMap m_DictQueryProgressRateSummaryResult;
    BridgeStateColouring m_Colouring;
    std::shared_ptr<BIMBridgeConfig> m_Config;
};
