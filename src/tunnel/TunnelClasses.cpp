#include "TunnelClasses.h"

#include "BIMTunnelManager.h"
#include "BIMTunnelProgressStateModule.h"
#include "BIMTunnelProgressStatePresent.h"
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
}
