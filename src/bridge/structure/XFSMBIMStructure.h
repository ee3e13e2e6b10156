#pragma once
// The structure scene's display-mode machine: Idle and Progress only, with the moves Idle <->
// Progress. Entering Progress sends 17015 with 1 and leaving it 17015 with 0. A Timeline state
// class exists for the enumeration's Timeline but is not in the machine, so asking for it is
// refused. Its change request (event 17001) is XFSMStateDataBIMStructure.

#include "app/XFSMStateData.h"

#include "framework/XFSM.h"

#include <string_view>

std::string_view ToString(XFSMStateBIMStructure state);

class StateBIMStructureIdle : public XFSMStateBase<XFSMStateBIMStructure> {
public:
    StateBIMStructureIdle()
        : XFSMStateBase(XFSMStateBIMStructure::Idle)
    {
    }
};

class StateBIMStructureProgress : public XFSMStateBase<XFSMStateBIMStructure> {
public:
    StateBIMStructureProgress()
        : XFSMStateBase(XFSMStateBIMStructure::Progress)
    {
    }
    void OnEnterState(const QBody& data) override;
    void OnExitState(const QBody& data) override;
};

class StateBIMStructureTimeline : public XFSMStateBase<XFSMStateBIMStructure> {
public:
    StateBIMStructureTimeline()
        : XFSMStateBase(XFSMStateBIMStructure::Timeline)
    {
    }
};

class XFSMBIMStructure : public XFSM<XFSMStateBIMStructure> {
public:
    XFSMBIMStructure();
};
