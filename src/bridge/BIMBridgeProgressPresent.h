#pragma once
// The construction-state display mode (Progress): every model material gets one copy per state
// (None, Processing, Finished), made once through the view's material registry, and each
// component's renderers are switched to the copies of its state from the sub-projects' records.
// The "OTHER" and "QM" nodes are coloured as wholes. BIMBridgeProgressModule is its empty module.

#include "BIMBridgeMaterialRegistry.h"
#include "BIMBridgeView.h"
#include "BridgeRecords.h"

#include "framework/QMsg.h"
#include "framework/QViewModuleBase.h"
#include "framework/QViewModulePresentEnabledBase.h"

#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/render/RenderTypes.h"

#include <memory>

class BIMBridgeProgressModule : public QViewModuleBase {
public:
    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void Initialize() override { }
    void Dispose() override { }
};

class BIMBridgeProgressPresent : public QViewModulePresentEnabledBase {
public:
    static constexpr const char* SHADER_PROPERTY_NAME_UNIT_STATE = "_huanse";
    struct StateColor {
        engine::Color color;
        engine::Color emission;
    };
    // The built-in look of states 0, 1 and 2.
    static StateColor BuiltinColor(BridgeUnitState state);

    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void OnAllInternalConditionsFinished(InternalConditionMap& conditions) override;
    void InitViewModulePresent(OnInitFinished onInitFinished) override;
    void Refresh(QBody) override { }
    void OnEnabled() override;
    void OnDisabled() override { }
    void OnClosed() override;

    void GeneratMaterialsCache(BIMBridgeModelMaterials* dictMaterials, const BridgeUnitStateDict& dictBridgeUnitStateData);
    void ApplyDataToModel();
    void ResetModelMaterial();
    void SyncDataToModel(const QueryBridgeBimSchemeResult& result, engine::Node* root);
    void SetUnitState(engine::Node* unit, BridgeUnitState state);
    void ShowBridgeProgress(int eventID, QMsg* msg);

    engine::Node* BridgeRoot() const { return m_BridgeRoot.Get(); }

private:
    void RecolourSubtree(engine::Node& node, int state);

    std::shared_ptr<BIMBridgeConfig> m_Config;
    engine::Handle<engine::Node> m_ModelRootObj;
    engine::Handle<engine::Node> m_BridgeRoot;
    std::shared_ptr<BIMBridgeProgressDict> m_DictQueryProgressRateSummaryResult;
    // The view's materials and their registry, shared with every colouring present.
    std::shared_ptr<BIMBridgeModelMaterials> m_DictMaterials;
};
