/*
 * Fills the class registry with the beam yard's types, each under a text name and together with
 * the base type it is registered for. The two panels that have fields of their own here also get a
 * table that ties field names to member pointers. Each function looks for one class of its group
 * and returns if that is present, so repeated calls add nothing to the group. The yard's
 * registration includes the steel check group and ends with the response records.
 */
#include "BIMBeamClasses.h"

#include "BIMBeam2DUIPresent.h"
#include "BIMBeamInfoModule.h"
#include "BIMBeamInfoPresent.h"
#include "BIMBeamManager.h"
#include "BIMBeamProgressModule.h"
#include "BIMBeamProgressPresent.h"
#include "BIMBeamRecords.h"
#include "BIMBeamSteelModule.h"
#include "BIMBeamSteelPresent.h"
#include "BIMBeamView.h"
#include "UI_BIMBeam.h"
#include "UI_BeamInfo.h"
#include "UI_BedInfo.h"
#include "UI_CheckMode.h"

#include "app/AppClasses.h"
#include "app/PanelClasses.h"

#include "framework/UIFieldTable.h"

#include "engine/ClassRegistry.h"

void RegisterSteelCheckClasses()
{
    engine::ClassRegistry& registry = engine::ClassRegistry::Instance();
    // This one name stands for the whole group. The check is needed because the function can be
    // called directly as well as from RegisterBIMBeamClasses.
    if (registry.Find("BIMBeamSteelPresent"))
        return;
    registry.Register<BIMBeamSteelModule, QViewModuleBase>("BIMBeamSteelModule");
    registry.Register<BIMBeamSteelPresent, QViewModulePresentBase>("BIMBeamSteelPresent");
    using C = UI_CheckMode;
    // Register returns the class entry, and the table adds the panel's fields to it. A field added
    // to the panel needs its own Bind line here to be reachable by name.
    UIFieldTable<C>(registry.Register<C, UIPanel>("UI_CheckMode"))
        .Bind("Button_Back", &C::Button_Back)
        .Bind("Toggle_HideModel", &C::Toggle_HideModel)
        .Bind("LayoutGroup_Content", &C::LayoutGroup_Content)
        .Bind("Text_Content", &C::Text_Content);
}

void RegisterBIMBeamClasses()
{
    // This call and the next come before the check below, so they run on every call of this
    // function, not just the first.
    RegisterAppClasses();
    // The info panels derive the shared unit info panel.
    RegisterPanelClasses();
    engine::ClassRegistry& registry = engine::ClassRegistry::Instance();
    // The manager is registered first and marks the whole yard group as done; a class added to the
    // group belongs after this check.
    if (registry.Find("BIMBeamManager"))
        return;
    registry.Register<BIMBeamManager, BaseFunctionManager>("BIMBeamManager");
    registry.Register<BIMBeamView, QViewBehaviour>("BIMBeamView");
    registry.Register<BIMBeamProgressModule, QViewModuleBase>("BIMBeamProgressModule");
    registry.Register<BIMBeamProgressPresent, QViewModulePresentBase>("BIMBeamProgressPresent");
    registry.Register<BIMBeam2DUIModule, QViewModuleBase>("BIMBeam2DUIModule");
    registry.Register<BIMBeam2DUIPresent, QViewModulePresentBase>("BIMBeam2DUIPresent");
    // Registered for BIMSelectionModule, the class it derives from, whereas the other yard modules
    // here use QViewModuleBase.
    registry.Register<BIMBeamInfoModule, BIMSelectionModule>("BIMBeamInfoModule");
    registry.Register<BIMBeamInfoPresent, QViewModulePresentBase>("BIMBeamInfoPresent");
    registry.Register<UI_BeamInfo, UI_UnitInfoBase>("UI_BeamInfo");
    registry.Register<UI_BedInfo, UI_UnitInfoBase>("UI_BedInfo");
    // Does nothing if the steel check group has already been registered elsewhere.
    RegisterSteelCheckClasses();
    using B = UI_BIMBeam;
    // The text names repeat the members' spelling exactly, LayoutGourp_Project included, so a
    // renamed member needs its string considered too.
    UIFieldTable<B>(registry.Register<B, UIPanel>("UI_BIMBeam"))
        .Bind("Location", &B::Location)
        .Bind("Button_Hide", &B::Button_Hide)
        .Bind("Button_Show", &B::Button_Show)
        .Bind("Text_ProjectName", &B::Text_ProjectName)
        .Bind("Text_Manufacture", &B::Text_Manufacture)
        .Bind("Text_Store", &B::Text_Store)
        .Bind("Viewport", &B::Viewport)
        .Bind("LayoutGourp_Project", &B::LayoutGourp_Project)
        .Bind("Toggle_Project", &B::Toggle_Project)
        .Bind("Text_Name", &B::Text_Name)
        .Bind("Text_Content", &B::Text_Content)
        .Bind("Image_Tips", &B::Image_Tips)
        .Bind("Scrollbar_Location", &B::Scrollbar_Location)
        .Bind("Image_Selected", &B::Image_Selected)
        .Bind("Toggle_FullScreen", &B::Toggle_FullScreen)
        .Bind("Button_Progress", &B::Button_Progress)
        .Bind("Button_Back", &B::Button_Back);
    using Trellis::Runtime::RegisterResultRecord;
    using Trellis::Runtime::XHttpResponseDataSplit;
    // The response types are registered by type alone, without a name, and all three share the
    // same split response form.
    RegisterResultRecord<QueryWisdomBeamBeamFieldSummaryResponse, XHttpResponseDataSplit>();
    RegisterResultRecord<QueryWisdomBeamFieldPieceStatResponse, XHttpResponseDataSplit>();
    RegisterResultRecord<QueryWisdomBeamPieceInfoResponse, XHttpResponseDataSplit>();
}
