/*
 * Fills two shared tables: the class registry, which ties a name to a type and its base, and the
 * field table, which ties names to member pointers. Code elsewhere can then find a component by
 * name or test its ancestry with IsA, as CustomSlider does.
 */
#include "FrameworkUIClasses.h"

#include "CustomSlider.h"
#include "DragMe.h"
#include "Empty4Raycast.h"
#include "EventTriggerListener.h"
#include "Hide.h"
#include "UIGradient.h"
#include "UIMark.h"

#include "engine/ClassFields.h"
#include "engine/render/Light.h"
#include "engine/ClassRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIClasses.h"

void RegisterFrameworkUIClasses()
{
    // Runs first because classes below name UI types such as Graphic and Slider as their bases.
    engine::ui::RegisterUIClasses();
    auto& registry = engine::ClassRegistry::Instance();
    auto& fields = engine::ClassFields::Instance();
    // The UI root's camera.
    registry.Register<engine::Camera, engine::Component>("Camera");
    // The quoted names are the lookup keys, so renaming a C++ member must leave its string alone
    // or stored data no longer matches.
    fields.Add("fieldOfView", &engine::Camera::fieldOfView)
        .Add("nearClipPlane", &engine::Camera::nearClipPlane)
        .Add("farClipPlane", &engine::Camera::farClipPlane)
        .Add("cullingMask", &engine::Camera::cullingMask)
        .Add("depth", &engine::Camera::depth)
        .Add("clearFlags", &engine::Camera::clearFlags);
    // Scenes' lights.
    registry.Register<engine::Light, engine::Component>("Light");
    fields.Add("intensity", &engine::Light::intensity);
    // The second template argument should follow the real C++ base, since ancestry tests rely on
    // what is declared here.
    registry.Register<EventTriggerListener, engine::ui::EventTrigger>("EventTriggerListener");
    registry.Register<Hide, engine::Component>("Hide");
    registry.Register<Empty4Raycast, engine::ui::Graphic>("Empty4Raycast");
    registry.Register<DragMe, engine::Component>("DragMe");
    registry.Register<CustomSlider, engine::ui::Slider>("CustomSlider");
    registry.Register<UIGradient, engine::ui::BaseMeshEffect>("UIGradient");
    fields.Add("m_SourceColor", &UIGradient::m_SourceColor)
        .Add("m_TargetColor", &UIGradient::m_TargetColor)
        .Add("m_GradientType", &UIGradient::m_GradientType);
    registry.Register<UIMark, engine::Component>("UIMark");
    fields.Add("elementType", &UIMark::elementType)
        .Add("customComponentName", &UIMark::customComponentName)
        .Add("comment", &UIMark::comment);
}
