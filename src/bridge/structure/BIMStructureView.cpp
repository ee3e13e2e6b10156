#include "BIMStructureView.h"

#include "app/InternalConditionType.h"
#include "app/SceneType.h"
#include "app/UI_Loading.h"
#include "app/UI_LoadingData.h"
#include "app/XFSMStateData.h"

#include "framework/ClassExtention.h"
#include "framework/QMsg.h"
#include "framework/UIManager.h"

#include "services/AssetName.h"

#include "engine/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

using ICT = InternalConditionType;

void BIMStructureView::InitRegisterEvents()
{
    RegisterEvent<&BIMStructureView::Initialize>(QEventID::OpenBIMStructureView);
    RegisterEvent<&BIMStructureView::OnReceivedViewConfig>(QEventID::OnReceivedViewConfig);
    RegisterEvent<&BIMStructureView::OnChangeSceneSuccess>(QEventID::OnChangeSceneSuccess);
    RegisterEvent<&BIMStructureView::OnChangeSceneFailed>(QEventID::OnChangeSceneFailed);
    RegisterEvent<&BIMStructureView::OnStructureBimSchemeLoaded>(QEventID::OnStructureBimSchemeLoaded);
    RegisterEvent<&BIMStructureView::APIChangeStructureLocation>(QEventID::APIChangeStructureLocation);
    RegisterEvent<&BIMStructureView::Dispose>(QEventID::CloseBIMStructureView);
}

void BIMStructureView::InitInternalCondition()
{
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
    if (m_SelectedSubProjectID != 0)
        ChangeStructureLocation(m_SelectedSubProjectID);
}

void BIMStructureView::Initialize(int, QMsg* msg)
{
    std::shared_ptr<BIMStructureConfig> config = msg ? msg->Body.Share<BIMStructureConfig>() : nullptr;
    if (!config) {
        OnInternalConditionFinished(ICT::BIM_CONFIG_LOADED, false);
        return;
    }
    m_Config = config;
    QBody unitId = config->projectData ? QBody(std::to_string(config->projectData->unit_id)) : QBody();
    m_Reply.Begin(APICommand::InitializeBIMStructure, std::move(unitId), [this] { CloseLoadingPanel(); });
    auto loading = std::make_shared<UI_LoadingData>();
    loading->time = config->loadingTime;
    loading->content = config->projectData ? config->projectData->unit_name : std::string();
    engine::Handle<BIMStructureView> self(this);
    loading->OnCancel = [self] {
        if (self)
            self->CloseLoadingPanel();
    };
    loading->OnFinish = [self] {
        if (self)
            self->OnLoadingPanelClosed();
    };
    if (UIManager* ui = UIManager::Instance())
        ui->OpenUI<UI_Loading>(UI_Loading::NAME, loading, UILevel::Toast);
    SendEvent(QEventID::RequestViewConfig);
}

void BIMStructureView::OnLoadingPanelClosed()
{
    m_Reply.OnPanelClosed(*this);
}

void BIMStructureView::CloseLoadingPanel()
{
    if (UIManager* ui = UIManager::Instance())
        ui->HideUI(UI_Loading::NAME);
}

void BIMStructureView::OnReceivedViewConfig(int, QMsg* msg)
{
    if (!msg || msg->ManagerID != ManagerId())
        return;
    std::shared_ptr<QViewConfig> viewConfig = msg->Body.Share<QViewConfig>();
    if (!viewConfig || !m_Config) {
        OnInternalConditionFinished(ICT::BIM_CONFIG_LOADED, false);
        m_Reply.Fail(*this, "QViewConfig is null!");
        return;
    }
    AddViewModules(viewConfig.get());
    InitAllViewModule();
    SendEvent(QEventID::ChangeSceneToBIMStructure, QBody(std::static_pointer_cast<BIMConfig>(m_Config)));
    SendEvent(QEventID::RequestStructureBimScheme);
    OnInternalConditionFinished(ICT::BIM_CONFIG_LOADED, true, QBody(m_Config));
}

void BIMStructureView::OnChangeSceneSuccess(int, QMsg* msg)
{
    const SceneType* type = msg ? msg->Body.As<SceneType>() : nullptr;
    const int* number = msg ? msg->Body.As<int>() : nullptr;
    const int scene = type ? int(*type) : number ? *number : -1;
    if (scene != int(SceneType::BIMStructure) || !m_Config)
        return;
    SendEvent(QEventIDCamera::SetCameraConfig, QBody(std::make_shared<CameraConfig>(m_Config->cameraConfig)));
    LoadModel();
    SendEvent(QEventID::ChangeFSMStateBIMStructure,
        QBody(XFSMStateDataBIMStructure::Allocate(XFSMStateBIMStructure::Progress, QBody())));
}

void BIMStructureView::OnChangeSceneFailed(int, QMsg* msg)
{
    const SceneType* type = msg ? msg->Body.As<SceneType>() : nullptr;
    if (!type || *type != SceneType::BIMStructure || !m_Reply.Pending())
        return;
    // The scene manager has told the host already; only the panel closes.
    m_Reply.Reset();
    CloseLoadingPanel();
}

void BIMStructureView::LoadModel()
{
    if (!m_Config || !m_Config->assetName || m_Config->assetName->empty()) {
        m_Reply.Fail(*this, "Load bim structure model failed! ");
        return;
    }
    const std::string assetName = m_Config->assetName->front();
    if (!services::IsPlainAssetName(assetName)) {
        m_Reply.Fail(*this, "Load bim structure model failed! asset name is not a plain name.");
        return;
    }
    engine::Handle<BIMStructureView> self(this);
    CancelLoadingRequest(m_ModelRequest);
    m_ModelRequest = LoadPrefabAsync(
        assetName,
        [self](engine::Node* instance) {
            if (self)
                self->OnModelLoaded(instance);
        },
        [self, assetName] {
            if (self)
                self->m_Reply.Fail(*self, "Load bim structure model failed! " + assetName);
        });
}

void BIMStructureView::OnModelLoaded(engine::Node* instance)
{
    m_ModelRequest = nullptr;
    m_ModelRoot = instance;
    OnInternalConditionFinished(ICT::DYNAMIC_SCENE_LOADED, true,
        QBody(std::make_shared<engine::Handle<engine::Node>>(instance)));
    m_Reply.OnModelLoaded(*this);
    engine::Node* structures = instance ? instance->Find("Model/Structures") : nullptr;
    if (!structures) {
        OnInternalConditionFinished(ICT::BIM_STRUCTURE_MODEL_MATERIAL, false);
        return;
    }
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
            SendEvent(QEventID::ChangeStructureLocation, QBody(std::make_shared<BIMStructureLocationData>(entry)));
            return;
        }
}

void BIMStructureView::Dispose(int, QMsg*)
{
    m_Reply.Reset();
    m_DictQueryProgressRateSummaryResult->results.clear();
    m_Config.reset();
    m_SelectedSubProjectID = 0;
    CancelAllLoadingRequest();
    m_ModelRequest = nullptr;
    ResetAllInternalConditions();
    ResetAllViewModule();
    m_bInit = false;
}
