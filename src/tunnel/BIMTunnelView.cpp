/*
 * Runs the opening of the tunnel scene as a chain of events and turns each data answer into a
 * finished condition. The open event stores the configuration in m_Config, which the later steps
 * read; the view configuration then creates the modules and triggers the requests, and the scene's
 * arrival triggers the camera setup and the model load. The answer handlers do not look into the
 * data, they pass it on under a condition name. Closing takes all of this back and drops m_Config.
 */
#include "BIMTunnelView.h"

#include "app/InternalConditionType.h"
#include "app/PostUrlResponses.h"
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
}

void BIMTunnelView::InitRegisterEvents()
{
    RegisterEvent<&BIMTunnelView::OpenBIMTunnelView>(QEventID::OpenBIMTunnelView);
    RegisterEvent<&BIMTunnelView::OnReceivedViewConfig>(QEventID::OnReceivedViewConfig);
    RegisterEvent<&BIMTunnelView::OnChangeSceneSuccess>(QEventID::OnChangeSceneSuccess);
    RegisterEvent<&BIMTunnelView::OnChangeSceneFailed>(QEventID::OnChangeSceneFailed);
    RegisterEvent<&BIMTunnelView::OnTunnelProgressLoad>(QEventID::OnTunnelProgressLoad);
    RegisterEvent<&BIMTunnelView::TunnelSubUnitInfoResultCallback>(QEventID::TunnelSubUnitInfoResultCallback);
    RegisterEvent<&BIMTunnelView::OnTunnelRockLeveLoad>(QEventID::OnTunnelRockLeveLoad);
    RegisterEvent<&BIMTunnelView::OnTunnelSchemesShow>(QEventID::OnTunnelSchemesShow);
    RegisterEvent<&BIMTunnelView::OnTunnelSecurityDistance>(QEventID::OnTunnelSecurityDistance);
    RegisterEvent<&BIMTunnelView::OnTunnelProcess>(QEventID::OnTunnelProcess);
    RegisterEvent<&BIMTunnelView::OnTunnelRockAndLining>(QEventID::OnTunnelRockAndLining);
    RegisterEvent<&BIMTunnelView::OnTunnelRockColorConfig>(QEventID::OnTunnelRockColorConfig);
    RegisterEvent<&BIMTunnelView::CloseBIMTunnelView>(QEventID::CloseBIMTunnelView);
}

void BIMTunnelView::InitInternalCondition()
{
    // The conditions finished by the handlers in this file are all named here, so a new answer
    // handler goes together with a new name in this list.
    for (const char* name : { ICT::BIM_TUNNEL_PROGRESSSTATE, ICT::BIM_CONFIG_LOADED, ICT::MODEL_LOAD_SUCCESS,
             ICT::BIM_TUNNEL_SUBUNIT_INFO, ICT::BIM_TUNNEL_COMPLETE_PROGRESS, ICT::BIM_TUNNEL_ROCK_LEVEL,
             ICT::BIM_TUNNEL_SCHEME_SHOW, ICT::BIM_TUNNEL_SCHEME_TEMPLET, ICT::BIM_TUNNEL_SECURITY_DISTANCE,
             ICT::BIM_TUNNEL_PROCESS_DATA, ICT::BIM_TUNNEL_ROCK_LINING_DATA, ICT::BIM_TUNNEL_ROCK_LEVEL_COLOR })
        AddInternalCondition(name, true);
}

// ---- opening --------------------------------------------------------------------------------

void BIMTunnelView::OpenBIMTunnelView(int, QMsg* msg)
{
    std::shared_ptr<BIMTunnelConfig> config = msg ? msg->Body.Share<BIMTunnelConfig>() : nullptr;
    if (ClassExtention::IsNull<BIMTunnelConfig>(config))
        return;
    // Stored first, since the handlers of the later answers read it. A message without a
    // configuration leaves the view as it was.
    m_Config = config;
    BeginOpening(config);
}

void BIMTunnelView::OnReceivedViewConfig(int, QMsg* msg)
{
    // The step after this dereferences msg without a test, so it relies on this check having
    // turned down a null message.
    if (!AwaitsViewConfig(msg))
        return;
    const QViewConfig* viewConfig = msg->Body.As<QViewConfig>();
    if (ClassExtention::IsNull<QViewConfig>(viewConfig)) {
        FailViewConfig();
        return;
    }
    // The order matters: the modules are added, initialised and shown to the subclass hook before
    // the configuration is announced, so they exist when that condition finishes.
    AddViewModules(viewConfig);
    InitAllViewModule();
    OnViewModulesCreated();
    // Converted to the base type, so the body carries a BIMTunnelBaseConfig pointer. It shares the
    // object with m_Config, and a change made by a reader is visible here.
    OnInternalConditionFinished(ICT::BIM_CONFIG_LOADED, true, std::shared_ptr<BIMTunnelBaseConfig>(m_Config));
    // Set before the requests go out, because the scene handlers drop an answer while
    // SceneRequested is false, even one that arrives during SendEvent.
    SetSceneRequested();
    SendDataRequests();
}

void BIMTunnelView::SendDataRequests()
{
    // Needs m_Config to be set. An override replaces the whole list, so it has to send its own
    // scene change as well.
    SendEvent(QEventID::ChangeSceneToBIMTunnel, m_Config);
    SendEvent(QEventID::RequestTunnelProgress, m_Config->UnitID);
    SendEvent(QEventID::RequsetTunnelSubUnitInfo, m_Config->UnitID);
    SendEvent(QEventID::RequestRockLevel, m_Config->UnitID);
    SendEvent(QEventID::RequestTunnelSchemesShow, m_Config->SubUnitID);
    SendEvent(QEventID::RequestTunnelSecurityDistance);
    SendEvent(QEventID::RequestTunnelProcess, m_Config->UnitID);
    SendEvent(QEventID::RequestTunnelRockAndLining, m_Config->UnitID);
    SendEvent(QEventID::RequestTunnelRockColorConfig);
    SendEvent(QEventID::RequestTunnelAniamtionConfig, m_Config->tunnel_progress_anim_config);
}

void BIMTunnelView::OnChangeSceneSuccess(int, QMsg* msg)
{
    const SceneType* scene = msg ? msg->Body.As<SceneType>() : nullptr;
    // Scene events can concern other scenes, so the type has to match. TunnelSceneType is virtual,
    // which lets a subclass reuse this handler for its own scene.
    if (!scene || *scene != TunnelSceneType() || !m_Config || !SceneRequested())
        return;
    // The pointer leads to the cameraConfig member but shares ownership of the whole
    // configuration, so it stays valid for its holder after m_Config is reset.
    SendEvent(QEventIDCamera::SetCameraConfig, std::shared_ptr<CameraConfig>(m_Config, &m_Config->cameraConfig));
    // Only the first asset name is loaded; a null or empty list hands LoadModel an empty string.
    LoadModel(m_Config->assetName && !m_Config->assetName->empty() ? m_Config->assetName->front() : std::string());
}

void BIMTunnelView::OnChangeSceneFailed(int, QMsg* msg)
{
    const SceneType* scene = msg ? msg->Body.As<SceneType>() : nullptr;
    // The scene manager has told the host already.
    if (scene && *scene == TunnelSceneType() && m_Config && SceneRequested())
        FailOpening({}, false);
}

// ---- answers --------------------------------------------------------------------------------

namespace {
template <class T> QBody Typed(const QMsg* msg)
{
    // A null message or a body of another type gives an empty body. The condition is still
    // finished with it, so its readers have to cope with no record.
    std::shared_ptr<T> record = msg ? msg->Body.Share<T>() : nullptr;
    return record ? QBody(record) : QBody();
}
// Passes the body on without a type test, which leaves checking the type to the readers of the
// condition.
QBody AsSent(const QMsg* msg) { return msg ? msg->Body : QBody(); }
} // namespace

void BIMTunnelView::OnTunnelProgressLoad(int, QMsg* msg)
{
    OnInternalConditionFinished(ICT::BIM_TUNNEL_PROGRESSSTATE, true, Typed<QueryTunnelSubUnitDurationProgressStatResponse>(msg));
}
void BIMTunnelView::TunnelSubUnitInfoResultCallback(int, QMsg* msg)
{
    OnInternalConditionFinished(ICT::BIM_TUNNEL_SUBUNIT_INFO, true, AsSent(msg));
}
void BIMTunnelView::OnTunnelRockLeveLoad(int, QMsg* msg)
{
    OnInternalConditionFinished(ICT::BIM_TUNNEL_ROCK_LEVEL, true, Typed<QueryTunnelRockAndLiningWithSubUnitResponse>(msg));
}
void BIMTunnelView::OnTunnelSchemesShow(int, QMsg* msg)
{
    OnInternalConditionFinished(ICT::BIM_TUNNEL_SCHEME_SHOW, true, Typed<QueryTunnelSchemeShowResponse>(msg));
}
void BIMTunnelView::OnTunnelSecurityDistance(int, QMsg* msg)
{
    OnInternalConditionFinished(ICT::BIM_TUNNEL_SECURITY_DISTANCE, true, Typed<QueryTunnelSecurityDistanceReponse>(msg));
}
void BIMTunnelView::OnTunnelProcess(int, QMsg* msg)
{
    OnInternalConditionFinished(ICT::BIM_TUNNEL_PROCESS_DATA, true, AsSent(msg));
}
void BIMTunnelView::OnTunnelRockAndLining(int, QMsg* msg)
{
    OnInternalConditionFinished(ICT::BIM_TUNNEL_ROCK_LINING_DATA, true, AsSent(msg));
}
void BIMTunnelView::OnTunnelRockColorConfig(int, QMsg* msg)
{
    OnInternalConditionFinished(ICT::BIM_TUNNEL_ROCK_LEVEL_COLOR, true, AsSent(msg));
}

// ---- reset ----------------------------------------------------------------------------------

void BIMTunnelView::CloseBIMTunnelView(int, QMsg*)
{
    // m_Config goes last, so it is still there while the conditions and the modules are reset.
    // Once it is gone, a late scene answer is dropped by the m_Config tests above.
    EndOpening();
    ResetAllInternalConditions();
    ResetAllViewModule();
    m_Config.reset();
}
