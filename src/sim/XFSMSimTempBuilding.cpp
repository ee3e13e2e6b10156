/*
 * Sets up the four states of one building and lists the permitted moves between them one by one.
 * The states all receive the same shared record, so a change one of them makes to it is visible to
 * the others.
 */
#include "XFSMSimTempBuilding.h"

#include "StateSimTempBuildingAnim.h"
#include "StateSimTempBuildingEdit.h"
#include "StateSimTempBuildingHide.h"
#include "StateSimTempBuildingIdle.h"

std::string_view ToString(XFSMStateSimTempBuilding state)
{
    switch (state) {
    case XFSMStateSimTempBuilding::Idle:
        return "Idle";
    case XFSMStateSimTempBuilding::Edit:
        return "Edit";
    case XFSMStateSimTempBuilding::Anim:
        return "Anim";
    case XFSMStateSimTempBuilding::Hide:
        return "Hide";
    }
    // A value outside the enumeration gives an empty view.
    return {};
}

XFSMSimTempBuilding::XFSMSimTempBuilding(const std::shared_ptr<QuerySimBuildingData>& data)
{
    using S = XFSMStateSimTempBuilding;
    AddState(std::make_shared<StateSimTempBuildingIdle>(data));
    AddState(std::make_shared<StateSimTempBuildingEdit>(data));
    AddState(std::make_shared<StateSimTempBuildingAnim>(data));
    AddState(std::make_shared<StateSimTempBuildingHide>(data));
    // Thirteen of the sixteen possible pairs are listed; Edit, Anim and Hide have no move to
    // themselves.
    AddTransition(S::Idle, S::Idle);
    AddTransition(S::Idle, S::Anim);
    AddTransition(S::Idle, S::Hide);
    AddTransition(S::Idle, S::Edit);
    AddTransition(S::Edit, S::Idle);
    AddTransition(S::Edit, S::Anim);
    AddTransition(S::Edit, S::Hide);
    AddTransition(S::Anim, S::Idle);
    AddTransition(S::Anim, S::Hide);
    AddTransition(S::Anim, S::Edit);
    AddTransition(S::Hide, S::Idle);
    AddTransition(S::Hide, S::Anim);
    AddTransition(S::Hide, S::Edit);
}
