#include "BridgeClasses.h"

#include "BIMBridgeManager.h"
#include "BIMBridgeProgressPresent.h"
#include "BIMBridgeView.h"
#include "BridgeRecords.h"

#include "app/AppClasses.h"

#include "framework/QViewModulePresentEnabledBase.h"

#include "engine/ClassRegistry.h"

void RegisterBridgeClasses()
{
    RegisterAppClasses();
    RegisterBridgeResponseRecords();
    engine::ClassRegistry& registry = engine::ClassRegistry::Instance();
    if (registry.Find("BIMBridgeManager"))
        return;
    registry.Register<BIMBridgeManager, BaseFunctionManager>("BIMBridgeManager");
    registry.Register<BIMBridgeView, QViewBehaviour>("BIMBridgeView");
    registry.Register<BIMBridgeProgressModule, QViewModuleBase>("BIMBridgeProgressModule");
    registry.Register<BIMBridgeProgressPresent, QViewModulePresentEnabledBase>("BIMBridgeProgressPresent");
}
