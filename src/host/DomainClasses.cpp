/*
 * Forwards to the registration function of each included scene library in turn, keeping no state
 * and returning no result, so a further library needs both its include and its call here.
 */
#include "DomainClasses.h"

#include "bridge/BIMBeamClasses.h"
#include "bridge/BridgeClasses.h"
#include "bridge/structure/StructureClasses.h"
#include "gis/GisClasses.h"
#include "layout_editor/LayoutEditorClasses.h"
#include "sim/SimClasses.h"
#include "tunnel/TunnelClasses.h"
#include "tunnel/simtunnel/SimTunnelClasses.h"

void RegisterDomainClasses()
{
    RegisterGisClasses();
    RegisterBridgeClasses();
    RegisterTunnelClasses();
    RegisterBIMBeamClasses();
    RegisterStructureClasses();
    RegisterSimClasses();
    RegisterLayoutEditorClasses();
    RegisterSimTunnelClasses();
}
