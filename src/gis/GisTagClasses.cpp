/*
 * Enters the classes for the unit tags and the progress summary into the engine's class registry,
 * each under a name and with a base class. Panels with bound fields also get a table from field
 * name to member pointer, and one plain value is added through the separate class field list. A
 * single guarded call does all of this.
 */
#include "GisTagClasses.h"

#include "GISLocationUIModule.h"
#include "GISLocationUIPresent.h"
#include "GISProgressUIModule.h"
#include "GISProgressUIPresent.h"
#include "UI_GISProgress.h"
#include "UI_Location.h"
#include "UI_Location3D.h"
#include "UI_LocationPlus.h"

#include "framework/UIFieldTable.h"

#include "engine/ClassFields.h"
#include "engine/ClassRegistry.h"

void RegisterGisTagClasses()
{
    engine::ClassRegistry& registry = engine::ClassRegistry::Instance();
    // GISLocationUIModule is the first class registered below, so finding it means an earlier call
    // has already run. Moving it out of this function would make the guard skip or repeat the
    // rest.
    if (registry.Find("GISLocationUIModule"))
        return;
    registry.Register<GISLocationUIModule, QViewModuleBase>("GISLocationUIModule");
    registry.Register<GISLocationUIPresent, QViewModulePresentEnabledBase>("GISLocationUIPresent");
    registry.Register<GISProgressUIModule, QViewModuleBase>("GISProgressUIModule");
    // This present derives from QViewModulePresentBase, unlike the location present above, which
    // uses QViewModulePresentEnabledBase. The base named here has to agree with the one in the
    // class declaration.
    registry.Register<GISProgressUIPresent, QViewModulePresentBase>("GISProgressUIPresent");
    // The strings are lookup keys and are matched as written, spelling included. Renaming a member
    // needs a change to the pointer alone; changing the key also affects whatever refers to the
    // field by that name.
    UIFieldTable<UI_Location>(registry.Register<UI_Location, UIPanel>("UI_Location"))
        .Bind("Dropdown_Title", &UI_Location::Dropdown_Title)
        .Bind("Button_Hide", &UI_Location::Button_Hide)
        .Bind("Button_Show", &UI_Location::Button_Show)
        .Bind("ScrollView_Location", &UI_Location::ScrollView_Location)
        .Bind("Viewport", &UI_Location::Viewport)
        .Bind("LayoutGourp_Content", &UI_Location::LayoutGourp_Content)
        .Bind("Toggle_Loaction", &UI_Location::Toggle_Loaction)
        .Bind("Text_Title", &UI_Location::Text_Title)
        .Bind("Image_Tips", &UI_Location::Image_Tips)
        .Bind("Scrollbar", &UI_Location::Scrollbar)
        .Bind("Image_Selected", &UI_Location::Image_Selected);
    // A panel model may carry its own slide time.
    engine::ClassFields::Instance().Add("durationAnim", &UI_Location::durationAnim);
    // UI_Location is named as the base and registered first, so the derived panel follows a base
    // the registry already knows. It binds no fields of its own here.
    registry.Register<UI_LocationPlus, UI_Location>("UI_LocationPlus");
    UIFieldTable<UI_Location3D>(registry.Register<UI_Location3D, UIPanel>("UI_Location3D"))
        .Bind("Text_Title", &UI_Location3D::Text_Title)
        .Bind("Content", &UI_Location3D::Content)
        .Bind("Text_Content", &UI_Location3D::Text_Content)
        .Bind("Button_ChangeScene", &UI_Location3D::Button_ChangeScene)
        .Bind("Image_PercentFinished", &UI_Location3D::Image_PercentFinished)
        .Bind("Image_PercentNotFinished", &UI_Location3D::Image_PercentNotFinished)
        .Bind("Text_Percent", &UI_Location3D::Text_Percent);
    // The panel, its toggles, the progress row and the detail list share one flat table, so each
    // key must be unique within the class.
    UIFieldTable<UI_GISProgress>(registry.Register<UI_GISProgress, UIPanel>("UI_GISProgress"))
        .Bind("Button_HidePanel", &UI_GISProgress::Button_HidePanel)
        .Bind("Text_Title", &UI_GISProgress::Text_Title)
        .Bind("Toggle_Terrain", &UI_GISProgress::Toggle_Terrain)
        .Bind("Toggle_Progress", &UI_GISProgress::Toggle_Progress)
        .Bind("Toggle_FullScreen", &UI_GISProgress::Toggle_FullScreen)
        .Bind("Progress", &UI_GISProgress::Progress)
        .Bind("LayoutGourp_Progress", &UI_GISProgress::LayoutGourp_Progress)
        .Bind("Image_Progress", &UI_GISProgress::Image_Progress)
        .Bind("Slider_Percentage", &UI_GISProgress::Slider_Percentage)
        .Bind("Text_Percentage", &UI_GISProgress::Text_Percentage)
        .Bind("ScrollView_Detail", &UI_GISProgress::ScrollView_Detail)
        .Bind("Content_Detail", &UI_GISProgress::Content_Detail)
        .Bind("Item_Detail", &UI_GISProgress::Item_Detail)
        .Bind("Text_DetailTitle", &UI_GISProgress::Text_DetailTitle)
        .Bind("Text_All", &UI_GISProgress::Text_All)
        .Bind("Text_Finished", &UI_GISProgress::Text_Finished);
}
