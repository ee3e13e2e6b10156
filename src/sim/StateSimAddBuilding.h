#pragma once
// Placing buildings: taps are detected and have no effect (buildings are placed by 19024).

#include "StateSimBase.h"

class StateSimAddBuilding : public StateSimBase {
public:
    StateSimAddBuilding()
        : StateSimBase(XFSMStateSim::AddBuilding)
    {
    }
    void OnEnterState(const QBody&) override;
    void OnStayState(const QBody&) override;
    void OnExitState(const QBody&) override;
};
