#pragma once
// The collider of a Terrain: its height field as a triangle mesh, hit from above.

#include "engine/physics/MeshCollider.h"

namespace engine {

class TerrainCollider : public MeshCollider {
public:
    ColliderKind Kind() const override { return ColliderKind::Terrain; }

protected:
    bool BuildWorldShape(const glm::mat4& localToWorld, Bounds& worldBounds) override;
};

} // namespace engine
