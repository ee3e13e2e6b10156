/*
 * Looks the camera controller up afresh on both press and release and toggles its enabled flag,
 * keeping no pointer between the two events.
 */
#include "CustomSlider.h"

#include "engine/ClassRegistry.h"
#include "engine/Node.h"
#include "engine/render/Camera.h"

#include <typeindex>

engine::Component* CustomSlider::RoamingController() const
{
    // The controller lives in the services; the framework knows it by name only.
    const engine::ClassInfo* roaming = engine::ClassRegistry::Instance().Find("TBGisRoaming");
    engine::Camera* camera = engine::Camera::Main(GetWorld());
    if (!roaming || !camera)
        return nullptr;
    // Matching goes by each component's runtime type, so a class registered as derived from the
    // roaming class also counts; a component of an unregistered type or one already destroyed is
    // passed over.
    for (const auto& c : camera->GetNode()->Components())
        if (const engine::ClassInfo* info = engine::ClassRegistry::Instance().Find(std::type_index(typeid(*c)));
            info && info->IsA(*roaming) && !c->IsDestroyed())
            return c.get();
    return nullptr;
}

void CustomSlider::OnPointerDown(engine::ui::PointerEventData&)
{
    if (engine::Component* controller = RoamingController())
        controller->SetEnabled(false);
}

void CustomSlider::OnPointerUp(engine::ui::PointerEventData&)
{
    if (engine::Component* controller = RoamingController())
        controller->SetEnabled(true);
}
