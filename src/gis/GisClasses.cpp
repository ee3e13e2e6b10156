#include "GisClasses.h"

#include "GisManager.h"
#include "StaticTerrainModule.h"
#include "StaticTerrainPresent.h"

#include "app/AppClasses.h"

#include "engine/ClassRegistry.h"

void RegisterGisClasses()
{
    RegisterAppClasses();
    engine::ClassRegistry& registry = engine::ClassRegistry::Instance();
    if (registry.Find("GisManager"))
        return;
    registry.Register<GisManager, BaseFunctionManager>("GisManager");
    registry.Register<StaticTerrainModule, QViewModuleBase>("StaticTerrainModule");
    registry.Register<StaticTerrainPresent, QViewModulePresentEnabledBase>("StaticTerrainPresent");
}
