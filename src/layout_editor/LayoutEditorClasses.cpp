/*
 * Makes the layout editor's classes known to the engine's registry, so that they can be found by
 * name. The app and animator classes come first, then one check decides whether this group is
 * already present, and then the modules, presents, panels and components follow. Panels with bound
 * controls also get a field table that links a name to a member pointer.
 */
#include "LayoutEditorClasses.h"

#include "BuildingColiderTrigger.h"
#include "GISBuildingPlacementModule.h"
#include "GISBuildingEditorUIModule.h"
#include "GISBuildingEditorUIPresent.h"
#include "GISBuildingExceptionModule.h"
#include "GISBuildingExceptionPresent.h"
#include "GISBuildingPlacementPresent.h"
#include "GISBuildingRoadPlacementModule.h"
#include "GISBuildingRoadPlacementPresent.h"
#include "DragChange.h"
#include "SimBuildingPlacementPresent.h"
#include "UI_BuildingPlacement.h"
#include "UI_BuildingPlacement3D.h"
#include "GISBuildingStatueModule.h"
#include "GISBuildingStatuePresent.h"
#include "UI_BuildingEditorGroup.h"
#include "UI_BuildingException.h"
#include "UI_BuildingProgress3D.h"

#include "framework/UIFieldTable.h"

#include "app/AppClasses.h"

#include "engine/ClassFields.h"
#include "engine/ClassRegistry.h"
#include "engine/StateAnimator.h"

void RegisterLayoutEditorClasses()
{
    // These two calls run every time, ahead of the check below, so a repeated call of this
    // function reaches them again.
    RegisterAppClasses();
    engine::RegisterStateAnimatorClasses();
    engine::ClassRegistry& registry = engine::ClassRegistry::Instance();
    // The first class registered below stands for the whole group: if it is found, nothing after
    // this point runs. It therefore has to stay in the list, under the same name as here.
    if (registry.Find("GISBuildingPlacementModule"))
        return;
    registry.Register<GISBuildingPlacementModule, QViewModuleEnabledBase>("GISBuildingPlacementModule");
    registry.Register<GISBuildingPlacementPresent, QViewModulePresentBase>("GISBuildingPlacementPresent");
    // The base given here is QViewModulePresentBase, although the class derives directly from
    // BuildingPlacementPresentBase; the second type need not be the direct parent.
    registry.Register<SimBuildingPlacementPresent, QViewModulePresentBase>("SimBuildingPlacementPresent");
    registry.Register<GISBuildingRoadPlacementModule, QViewModuleEnabledBase>("GISBuildingRoadPlacementModule");
    registry.Register<GISBuildingRoadPlacementPresent, QViewModulePresentEnabledBase>("GISBuildingRoadPlacementPresent");
    // The strings repeat the member names, but nothing ties the two together: renaming a member
    // leaves its string as it was, and a name missing from the table leaves that member unbound by
    // it.
    UIFieldTable<UI_BuildingPlacement3D>(registry.Register<UI_BuildingPlacement3D, UIPanel>("UI_BuildingPlacement3D"))
        .Bind("ButtonBtnGroup", &UI_BuildingPlacement3D::ButtonBtnGroup)
        .Bind("RotationBtnGroup", &UI_BuildingPlacement3D::RotationBtnGroup)
        .Bind("Close", &UI_BuildingPlacement3D::Close)
        .Bind("Left_Rotation", &UI_BuildingPlacement3D::Left_Rotation)
        .Bind("Right_Rotation", &UI_BuildingPlacement3D::Right_Rotation);
    registry.Register<UI_BuildingPlacement, UIPanel>("UI_BuildingPlacement");
    registry.Register<DragChange, engine::Component>("DragChange");
    // DragChange is a plain component, not a panel, so its fields go into ClassFields instead of a
    // UIFieldTable.
    engine::ClassFields::Instance()
        .Add("sensitivityRot", &DragChange::sensitivityRot)
        .Add("sensitivitySca", &DragChange::sensitivitySca)
        .Add("intensity", &DragChange::intensity)
        .Add("DamageAttributes", &DragChange::DamageAttributes);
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
    // UI_BuildingEditorGroup::CreateBuildItem depends on these bindings: XMB, BHZ, GJJGC, CLKF and
    // ZYKF are the templates it copies, and Content is the parent of the copies. Without one of
    // the templates, items of its type are refused.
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
