/*
 * Builds the state table and the allowed changes, and turns entering or leaving a state into
 * events sent through the Keystone instance. A request arrives in OnChangeFSMState, which passes
 * its state and data to ChangeState; the hooks of the states then send the event numbers fixed in
 * their template arguments.
 */
#include "XFSMSystem.h"

#include "XFSMStateData.h"

#include "framework/ClassExtention.h"
#include "framework/Keystone.h"
#include "framework/QMsg.h"

#include "engine/Log.h"

namespace {
void SendThroughRoot(int eventId, QBody body)
{
    // Without a Keystone instance the event is dropped and the state change still goes on.
    if (Keystone* root = Keystone::Instance())
        root->SendEvent(eventId, std::move(body));
}
} // namespace

template <XFSMState S, int EnterEvent, int ExitEvent>
void XFSMSystemState<S, EnterEvent, ExitEvent>::OnEnterState(const QBody& param)
{
    // The test is made at compile time, so a state with -1 contains no send at all: Empty sends
    // 7000 on entry and nothing on exit.
    if constexpr (EnterEvent >= 0)
        SendThroughRoot(EnterEvent, param);
}

template <XFSMState S, int EnterEvent, int ExitEvent>
void XFSMSystemState<S, EnterEvent, ExitEvent>::OnExitState(const QBody&)
{
    if constexpr (ExitEvent >= 0)
        SendThroughRoot(ExitEvent, QBody());
}

XFSMSystem::XFSMSystem(OnStateChanged onStateChanged)
    : XFSM<XFSMState>(onStateChanged ? std::move(onStateChanged) : OnStateChanged(&XFSMSystem::LogStateChanged))
{
    InitState();
    InitTransition();
}

void XFSMSystem::LogStateChanged(XFSMState previous, XFSMState next)
{
    engine::LogInfo("Change FSM state : " + std::string(ToString(previous)) + " -> " + std::string(ToString(next)));
}

void XFSMSystem::InitState()
{
    AddState(std::make_shared<StateStart>());
    AddState(std::make_shared<StateInitialize>());
    AddState(std::make_shared<StateEmpty>());
    AddState(std::make_shared<StateGIS>());
    AddState(std::make_shared<StateBIMTunnel>());
    AddState(std::make_shared<StateBIMBridge>());
    AddState(std::make_shared<StateBIMBeam>());
    AddState(std::make_shared<StateOrganization>());
    AddState(std::make_shared<StateTrafficAssurance>());
    AddState(std::make_shared<StateTunnelPrediction>());
    AddState(std::make_shared<StateBIMStructure>());
    AddState(std::make_shared<StateSim>());
    AddState(std::make_shared<StateSimTunnel>());
}

void XFSMSystem::InitTransition()
{
    AddTransition(XFSMState::Start, XFSMState::Initialize);
    AddTransition(XFSMState::Initialize, XFSMState::Empty);
    // The loops rely on Empty to SimTunnel being consecutive, 2 to 12; a state numbered after
    // SimTunnel would get no transitions here. Of the 11 x 11 = 121 pairs, four are left out,
    // which leaves 117. No pair leads back to Start or Initialize.
    for (int from = int(XFSMState::Empty); from <= int(XFSMState::SimTunnel); ++from)
        for (int to = int(XFSMState::Empty); to <= int(XFSMState::SimTunnel); ++to) {
            auto f = XFSMState(from);
            auto t = XFSMState(to);
            // Other states may change to themselves, as GIS to GIS does; Organization and
            // TrafficAssurance may not.
            if (f == XFSMState::Organization && t == XFSMState::Organization)
                continue;
            if (f == XFSMState::TrafficAssurance && t == XFSMState::TrafficAssurance)
                continue;
            if ((f == XFSMState::Sim || f == XFSMState::SimTunnel) && t == XFSMState::Organization)
                continue;
            AddTransition(f, t);
        }
}

void XFSMSystem::OnChangeFSMState(QMsg* msg)
{
    std::shared_ptr<XFSMStateData> data = msg ? msg->Body.Share<XFSMStateData>() : nullptr;
    if (ClassExtention::IsNull<XFSMStateData>(data.get()))
        return;
    // The record is recycled only after the change, so that a handler allocating another request
    // meanwhile cannot be handed this one and overwrite it.
    ChangeState(data->state, data->data);
    XFSMStateData::Recycle2Cache(data);
}

void XFSMSystem::OnChangeToLastState(QMsg* msg)
{
    // A null message still asks for the change, with an empty body.
    ChangeToLastState(msg ? msg->Body : QBody());
}

// The hook bodies are defined in this source file, so these instantiations let other files use the
// header's aliases. The arguments must equal those of the aliases, because a different event
// number names a different class.
template class XFSMSystemState<XFSMState::Start, -1, -1>;
template class XFSMSystemState<XFSMState::Initialize, -1, -1>;
template class XFSMSystemState<XFSMState::Empty, 7000, -1>;
template class XFSMSystemState<XFSMState::GIS, 9000, 9002>;
template class XFSMSystemState<XFSMState::BIMTunnel, 11000, 11001>;
template class XFSMSystemState<XFSMState::BIMBridge, 10000, 10003>;
template class XFSMSystemState<XFSMState::BIMBeam, 12000, 12008>;
template class XFSMSystemState<XFSMState::Organization, 14000, 14002>;
template class XFSMSystemState<XFSMState::TrafficAssurance, 15000, 15002>;
template class XFSMSystemState<XFSMState::TunnelPrediction, 16000, 16001>;
template class XFSMSystemState<XFSMState::BIMStructure, 17000, 17003>;
template class XFSMSystemState<XFSMState::Sim, 19000, 19006>;
template class XFSMSystemState<XFSMState::SimTunnel, 19063, 19064>;
