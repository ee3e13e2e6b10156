#include "BIMBridgeView.h"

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
#include "engine/render/MeshRenderer.h"

using ICT = InternalConditionType;

void BIMBridgeView::InitRegisterEvents()
{
    RegisterEvent<&BIMBridgeView::Initialize>(QEventID::OpenBIMBridgeView);
    RegisterEvent<&BIMBridgeView::OnReceivedViewConfig>(QEventID::OnReceivedViewConfig);
    RegisterEvent<&BIMBridgeView::OnChangeSceneSuccess>(QEventID::OnChangeSceneSuccess);
    RegisterEvent<&BIMBridgeView::Dispose>(QEventID::CloseBIMBridgeView);
    RegisterEvent<&BIMBridgeView::OnBridgeBimSchemeLoaded>(QEventID::OnBridgeBimSchemeLoaded);
    RegisterEvent<&BIMBridgeView::APIChangeBridgeLocation>(QEventID::APIChangeBridgeLocation);
    RegisterEvent<&BIMBridgeView::OnChangeSceneFailed>(QEventID::OnChangeSceneFailed);
}

void BIMBridgeView::InitInternalCondition()
{
    m_DictQueryProgressRateSummaryResult = std::make_shared<BIMBridgeProgressDict>();
    m_DictMaterials = std::make_shared<BIMBridgeModelMaterials>();
    AddInternalCondition(ICT::BIM_CONFIG_LOADED, true);
    AddInternalCondition(ICT::DYNAMIC_SCENE_LOADED, true);
    AddInternalCondition(ICT::BIM_BRIDGE_PROGRESS_DATA, true);
    AddInternalCondition(ICT::BIM_BRIDGE_MODEL_MATERIAL, true);
}

void BIMBridgeView::OnAllInternalConditionsFinished(InternalConditionMap&)
{
    m_bInit = true;
    if (m_SelectedSubProjectID != 0)
        ChangeBridgeLocation(m_SelectedSubProjectID);
}

void BIMBridgeView::Initialize(int, QMsg* msg)
{
    std::shared_ptr<BIMBridgeConfig> config = msg ? msg->Body.Share<BIMBridgeConfig>() : nullptr;
    if (!config) {
        OnInternalConditionFinished(ICT::BIM_CONFIG_LOADED, false);
        return;
    }
    m_Config = config;
    QBody unitId = config->projectData ? QBody(std::to_string(config->projectData->unit_id)) : QBody();
    m_Reply.Begin(APICommand::InitializeBIMBridge, std::move(unitId), [this] { CloseLoadingPanel(); });
    auto loading = std::make_shared<UI_LoadingData>();
    loading->time = config->loadingTime;
    loading->content = config->projectData ? config->projectData->unit_name : std::string();
    engine::Handle<BIMBridgeView> self(this);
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

void BIMBridgeView::OnLoadingPanelClosed()
{
    m_Reply.OnPanelClosed(*this);
}

void BIMBridgeView::CloseLoadingPanel()
{
    if (UIManager* ui = UIManager::Instance())
        ui->HideUI(UI_Loading::NAME);
}

void BIMBridgeView::OnReceivedViewConfig(int, QMsg* msg)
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
    SendEvent(QEventID::ChangeSceneToBIMBridge, QBody(std::static_pointer_cast<BIMConfig>(m_Config)));
    SendEvent(QEventID::RequestBridgeBimScheme);
    OnInternalConditionFinished(ICT::BIM_CONFIG_LOADED, true, QBody(m_Config));
}

void BIMBridgeView::OnChangeSceneSuccess(int, QMsg* msg)
{
    const SceneType* type = msg ? msg->Body.As<SceneType>() : nullptr;
    const int* number = msg ? msg->Body.As<int>() : nullptr;
    const int scene = type ? int(*type) : number ? *number : -1;
    if (scene != int(SceneType::BIMBridge) || !m_Config)
        return;
    SendEvent(QEventIDCamera::SetCameraConfig, QBody(std::make_shared<CameraConfig>(m_Config->cameraConfig)));
    LoadModel();
    SendEvent(QEventID::ChangeFSMStateBIMBridge,
        QBody(XFSMStateDataBIMBridge::Allocate(XFSMStateBIMBridge::Timeline, QBody())));
}

void BIMBridgeView::OnChangeSceneFailed(int, QMsg* msg)
{
    const SceneType* type = msg ? msg->Body.As<SceneType>() : nullptr;
    if (!type || *type != SceneType::BIMBridge || !m_Reply.Pending())
        return;
    // The scene manager has told the host already; only the panel closes.
    m_Reply.Reset();
    CloseLoadingPanel();
}

void BIMBridgeView::LoadModel()
{
    if (!m_Config || !m_Config->assetName || m_Config->assetName->empty()) {
        m_Reply.Fail(*this, "Load bim bridge model failed! ");
        return;
    }
    const std::string assetName = m_Config->assetName->front();
    if (!services::IsPlainAssetName(assetName)) {
        m_Reply.Fail(*this, "Load bim bridge model failed! asset name is not a plain name.");
        return;
    }
    engine::Handle<BIMBridgeView> self(this);
    CancelLoadingRequest(m_ModelRequest);
    m_ModelRequest = LoadPrefabAsync(
        assetName,
        [self](engine::Node* instance) {
            if (self)
                self->OnModelLoaded(instance);
        },
        [self, assetName] {
            if (self)
                self->m_Reply.Fail(*self, "Load bim bridge model failed! " + assetName);
        });
}

void BIMBridgeView::OnModelLoaded(engine::Node* instance)
{
    m_ModelRequest = nullptr;
    m_ModelRoot = instance;
    OnInternalConditionFinished(ICT::DYNAMIC_SCENE_LOADED, true,
        QBody(std::make_shared<engine::Handle<engine::Node>>(instance)));
    m_Reply.OnModelLoaded(*this);
    engine::Node* bridges = instance ? instance->Find("Model/Bridges") : nullptr;
    if (!bridges) {
        OnInternalConditionFinished(ICT::BIM_BRIDGE_MODEL_MATERIAL, false);
        return;
    }
    m_DictMaterials->Clear();
    for (engine::MeshRenderer* renderer : bridges->GetComponentsInChildren<engine::MeshRenderer>(true))
        for (const std::shared_ptr<engine::Material>& material : renderer->sharedMaterials)
            m_DictMaterials->Add(material);
    OnInternalConditionFinished(ICT::BIM_BRIDGE_MODEL_MATERIAL, true, QBody(m_DictMaterials));
}

void BIMBridgeView::OnBridgeBimSchemeLoaded(int, QMsg* msg)
{
    auto* answer = msg ? msg->Body.As<QueryBridgeBimSchemeResponse>() : nullptr;
    if (!answer) {
        OnInternalConditionFinished(ICT::BIM_BRIDGE_PROGRESS_DATA, false);
        return;
    }
    auto& results = m_DictQueryProgressRateSummaryResult->results;
    for (const QueryBridgeBimSchemeResult& result : answer->result) {
        if (result.bridge_project_bim_id.empty()) {
            engine::LogError("bridge_project_bim_id is null! " + std::to_string(result.bridge_project_id));
            continue;
        }
        if (QueryBridgeBimSchemeResult* held = results.get(result.bridge_project_bim_id))
            *held = result;
        else
            results.insert(result.bridge_project_bim_id, result);
    }
    OnInternalConditionFinished(ICT::BIM_BRIDGE_PROGRESS_DATA, true, QBody(m_DictQueryProgressRateSummaryResult));
}

void BIMBridgeView::APIChangeBridgeLocation(int, QMsg* msg)
{
    const int* id = msg ? msg->Body.As<int>() : nullptr;
    if (ClassExtention::IsNull<int>(id))
        return;
    m_SelectedSubProjectID = *id;
    ChangeBridgeLocation(*id);
}

void BIMBridgeView::ChangeBridgeLocation(int subProjectID)
{
    if (!m_bInit) {
        engine::LogError(
            "Change bridge location failed! Bridge view has not been initialized. " + std::to_string(subProjectID));
        return;
    }
    const QueryBridgeBimSchemeResult* record = nullptr;
    for (const auto& [bimId, result] : m_DictQueryProgressRateSummaryResult->results)
        if (result.bridge_project_id == subProjectID) {
            record = &result;
            break;
        }
    if (!record) {
        engine::LogInfo("ChangeBridgeLocation failed! Can not find bridge id : " + std::to_string(subProjectID));
        return;
    }
    std::shared_ptr<BIMBridgeLocationData> location;
    if (m_Config)
        for (const BIMBridgeLocationData& entry : m_Config->uiData.arrayBridgeLocationData)
            if (entry.name == record->bridge_project_bim_id) {
                location = std::make_shared<BIMBridgeLocationData>(entry);
                break;
            }
    if (ClassExtention::IsNull<BIMBridgeLocationData>(location))
        return;
    SendEvent(QEventID::ChangeBridgeLocation, QBody(location));
}

void BIMBridgeView::Dispose(int, QMsg*)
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
