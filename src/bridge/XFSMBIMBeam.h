#pragma once
// The beam yard's scene state machine: Idle, Roaming and Check, with exactly four moves
// (Idle <-> Roaming, Roaming <-> Check). Entering Check sends 12013 with the change's data and
// leaving it 12014. Its change request (event 12001) is XFSMStateDataBIMBeam.

#include "app/XFSMStateData.h"

#include "framework/XFSM.h"

#include <string_view>

enum class XFSMStateBIMBeam : int { Idle = 0, Roaming = 1, Check = 2 };

std::string_view ToString(XFSMStateBIMBeam state);

class XFSMStateDataBIMBeam : public XFSMStateDataOf<XFSMStateDataBIMBeam, XFSMStateBIMBeam> { };

class StateBIMBeamIdle : public XFSMStateBase<XFSMStateBIMBeam> {
public:
    StateBIMBeamIdle()
        : XFSMStateBase(XFSMStateBIMBeam::Idle)
    {
    }
};

class StateBIMBeamRoaming : public XFSMStateBase<XFSMStateBIMBeam> {
public:
    StateBIMBeamRoaming()
        : XFSMStateBase(XFSMStateBIMBeam::Roaming)
    {
    }
};

class StateBIMBeamCheck : public XFSMStateBase<XFSMStateBIMBeam> {
public:
    StateBIMBeamCheck()
        : XFSMStateBase(XFSMStateBIMBeam::Check)
    {
    }
    void OnEnterState(const QBody& data) override;
    void OnExitState(const QBody& data) override;
};

class XFSMBIMBeam : public XFSM<XFSMStateBIMBeam> {
public:
    explicit XFSMBIMBeam(OnStateChanged onStateChanged);
};
