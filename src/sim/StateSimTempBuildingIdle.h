/*
 * Asks the building's menu for the Idle mode on entry, which switches its three button groups off;
 * exit leaves them so.
 */
#pragma once
// A building at rest: its menu hidden.

#include "StateSimTempBuildingBase.h"

class StateSimTempBuildingIdle : public StateSimTempBuildingBase {
public:
    explicit StateSimTempBuildingIdle(std::shared_ptr<QuerySimBuildingData> data)
        : StateSimTempBuildingBase(XFSMStateSimTempBuilding::Idle, std::move(data))
    {
    }
    void OnEnterState(const QBody&) override { ShowMenu(XFSMStateSimTempBuilding::Idle); }
    void OnExitState(const QBody&) override { }
};
