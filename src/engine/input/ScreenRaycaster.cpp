/*
 * Casts a physics ray through a screen point from each usable camera in turn. The order of the
 * camera list decides: the first camera with a hit wins, even if a later one would hit something
 * nearer.
 */
#include "ScreenRaycaster.h"

#include "engine/World.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/render/Camera.h"

namespace engine {

Node* ScreenRaycaster::Pick(const glm::vec2& screenPosition) const
{
    std::vector<Camera*> list;
    for (const auto& c : cameras)
        if (c && c->IsActiveAndEnabled())
            list.push_back(c.Get());
    // Tested after filtering, so the main camera also steps in when all listed cameras are gone or
    // inactive.
    if (list.empty())
        if (Camera* main = Camera::Main(GetWorld()))
            list.push_back(main);
    PhysicsScene& physics = PhysicsScene::Of(GetWorld());
    for (Camera* camera : list) {
        Ray ray = camera->ScreenPointToRay({ screenPosition.x, screenPosition.y, 0.0f });
        RaycastHit hit;
        if (physics.Raycast(ray, hit, kRaycastUnlimited, uint32_t(layerMask)))
            return hit.node.Get();
    }
    return nullptr;
}

} // namespace engine
