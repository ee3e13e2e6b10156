/*
 * Enters the tunnel classes into the engine's class registry under their names and ties named UI
 * fields to members of the panel classes. RegisterTunnelClasses is the entry point: it runs the
 * app, panel and record registrations, returns if the tunnel classes are already present, and
 * otherwise registers the core classes and calls the three helpers. The helpers split the
 * remaining classes by topic and work on the registry reference they are given. They have no guard
 * of their own, so they must be reached only through the entry point.
 */
#include "TunnelClasses.h"

#include "BIMPredicGeogle3DUIModule.h"
#include "BIMPredicGeogle3DUIPresent.h"
#include "BIMPredictGeoglePredictModule.h"
#include "BIMPredictGeoglePredictPresent.h"
#include "BIMPredictTunnel2DUIPresent.h"
#include "BIMTunnel2DUIModule.h"
#include "BIMTunnel2DUIPresent.h"
#include "BIMTunnel3DUIModule.h"
#include "BIMTunnel3DUIPresent.h"
#include "BIMTunnelManager.h"
#include "BIMTunnelProductionProcessesModule.h"
#include "BIMTunnelProductionProcessesPresent.h"
#include "BIMTunnelProgressStateModule.h"
#include "BIMTunnelProgressStatePresent.h"
#include "BIMTunnelSchemesShowModule.h"
#include "BIMTunnelSchemesShowPresent.h"
#include "BIMTunnelSecurityDistanceModule.h"
#include "BIMTunnelSecurityDistancePresent.h"
#include "BIMTunnelSwichCameraModule.h"
#include "BIMTunnelSwichCameraPresent.h"
#include "BIMTunnelRockAndLiningPresent.h"
#include "BIMTunnelRockAndLingModule.h"
#include "BIMTunnelRockInfoModule.h"
#include "BIMTunnelRockInfoPresent.h"
#include "BIMTunnelRockLevelStateModule.h"
#include "BIMTunnelRockLevelStatePresent.h"
#include "BIMTunnelView.h"
#include "TunnelPredictionManager.h"
#include "TunnelPredictionView.h"
#include "TunnelRecords.h"
#include "UI_BIMTunnel.h"
#include "UI_BIMTunnel3D.h"
#include "UI_BIMTunnelSecurityDistance.h"
#include "UI_RockLevel3D.h"
#include "UI_TunnelPredict3DUI.h"
#include "UI_TunnelPrediction.h"
#include "UI_TunnelPredictionWarn.h"
#include "UI_TunnelRockInfo.h"

#include "app/AppClasses.h"
#include "app/PanelClasses.h"

#include "framework/QViewModulePresentEnabledBase.h"
#include "framework/UIFieldTable.h"

#include "engine/ClassRegistry.h"

namespace {

// The rock panels, the alteration markers and the tunnel's screen panel.
void RegisterTunnelRockClasses(engine::ClassRegistry& registry)
{
    // The string is the lookup key and repeats the class name letter for letter. Module and
    // present are spelled differently here ("Ling" and "Lining"), so one key cannot be derived
    // from the other.
    registry.Register<BIMTunnelRockAndLingModule, QViewModuleBase>("BIMTunnelRockAndLingModule");
    registry.Register<BIMTunnelRockAndLiningPresent, QViewModulePresentBase>("BIMTunnelRockAndLiningPresent");
    // Registered with BIMSelectionModule as its base, unlike the other modules in this file, which
    // name QViewModuleBase.
    registry.Register<BIMTunnelRockInfoModule, BIMSelectionModule>("BIMTunnelRockInfoModule");
    registry.Register<BIMTunnelRockInfoPresent, QViewModulePresentBase>("BIMTunnelRockInfoPresent");
    // No fields are bound for this panel here, nor for UI_RockLevel3D below; only panels wrapped
    // in a UIFieldTable get bindings in this file.
    registry.Register<UI_TunnelRockInfo, UI_UnitInfoBase>("UI_TunnelRockInfo");
    registry.Register<BIMTunnelRockLevelStateModule, QViewModuleBase>("BIMTunnelRockLevelStateModule");
    registry.Register<BIMTunnelRockLevelStatePresent, QViewModulePresentBase>("BIMTunnelRockLevelStatePresent");
    registry.Register<UI_RockLevel3D, UIPanel>("UI_RockLevel3D");
    registry.Register<BIMTunnel2DUIModule, QViewModuleBase>("BIMTunnel2DUIModule");
    registry.Register<BIMTunnel2DUIPresent, QViewModulePresentBase>("BIMTunnel2DUIPresent");
    // Register's result goes straight into the field table, and each Bind pairs a field name with
    // a pointer to member. The compiler checks the member but not the string, so renaming a member
    // does not bring a stale name to light.
    UIFieldTable<UI_BIMTunnel>(registry.Register<UI_BIMTunnel, UIPanel>("UI_BIMTunnel"))
        .Bind("Text_Pile", &UI_BIMTunnel::Text_Pile)
        .Bind("Text_Length", &UI_BIMTunnel::Text_Length)
        .Bind("Text_Remain", &UI_BIMTunnel::Text_Remain)
        .Bind("Dropdown_Project", &UI_BIMTunnel::Dropdown_Project)
        .Bind("Toggle_Reset", &UI_BIMTunnel::Toggle_Reset)
        .Bind("Button_Progress", &UI_BIMTunnel::Button_Progress)
        .Bind("Button_Back", &UI_BIMTunnel::Button_Back)
        .Bind("Toggle_FullScreen", &UI_BIMTunnel::Toggle_FullScreen);
}

// The geological prediction scene.
void RegisterTunnelPredictionClasses(engine::ClassRegistry& registry)
{
    // The prediction scene has a manager and a view of its own, registered with the same bases as
    // BIMTunnelManager and BIMTunnelView.
    registry.Register<TunnelPredictionManager, BaseFunctionManager>("TunnelPredictionManager");
    registry.Register<TunnelPredictionView, QViewBehaviour>("TunnelPredictionView");
    registry.Register<BIMPredictGeoglePredictModule, QViewModuleBase>("BIMPredictGeoglePredictModule");
    // This present and BIMPredicGeogle3DUIPresent name QViewModulePresentEnabledBase as their
    // base; the other presents in this file name QViewModulePresentBase.
    registry.Register<BIMPredictGeoglePredictPresent, QViewModulePresentEnabledBase>("BIMPredictGeoglePredictPresent");
    registry.Register<BIMPredicGeogle3DUIModule, QViewModuleBase>("BIMPredicGeogle3DUIModule");
    registry.Register<BIMPredicGeogle3DUIPresent, QViewModulePresentEnabledBase>("BIMPredicGeogle3DUIPresent");
    // Registered as a present alone; this group holds no module of the same name to pair it with.
    registry.Register<BIMPredictTunnel2DUIPresent, QViewModulePresentBase>("BIMPredictTunnel2DUIPresent");
    registry.Register<UI_TunnelPredictionWarn, UI_UnitInfoBase>("UI_TunnelPredictionWarn");
    // The member pointers belong to this panel class, so a table can only bind fields of the class
    // it was made for.
    UIFieldTable<UI_TunnelPredict3DUI>(registry.Register<UI_TunnelPredict3DUI, UIPanel>("UI_TunnelPredict3DUI"))
        .Bind("RockLevelClasstxt", &UI_TunnelPredict3DUI::RockLevelClasstxt)
        .Bind("RockLevelLine", &UI_TunnelPredict3DUI::RockLevelLine)
        .Bind("RockDisasterTip", &UI_TunnelPredict3DUI::RockDisasterTip);
    // Seven of these names also occur in UI_BIMTunnel's table. They do not clash, because each
    // table refers to the members of its own class; a change to a shared name has to be made in
    // both tables if the panels are to stay alike.
    UIFieldTable<UI_TunnelPrediction>(registry.Register<UI_TunnelPrediction, UIPanel>("UI_TunnelPrediction"))
        .Bind("Button_Back", &UI_TunnelPrediction::Button_Back)
        .Bind("Button_Progress", &UI_TunnelPrediction::Button_Progress)
        .Bind("Toggle_FullScreen", &UI_TunnelPrediction::Toggle_FullScreen)
        .Bind("Text_Pile", &UI_TunnelPrediction::Text_Pile)
        .Bind("Text_Length", &UI_TunnelPrediction::Text_Length)
        .Bind("Text_Remain", &UI_TunnelPrediction::Text_Remain)
        .Bind("Dropdown_Project", &UI_TunnelPrediction::Dropdown_Project)
        .Bind("Button_Detail", &UI_TunnelPrediction::Button_Detail)
        .Bind("LayoutGroup_Info", &UI_TunnelPrediction::LayoutGroup_Info);
}

// The 3D progress labels and the safety step distances.
void RegisterTunnelLabelClasses(engine::ClassRegistry& registry)
{
    // The label classes come as module and present pairs, each followed by the panel with its
    // field bindings.
    registry.Register<BIMTunnel3DUIModule, QViewModuleBase>("BIMTunnel3DUIModule");
    registry.Register<BIMTunnel3DUIPresent, QViewModulePresentBase>("BIMTunnel3DUIPresent");
    UIFieldTable<UI_BIMTunnel3D>(registry.Register<UI_BIMTunnel3D, UIPanel>("UI_BIMTunnel3D"))
        .Bind("Image_Finish", &UI_BIMTunnel3D::Image_Finish)
        .Bind("Image_Late", &UI_BIMTunnel3D::Image_Late)
        .Bind("Text_Time", &UI_BIMTunnel3D::Text_Time)
        .Bind("Text_Dig", &UI_BIMTunnel3D::Text_Dig)
        .Bind("LayoutGroup_Progress", &UI_BIMTunnel3D::LayoutGroup_Progress)
        .Bind("ScrollRect_Progress", &UI_BIMTunnel3D::ScrollRect_Progress)
        .Bind("LayoutGroup_Tab", &UI_BIMTunnel3D::LayoutGroup_Tab)
        .Bind("Text_Type", &UI_BIMTunnel3D::Text_Type)
        .Bind("Toggle_Tab", &UI_BIMTunnel3D::Toggle_Tab);
    registry.Register<BIMTunnelSecurityDistanceModule, QViewModuleBase>("BIMTunnelSecurityDistanceModule");
    registry.Register<BIMTunnelSecurityDistancePresent, QViewModulePresentBase>("BIMTunnelSecurityDistancePresent");
    // RockLevel and Text_RockLevel are two separate fields, so neither binding can stand in for
    // the other.
    UIFieldTable<UI_BIMTunnelSecurityDistance>(
        registry.Register<UI_BIMTunnelSecurityDistance, UIPanel>("UI_BIMTunnelSecurityDistance"))
        .Bind("Text_Type", &UI_BIMTunnelSecurityDistance::Text_Type)
        .Bind("Text_Date", &UI_BIMTunnelSecurityDistance::Text_Date)
        .Bind("RockLevel", &UI_BIMTunnelSecurityDistance::RockLevel)
        .Bind("Text_Comp", &UI_BIMTunnelSecurityDistance::Text_Comp)
        .Bind("Text_Distance", &UI_BIMTunnelSecurityDistance::Text_Distance)
        .Bind("Text_LimitDistance", &UI_BIMTunnelSecurityDistance::Text_LimitDistance)
        .Bind("Text_RockLevel", &UI_BIMTunnelSecurityDistance::Text_RockLevel)
        .Bind("Text_Name", &UI_BIMTunnelSecurityDistance::Text_Name);
}

} // namespace

void RegisterTunnelClasses()
{
    // These three run on each call, ahead of the guard below, so each of them has to cope with
    // repeated calls by itself.
    RegisterAppClasses();
    RegisterPanelClasses();
    RegisterTunnelRecords();
    engine::ClassRegistry& registry = engine::ClassRegistry::Instance();
    // One class stands for the whole set: if BIMTunnelManager is found, an earlier call has
    // already passed this point. A registration added below is covered by the guard, one placed
    // above it would run again on each call.
    if (registry.Find("BIMTunnelManager"))
        return;
    // The key must stay the same as the string in the guard. If only one of them changed, a second
    // call would register everything below once more.
    registry.Register<BIMTunnelManager, BaseFunctionManager>("BIMTunnelManager");
    registry.Register<BIMTunnelView, QViewBehaviour>("BIMTunnelView");
    registry.Register<BIMTunnelProgressStateModule, QViewModuleBase>("BIMTunnelProgressStateModule");
    registry.Register<BIMTunnelProgressStatePresent, QViewModulePresentBase>("BIMTunnelProgressStatePresent");
    // The spelling "Swich" is part of the key, so whoever looks the class up by name has to use it
    // too.
    registry.Register<BIMTunnelSwichCameraModule, QViewModuleBase>("BIMTunnelSwichCameraModule");
    registry.Register<BIMTunnelSwichCameraPresent, QViewModulePresentBase>("BIMTunnelSwichCameraPresent");
    registry.Register<BIMTunnelProductionProcessesModule, QViewModuleBase>("BIMTunnelProductionProcessesModule");
    registry.Register<BIMTunnelProductionProcessesPresent, QViewModulePresentBase>("BIMTunnelProductionProcessesPresent");
    registry.Register<BIMTunnelSchemesShowModule, QViewModuleBase>("BIMTunnelSchemesShowModule");
    registry.Register<BIMTunnelSchemesShowPresent, QViewModulePresentBase>("BIMTunnelSchemesShowPresent");
    // The helpers run behind the guard and on the same registry instance, so their classes are
    // entered together with the ones above.
    RegisterTunnelRockClasses(registry);
    RegisterTunnelPredictionClasses(registry);
    RegisterTunnelLabelClasses(registry);
}
