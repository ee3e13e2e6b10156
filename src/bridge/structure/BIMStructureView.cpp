/*
 * Opens the structure scene, gathers what it needs and turns a sub-project id into a camera move.
 * Four internal conditions are set up, two of which finish here: the model's materials and the
 * scheme answer. When all have finished, m_bInit unlocks ChangeStructureLocation and an id chosen
 * earlier is applied. The lookup goes from that id to a scheme result, then by its
 * bridge_project_bim_id to the configured camera entry.
 */
#include "BIMStructureView.h"

#include "app/InternalConditionType.h"
#include "app/XFSMStateData.h"

#include "framework/ClassExtention.h"
#include "framework/QMsg.h"

#include "engine/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

using ICT = InternalConditionType;

BIMStructureView::BIMStructureView()
    : BIMSceneView({ SceneType::BIMStructure, APICommand::InitializeBIMStructure, "Load bim structure model failed! " })
{
}

void BIMStructureView::InitRegisterEvents()
{
    RegisterSceneEvents();
    RegisterEvent<&BIMStructureView::Initialize>(QEventID::OpenBIMStructureView);
    RegisterEvent<&BIMStructureView::OnStructureBimSchemeLoaded>(QEventID::OnStructureBimSchemeLoaded);
    RegisterEvent<&BIMStructureView::APIChangeStructureLocation>(QEventID::APIChangeStructureLocation);
    RegisterEvent<&BIMStructureView::Dispose>(QEventID::CloseBIMStructureView);
}

void BIMStructureView::InitInternalCondition()
{
    // Both dictionaries must exist before any event is handled, since CollectModel,
    // OnStructureBimSchemeLoaded and Dispose use them without a null test.
    m_DictQueryProgressRateSummaryResult = std::make_shared<BIMStructureProgressDict>();
    m_DictMaterials = std::make_shared<BIMStructureModelMaterials>();
    AddInternalCondition(ICT::BIM_CONFIG_LOADED, true);
    AddInternalCondition(ICT::DYNAMIC_SCENE_LOADED, true);
    AddInternalCondition(ICT::BIM_STRUCTURE_PROGRESS_DATA, true);
    AddInternalCondition(ICT::BIM_STRUCTURE_MODEL_MATERIAL, true);
}

void BIMStructureView::OnAllInternalConditionsFinished(InternalConditionMap&)
{
    m_bInit = true;
    // Zero counts as no choice. An id that came too early was stored by APIChangeStructureLocation
    // and is applied now; m_bInit has to be set first, or the call would be refused.
    if (m_SelectedSubProjectID != 0)
        ChangeStructureLocation(m_SelectedSubProjectID);
}

void BIMStructureView::Initialize(int, QMsg* msg)
{
    std::shared_ptr<BIMStructureConfig> config = msg ? msg->Body.Share<BIMStructureConfig>() : nullptr;
    // Kept first: the view configuration may come back before Open returns.
    if (config)
        m_Config = config;
    Open(config);
}

void BIMStructureView::RequestScene()
{
    SendEvent(QEventID::ChangeSceneToBIMStructure, QBody(std::static_pointer_cast<BIMConfig>(m_Config)));
    SendEvent(QEventID::RequestStructureBimScheme);
}

void BIMStructureView::EnterFirstState()
{
    SendEvent(QEventID::ChangeFSMStateBIMStructure,
        QBody(XFSMStateDataBIMStructure::Allocate(XFSMStateBIMStructure::Progress, QBody())));
}

void BIMStructureView::CollectModel(engine::Node* instance)
{
    engine::Node* structures = instance ? instance->Find("Model/Structures") : nullptr;
    // Reports failure instead of returning silently, so the condition does not stay open when the
    // model lacks the node.
    if (!structures) {
        OnInternalConditionFinished(ICT::BIM_STRUCTURE_MODEL_MATERIAL, false);
        return;
    }
    // Emptied for each model, or the name test below would keep a previous model's material over
    // the new one of the same name.
    m_DictMaterials->dictMaterials.clear();
    for (engine::MeshRenderer* renderer : structures->GetComponentsInChildren<engine::MeshRenderer>(true))
        for (const std::shared_ptr<engine::Material>& material : renderer->sharedMaterials)
            if (material && !m_DictMaterials->dictMaterials.contains(material->name))
                m_DictMaterials->dictMaterials.insert(material->name, material);
    OnInternalConditionFinished(ICT::BIM_STRUCTURE_MODEL_MATERIAL, true, QBody(m_DictMaterials));
}

void BIMStructureView::OnStructureBimSchemeLoaded(int, QMsg* msg)
{
    auto* answer = msg ? msg->Body.As<QueryStructureBimSchemeResponse>() : nullptr;
    if (!answer) {
        OnInternalConditionFinished(ICT::BIM_STRUCTURE_PROGRESS_DATA, false);
        return;
    }
    auto& results = m_DictQueryProgressRateSummaryResult->results;
    for (const QueryStructureBimSchemeResult& result : answer->result) {
        // The model id is both the dictionary key and the link to a camera entry, so a result
        // without one is logged and skipped; the rest are kept and the condition still succeeds.
        if (result.bridge_project_bim_id.empty()) {
            engine::LogError("bridge_project_bim_id is null! " + std::to_string(result.bridge_project_id));
            continue;
        }
        if (!results.contains(result.bridge_project_bim_id))
            results.insert(result.bridge_project_bim_id, result);
    }
    OnInternalConditionFinished(ICT::BIM_STRUCTURE_PROGRESS_DATA, true, QBody(m_DictQueryProgressRateSummaryResult));
}

void BIMStructureView::APIChangeStructureLocation(int, QMsg* msg)
{
    const int* id = msg ? msg->Body.As<int>() : nullptr;
    if (ClassExtention::IsNull<int>(id))
        return;
    // Stored before the move is tried, because a view that is not ready refuses it and
    // OnAllInternalConditionsFinished needs the id later.
    m_SelectedSubProjectID = *id;
    ChangeStructureLocation(*id);
}

void BIMStructureView::ChangeStructureLocation(int subProjectID)
{
    if (!m_bInit) {
        engine::LogError("Change bridge location failed! Structure view has not been initialized. "
            + std::to_string(subProjectID));
        return;
    }
    const QueryStructureBimSchemeResult* record = nullptr;
    // The dictionary is keyed by model id, so a numeric id needs a walk: id 7 whose result has
    // model id "B2" leads to the camera entry named "B2".
    for (const auto& [bimId, result] : m_DictQueryProgressRateSummaryResult->results)
        if (result.bridge_project_id == subProjectID) {
            record = &result;
            break;
        }
    if (!record) {
        engine::LogInfo("ChangeStructureLocation failed! Can not find bridge id : " + std::to_string(subProjectID));
        return;
    }
    if (!m_Config)
        return;
    for (const BIMStructureLocationData& entry : m_Config->uiData.arrayStructureLocationData)
        if (entry.name == record->bridge_project_bim_id) {
            // Sends a copy, so the receiver's record does not depend on m_Config, which Dispose
            // releases.
            SendEvent(QEventID::ChangeStructureLocation, QBody(std::make_shared<BIMStructureLocationData>(entry)));
            return;
        }
}

void BIMStructureView::Dispose(int, QMsg*)
{
    // Emptied in place, so anyone who shares the dictionary sees it empty too.
    m_DictQueryProgressRateSummaryResult->results.clear();
    m_Config.reset();
    DisposeScene();
}
