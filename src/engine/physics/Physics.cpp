/*
 * Forwards each call to the scene of the world that is current at that moment, keeping no state
 * itself.
 */
#include "Physics.h"

#include "engine/World.h"

namespace engine {

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask, TriggerQuery triggers)
{
    return PhysicsScene::Of(CurrentWorld()).Raycast(ray, hit, maxDistance, layerMask, triggers);
}

void Physics::SyncTransforms() { PhysicsScene::Of(CurrentWorld()).SyncTransforms(); }

} // namespace engine
