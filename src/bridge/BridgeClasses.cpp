#include "BridgeClasses.h"

#include "BIMBridgeManager.h"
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

#include "framework/QViewModulePresentEnabledBase.h"
#include "framework/UIFieldTable.h"

#include "engine/ClassRegistry.h"

void RegisterBridgeClasses()
{
    RegisterAppClasses();
    RegisterBridgeResponseRecords();
    engine::ClassRegistry& registry = engine::ClassRegistry::Instance();
    if (registry.Find("BIMBridgeManager"))
        return;
    registry.Register<BIMBridgeManager, BaseFunctionManager>("BIMBridgeManager");
    registry.Register<BIMBridgeView, QViewBehaviour>("BIMBridgeView");
    registry.Register<BIMBridgeProgressModule, QViewModuleBase>("BIMBridgeProgressModule");
    registry.Register<BIMBridgeProgressPresent, QViewModulePresentEnabledBase>("BIMBridgeProgressPresent");
    registry.Register<BIMInspectionModule, QViewModuleBase>("BIMInspectionModule");
    registry.Register<BIMInspectionPresent, QViewModulePresentBase>("BIMInspectionPresent");
    UIFieldTable<UI_Inspection3D>(registry.Register<UI_Inspection3D, UIPanel>("UI_Inspection3D"))
        .Bind("Image_Line", &UI_Inspection3D::Image_Line);
    registry.Register<BIMBridgeMaterialModule, QViewModuleBase>("BIMBridgeMaterialModule");
    registry.Register<BIMBridgeMaterialPresent, QViewModulePresentEnabledBase>("BIMBridgeMaterialPresent");
    registry.Register<BIMTimelineModule, QViewModuleBase>("BIMTimelineModule");
    registry.Register<BIMBridgeTimelineModule, BIMTimelineModule>("BIMBridgeTimelineModule");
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
    registry.Register<UI_Timeline_Mobile, UI_Timeline>("UI_Timeline_Mobile");
}
