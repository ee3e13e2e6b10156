#pragma once
// A hidden building's state; its menu is hidden once when the machine is built.

#include "StateSimTempBuildingBase.h"

class StateSimTempBuildingHide : public StateSimTempBuildingBase {
public:
    explicit StateSimTempBuildingHide(std::shared_ptr<QuerySimBuildingData> data)
        : StateSimTempBuildingBase(XFSMStateSimTempBuilding::Hide, std::move(data))
    {
        ShowMenu(XFSMStateSimTempBuilding::Hide);
    }
    void OnEnterState(const QBody&) override { }
    void OnExitState(const QBody&) override { }
};
