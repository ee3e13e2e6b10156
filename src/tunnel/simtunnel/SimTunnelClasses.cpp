#include "SimTunnelClasses.h"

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

#include "tunnel/TunnelClasses.h"

#include "engine/ClassRegistry.h"

void RegisterSimTunnelClasses()
{
    RegisterTunnelClasses();
    engine::ClassRegistry& registry = engine::ClassRegistry::Instance();
    if (registry.Find("SimTunnelManager"))
        return;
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
}
