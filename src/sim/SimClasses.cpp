/*
 * Makes the simulation's classes known to the engine's class registry by name, together with the
 * panel fields that are bound by name. RegisterSimClasses is the entry point: it first runs the
 * registrations of the app, GIS, services, terrain and animator classes, then adds its own unless
 * "SimManager" is already present. Two local helpers hold the longer lists, one for the editing
 * tools and their panels, one for tunnel progress and step animation. The built-in resources are
 * registered last.
 */
#include "SimClasses.h"

#include "AutoCaculateLinePosition.h"
#include "SimBuildingModule.h"
#include "SimBuildingOptionsModule.h"
#include "SimBuildingOptionsPresent.h"
#include "SimBuildingPresent.h"
#include "SimBuiltinResources.h"
#include "SimCameraControlModule.h"
#include "SimCameraControlPresent.h"
#include "SimLocation3DModule.h"
#include "SimLocation3DPresent.h"
#include "SimManager.h"
#include "SimPathColliderModule.h"
#include "SimPathColliderPresent.h"
#include "SimPrefabBuildingModule.h"
#include "SimPrefabBuildingPresent.h"
#include "SimStaticTerrainModule.h"
#include "SimStaticTerrainPresent.h"
#include "SimStepAnimationModule.h"
#include "SimStepAnimationPresent.h"
#include "SimStructureModule.h"
#include "SimStructurePresent.h"
#include "SimTempBuildingModule.h"
#include "SimTempBuildingPresent.h"
#include "SimTunnelProgressDate3DModule.h"
#include "SimTunnelProgressDate3DPresent.h"
#include "SimTunnelProgressModule.h"
#include "SimTunnelProgressPresent.h"
#include "SimView.h"
#include "UI_BuildingOptions.h"
#include "UI_SimBuildingPlacement3D.h"
#include "UI_SimLocation3D.h"
#include "UI_SimStructure.h"
#include "UI_SimTunnelProgress3D.h"
#include "UI_SimTunnelProgressDate3D.h"
#include "XCrossSectionModelingManager.h"

#include "app/AppClasses.h"

#include "gis/GisClasses.h"

#include "services/ServicesClasses.h"

#include "framework/UIFieldTable.h"

#include "engine/ClassRegistry.h"
#include "engine/StateAnimator.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/terrain/TerrainClasses.h"

namespace {

// A module and its present are registered as a pair, with names that differ in the suffix, so a
// new tool of this kind takes two entries. The second template argument is a base class but need
// not be the direct parent: SimCameraControlModule derives from SimShellModule and is entered
// under QViewModuleBase.
void RegisterSimToolClasses(engine::ClassRegistry& registry)
{
    registry.Register<SimBuildingOptionsModule, QViewModuleBase>("SimBuildingOptionsModule");
    registry.Register<SimBuildingOptionsPresent, QViewModulePresentEnabledBase>("SimBuildingOptionsPresent");
    registry.Register<SimCameraControlModule, QViewModuleBase>("SimCameraControlModule");
    // Entered under QViewModulePresentBase, as its class declaration says, while the other
    // presents in this function use QViewModulePresentEnabledBase. Copying a neighbouring line for
    // a new present therefore calls for a look at its base.
    registry.Register<SimCameraControlPresent, QViewModulePresentBase>("SimCameraControlPresent");
    registry.Register<SimPathColliderModule, QViewModuleBase>("SimPathColliderModule");
    registry.Register<SimPathColliderPresent, QViewModulePresentEnabledBase>("SimPathColliderPresent");
    registry.Register<SimStructureModule, QViewModuleBase>("SimStructureModule");
    registry.Register<SimStructurePresent, QViewModulePresentEnabledBase>("SimStructurePresent");
    registry.Register<SimLocation3DModule, QViewModuleBase>("SimLocation3DModule");
    registry.Register<SimLocation3DPresent, QViewModulePresentEnabledBase>("SimLocation3DPresent");
    registry.Register<SimTempBuildingModule, QViewModuleBase>("SimTempBuildingModule");
    registry.Register<SimTempBuildingPresent, QViewModulePresentEnabledBase>("SimTempBuildingPresent");
    registry.Register<SimPrefabBuildingModule, QViewModuleBase>("SimPrefabBuildingModule");
    registry.Register<SimPrefabBuildingPresent, QViewModulePresentEnabledBase>("SimPrefabBuildingPresent");
    // Register runs first and its result is what the field table is built on; the Bind calls then
    // chain on that table. A binding pairs a string with a member pointer. The compiler checks the
    // member but not the string, so renaming a member breaks the build while a mistyped string
    // goes through unnoticed.
    UIFieldTable<UI_BuildingOptions>(registry.Register<UI_BuildingOptions, UIPanel>("UI_BuildingOptions"))
        .Bind("Toggle_Roaming", &UI_BuildingOptions::Toggle_Roaming)
        .Bind("Toggle_AddPath", &UI_BuildingOptions::Toggle_AddPath)
        .Bind("Toggle_EditPath", &UI_BuildingOptions::Toggle_EditPath)
        .Bind("Toggle_AddStructure", &UI_BuildingOptions::Toggle_AddStructure)
        .Bind("Toggle_AddPointStart", &UI_BuildingOptions::Toggle_AddPointStart)
        .Bind("Toggle_AddPointEnd", &UI_BuildingOptions::Toggle_AddPointEnd)
        .Bind("Toggle_Pitch", &UI_BuildingOptions::Toggle_Pitch)
        .Bind("Button_AddRange", &UI_BuildingOptions::Button_AddRange)
        .Bind("Button_ReduceRange", &UI_BuildingOptions::Button_ReduceRange)
        .Bind("Button_Delete", &UI_BuildingOptions::Button_Delete)
        .Bind("Button_Undo", &UI_BuildingOptions::Button_Undo)
        .Bind("Image_PlaneHeight", &UI_BuildingOptions::Image_PlaneHeight)
        .Bind("Scrollbar_PlaneHeight", &UI_BuildingOptions::Scrollbar_PlaneHeight);
    // The strings are keys, so their exact spelling counts, as in "LayoutGourp_Content" and
    // "Toggle_Loaction". Editing a string alone changes the name the field is bound under, and
    // nothing at compile time points to it.
    UIFieldTable<UI_SimStructure>(registry.Register<UI_SimStructure, UIPanel>("UI_SimStructure"))
        .Bind("Button_Hide", &UI_SimStructure::Button_Hide)
        .Bind("Button_Show", &UI_SimStructure::Button_Show)
        .Bind("Button_New", &UI_SimStructure::Button_New)
        .Bind("ScrollView_Location", &UI_SimStructure::ScrollView_Location)
        .Bind("LayoutGourp_Content", &UI_SimStructure::LayoutGourp_Content)
        .Bind("Toggle_Loaction", &UI_SimStructure::Toggle_Loaction)
        .Bind("Button_SaveScene", &UI_SimStructure::Button_SaveScene)
        .Bind("Button_LoadScene", &UI_SimStructure::Button_LoadScene)
        .Bind("Button_ResetScene", &UI_SimStructure::Button_ResetScene)
        .Bind("Button_ChangeScene", &UI_SimStructure::Button_ChangeScene);
    // The bound names carry no panel prefix, and short ones such as "Confirm" and "Close" belong
    // to this panel's table alone. A field added to the panel class needs its own Bind line here
    // to be reachable by name.
    UIFieldTable<UI_SimBuildingPlacement3D>(
        registry.Register<UI_SimBuildingPlacement3D, UIPanel>("UI_SimBuildingPlacement3D"))
        .Bind("ButtonBtnGroup", &UI_SimBuildingPlacement3D::ButtonBtnGroup)
        .Bind("RotationBtnGroup", &UI_SimBuildingPlacement3D::RotationBtnGroup)
        .Bind("Confirm", &UI_SimBuildingPlacement3D::Confirm)
        .Bind("Close", &UI_SimBuildingPlacement3D::Close)
        .Bind("Left_Rotation", &UI_SimBuildingPlacement3D::Left_Rotation)
        .Bind("Right_Rotation", &UI_SimBuildingPlacement3D::Right_Rotation)
        .Bind("AnimOpreationGroup", &UI_SimBuildingPlacement3D::AnimOpreationGroup)
        .Bind("Button_AnimFinish", &UI_SimBuildingPlacement3D::Button_AnimFinish);
    // The base here is UI_Location3D rather than UIPanel, and one field is bound. Fields that come
    // from UI_Location3D are not part of this table, so a change to them does not belong here.
    UIFieldTable<UI_SimLocation3D>(registry.Register<UI_SimLocation3D, UI_Location3D>("UI_SimLocation3D"))
        .Bind("Image_PercentBG", &UI_SimLocation3D::Image_PercentBG);
}

// Expects to be called once, from behind the check in RegisterSimClasses; it has no check of its
// own, and neither has RegisterSimToolClasses.
void RegisterSimProgressClasses(engine::ClassRegistry& registry)
{
    registry.Register<SimTunnelProgressModule, QViewModuleBase>("SimTunnelProgressModule");
    registry.Register<SimTunnelProgressPresent, QViewModulePresentEnabledBase>("SimTunnelProgressPresent");
    registry.Register<SimTunnelProgressDate3DModule, QViewModuleBase>("SimTunnelProgressDate3DModule");
    registry.Register<SimTunnelProgressDate3DPresent, QViewModulePresentEnabledBase>(
        "SimTunnelProgressDate3DPresent");
    registry.Register<SimStepAnimationModule, QViewModuleBase>("SimStepAnimationModule");
    registry.Register<SimStepAnimationPresent, QViewModulePresentEnabledBase>("SimStepAnimationPresent");
    using Strip = UI_SimTunnelProgress3D;
    // Strip merely shortens the member pointers. The registered name is still written out in full,
    // so renaming the alias has no effect on lookups, whereas changing the string does.
    UIFieldTable<Strip>(registry.Register<Strip, UIPanel>("UI_SimTunnelProgress3D"))
        .Bind("LineRenderer_Finished", &Strip::LineRenderer_Finished)
        .Bind("LineRenderer_NotFinished", &Strip::LineRenderer_NotFinished)
        .Bind("Image_CurrentPile", &Strip::Image_CurrentPile)
        .Bind("Image_StartPile", &Strip::Image_StartPile)
        .Bind("Image_EndPile", &Strip::Image_EndPile)
        .Bind("Text_CurrentPile", &Strip::Text_CurrentPile)
        .Bind("Text_StartPile", &Strip::Text_StartPile)
        .Bind("Text_EndPile", &Strip::Text_EndPile)
        .Bind("LengthFinished", &Strip::LengthFinished)
        .Bind("LengthNotFinished", &Strip::LengthNotFinished)
        .Bind("Text_LengthFinished", &Strip::Text_LengthFinished)
        .Bind("Text_LengthNotFinished", &Strip::Text_LengthNotFinished)
        .Bind("Text_RockLevel", &Strip::Text_RockLevel)
        .Bind("Button_Forefront", &Strip::Button_Forefront)
        .Bind("ToggleGroup_Date", &Strip::ToggleGroup_Date)
        .Bind("Image_Date", &Strip::Image_Date);
    // A separate panel from the strip above despite the similar name: its two fields belong to the
    // date marker class, and its entry pairs with the Date3D module and present registered earlier
    // in this function.
    UIFieldTable<UI_SimTunnelProgressDate3D>(
        registry.Register<UI_SimTunnelProgressDate3D, UIPanel>("UI_SimTunnelProgressDate3D"))
        .Bind("Image_Line", &UI_SimTunnelProgressDate3D::Image_Line)
        .Bind("Text_Date", &UI_SimTunnelProgressDate3D::Text_Date);
}

} // namespace

void RegisterSimClasses()
{
    // The registrations this code builds on come before its own entries, so classes such as
    // UI_SimLocation3D are added after the sets they extend. These calls stand above the
    // "SimManager" check, so a repeated call of this function reaches them again.
    RegisterAppClasses();
    RegisterGisClasses();
    // copies of path templates and piers need the drawing components
    services::RegisterServicesClasses();
    engine::RegisterTerrainClasses();
    // the building models' step animators
    engine::RegisterStateAnimatorClasses();
    engine::ClassRegistry& registry = engine::ClassRegistry::Instance();
    // "SimManager" serves as the marker that the entries below exist. A second call returns here
    // and skips the helpers and the built-in resources as well. The marker works only while the
    // class is registered below under exactly this name; rename one and the other has to follow.
    if (registry.Find("SimManager"))
        return;
    registry.Register<SimManager, BaseFunctionManager>("SimManager");
    registry.Register<SimView, QViewBehaviour>("SimView");
    // The static terrain pair extends StaticTerrainModule and StaticTerrainPresent instead of the
    // general view module bases, unlike the building pair that follows.
    registry.Register<SimStaticTerrainModule, StaticTerrainModule>("SimStaticTerrainModule");
    registry.Register<SimStaticTerrainPresent, StaticTerrainPresent>("SimStaticTerrainPresent");
    registry.Register<SimBuildingModule, QViewModuleBase>("SimBuildingModule");
    registry.Register<SimBuildingPresent, QViewModulePresentEnabledBase>("SimBuildingPresent");
    // Plain components, entered directly under engine::Component. MakeModelingManager adds
    // XCrossSectionModelingManager by its type; this entry makes the same class available by name.
    registry.Register<XCrossSectionModelingManager, engine::Component>("XCrossSectionModelingManager");
    registry.Register<AutoCaculateLinePosition, engine::Component>("AutoCaculateLinePosition");
    // Both helpers receive the registry fetched above, so their entries land beside "SimManager"
    // and share its one-time check.
    RegisterSimToolClasses(registry);
    RegisterSimProgressClasses(registry);
    // Behind the check too, so through this function the two resource factories are handed over
    // once. Nothing is built at this point; the nodes come into being when a factory is called
    // with a world.
    RegisterSimBuiltinResources();
}
