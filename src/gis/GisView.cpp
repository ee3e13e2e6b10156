/*
 * Runs the GIS view from opening to close as a chain of events. Opening stores the configuration
 * and asks for the view configuration; its answer builds the modules and requests the scene; the
 * scene's success sets up the camera, starts streaming and moves the state machine on. Each stage
 * reports an internal condition with its result. A held m_Config marks the view as open, and
 * m_Opening ties late streaming answers to the opening that asked for them.
 */
#include "GisView.h"

#include "XFSMGIS.h"

#include "app/APICommand.h"
#include "app/APICommandData.h"
#include "app/InternalConditionType.h"
#include "app/SceneType.h"

#include "framework/QEventID.h"
#include "framework/QViewConfig.h"

#include "services/camera/CameraControllerData.h"
#include "services/streaming/DynamicSceneManager.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"

using Trellis::Runtime::DynamicSceneManager;

void GisView::InitRegisterEvents()
{
    RegisterEvent<&GisView::OpenGisView>(QEventID::OpenGisView);
    RegisterEvent<&GisView::OnReceivedViewConfig>(QEventID::OnReceivedViewConfig);
    RegisterEvent<&GisView::OnChangeSceneSuccess>(QEventID::OnChangeSceneSuccess);
    RegisterEvent<&GisView::CloseGisView>(QEventID::CloseGisView);
}

// The three conditions finish at different stages: the configuration in OnReceivedViewConfig, the
// terrain in OnChangeSceneSuccess and the streaming in the callbacks of LoadDynamicScene.
void GisView::InitInternalCondition()
{
    AddInternalCondition(InternalConditionType::BIM_CONFIG_LOADED, true);
    AddInternalCondition(InternalConditionType::DYNAMIC_SCENE_LOADED, true);
    AddInternalCondition(InternalConditionType::TERRAIN_MODEL_LOAD_SUCCESS, true);
}

void GisView::SendReply(int command, QBody data)
{
    SendEvent(QEventID::SendCommand, QBody(APICommandData::Allocate(APICommand(command), std::move(data))));
}

void GisView::OpenGisView(int, QMsg* msg)
{
    std::shared_ptr<GisConfig> config = msg ? msg->Body.Share<GisConfig>() : nullptr;
    if (!config) {
        engine::LogError("GisConfig is null!");
        OnInternalConditionFinished(InternalConditionType::BIM_CONFIG_LOADED, false);
        return;
    }
    m_Config = std::move(config);
    // A new number outdates streaming callbacks still held from an earlier opening.
    ++m_Opening;
    SendEvent(QEventID::RequestViewConfig);
}

void GisView::OnReceivedViewConfig(int, QMsg* msg)
{
    // The event can carry another manager's view configuration, so answers with a different id are
    // ignored.
    if (!msg || msg->ManagerID != ManagerId())
        return;
    if (!m_Config)
        return; // closed meanwhile
    std::shared_ptr<QViewConfig> viewConfig = msg->Body.Share<QViewConfig>();
    if (!viewConfig) {
        engine::LogError("QViewConfig is null!");
        OnInternalConditionFinished(InternalConditionType::BIM_CONFIG_LOADED, false);
        return;
    }
    // Modules are built before the scene is requested and the configuration reported, so they
    // exist when either takes effect.
    AddViewModules(viewConfig.get());
    InitAllViewModule();
    SendEvent(QEventID::ChangeSceneToGIS, QBody(viewConfig));
    OnInternalConditionFinished(InternalConditionType::BIM_CONFIG_LOADED, true, QBody(m_Config));
}

void GisView::OnChangeSceneSuccess(int, QMsg* msg)
{
    const SceneType* scene = msg ? msg->Body.As<SceneType>() : nullptr;
    if (!scene || *scene != SceneType::GIS || !m_Config)
        return;
    // This shared pointer points at the cameraConfig member but shares ownership of the whole
    // GisConfig. Nothing is copied, and the configuration stays alive while a receiver holds the
    // pointer, even after the view has closed.
    SendEvent(QEventIDCamera::SetCameraConfig, QBody(std::shared_ptr<CameraConfig>(m_Config, &m_Config->cameraConfig)));
    if (m_Config->moveToLastCameraPosition)
        SendEvent(QEventIDCamera::MoveToLastCameraPosition);
    OnInternalConditionFinished(InternalConditionType::TERRAIN_MODEL_LOAD_SUCCESS, true);
    LoadDynamicScene();
    if (!m_Config)
        return; // a module closed the view meanwhile
    SendEvent(QEventID::ChangeFSMStateGIS, QBody(XFSMStateDataGIS::Allocate(XFSMStateGIS::Roaming, QBody())));
    SendReply(int(APICommand::InitializeGIS));
}

void GisView::LoadDynamicScene()
{
    DynamicSceneManager* streaming = m_DynamicSceneManager.Get();
    if (!streaming) {
        engine::Node* node = GetWorld().CreateNode("DynamicSceneManager");
        streaming = node->AddComponent<DynamicSceneManager>();
        m_DynamicSceneManager = streaming;
    }
    streaming->Reset(false);
    // Zero or a negative range keeps the streaming manager's current value, while the inside
    // offset is passed on whatever it is.
    if (m_Config->EachBlockRange > 0)
        streaming->SetEachBlockRange(m_Config->EachBlockRange);
    streaming->SetInsideOffset(m_Config->InsideOffset);
    engine::Handle<GisView> self(this);
    // Captured by value for comparison later. For example, the first opening holds 1, a close
    // makes the counter 2 and reopening makes it 3, so a late answer holding 1 is dropped.
    const unsigned opening = m_Opening;
    streaming->Initialize(
        m_Config->assetName,
        [self, opening](const DynamicSceneManager::Placeholders&) {
            GisView* view = self.Get();
            if (!view || view->m_Opening != opening || !view->m_Config || !view->m_DynamicSceneManager)
                return;
            engine::Handle<engine::Component> component(view->m_DynamicSceneManager.Get());
            // The body holds a handle to the manager, the type FindModelRoot asks for when it
            // looks up the model root. Another type here would leave that lookup without a
            // manager.
            view->OnInternalConditionFinished(InternalConditionType::DYNAMIC_SCENE_LOADED, true,
                QBody(std::make_shared<engine::Handle<DynamicSceneManager>>(view->m_DynamicSceneManager)));
            view->SendEvent(
                QEventIDCamera::BindDynamicSceneManager, QBody(std::make_shared<DynamicSceneManagerData>(component)));
        },
        [self, opening](const std::string& message) {
            GisView* view = self.Get();
            if (view && view->m_Opening == opening && view->m_Config)
                view->OnDynamicSceneFailed(message);
        });
}

void GisView::OnDynamicSceneFailed(const std::string& message)
{
    OnInternalConditionFinished(InternalConditionType::DYNAMIC_SCENE_LOADED, false);
    engine::LogError(message);
    // 1000 has gone out already: the host hears of the failure on its own.
    SendReply(int(APICommand::ShowMessageBox), QBody(message));
}

void GisView::CloseGisView(int, QMsg*)
{
    // Counting up first means that streaming answers arriving during the teardown no longer match
    // and are dropped.
    ++m_Opening;
    CancelAllLoadingRequest();
    if (DynamicSceneManager* streaming = m_DynamicSceneManager.Get())
        streaming->Reset(false);
    m_DynamicSceneManager.Reset();
    // With the configuration gone, a late view configuration or scene success returns early
    // instead of rebuilding a closed view.
    m_Config.reset();
    ResetAllInternalConditions();
    ResetAllViewModule();
}
