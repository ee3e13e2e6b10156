/*
 * Puts the application's panels into the class registry by name and ties field names such as
 * Button_Back to members of the panel classes. Each chain registers one class under its base, then
 * hands the returned entry to a field table that takes pairs of name and member pointer. The order
 * of the chains matters where one panel derives from another.
 */
#include "PanelClasses.h"

#include "UI_Loading.h"
#include "UI_LoadingSim.h"
#include "UI_Login.h"
#include "UI_UnitInfoBase.h"

#include "framework/Keystone.h"
#include "framework/UIFieldTable.h"

#include "engine/ClassRegistry.h"

void RegisterPanelClasses()
{
    // The panels below name UIPanel as their base, so the framework's classes have to be in the
    // registry before them.
    RegisterFrameworkClasses();
    auto& registry = engine::ClassRegistry::Instance();
    UIFieldTable<UI_Loading>(registry.Register<UI_Loading, UIPanel>("UI_Loading"))
        .Bind("Button_Back", &UI_Loading::Button_Back)
        .Bind("Rect_Animation", &UI_Loading::Rect_Animation)
        .Bind("Text_Content", &UI_Loading::Text_Content)
        .Bind("Text_Infomation", &UI_Loading::Text_Infomation)
        .Bind("Text_Loading", &UI_Loading::Text_Loading);
    // Follows UI_Loading because that is its base. Only the four fields added by the simulation
    // variant are bound here; shared ones such as Text_Loading are bound in the chain above.
    UIFieldTable<UI_LoadingSim>(registry.Register<UI_LoadingSim, UI_Loading>("UI_LoadingSim"))
        .Bind("Slider_Progress", &UI_LoadingSim::Slider_Progress)
        .Bind("Image_HorizontalBG", &UI_LoadingSim::Image_HorizontalBG)
        .Bind("Image_VerticalBG", &UI_LoadingSim::Image_VerticalBG)
        .Bind("Image_Logo", &UI_LoadingSim::Image_Logo);
    UIFieldTable<UI_Login>(registry.Register<UI_Login, UIPanel>("UI_Login"))
        .Bind("InputField_Username", &UI_Login::InputField_Username)
        .Bind("InputField_Password", &UI_Login::InputField_Password)
        .Bind("Button_Login", &UI_Login::Button_Login)
        .Bind("Text_Infomation", &UI_Login::Text_Infomation);
    UIFieldTable<UI_UnitInfoBase>(registry.Register<UI_UnitInfoBase, UIPanel>("UI_UnitInfoBase"))
        .Bind("LayoutGroup_InfoBG", &UI_UnitInfoBase::LayoutGroup_InfoBG)
        .Bind("LayoutGroup_Content", &UI_UnitInfoBase::LayoutGroup_Content)
        .Bind("Text_Content", &UI_UnitInfoBase::Text_Content)
        .Bind("Button_Function", &UI_UnitInfoBase::Button_Function);
}
