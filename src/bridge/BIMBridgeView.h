#pragma once
// The bridge scene's view (of manager 10000): opens the loading panel, gets its view configuration
// and builds the modules it names, asks for the bridge scene, loads the bridge model, collects the
// model's materials (with the registry of their colour copies), keeps the component states of the
// answers by sub-project and moves the camera to a chosen sub-project. Reply 2000 goes out once
// the loading panel has closed and the model has loaded.

#include "BIMBridgeMaterialRegistry.h"
#include "BIMSceneView.h"
#include "BridgeRecords.h"

#include "framework/OrderedMap.h"

#include <memory>
#include <string>

// Data of "BIM_BRIDGE_PROGRESS_DATA": bridge_project_bim_id to the sub-project's states, in the
// order first met; the same object for every answer.
struct BIMBridgeProgressDict : QRecord {
    OrderedMap<std::string, QueryBridgeBimSchemeResult> results;
};

class BIMBridgeView : public BIMSceneView {
public:
    BIMBridgeView();
    int ManagerId() const override { return 10000; }

    void ChangeBridgeLocation(int subProjectID);

    const std::shared_ptr<BIMBridgeConfig>& BridgeConfig() const { return m_Config; }
    const std::shared_ptr<BIMBridgeProgressDict>& DictQueryProgressRateSummaryResult() const
    {
        return m_DictQueryProgressRateSummaryResult;
    }
    const std::shared_ptr<BIMBridgeModelMaterials>& DictMaterials() const { return m_DictMaterials; }

protected:
    void InitRegisterEvents() override;
    void InitInternalCondition() override;
    void OnAllInternalConditionsFinished(InternalConditionMap&) override;
    void RequestScene() override;
    void EnterFirstState() override;
    void CollectModel(engine::Node* instance) override;

private:
    void Initialize(int, QMsg* msg);
    void Dispose(int, QMsg* msg);
    void OnBridgeBimSchemeLoaded(int, QMsg* msg);
    void APIChangeBridgeLocation(int, QMsg* msg);

    std::shared_ptr<BIMBridgeConfig> m_Config;
    std::shared_ptr<BIMBridgeProgressDict> m_DictQueryProgressRateSummaryResult;
    std::shared_ptr<BIMBridgeModelMaterials> m_DictMaterials;
};
