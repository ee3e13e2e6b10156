#pragma once
// The application state machine: one state per scene family. Entering a domain state sends its
// manager's initialise event with the request's data, leaving it sends the reset event; entering
// Empty asks the scene manager for the empty scene. Owned by the system manager, which hands it
// the requests of event 4001 (OnChangeFSMState). Main thread only.

#include "XFSMState.h"

#include "framework/XFSM.h"

class QMsg;

// A state that sends enterEvent with the change's data on entry and exitEvent (no body) on
// exit; -1: nothing.
template <XFSMState S, int EnterEvent, int ExitEvent>
class XFSMSystemState : public XFSMStateBase<XFSMState> {
public:
    XFSMSystemState()
        : XFSMStateBase<XFSMState>(S)
    {
    }
    void OnEnterState(const QBody& param) override;
    void OnExitState(const QBody& param) override;
};

using StateStart = XFSMSystemState<XFSMState::Start, -1, -1>;
using StateInitialize = XFSMSystemState<XFSMState::Initialize, -1, -1>;
using StateEmpty = XFSMSystemState<XFSMState::Empty, 7000, -1>;
using StateGIS = XFSMSystemState<XFSMState::GIS, 9000, 9002>;
using StateBIMTunnel = XFSMSystemState<XFSMState::BIMTunnel, 11000, 11001>;
using StateBIMBridge = XFSMSystemState<XFSMState::BIMBridge, 10000, 10003>;
using StateBIMBeam = XFSMSystemState<XFSMState::BIMBeam, 12000, 12008>;
using StateOrganization = XFSMSystemState<XFSMState::Organization, 14000, 14002>;
using StateTrafficAssurance = XFSMSystemState<XFSMState::TrafficAssurance, 15000, 15002>;
using StateTunnelPrediction = XFSMSystemState<XFSMState::TunnelPrediction, 16000, 16001>;
using StateBIMStructure = XFSMSystemState<XFSMState::BIMStructure, 17000, 17003>;
using StateSim = XFSMSystemState<XFSMState::Sim, 19000, 19006>;
using StateSimTunnel = XFSMSystemState<XFSMState::SimTunnel, 19063, 19064>;

class XFSMSystem : public XFSM<XFSMState> {
public:
    // With no callback, changes are logged as "Change FSM state : <from> -> <to>".
    explicit XFSMSystem(OnStateChanged onStateChanged = {});

    // Event 4001: an XFSMStateData body changes the state and is given back to its pool, whether
    // the change happened or was refused; any other body is logged and changes nothing.
    void OnChangeFSMState(QMsg* msg);
    // Event 4002: back to the last state with the body as the data.
    void OnChangeToLastState(QMsg* msg);

    // The state-changed callback's log line.
    static void LogStateChanged(XFSMState previous, XFSMState next);

private:
    void InitState();
    void InitTransition();
};
