#include "LayoutEditorClasses.h"

#include "BuildingColiderTrigger.h"
#include "GISBuildingPlacementModule.h"
#include "GISBuildingEditorUIModule.h"
#include "GISBuildingEditorUIPresent.h"
#include "GISBuildingExceptionModule.h"
#include "GISBuildingExceptionPresent.h"
#include "GISBuildingPlacementPresent.h"
#include "GISBuildingStatueModule.h"
#include "GISBuildingStatuePresent.h"
#include "UI_BuildingEditorGroup.h"
#include "UI_BuildingException.h"
#include "UI_BuildingProgress3D.h"

#include "framework/UIFieldTable.h"

#include "app/AppClasses.h"

#include "engine/ClassRegistry.h"
#include "engine/StateAnimator.h"

void RegisterLayoutEditorClasses()
{
    RegisterAppClasses();
    engine::RegisterStateAnimatorClasses();
    engine::ClassRegistry& registry = engine::ClassRegistry::Instance();
    if (registry.Find("GISBuildingPlacementModule"))
        return;
    registry.Register<GISBuildingPlacementModule, QViewModuleEnabledBase>("GISBuildingPlacementModule");
    registry.Register<GISBuildingPlacementPresent, QViewModulePresentEnabledBase>("GISBuildingPlacementPresent");
    registry.Register<BuildingColiderTrigger, engine::Component>("BuildingColiderTrigger");
    registry.Register<GISBuildingStatueModule, QViewModuleBase>("GISBuildingStatueModule");
    registry.Register<GISBuildingStatuePresent, QViewModulePresentEnabledBase>("GISBuildingStatuePresent");
    registry.Register<GISBuildingEditorUIModule, QViewModuleBase>("GISBuildingEditorUIModule");
    registry.Register<GISBuildingEditorUIPresent, QViewModulePresentBase>("GISBuildingEditorUIPresent");
    registry.Register<GISBuildingExceptionModule, QViewModuleBase>("GISBuildingExceptionModule");
    registry.Register<GISBuildingExceptionPresent, QViewModulePresentBase>("GISBuildingExceptionPresent");
    UIFieldTable<UI_BuildingProgress3D>(registry.Register<UI_BuildingProgress3D, UIPanel>("UI_BuildingProgress3D"))
        .Bind("BuildingProgress", &UI_BuildingProgress3D::BuildingProgress);
    UIFieldTable<UI_BuildingException>(registry.Register<UI_BuildingException, UIPanel>("UI_BuildingException"))
        .Bind("Button_Exception", &UI_BuildingException::Button_Exception);
    UIFieldTable<UI_BuildingEditorGroup>(registry.Register<UI_BuildingEditorGroup, UIPanel>("UI_BuildingEditorGroup"))
        .Bind("SaveBtn", &UI_BuildingEditorGroup::SaveBtn)
        .Bind("CancleBtn", &UI_BuildingEditorGroup::CancleBtn)
        .Bind("GJJGC", &UI_BuildingEditorGroup::GJJGC)
        .Bind("CLKF", &UI_BuildingEditorGroup::CLKF)
        .Bind("ZYKF", &UI_BuildingEditorGroup::ZYKF)
        .Bind("XMB", &UI_BuildingEditorGroup::XMB)
        .Bind("BHZ", &UI_BuildingEditorGroup::BHZ)
        .Bind("Content", &UI_BuildingEditorGroup::Content);
}
