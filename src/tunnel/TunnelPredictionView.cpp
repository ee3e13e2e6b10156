#include "TunnelPredictionView.h"

#include "app/APICommandData.h"
#include "app/InternalConditionType.h"
#include "app/SceneType.h"
#include "app/UI_Loading.h"
#include "app/UI_LoadingData.h"
#include "app/UnitStateColorRecords.h"

#include "framework/ClassExtention.h"
#include "framework/QMsg.h"
#include "framework/QViewConfig.h"
#include "framework/UIMgr.h"

#include "services/camera/CameraConfig.h"

#include "engine/Log.h"
#include "engine/Node.h"

namespace {
using ICT = InternalConditionType;

template <class T> QBody Typed(const QMsg* msg)
{
    std::shared_ptr<T> record = msg ? msg->Body.Share<T>() : nullptr;
    return record ? QBody(record) : QBody();
}
} // namespace

void TunnelPredictionView::InitRegisterEvents()
{
    RegisterEvent<&TunnelPredictionView::OpenTunnelPredictionView>(QEventID::OpenTunnelPredictionView);
    RegisterEvent<&TunnelPredictionView::CloseTunnelPredictionView>(QEventID::CloseTunnelPredictionView);
    RegisterEvent<&TunnelPredictionView::OnReceivedViewConfig>(QEventID::OnReceivedViewConfig);
    RegisterEvent<&TunnelPredictionView::OnChangeSceneSuccess>(QEventID::OnChangeSceneSuccess);
    RegisterEvent<&TunnelPredictionView::OnChangeSceneFailed>(QEventID::OnChangeSceneFailed);
    RegisterEvent<&TunnelPredictionView::OnTunnelPredictProgressLoad>(QEventID::OnTunnelPredictProgressLoad);
    RegisterEvent<&TunnelPredictionView::OnGeoglyPredictData>(QEventID::OnGeoglyPredictData);
    RegisterEvent<&TunnelPredictionView::OnRockColorData>(QEventID::OnRockColorData);
    RegisterEvent<&TunnelPredictionView::OnTunnelPredictRockAndLining>(QEventID::OnTunnelPredictRockAndLining);
}

void TunnelPredictionView::InitInternalCondition()
{
    for (const char* name : { ICT::BIM_CONFIG_LOADED, ICT::MODEL_LOAD_SUCCESS, ICT::BIM_TUNNEL_PROGRESSSTATE,
             ICT::BIM_TUNNEL_PREDICTION_DATA, ICT::BIM_TUNNEL_ROCK_LEVEL_COLOR, ICT::BIM_TUNNEL_ROCK_LINING_DATA })
        AddInternalCondition(name, true);
}

// ---- opening --------------------------------------------------------------------------------

void TunnelPredictionView::OpenTunnelPredictionView(int, QMsg* msg)
{
    std::shared_ptr<TunnelPredictionConfig> config = msg ? msg->Body.Share<TunnelPredictionConfig>() : nullptr;
    if (ClassExtention::IsNull<TunnelPredictionConfig>(config))
        return;
    m_Config = config;
    const std::uint32_t opening = ++m_Opening;
    m_bReplyPending = true;
    m_bPanelClosed = false;
    m_bModelLoaded = false;
    m_bSceneRequested = false;

    auto data = std::make_shared<UI_LoadingData>();
    data->time = config->loadingTime;
    data->content = config->projectData ? config->projectData->unit_name : std::string();
    data->OnCancel = [] { UIMgr::HidePanel(UI_Loading::NAME); };
    engine::Handle<TunnelPredictionView> self(this);
    data->OnFinish = [self, opening] {
        if (self)
            self->OnLoadingPanelClosed(opening);
    };
    UIMgr::OpenPanel(UI_Loading::NAME, data, UILevel::Toast);
    SendEvent(QEventID::RequestViewConfig);
}

void TunnelPredictionView::OnReceivedViewConfig(int, QMsg* msg)
{
    if (!msg || msg->ManagerID != ManagerId() || !m_Config || !m_bReplyPending || m_bSceneRequested)
        return;
    const QViewConfig* viewConfig = msg->Body.As<QViewConfig>();
    if (ClassExtention::IsNull<QViewConfig>(viewConfig)) {
        const std::string text = "Tunnel config QViewModuleConfig is null!";
        engine::LogError(text);
        OnInternalConditionFinished(ICT::BIM_CONFIG_LOADED, false);
        FailOpening(text);
        return;
    }
    AddViewModules(viewConfig);
    InitAllViewModule();
    OnInternalConditionFinished(ICT::BIM_CONFIG_LOADED, true, std::shared_ptr<BIMTunnelBaseConfig>(m_Config));
    m_bSceneRequested = true;
    SendEvent(QEventID::ChangeSceneToTunnelPrediction, m_Config);
    SendEvent(QEventID::RequestTunnelPredictProgress, m_Config->UnitID);
    SendEvent(QEventID::RequestGeoglyPredict, m_Config->SubUnitID);
    SendEvent(QEventID::RequestTunnelPredictRockAndLining, m_Config->UnitID);
    SendEvent(QEventID::RequestRockColor);
}

void TunnelPredictionView::OnChangeSceneSuccess(int, QMsg* msg)
{
    const SceneType* scene = msg ? msg->Body.As<SceneType>() : nullptr;
    if (!scene || *scene != SceneType::TunnelPrediction || !m_Config || !m_bSceneRequested)
        return;
    SendEvent(QEventIDCamera::SetCameraConfig, std::shared_ptr<CameraConfig>(m_Config, &m_Config->cameraConfig));
    if (m_ModelLoad)
        CancelLoadingRequest(m_ModelLoad);
    if (!m_Config->assetName || m_Config->assetName->empty()) {
        const std::string text = "Array assetName in tunnel prediction config is less than 1!";
        engine::LogError(text);
        FailOpening(text);
        return;
    }
    const std::string name = m_Config->assetName->front();
    engine::Handle<TunnelPredictionView> self(this);
    const std::uint32_t opening = m_Opening;
    m_ModelLoad = LoadPrefabAsync(
        name,
        [self, opening](engine::Node* model) {
            if (!self || opening != self->m_Opening)
                return;
            self->m_ModelLoad = nullptr;
            self->m_bModelLoaded = true;
            self->OnInternalConditionFinished(ICT::MODEL_LOAD_SUCCESS, true, engine::Handle<engine::Node>(model));
            self->TryReply();
        },
        [self, opening, name] {
            if (!self || opening != self->m_Opening)
                return;
            self->m_ModelLoad = nullptr;
            const std::string text = "Load tunnel model failed! " + name;
            engine::LogError(text);
            self->FailOpening(text);
        });
}

void TunnelPredictionView::OnChangeSceneFailed(int, QMsg* msg)
{
    const SceneType* scene = msg ? msg->Body.As<SceneType>() : nullptr;
    // The scene manager has told the host already.
    if (scene && *scene == SceneType::TunnelPrediction && m_Config && m_bSceneRequested)
        FailOpening({}, false);
}

void TunnelPredictionView::OnLoadingPanelClosed(std::uint32_t opening)
{
    if (opening != m_Opening)
        return;
    m_bPanelClosed = true;
    TryReply();
}

void TunnelPredictionView::TryReply()
{
    if (!m_bReplyPending || !m_bPanelClosed || !m_bModelLoaded || !m_Config)
        return;
    m_bReplyPending = false;
    const int unit = m_Config->projectData ? m_Config->projectData->unit_id : m_Config->UnitID;
    SendEvent(QEventID::SendCommand,
        APICommandData::Allocate(
            APICommand::InitTunnelPrediction, std::to_string(unit) + "#@" + std::to_string(m_Config->SubUnitID)));
}

void TunnelPredictionView::FailOpening(const std::string& text, bool tellHost)
{
    if (!m_bReplyPending)
        return;
    m_bReplyPending = false;
    UIMgr::HidePanel(UI_Loading::NAME);
    if (tellHost)
        SendEvent(QEventID::SendCommand, APICommandData::Allocate(APICommand::ShowMessageBox, text));
}

// ---- answers --------------------------------------------------------------------------------

void TunnelPredictionView::OnTunnelPredictProgressLoad(int, QMsg* msg)
{
    OnInternalConditionFinished(
        ICT::BIM_TUNNEL_PROGRESSSTATE, true, Typed<QueryTunnelSubUnitDurationProgressStatResponse>(msg));
}
void TunnelPredictionView::OnGeoglyPredictData(int, QMsg* msg)
{
    OnInternalConditionFinished(ICT::BIM_TUNNEL_PREDICTION_DATA, true, Typed<QueryTunnelGeologyPredictListResponse>(msg));
}
void TunnelPredictionView::OnRockColorData(int, QMsg* msg)
{
    OnInternalConditionFinished(ICT::BIM_TUNNEL_ROCK_LEVEL_COLOR, true, Typed<QueryPredicRockLevelColorResponse>(msg));
}
void TunnelPredictionView::OnTunnelPredictRockAndLining(int, QMsg* msg)
{
    OnInternalConditionFinished(ICT::BIM_TUNNEL_ROCK_LINING_DATA, true, msg ? msg->Body : QBody());
}

// ---- reset ----------------------------------------------------------------------------------

void TunnelPredictionView::CloseTunnelPredictionView(int, QMsg*)
{
    ++m_Opening; // drops the pending reply and late loads
    m_bReplyPending = false;
    m_bSceneRequested = false;
    ResetAllInternalConditions();
    ResetAllViewModule();
    if (m_ModelLoad) {
        CancelLoadingRequest(m_ModelLoad);
        m_ModelLoad = nullptr;
    }
    m_Config.reset();
}
