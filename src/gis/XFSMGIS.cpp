/*
 * Builds a three-state machine: the states are added first, then each of the six moves between two
 * different states, so any state can reach the others directly and none has a transition to
 * itself.
 */
#include "XFSMGIS.h"

#include "StateGISIdle.h"
#include "StateGISOverview.h"
#include "StateGISRoaming.h"

#include <memory>

std::string_view ToString(XFSMStateGIS state)
{
    switch (state) {
    case XFSMStateGIS::Idle:
        return "Idle";
    case XFSMStateGIS::Roaming:
        return "Roaming";
    case XFSMStateGIS::Overview:
        return "Overview";
    }
    // Reached only by a value outside the three cases, which gives an empty name.
    return {};
}

XFSMGIS::XFSMGIS(OnStateChanged onStateChanged)
    : XFSM<XFSMStateGIS>(std::move(onStateChanged))
{
    AddState(std::make_shared<StateGISIdle>());
    AddState(std::make_shared<StateGISRoaming>());
    AddState(std::make_shared<StateGISOverview>());
    AddTransition(XFSMStateGIS::Idle, XFSMStateGIS::Roaming);
    AddTransition(XFSMStateGIS::Idle, XFSMStateGIS::Overview);
    AddTransition(XFSMStateGIS::Roaming, XFSMStateGIS::Idle);
    AddTransition(XFSMStateGIS::Roaming, XFSMStateGIS::Overview);
    AddTransition(XFSMStateGIS::Overview, XFSMStateGIS::Idle);
    AddTransition(XFSMStateGIS::Overview, XFSMStateGIS::Roaming);
}
