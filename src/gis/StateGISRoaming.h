#pragma once
// The GIS camera state below the overview height: reports the height ratio every frame and asks
// for Overview once the camera reaches overviewPosY.

#include "StateGISCamera.h"

class StateGISRoaming : public StateGISCamera {
public:
    StateGISRoaming()
        : StateGISCamera(XFSMStateGIS::Roaming)
    {
    }
    void OnEnterState(const QBody& param) override { TakeController(param); }
    void OnStayState(const QBody&) override { StepTowards(XFSMStateGIS::Overview, true); }
    void OnExitState(const QBody&) override { ForgetController(); }
};
