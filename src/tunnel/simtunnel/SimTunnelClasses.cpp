/*
 * Enters the simulation tunnel's classes in the engine's class registry, each under a name string
 * and together with its base class. A repeated call adds no further entries of its own.
 */
#include "SimTunnelClasses.h"

#include "SimTunnel3DUIModule.h"
#include "SimTunnel3DUIPresent.h"
#include "SimTunnelManager.h"
#include "SimTunnelProductionProcessesModule.h"
#include "SimTunnelProductionProcessesPresent.h"
#include "SimTunnelProgressStateModule.h"
#include "SimTunnelProgressStatePresent.h"
#include "SimTunnelRockAndLiningModule.h"
#include "SimTunnelRockAndLiningPresent.h"
#include "SimTunnelSwichCameraModule.h"
#include "SimTunnelSwichCameraPresent.h"
#include "SimTunnelView.h"
#include "UI_SimTunnel3D.h"

#include "tunnel/TunnelClasses.h"

#include "engine/ClassRegistry.h"

void RegisterSimTunnelClasses()
{
    // The tunnel classes go in first, since entries below name BIM tunnel classes as their bases.
    // This runs on every call, before the check.
    RegisterTunnelClasses();
    engine::ClassRegistry& registry = engine::ClassRegistry::Instance();
    // SimTunnelManager is the first entry made below, so finding it stands for the whole set. An
    // entry placed above this check would be registered again on each call.
    if (registry.Find("SimTunnelManager"))
        return;
    // The strings are written by hand and do not follow a renamed class; they keep the class's own
    // spelling, as in SwichCamera.
    registry.Register<SimTunnelManager, BaseFunctionManager>("SimTunnelManager");
    registry.Register<SimTunnelView, BIMTunnelView>("SimTunnelView");
    registry.Register<SimTunnelProgressStateModule, BIMTunnelProgressStateModule>("SimTunnelProgressStateModule");
    registry.Register<SimTunnelProgressStatePresent, BIMTunnelProgressStatePresent>("SimTunnelProgressStatePresent");
    registry.Register<SimTunnelSwichCameraModule, BIMTunnelSwichCameraModule>("SimTunnelSwichCameraModule");
    registry.Register<SimTunnelSwichCameraPresent, BIMTunnelSwichCameraPresent>("SimTunnelSwichCameraPresent");
    registry.Register<SimTunnelProductionProcessesModule, BIMTunnelProductionProcessesModule>(
        "SimTunnelProductionProcessesModule");
    registry.Register<SimTunnelProductionProcessesPresent, BIMTunnelProductionProcessesPresent>(
        "SimTunnelProductionProcessesPresent");
    registry.Register<SimTunnelRockAndLiningModule, BIMTunnelRockAndLingModule>("SimTunnelRockAndLiningModule");
    registry.Register<SimTunnelRockAndLiningPresent, BIMTunnelRockAndLiningPresent>("SimTunnelRockAndLiningPresent");
    registry.Register<SimTunnel3DUIModule, BIMTunnel3DUIModule>("SimTunnel3DUIModule");
    registry.Register<SimTunnel3DUIPresent, BIMTunnel3DUIPresent>("SimTunnel3DUIPresent");
    // The BIM panel's fields bind through its base.
    registry.Register<UI_SimTunnel3D, UI_BIMTunnel3D>("UI_SimTunnel3D");
}
