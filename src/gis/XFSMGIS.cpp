#include "XFSMGIS.h"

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
    return {};
}

XFSMGIS::XFSMGIS(OnStateChanged onStateChanged)
    : XFSM<XFSMStateGIS>(std::move(onStateChanged))
{
    // The states' camera steps come with the GIS view; here they only hold the machine's shape.
    for (XFSMStateGIS state : { XFSMStateGIS::Idle, XFSMStateGIS::Roaming, XFSMStateGIS::Overview })
        AddState(std::make_shared<State>(state));
    AddTransition(XFSMStateGIS::Idle, XFSMStateGIS::Roaming);
    AddTransition(XFSMStateGIS::Idle, XFSMStateGIS::Overview);
    AddTransition(XFSMStateGIS::Roaming, XFSMStateGIS::Idle);
    AddTransition(XFSMStateGIS::Roaming, XFSMStateGIS::Overview);
    AddTransition(XFSMStateGIS::Overview, XFSMStateGIS::Idle);
    AddTransition(XFSMStateGIS::Overview, XFSMStateGIS::Roaming);
}
