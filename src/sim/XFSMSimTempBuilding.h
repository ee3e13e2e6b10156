#pragma once
// One temporary building's state machine: Idle, Edit (placed, menu with confirm, cancel and the
// turn buttons), Anim (the construction steps after the upload) and Hide, built with the
// building's record; every move is allowed except to the current state, Idle to Idle apart.
// Its change request (event 19062) is XFSMStateDataSimTempBuilding.

#include "app/XFSMStateData.h"

#include "framework/XFSM.h"

#include <memory>
#include <string_view>

class QuerySimBuildingData;

enum class XFSMStateSimTempBuilding : int { Idle = 0, Edit = 1, Anim = 2, Hide = 3 };

std::string_view ToString(XFSMStateSimTempBuilding state);

class XFSMStateDataSimTempBuilding
    : public XFSMStateDataOf<XFSMStateDataSimTempBuilding, XFSMStateSimTempBuilding> { };

class XFSMSimTempBuilding : public XFSM<XFSMStateSimTempBuilding> {
public:
    explicit XFSMSimTempBuilding(const std::shared_ptr<QuerySimBuildingData>& data);
};
