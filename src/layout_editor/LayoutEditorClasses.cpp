#include "LayoutEditorClasses.h"

#include "BuildingColiderTrigger.h"
#include "GISBuildingPlacementModule.h"
#include "GISBuildingPlacementPresent.h"
#include "GISBuildingRoadPlacementModule.h"
#include "GISBuildingRoadPlacementPresent.h"
#include "DragChange.h"
#include "SimBuildingPlacementPresent.h"
#include "UI_BuildingPlacement.h"
#include "UI_BuildingPlacement3D.h"

#include "framework/UIFieldTable.h"

#include "app/AppClasses.h"

#include "engine/ClassFields.h"
#include "engine/ClassRegistry.h"

void RegisterLayoutEditorClasses()
{
    RegisterAppClasses();
    engine::ClassRegistry& registry = engine::ClassRegistry::Instance();
    if (registry.Find("GISBuildingPlacementModule"))
        return;
    registry.Register<GISBuildingPlacementModule, QViewModuleEnabledBase>("GISBuildingPlacementModule");
    registry.Register<GISBuildingPlacementPresent, QViewModulePresentBase>("GISBuildingPlacementPresent");
    registry.Register<SimBuildingPlacementPresent, QViewModulePresentBase>("SimBuildingPlacementPresent");
    registry.Register<GISBuildingRoadPlacementModule, QViewModuleEnabledBase>("GISBuildingRoadPlacementModule");
    registry.Register<GISBuildingRoadPlacementPresent, QViewModulePresentEnabledBase>("GISBuildingRoadPlacementPresent");
    UIFieldTable<UI_BuildingPlacement3D>(registry.Register<UI_BuildingPlacement3D, UIPanel>("UI_BuildingPlacement3D"))
        .Bind("ButtonBtnGroup", &UI_BuildingPlacement3D::ButtonBtnGroup)
        .Bind("RotationBtnGroup", &UI_BuildingPlacement3D::RotationBtnGroup)
        .Bind("Close", &UI_BuildingPlacement3D::Close)
        .Bind("Left_Rotation", &UI_BuildingPlacement3D::Left_Rotation)
        .Bind("Right_Rotation", &UI_BuildingPlacement3D::Right_Rotation);
    registry.Register<UI_BuildingPlacement, UIPanel>("UI_BuildingPlacement");
    registry.Register<DragChange, engine::Component>("DragChange");
    engine::ClassFields::Instance()
        .Add("sensitivityRot", &DragChange::sensitivityRot)
        .Add("sensitivitySca", &DragChange::sensitivitySca)
        .Add("intensity", &DragChange::intensity)
        .Add("DamageAttributes", &DragChange::DamageAttributes);
    registry.Register<BuildingColiderTrigger, engine::Component>("BuildingColiderTrigger");
}
