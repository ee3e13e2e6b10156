/*
 * Makes the GIS overlay classes known to the engine's class registry by name, each with its base
 * class. Modules and presents are entered in pairs, while three of the panels also get a table
 * that ties field names to member pointers. It all happens in one call, and the results live in
 * the shared registry.
 */
#include "GisOverlayClasses.h"

#include "GISExceptionModule.h"
#include "GISExceptionPresent.h"
#include "GISTunnelProgressModule.h"
#include "GISTunnelProgressPresent.h"
#include "GISVideoModule.h"
#include "GISVideoPresent.h"
#include "UI_Exception.h"
#include "UI_GISTunnelProgress3D.h"
#include "UI_ScrollCircle.h"
#include "UI_Video3D.h"

#include "framework/UIFieldTable.h"

#include "engine/ClassRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void RegisterGisOverlayClasses()
{
    engine::ClassRegistry& registry = engine::ClassRegistry::Instance();
    // The first name registered below stands for the whole set: once it is found, a repeated call
    // returns before anything is registered or bound twice. Keep the two names in step.
    if (registry.Find("GISTunnelProgressModule"))
        return;
    registry.Register<GISTunnelProgressModule, QViewModuleBase>("GISTunnelProgressModule");
    registry.Register<GISTunnelProgressPresent, QViewModulePresentEnabledBase>("GISTunnelProgressPresent");
    registry.Register<GISExceptionModule, QViewModuleBase>("GISExceptionModule");
    registry.Register<GISExceptionPresent, QViewModulePresentEnabledBase>("GISExceptionPresent");
    registry.Register<GISVideoModule, QViewModuleBase>("GISVideoModule");
    registry.Register<GISVideoPresent, QViewModulePresentEnabledBase>("GISVideoPresent");
    using Strip = UI_GISTunnelProgress3D;
    // Register's result goes straight into the field table, so class and bindings are set up
    // together. Each string is the key for the member beside it, so changing a string changes the
    // name by which that field is known.
    UIFieldTable<Strip>(registry.Register<Strip, UIPanel>("UI_GISTunnelProgress3D"))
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
        .Bind("Button_Forefront", &Strip::Button_Forefront);
    UIFieldTable<UI_Exception>(registry.Register<UI_Exception, UIPanel>("UI_Exception"))
        .Bind("Button_Exception", &UI_Exception::Button_Exception);
    UIFieldTable<UI_Video3D>(registry.Register<UI_Video3D, UIPanel>("UI_Video3D"))
        .Bind("Button_Video", &UI_Video3D::Button_Video);
    // The base here is the engine's ScrollRect rather than UIPanel, and no fields are bound.
    registry.Register<UI_ScrollCircle, engine::ui::ScrollRect>("UI_ScrollCircle");
}
