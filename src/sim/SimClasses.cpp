#include "SimClasses.h"

#include "AutoCaculateLinePosition.h"
#include "SimBuildingModule.h"
#include "SimBuildingPresent.h"
#include "SimBuiltinResources.h"
#include "SimManager.h"
#include "SimStaticTerrainModule.h"
#include "SimStaticTerrainPresent.h"
#include "SimView.h"
#include "XCrossSectionModelingManager.h"

#include "app/AppClasses.h"

#include "gis/GisClasses.h"

#include "services/ServicesClasses.h"

#include "engine/ClassRegistry.h"
#include "engine/terrain/TerrainClasses.h"

void RegisterSimClasses()
{
    RegisterAppClasses();
    RegisterGisClasses();
    // copies of path templates and piers need the drawing components
    services::RegisterServicesClasses();
    engine::RegisterTerrainClasses();
    engine::ClassRegistry& registry = engine::ClassRegistry::Instance();
    if (registry.Find("SimManager"))
        return;
    registry.Register<SimManager, BaseFunctionManager>("SimManager");
    registry.Register<SimView, QViewBehaviour>("SimView");
    registry.Register<SimStaticTerrainModule, StaticTerrainModule>("SimStaticTerrainModule");
    registry.Register<SimStaticTerrainPresent, StaticTerrainPresent>("SimStaticTerrainPresent");
    registry.Register<SimBuildingModule, QViewModuleBase>("SimBuildingModule");
    registry.Register<SimBuildingPresent, QViewModulePresentEnabledBase>("SimBuildingPresent");
    registry.Register<XCrossSectionModelingManager, engine::Component>("XCrossSectionModelingManager");
    registry.Register<AutoCaculateLinePosition, engine::Component>("AutoCaculateLinePosition");
    RegisterSimBuiltinResources();
}
