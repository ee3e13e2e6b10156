/*
 * Enters the bridge managers, views, modules, presents and panels in the engine's class registry,
 * each under its name and with a base class. Panels with bound fields also get a UIFieldTable that
 * ties field names to member pointers. The shared classes and the response records are set up
 * first, then the entries made here, with a base that is registered here always ahead of the class
 * that names it. A repeated call ends at the check for BIMBridgeManager.
 */
#include "BridgeClasses.h"

#include "BIMBeamClasses.h"
#include "BIMBridge2DUIPresent.h"
#include "BIMBridge3DUIModule.h"
#include "BIMBridge3DUIPresent.h"
#include "BIMBridgeInfoModule.h"
#include "BIMBridgeInfoPresent.h"
#include "BIMBridgeManager.h"
#include "BIMBridgeSteelPresent.h"
#include "BIMBridgeMaterialPresent.h"
#include "BIMBridgeProgressPresent.h"
#include "BIMBridgeTimelinePresent.h"
#include "BIMBridgeView.h"
#include "BIMInspectionModule.h"
#include "BIMInspectionPresent.h"
#include "BridgeRecords.h"
#include "UI_Inspection3D.h"
#include "UI_Timeline.h"

#include "app/AppClasses.h"
#include "app/PanelClasses.h"

#include "framework/QViewModulePresentEnabledBase.h"
#include "framework/UIFieldTable.h"

#include "engine/ClassRegistry.h"

void RegisterBridgeClasses()
{
    // App classes, panel classes and response records are set up ahead of the repeat check, so
    // these calls run each time this function does and must tolerate repetition.
    RegisterAppClasses();
    // The info panels derive the shared unit info panel.
    RegisterPanelClasses();
    RegisterBridgeResponseRecords();
    engine::ClassRegistry& registry = engine::ClassRegistry::Instance();
    // BIMBridgeManager is the first entry made below, so finding it means an earlier call has been
    // through here. New entries belong after this check, or a second call would register them
    // again.
    if (registry.Find("BIMBridgeManager"))
        return;
    registry.Register<BIMBridgeManager, BaseFunctionManager>("BIMBridgeManager");
    registry.Register<BIMBridgeView, QViewBehaviour>("BIMBridgeView");
    registry.Register<BIMBridgeProgressModule, QViewModuleBase>("BIMBridgeProgressModule");
    registry.Register<BIMBridgeProgressPresent, QViewModulePresentEnabledBase>("BIMBridgeProgressPresent");
    registry.Register<BIMInspectionModule, QViewModuleBase>("BIMInspectionModule");
    registry.Register<BIMInspectionPresent, QViewModulePresentBase>("BIMInspectionPresent");
    // The field table is built on what Register returns, so a panel is registered and bound in one
    // statement. The string is a key of its own: renaming the member does not change it.
    UIFieldTable<UI_Inspection3D>(registry.Register<UI_Inspection3D, UIPanel>("UI_Inspection3D"))
        .Bind("Image_Line", &UI_Inspection3D::Image_Line);
    registry.Register<BIMBridgeMaterialModule, QViewModuleBase>("BIMBridgeMaterialModule");
    registry.Register<BIMBridgeMaterialPresent, QViewModulePresentEnabledBase>("BIMBridgeMaterialPresent");
    registry.Register<BIMTimelineModule, QViewModuleBase>("BIMTimelineModule");
    registry.Register<BIMBridgeTimelineModule, BIMTimelineModule>("BIMBridgeTimelineModule");
    // BIMTimelinePresent has pure virtual methods and gets no entry, so the base named here is
    // QViewModulePresentEnabledBase.
    registry.Register<BIMBridgeTimelinePresent, QViewModulePresentEnabledBase>("BIMBridgeTimelinePresent");
    using T = UI_Timeline;
    UIFieldTable<T>(registry.Register<T, UIPanel>("UI_Timeline"))
        .Bind("Image_ContentBG", &T::Image_ContentBG)
        .Bind("Scrollbar_Start", &T::Scrollbar_Start)
        .Bind("Scrollbar_End", &T::Scrollbar_End)
        .Bind("Text_SelectedStart", &T::Text_SelectedStart)
        .Bind("Text_SelectedEnd", &T::Text_SelectedEnd)
        .Bind("Text_StartTimeTitle", &T::Text_StartTimeTitle)
        .Bind("Text_EndTimeTitle", &T::Text_EndTimeTitle)
        .Bind("Text_StartTime", &T::Text_StartTime)
        .Bind("Text_EndTime", &T::Text_EndTime)
        .Bind("Button_Show", &T::Button_Show)
        .Bind("Button_Hide", &T::Button_Hide)
        .Bind("Button_StartTime", &T::Button_StartTime)
        .Bind("Button_EndTime", &T::Button_EndTime)
        .Bind("Button_Play", &T::Button_Play)
        .Bind("Button_Stop", &T::Button_Stop);
    // Binds no fields of its own; it names UI_Timeline as its base, which therefore has to be
    // registered, with its fields, before this line.
    registry.Register<UI_Timeline_Mobile, UI_Timeline>("UI_Timeline_Mobile");
    // Comes before BIMBridgeSteelPresent, whose base BIMBeamSteelPresent has no entry of its own
    // in this function.
    RegisterSteelCheckClasses();
    registry.Register<BIMBridgeSteelPresent, BIMBeamSteelPresent>("BIMBridgeSteelPresent");
    registry.Register<BIMBridge2DUIModule, QViewModuleBase>("BIMBridge2DUIModule");
    registry.Register<BIMBridge2DUIPresent, QViewModulePresentBase>("BIMBridge2DUIPresent");
    registry.Register<BIMBridge3DUIModule, QViewModuleBase>("BIMBridge3DUIModule");
    registry.Register<BIMBridge3DUIPresent, QViewModulePresentEnabledBase>("BIMBridge3DUIPresent");
    registry.Register<BIMBridgeInfoModule, BIMSelectionModule>("BIMBridgeInfoModule");
    registry.Register<BIMBridgeInfoPresent, QViewModulePresentEnabledBase>("BIMBridgeInfoPresent");
    registry.Register<UI_BridgeInfo, UI_UnitInfoBase>("UI_BridgeInfo");
    {
        using P = UI_BIMBridge;
        // P is an alias local to its block, so each block can reuse the letter for another panel;
        // a Bind line moved to another block would refer to a different class.
        UIFieldTable<P>(registry.Register<P, UIPanel>("UI_BIMBridge"))
            .Bind("Location", &P::Location)
            .Bind("Button_Hide", &P::Button_Hide)
            .Bind("Button_Show", &P::Button_Show)
            .Bind("Text_ProjectName", &P::Text_ProjectName)
            .Bind("Text_Pile", &P::Text_Pile)
            .Bind("Text_Length", &P::Text_Length)
            .Bind("Viewport", &P::Viewport)
            .Bind("LayoutGourp_Bridge", &P::LayoutGourp_Bridge)
            .Bind("Toggle_Bridge", &P::Toggle_Bridge)
            .Bind("Text_Name", &P::Text_Name)
            .Bind("Text_Content", &P::Text_Content)
            .Bind("Image_Tips", &P::Image_Tips)
            .Bind("Scrollbar_Location", &P::Scrollbar_Location)
            .Bind("Image_Selected", &P::Image_Selected)
            .Bind("Toggle_Terrain", &P::Toggle_Terrain)
            .Bind("Toggle_FullScreen", &P::Toggle_FullScreen)
            .Bind("Button_Progress", &P::Button_Progress)
            .Bind("Button_Back", &P::Button_Back);
    }
    {
        using P = UI_Minimap;
        UIFieldTable<P>(registry.Register<P, UIPanel>("UI_Minimap"))
            .Bind("RawImage_Minimap", &P::RawImage_Minimap)
            .Bind("Image_Point", &P::Image_Point)
            .Bind("Image_PointAnim", &P::Image_PointAnim)
            .Bind("Scrollbar_Minimap", &P::Scrollbar_Minimap);
    }
    {
        using P = UI_BIMSummary3D;
        UIFieldTable<P>(registry.Register<P, UIPanel>("UI_BIMSummary3D"))
            .Bind("LayoutGroup_Progress", &P::LayoutGroup_Progress)
            .Bind("Progress", &P::Progress)
            .Bind("Text_Content", &P::Text_Content)
            .Bind("Image_Finish", &P::Image_Finish)
            .Bind("Image_Unfinish", &P::Image_Unfinish);
        // Entered after its base UI_BIMSummary3D and without a table of its own; the fields bound
        // above are members reached through the base class.
        registry.Register<UI_BIMBridge3D, UI_BIMSummary3D>("UI_BIMBridge3D");
    }
}
