#pragma once
// Base of a temporary building's states: the state value and the building's record, whose menu
// each state sets to its mode.

#include "XFSMSimTempBuilding.h"

#include "QuerySimBuildingData.h"

#include <memory>

class StateSimTempBuildingBase : public XFSMStateBase<XFSMStateSimTempBuilding> {
public:
    StateSimTempBuildingBase(XFSMStateSimTempBuilding state, std::shared_ptr<QuerySimBuildingData> data)
        : XFSMStateBase<XFSMStateSimTempBuilding>(state)
        , m_Data(std::move(data))
    {
    }

protected:
    // The building's menu shows the groups of the mode; nothing without a menu.
    void ShowMenu(XFSMStateSimTempBuilding mode) const;

    std::shared_ptr<QuerySimBuildingData> m_Data;
};
