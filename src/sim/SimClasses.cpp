#include "SimClasses.h"

#include "SimManager.h"
#include "SimView.h"

#include "app/AppClasses.h"

#include "engine/ClassRegistry.h"
#include "engine/terrain/TerrainClasses.h"

void RegisterSimClasses()
{
    RegisterAppClasses();
    engine::RegisterTerrainClasses();
    engine::ClassRegistry& registry = engine::ClassRegistry::Instance();
    if (registry.Find("SimManager"))
        return;
    registry.Register<SimManager, BaseFunctionManager>("SimManager");
    registry.Register<SimView, QViewBehaviour>("SimView");
}
