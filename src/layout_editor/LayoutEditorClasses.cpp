#include "LayoutEditorClasses.h"

#include "BuildingColiderTrigger.h"
#include "GISBuildingPlacementModule.h"
#include "GISBuildingPlacementPresent.h"

#include "app/AppClasses.h"

#include "engine/ClassRegistry.h"

void RegisterLayoutEditorClasses()
{
    RegisterAppClasses();
    engine::ClassRegistry& registry = engine::ClassRegistry::Instance();
    if (registry.Find("GISBuildingPlacementModule"))
        return;
    registry.Register<GISBuildingPlacementModule, QViewModuleEnabledBase>("GISBuildingPlacementModule");
    registry.Register<GISBuildingPlacementPresent, QViewModulePresentEnabledBase>("GISBuildingPlacementPresent");
    registry.Register<BuildingColiderTrigger, engine::Component>("BuildingColiderTrigger");
}
