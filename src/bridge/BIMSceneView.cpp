/*
 * Runs the opening of a BIM scene as a chain of events: OpenScene shows the loading panel and asks
 * for the view configuration, its answer builds the view modules and lets the subclass request the
 * scene, and the scene change then starts the model load. m_Reply runs alongside and is told when
 * the panel closes, when the model is in and when a step fails. Both answers do their work only
 * while m_SceneConfig is set. Callbacks test an engine handle first, since they can run after the
 * view is gone.
 */
#include "BIMSceneView.h"

#include "app/InternalConditionType.h"
#include "app/UI_Loading.h"
#include "app/UI_LoadingData.h"

#include "framework/QMsg.h"
#include "framework/UIManager.h"

#include "services/AssetName.h"

#include <string>

using ICT = InternalConditionType;

void BIMSceneView::RegisterSceneEvents()
{
    RegisterEvent<&BIMSceneView::OnReceivedViewConfig>(QEventID::OnReceivedViewConfig);
    RegisterEvent<&BIMSceneView::OnChangeSceneSuccess>(QEventID::OnChangeSceneSuccess);
    RegisterEvent<&BIMSceneView::OnChangeSceneFailed>(QEventID::OnChangeSceneFailed);
}

bool BIMSceneView::OpenScene(std::shared_ptr<BIMConfig> config, QBody typedConfig)
{
    if (!config) {
        OnInternalConditionFinished(ICT::BIM_CONFIG_LOADED, false);
        return false;
    }
    m_SceneConfig = config;
    m_ConfigBody = std::move(typedConfig);
    QBody unitId = config->projectData ? QBody(std::to_string(config->projectData->unit_id)) : QBody();
    // The reply is prepared before the panel opens and the request goes out, so an answer that
    // arrives at once already finds it and m_SceneConfig in place.
    m_Reply.Begin(m_Scene.reply, std::move(unitId), [this] { CloseLoadingPanel(); });
    auto loading = std::make_shared<UI_LoadingData>();
    loading->time = config->loadingTime;
    loading->content = config->projectData ? config->projectData->unit_name : std::string();
    engine::Handle<BIMSceneView> self(this);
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
    return true;
}

void BIMSceneView::OnLoadingPanelClosed()
{
    m_Reply.OnPanelClosed(*this);
}

void BIMSceneView::CloseLoadingPanel()
{
    if (UIManager* ui = UIManager::Instance())
        ui->HideUI(UI_Loading::NAME);
}

void BIMSceneView::OnReceivedViewConfig(int, QMsg* msg)
{
    // A configuration addressed to another manager is not this view's answer and must neither
    // build nor fail anything here.
    if (!msg || msg->ManagerID != ManagerId())
        return;
    std::shared_ptr<QViewConfig> viewConfig = msg->Body.Share<QViewConfig>();
    if (!viewConfig || !m_SceneConfig) {
        OnInternalConditionFinished(ICT::BIM_CONFIG_LOADED, false);
        m_Reply.Fail(*this, "QViewConfig is null!");
        return;
    }
    QBody config = m_ConfigBody;
    AddViewModules(viewConfig.get());
    InitAllViewModule();
    RequestScene();
    // Finished last, so that whatever waits on this condition runs with the modules built and the
    // scene already requested.
    OnInternalConditionFinished(ICT::BIM_CONFIG_LOADED, true, std::move(config));
}

void BIMSceneView::OnChangeSceneSuccess(int, QMsg* msg)
{
    const SceneType* type = msg ? msg->Body.As<SceneType>() : nullptr;
    const int* number = msg ? msg->Body.As<int>() : nullptr;
    // The scene may come as a SceneType or as a plain int; with neither, or without a message, -1
    // stands for no scene. An int body of 3 matches when m_Scene.type has the value 3.
    const int scene = type ? int(*type) : number ? *number : -1;
    if (scene != int(m_Scene.type) || !m_SceneConfig)
        return;
    SendEvent(QEventIDCamera::SetCameraConfig, QBody(std::make_shared<CameraConfig>(m_SceneConfig->cameraConfig)));
    LoadModel();
    EnterFirstState();
}

void BIMSceneView::OnChangeSceneFailed(int, QMsg* msg)
{
    const SceneType* type = msg ? msg->Body.As<SceneType>() : nullptr;
    if (!type || *type != m_Scene.type || !m_Reply.Pending())
        return;
    // The scene manager has told the host already; only the panel closes.
    m_Reply.Reset();
    CloseLoadingPanel();
}

void BIMSceneView::LoadModel()
{
    const std::string failed = m_Scene.modelFailed;
    if (!m_SceneConfig || !m_SceneConfig->assetName || m_SceneConfig->assetName->empty()) {
        m_Reply.Fail(*this, failed);
        return;
    }
    const std::string assetName = m_SceneConfig->assetName->front();
    if (!services::IsPlainAssetName(assetName)) {
        m_Reply.Fail(*this, failed + "asset name is not a plain name.");
        return;
    }
    engine::Handle<BIMSceneView> self(this);
    CancelLoadingRequest(m_ModelRequest);
    m_ModelRequest = LoadPrefabAsync(
        assetName,
        [self](engine::Node* instance) {
            if (self)
                self->OnModelLoaded(instance);
        },
        [self, failed, assetName] {
            if (self)
                self->m_Reply.Fail(*self, failed + assetName);
        });
}

void BIMSceneView::OnModelLoaded(engine::Node* instance)
{
    m_ModelRequest = nullptr;
    m_ModelRoot = instance;
    // The body carries the node as a shared Handle, so a receiver has to read a Handle of Node
    // from it, not a raw pointer.
    OnInternalConditionFinished(ICT::DYNAMIC_SCENE_LOADED, true,
        QBody(std::make_shared<engine::Handle<engine::Node>>(instance)));
    m_Reply.OnModelLoaded(*this);
    CollectModel(instance);
}

void BIMSceneView::DisposeScene()
{
    m_Reply.Reset();
    m_SceneConfig.reset();
    m_ConfigBody = QBody();
    m_SelectedSubProjectID = 0;
    // Loads are cancelled before the conditions and modules are reset, so that a finishing model
    // does not complete a condition of the closed scene.
    CancelAllLoadingRequest();
    m_ModelRequest = nullptr;
    ResetAllInternalConditions();
    ResetAllViewModule();
    m_bInit = false;
}
