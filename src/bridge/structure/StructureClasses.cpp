/*
 * Registers the bridge's classes, then the structure scene's answer records, manager and view.
 */
#include "StructureClasses.h"

#include "BIMStructureManager.h"
#include "BIMStructureView.h"
#include "StructureRecords.h"

#include "bridge/BridgeClasses.h"

#include "engine/ClassRegistry.h"

void RegisterStructureClasses()
{
    // The bridge's classes bring the inspection markers the structure manager answers for.
    RegisterBridgeClasses();
    RegisterStructureResponseRecords();
    engine::ClassRegistry& registry = engine::ClassRegistry::Instance();
    // The manager's name stands for both classes, since the two are registered together; a
    // repeated call stops here.
    if (registry.Find("BIMStructureManager"))
        return;
    registry.Register<BIMStructureManager, BaseFunctionManager>("BIMStructureManager");
    registry.Register<BIMStructureView, QViewBehaviour>("BIMStructureView");
}
