/*
 * Runs the simulation scene through the BIM view's handlers, with its own panel and requests. Host
 * data takes one path for all three kinds: an event stores the body in a member and finishes the
 * matching internal condition at once. OnViewModulesCreated then finishes the conditions again
 * from the stored bodies, and closing empties them.
 */
#include "SimTunnelView.h"

#include "app/InternalConditionType.h"
#include "app/UI_LoadingData.h"
#include "app/UI_LoadingSim.h"

#include "framework/QMsg.h"
#include "framework/UIMgr.h"

namespace {
using ICT = InternalConditionType;
}

void SimTunnelView::InitRegisterEvents()
{
    // The base version is not called, so an inherited handler such as OnChangeSceneSuccess has to
    // be listed here to be registered by this method.
    RegisterEvent<&SimTunnelView::OpenSimTunnelView>(QEventID::OpenSimTunnelView);
    RegisterEvent<&SimTunnelView::CloseSimTunnelView>(QEventID::CloseSimTunnelView);
    RegisterEvent<&SimTunnelView::OnReceivedViewConfig>(QEventID::OnReceivedViewConfig);
    RegisterEvent<&SimTunnelView::OnChangeSceneSuccess>(QEventID::OnChangeSceneSuccess);
    RegisterEvent<&SimTunnelView::OnChangeSceneFailed>(QEventID::OnChangeSceneFailed);
    RegisterEvent<&SimTunnelView::OnSimTunnelDetailProgressLoaded>(QEventID::OnSimTunnelDetailProgressLoaded);
    RegisterEvent<&SimTunnelView::OnSimTunnelProcessLoaded>(QEventID::OnSimTunnelProcessLoaded);
    RegisterEvent<&SimTunnelView::OnSimTunnelRockLevelLoaded>(QEventID::OnSimTunnelRockLevelLoaded);
    RegisterEvent<&SimTunnelView::TunnelSubUnitInfoResultCallback>(QEventID::TunnelSubUnitInfoResultCallback);
    RegisterEvent<&SimTunnelView::OnTunnelSchemesShow>(QEventID::OnTunnelSchemesShow);
    RegisterEvent<&SimTunnelView::OnTunnelSecurityDistance>(QEventID::OnTunnelSecurityDistance);
    RegisterEvent<&SimTunnelView::OnTunnelRockColorConfig>(QEventID::OnTunnelRockColorConfig);
}

const std::string& SimTunnelView::LoadingPanelName() const { return UI_LoadingSim::NAME; }

void SimTunnelView::OpenLoadingPanel(const std::shared_ptr<UI_LoadingData>& data)
{
    data->content = "模拟导航";
    // The back button only hides the panel: no reply follows.
    data->OnCancel = [] { UIMgr::HidePanel(UI_LoadingSim::NAME); };
    UIMgr::OpenPanel(UI_LoadingSim::NAME, data, UILevel::Toast);
}

void SimTunnelView::SendDataRequests()
{
    // Config() must be set before this method runs, since it is dereferenced for the animation
    // request below.
    SendEvent(QEventID::ChangeSceneToSimTunnel, Config());
    SendEvent(QEventID::RequestTunnelRockColorConfig);
    SendEvent(QEventID::RequestTunnelAniamtionConfig, Config()->tunnel_progress_anim_config);
}

// Goes through the three stored bodies and skips those without a value. If only the progress came
// early, only BIM_TUNNEL_PROGRESSSTATE is finished here, and the other two wait for their own
// events.
void SimTunnelView::OnViewModulesCreated()
{
    // Modules hear only of conditions finished after they exist.
    for (auto [name, data] : { std::pair { ICT::BIM_TUNNEL_PROGRESSSTATE, &m_Progress },
             std::pair { ICT::BIM_TUNNEL_PROCESS_DATA, &m_Process }, std::pair { ICT::BIM_TUNNEL_ROCK_LEVEL, &m_RockLevel } })
        if (data->HasValue())
            OnInternalConditionFinished(name, true, *data);
}

void SimTunnelView::OpenSimTunnelView(int id, QMsg* msg) { OpenBIMTunnelView(id, msg); }

void SimTunnelView::CloseSimTunnelView(int id, QMsg* msg)
{
    // Emptied so that the next opening does not replay the data of the scene being closed.
    m_Progress.Reset();
    m_Process.Reset();
    m_RockLevel.Reset();
    CloseBIMTunnelView(id, msg);
}

void SimTunnelView::OnSimTunnelDetailProgressLoaded(int, QMsg* msg)
{
    auto answer = msg ? msg->Body.Share<QueryTunnelSubUnitDurationProgressStatResponse>() : nullptr;
    // A missing message or record gives an empty body. The condition is still finished with it,
    // but OnViewModulesCreated will not repeat it.
    m_Progress = answer ? QBody(answer) : QBody();
    OnInternalConditionFinished(ICT::BIM_TUNNEL_PROGRESSSTATE, true, m_Progress);
}

void SimTunnelView::OnSimTunnelProcessLoaded(int, QMsg* msg)
{
    // The body is kept as it came, without the type check the progress handler makes; readers must
    // check the type themselves.
    m_Process = msg ? msg->Body : QBody();
    OnInternalConditionFinished(ICT::BIM_TUNNEL_PROCESS_DATA, true, m_Process);
}

void SimTunnelView::OnSimTunnelRockLevelLoaded(int, QMsg* msg)
{
    m_RockLevel = msg ? msg->Body : QBody();
    // Announced at once as well as stored, so modules that already exist get new rock data without
    // waiting for a replay.
    OnInternalConditionFinished(ICT::BIM_TUNNEL_ROCK_LEVEL, true, m_RockLevel);
}
