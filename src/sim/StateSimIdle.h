#pragma once
// The idle editing mode: it changes nothing on entry or exit.

#include "StateSimBase.h"

class StateSimIdle : public StateSimBase {
public:
    StateSimIdle()
        : StateSimBase(XFSMStateSim::Idle)
    {
    }
};
