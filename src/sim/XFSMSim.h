#pragma once
// The simulation's editing state machine: Idle, Roaming, AddPath, EditPath and AddBuilding, every
// state reachable from every state, itself included. Its change request (event 19001) is
// XFSMStateDataSim.

#include "app/XFSMStateData.h"

#include "framework/XFSM.h"

#include <string_view>

std::string_view ToString(XFSMStateSim state);

class XFSMSim : public XFSM<XFSMStateSim> {
public:
    explicit XFSMSim(OnStateChanged onStateChanged);
};
