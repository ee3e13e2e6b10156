#pragma once
// The GIS view's camera state machine: Idle, Roaming and Overview, every state reachable from
// every other one and none from itself. Its change request (event 9001) is XFSMStateDataGIS.

#include "app/XFSMStateData.h"

#include "framework/XFSM.h"

#include <string_view>

enum class XFSMStateGIS : int { Idle = 0, Roaming = 1, Overview = 2 };

std::string_view ToString(XFSMStateGIS state);

class XFSMStateDataGIS : public XFSMStateDataOf<XFSMStateDataGIS, XFSMStateGIS> { };

class XFSMGIS : public XFSM<XFSMStateGIS> {
public:
    explicit XFSMGIS(OnStateChanged onStateChanged);
};
