#pragma once
// A sphere: center in the node's local space; the radius scales with the largest axis of the
// node's world scale, so the shape stays a sphere under any scale.

#include "Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    glm::vec3 center { 0.0f };
    float radius = 0.5f;

    ColliderKind Kind() const override { return ColliderKind::Sphere; }

protected:
    bool BuildWorldShape(const glm::mat4& localToWorld, Bounds& worldBounds) override;
    bool IntersectWorld(const Ray& ray, float maxDistance, bool hitBackfaces, LocalHit& out) const override;
    bool TakeShapeChange() override;

private:
    glm::vec3 m_SyncedCenter { 0.0f };
    float m_SyncedRadius = 0.5f;
    glm::vec3 m_WorldCenter { 0.0f };
    float m_WorldRadius = 0.0f;
};

} // namespace engine
