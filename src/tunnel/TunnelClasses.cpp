#include "TunnelClasses.h"

#include "BIMTunnelManager.h"
#include "BIMTunnelProductionProcessesModule.h"
#include "BIMTunnelProductionProcessesPresent.h"
#include "BIMTunnelProgressStateModule.h"
#include "BIMTunnelProgressStatePresent.h"
#include "BIMTunnelSchemesShowModule.h"
#include "BIMTunnelSchemesShowPresent.h"
#include "BIMTunnelSwichCameraModule.h"
#include "BIMTunnelSwichCameraPresent.h"
#include "BIMTunnelView.h"
#include "TunnelRecords.h"

#include "app/AppClasses.h"

#include "engine/ClassRegistry.h"

void RegisterTunnelClasses()
{
    RegisterAppClasses();
    RegisterTunnelRecords();
    engine::ClassRegistry& registry = engine::ClassRegistry::Instance();
    if (registry.Find("BIMTunnelManager"))
        return;
    registry.Register<BIMTunnelManager, BaseFunctionManager>("BIMTunnelManager");
    registry.Register<BIMTunnelView, QViewBehaviour>("BIMTunnelView");
    registry.Register<BIMTunnelProgressStateModule, QViewModuleBase>("BIMTunnelProgressStateModule");
    registry.Register<BIMTunnelProgressStatePresent, QViewModulePresentBase>("BIMTunnelProgressStatePresent");
    registry.Register<BIMTunnelSwichCameraModule, QViewModuleBase>("BIMTunnelSwichCameraModule");
    registry.Register<BIMTunnelSwichCameraPresent, QViewModulePresentBase>("BIMTunnelSwichCameraPresent");
    registry.Register<BIMTunnelProductionProcessesModule, QViewModuleBase>("BIMTunnelProductionProcessesModule");
    registry.Register<BIMTunnelProductionProcessesPresent, QViewModulePresentBase>("BIMTunnelProductionProcessesPresent");
    registry.Register<BIMTunnelSchemesShowModule, QViewModuleBase>("BIMTunnelSchemesShowModule");
    registry.Register<BIMTunnelSchemesShowPresent, QViewModulePresentBase>("BIMTunnelSchemesShowPresent");
}
