#pragma once
// What a ray cast found: the nearest surface point along the ray and what it belongs to. The
// handles read as null once their targets are destroyed, so a hit may be kept past its frame.

#include "engine/Node.h"
#include "engine/Object.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <limits>

namespace engine {

class Collider;
class Rigidbody;

// Ray length without limit.
inline constexpr float kRaycastUnlimited = std::numeric_limits<float>::infinity();
// Every layer, and every layer but "Ignore Raycast" (layer 2), the default of a cast.
inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
inline constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);

struct RaycastHit {
    glm::vec3 point { 0.0f };
    glm::vec3 normal { 0.0f }; // unit length, facing the ray
    float distance = 0.0f;     // from the ray's origin, in world units
    Handle<Collider> collider;
    Handle<Rigidbody> rigidbody; // the body the collider belongs to, or null
    Handle<Node> node;           // the body's node, or the collider's node without a body
    int triangleIndex = -1;      // mesh colliders: index of the triangle (first index / 3)
};

} // namespace engine
