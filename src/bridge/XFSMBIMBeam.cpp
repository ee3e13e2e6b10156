/*
 * Supplies the states and moves of a three-mode scene machine. The constructor registers the
 * states and then the allowed moves, and the Check state announces its start and end through the
 * Keystone.
 */
#include "XFSMBIMBeam.h"

#include "framework/Keystone.h"

std::string_view ToString(XFSMStateBIMBeam state)
{
    switch (state) {
    case XFSMStateBIMBeam::Idle: return "Idle";
    case XFSMStateBIMBeam::Roaming: return "Roaming";
    case XFSMStateBIMBeam::Check: return "Check";
    }
    return {};
}

void StateBIMBeamCheck::OnEnterState(const QBody& data)
{
    // Without a Keystone instance no event goes out and nothing is logged.
    if (Keystone* root = Keystone::Instance())
        root->SendEvent(QEventID::EnableCheckMode, data);
}

void StateBIMBeamCheck::OnExitState(const QBody& data)
{
    if (Keystone* root = Keystone::Instance())
        root->SendEvent(QEventID::DisableCheckMode, data);
}

XFSMBIMBeam::XFSMBIMBeam(OnStateChanged onStateChanged)
    : XFSM(std::move(onStateChanged))
{
    using S = XFSMStateBIMBeam;
    AddState(std::make_shared<StateBIMBeamIdle>());
    AddState(std::make_shared<StateBIMBeamRoaming>());
    AddState(std::make_shared<StateBIMBeamCheck>());
    // Idle and Check have no direct move, so the way between them leads through Roaming.
    AddTransition(S::Idle, S::Roaming);
    AddTransition(S::Roaming, S::Idle);
    AddTransition(S::Roaming, S::Check);
    AddTransition(S::Check, S::Roaming);
}
