#pragma once
// Adding path points: a tap on the plane collider sends the hit point (19034).

#include "StateSimBase.h"

class StateSimAddPath : public StateSimBase {
public:
    StateSimAddPath()
        : StateSimBase(XFSMStateSim::AddPath)
    {
    }
    void OnEnterState(const QBody&) override;
    void OnStayState(const QBody&) override;
    void OnExitState(const QBody&) override;
};
