#pragma once
// The construction-state machine of one placed building: Idle, Building and Complete, every move
// between them allowed, starting in Idle.

#include "StateBIMBuildBuilding.h"
#include "XFSMStateBIMBuild.h"

#include "framework/XFSM.h"

#include <map>
#include <memory>

class XFSMBIMBuild : public XFSM<XFSMStateBIMBuild> {
public:
    explicit XFSMBIMBuild(OnStateChanged onStateChanged);

    // None, with an information line, when state 1 is missing or of another class.
    StateBIMBuildBuilding* GetBuildingStateObject() const;

    std::map<XFSMStateBIMBuild, std::shared_ptr<XFSMStateBasePlus<XFSMStateBIMBuild>>> XFSMSSubStateDic;
};
