#include "BridgeClasses.h"

#include "BIMBridgeManager.h"
#include "BIMBridgeProgressPresent.h"
#include "BIMBridgeView.h"
#include "BIMInspectionModule.h"
#include "BIMInspectionPresent.h"
#include "BridgeRecords.h"
#include "UI_Inspection3D.h"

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
}
