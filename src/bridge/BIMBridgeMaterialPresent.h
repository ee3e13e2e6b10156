#pragma once
// The bridge's Material mode: the model turns see-through; per summarised sub-project every
// component is a faint white ghost, those within their planned consumption green and those over
// it red. The three see-through copies of each model material are made once through the view's
// material registry, so a slot wearing any copy (of this or another mode) finds its source again.
// BIMBridgeMaterialModule is its empty module.

#include "BIMBridgeMaterialRegistry.h"
#include "BridgeRecords.h"

#include "framework/OrderedMap.h"
#include "framework/QMsg.h"
#include "framework/QViewModuleBase.h"
#include "framework/QViewModulePresentEnabledBase.h"

#include "engine/Node.h"
#include "engine/Object.h"

#include <memory>
#include <string>

namespace engine {
class Shader;
}

class BIMBridgeMaterialModule : public QViewModuleBase {
public:
    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void Initialize() override { }
    void Dispose() override { }
};

// bridge_project_bim_id to its summary; the first record of an id wins.
struct BridgeMaterialSummaryDict : QRecord {
    OrderedMap<std::string, QueryBridgeMaterialSummaryResult> results;
};

class BIMBridgeMaterialPresent : public QViewModulePresentEnabledBase {
public:
    static constexpr const char* POST_NAME_TRANSPARENT = "Transparent";
    static constexpr const char* POST_NAME_TRANSPARENT_GREEN = "Transparent_Green";
    static constexpr const char* POST_NAME_TRANSPARENT_RED = "Transparent_Red";
    // The see-through shader of the copies.
    static constexpr const char* SHADER_TRANSPARENT = "Pipeline/TransparentDiffuse";
    // Registry kind of material state 1 (white); 2 and 3 follow.
    static constexpr int kFirstKind = BIMBridgeMaterialRegistry::kFirstOtherKind;

    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void OnAllInternalConditionsFinished(InternalConditionMap& conditions) override;
    void InitViewModulePresent(OnInitFinished onInitFinished) override;
    void Refresh(QBody) override { }
    // Closing runs neither the disable nor the close step; the view's reset destroys the present
    // (its module's dispose drops its handlers).
    void CloseViewModulePresent() override { }
    void OnEnabled() override { ApplyDataToModel(); }
    void OnDisabled() override { }
    void OnClosed() override { }

    void GeneratMaterialsCache(const std::shared_ptr<BIMBridgeModelMaterials>& dictMaterials);
    void ApplyDataToModel();
    void ResetModelMaterial();
    void SyncDataToModel(const QueryBridgeMaterialSummaryResult& result, engine::Node* root);
    // State 0 the source, 1 white, 2 green, 3 red.
    void SetMaterialState(engine::Node* unit, int state);
    void OnBridgeMaterialSummaryLoaded(int eventID, QMsg* msg);
    void ShowBridgeMaterial(int eventID, QMsg* msg);

    engine::Node* BridgeRoot() const { return m_BridgeRoot.Get(); }

private:
    std::shared_ptr<BIMBridgeConfig> m_Config;
    std::shared_ptr<engine::Shader> m_ShaderTransparent;
    engine::Handle<engine::Node> m_ModelRootObj;
    engine::Handle<engine::Node> m_BridgeRoot;
    std::shared_ptr<BridgeMaterialSummaryDict> m_DictQueryBridgeMaterialSummaryResult;
    // The view's materials and their registry, shared with every colouring present.
    std::shared_ptr<BIMBridgeModelMaterials> m_DictMaterials;
};
