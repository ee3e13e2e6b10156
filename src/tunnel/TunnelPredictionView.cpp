/*
 * Turns the messages of the prediction scene into steps of one opening, most of whose state lives
 * in TunnelSceneView. The opening message stores the configuration and calls BeginOpening. The
 * view configuration then triggers the scene change and the data requests, and the scene's arrival
 * triggers the model load. Each data answer finishes a condition in whatever order it comes, while
 * the base class decides when the host gets its reply. Closing undoes all of this, and handlers
 * that need m_Config return early once it is empty.
 */
#include "TunnelPredictionView.h"

#include "app/InternalConditionType.h"
#include "app/SceneType.h"
#include "app/UnitStateColorRecords.h"

#include "framework/ClassExtention.h"
#include "framework/QMsg.h"
#include "framework/QViewConfig.h"

#include "services/camera/CameraConfig.h"

#include "engine/Log.h"
#include "engine/Node.h"

namespace {
using ICT = InternalConditionType;

// Passes the body on only if it holds a T. A null message or a body of another type becomes an
// empty QBody, so the condition still finishes, but without data.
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
    // Stored before BeginOpening, because that call asks for the view configuration and the
    // handler of the answer reads m_Config.
    m_Config = config;
    BeginOpening(config);
}

void TunnelPredictionView::OnReceivedViewConfig(int, QMsg* msg)
{
    if (!AwaitsViewConfig(msg))
        return;
    const QViewConfig* viewConfig = msg->Body.As<QViewConfig>();
    if (ClassExtention::IsNull<QViewConfig>(viewConfig)) {
        FailViewConfig();
        return;
    }
    // The modules are added and initialised before the first condition finishes and before any
    // data is requested, so they exist by the time results come in.
    AddViewModules(viewConfig);
    InitAllViewModule();
    OnInternalConditionFinished(ICT::BIM_CONFIG_LOADED, true, std::shared_ptr<BIMTunnelBaseConfig>(m_Config));
    // Marked before the scene is asked for: OnChangeSceneSuccess and OnChangeSceneFailed ignore an
    // answer while no scene is requested. It also makes AwaitsViewConfig turn down a second view
    // configuration for the same opening.
    SetSceneRequested();
    SendEvent(QEventID::ChangeSceneToTunnelPrediction, m_Config);
    SendEvent(QEventID::RequestTunnelPredictProgress, m_Config->UnitID);
    // The geology request takes the sub-unit id, while the progress and the rock and lining
    // requests take the unit id.
    SendEvent(QEventID::RequestGeoglyPredict, m_Config->SubUnitID);
    SendEvent(QEventID::RequestTunnelPredictRockAndLining, m_Config->UnitID);
    SendEvent(QEventID::RequestRockColor);
}

void TunnelPredictionView::OnChangeSceneSuccess(int, QMsg* msg)
{
    const SceneType* scene = msg ? msg->Body.As<SceneType>() : nullptr;
    if (!scene || *scene != SceneType::TunnelPrediction || !m_Config || !SceneRequested())
        return;
    // This shared_ptr points at the cameraConfig member but shares ownership of the whole
    // configuration, so a receiver that keeps it also keeps m_Config's object alive after the view
    // closes.
    SendEvent(QEventIDCamera::SetCameraConfig, std::shared_ptr<CameraConfig>(m_Config, &m_Config->cameraConfig));
    if (!m_Config->assetName || m_Config->assetName->empty()) {
        const std::string text = "Array assetName in tunnel prediction config is less than 1!";
        engine::LogError(text);
        FailOpening(text);
        return;
    }
    // Only the first asset name is loaded; further entries are not used here.
    LoadModel(m_Config->assetName->front());
}

void TunnelPredictionView::OnChangeSceneFailed(int, QMsg* msg)
{
    const SceneType* scene = msg ? msg->Body.As<SceneType>() : nullptr;
    // The scene manager has told the host already.
    if (scene && *scene == SceneType::TunnelPrediction && m_Config && SceneRequested())
        FailOpening({}, false);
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
    // The body goes on unchecked by type, unlike the other three answers, so a reader of this
    // condition has to test what it holds.
    OnInternalConditionFinished(ICT::BIM_TUNNEL_ROCK_LINING_DATA, true, msg ? msg->Body : QBody());
}

// ---- reset ----------------------------------------------------------------------------------

void TunnelPredictionView::CloseTunnelPredictionView(int, QMsg*)
{
    // Ending the opening first makes late model callbacks stale before the conditions and modules
    // they would touch are reset.
    EndOpening();
    ResetAllInternalConditions();
    ResetAllViewModule();
    m_Config.reset();
}
