#pragma once
// The structure scene's view (of manager 17000): opens the loading panel, gets its view
// configuration and builds the modules it names, asks for the structure scene and the scheme,
// loads the structure model and collects the materials below "Model/Structures", keeps the scheme
// results by sub-project model id and moves the camera to a chosen sub-project. Reply 7000 goes
// out once the loading panel has closed and the model has loaded; a failed view configuration or
// model closes the panel and replies 10001 with the logged text instead.

#include "StructureRecords.h"

#include "bridge/BIMSceneView.h"

#include "framework/OrderedMap.h"

#include <memory>
#include <string>

namespace engine {
class Material;
}

// Data of "BIM_STURECTURE_PROGRESS_DATA": bridge_project_bim_id to its sub-project's scheme, the
// first result of an id kept; the same object for every answer.
struct BIMStructureProgressDict : QRecord {
    OrderedMap<std::string, QueryStructureBimSchemeResult> results;
};

// Data of "BIM_STRUCTURE_MODEL_MATERIAL": the model's materials by name, the first of a name kept.
struct BIMStructureModelMaterials : QRecord {
    OrderedMap<std::string, std::shared_ptr<engine::Material>> dictMaterials;
};

class BIMStructureView : public BIMSceneView {
public:
    BIMStructureView();
    int ManagerId() const override { return 17000; }

    void ChangeStructureLocation(int subProjectID);

    const std::shared_ptr<BIMStructureConfig>& Config() const { return m_Config; }
    const std::shared_ptr<BIMStructureProgressDict>& DictQueryProgressRateSummaryResult() const
    {
        return m_DictQueryProgressRateSummaryResult;
    }
    const std::shared_ptr<BIMStructureModelMaterials>& DictMaterials() const { return m_DictMaterials; }

protected:
    void InitRegisterEvents() override;
    void InitInternalCondition() override;
    void OnAllInternalConditionsFinished(InternalConditionMap&) override;
    void RequestScene() override;
    void EnterFirstState() override;
    void CollectModel(engine::Node* instance) override;

private:
    void Initialize(int, QMsg* msg);
    void OnStructureBimSchemeLoaded(int, QMsg* msg);
    void APIChangeStructureLocation(int, QMsg* msg);
    void Dispose(int, QMsg* msg);

    std::shared_ptr<BIMStructureConfig> m_Config;
    std::shared_ptr<BIMStructureProgressDict> m_DictQueryProgressRateSummaryResult;
    std::shared_ptr<BIMStructureModelMaterials> m_DictMaterials;
};
