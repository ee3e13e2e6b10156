#pragma once
// The GIS camera state at or above the overview height: shows the overview model (9033 1) on
// entry, hides it on exit, and asks for Roaming once the camera sinks below overviewPosY.

#include "StateGISCamera.h"

#include "framework/QEventID.h"

class StateGISOverview : public StateGISCamera {
public:
    StateGISOverview()
        : StateGISCamera(XFSMStateGIS::Overview)
    {
    }
    void OnEnterState(const QBody& param) override
    {
        SendThroughRoot(int(QEventID::ShowGisOverviewModel), QBody(1));
        TakeController(param);
    }
    void OnStayState(const QBody&) override { StepTowards(XFSMStateGIS::Roaming, false); }
    void OnExitState(const QBody&) override
    {
        SendThroughRoot(int(QEventID::ShowGisOverviewModel), QBody(0));
        ForgetController();
    }
};
