#pragma once
// A placed building whose last construction step has played.

#include "XFSMStateBIMBuild.h"

#include "framework/XFSMStateBasePlus.h"

class StateBIMBuildComplete : public XFSMStateBasePlus<XFSMStateBIMBuild> {
public:
    StateBIMBuildComplete()
        : XFSMStateBasePlus(XFSMStateBIMBuild::Complete)
    {
    }
};
