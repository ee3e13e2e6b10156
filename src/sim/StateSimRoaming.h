#pragma once
// Roaming: selection and gizmo off, panning on, plane collider off; panning off on exit.

#include "StateSimBase.h"

class StateSimRoaming : public StateSimBase {
public:
    StateSimRoaming()
        : StateSimBase(XFSMStateSim::Roaming)
    {
    }
    void OnEnterState(const QBody&) override;
    void OnExitState(const QBody&) override;
};
