#pragma once
// Ray casts against the current world's physics scene, for code that has no world at hand.

#include "PhysicsScene.h"

namespace engine {

class Physics {
public:
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kRaycastUnlimited,
        uint32_t layerMask = kDefaultRaycastLayers, TriggerQuery triggers = TriggerQuery::Ignore);
    static void SyncTransforms();
};

} // namespace engine
