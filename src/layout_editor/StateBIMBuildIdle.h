#pragma once
// A placed building waiting: made, or in the editor mode.

#include "XFSMStateBIMBuild.h"

#include "framework/XFSMStateBasePlus.h"

class StateBIMBuildIdle : public XFSMStateBasePlus<XFSMStateBIMBuild> {
public:
    StateBIMBuildIdle()
        : XFSMStateBasePlus(XFSMStateBIMBuild::Idle)
    {
    }
};
