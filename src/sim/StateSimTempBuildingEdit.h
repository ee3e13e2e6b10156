#pragma once
// A building being placed: confirm, cancel and the turn buttons.

#include "StateSimTempBuildingBase.h"

class StateSimTempBuildingEdit : public StateSimTempBuildingBase {
public:
    explicit StateSimTempBuildingEdit(std::shared_ptr<QuerySimBuildingData> data)
        : StateSimTempBuildingBase(XFSMStateSimTempBuilding::Edit, std::move(data))
    {
    }
    void OnEnterState(const QBody&) override { ShowMenu(XFSMStateSimTempBuilding::Edit); }
    void OnExitState(const QBody&) override { }
};
