#pragma once
// The physics the camera code uses: nearest ray hits by layer mask and collider tests.

#include "engine/render/RenderTypes.h"

#include <glm/glm.hpp>

#include <limits>

namespace engine {
class Node;
class World;
} // namespace engine

struct RaycastHit {
    glm::vec3 point { 0.0f };
    glm::vec3 normal { 0.0f };
    engine::Node* collider = nullptr;
    float distance = 0.0f;
};

namespace CameraPhysics {
inline constexpr float Unlimited = std::numeric_limits<float>::infinity();
bool Raycast(engine::World& world, const engine::Ray& ray, float maxDistance, int layerMask, RaycastHit& hit);
bool HasCollider(const engine::Node* node);
} // namespace CameraPhysics
