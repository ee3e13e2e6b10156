#include "SimClasses.h"

#include "SimManager.h"
#include "SimStaticTerrainModule.h"
#include "SimStaticTerrainPresent.h"
#include "SimView.h"

#include "app/AppClasses.h"

#include "gis/GisClasses.h"

#include "engine/ClassRegistry.h"
#include "engine/terrain/TerrainClasses.h"

void RegisterSimClasses()
{
    RegisterAppClasses();
    RegisterGisClasses();
    engine::RegisterTerrainClasses();
    engine::ClassRegistry& registry = engine::ClassRegistry::Instance();
    if (registry.Find("SimManager"))
        return;
    registry.Register<SimManager, BaseFunctionManager>("SimManager");
    registry.Register<SimView, QViewBehaviour>("SimView");
    registry.Register<SimStaticTerrainModule, StaticTerrainModule>("SimStaticTerrainModule");
    registry.Register<SimStaticTerrainPresent, StaticTerrainPresent>("SimStaticTerrainPresent");
}
