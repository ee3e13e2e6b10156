#pragma once
// A capsule: a segment along one local axis (direction 0 = x, 1 = y, 2 = z) with hemispherical
// ends; height is the full length including the ends (at least 2 * radius). The radius scales
// with the larger of the two other axes of the world scale, the height with its own axis.

#include "Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    glm::vec3 center { 0.0f };
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    ColliderKind Kind() const override { return ColliderKind::Capsule; }

protected:
    bool BuildWorldShape(const glm::mat4& localToWorld, Bounds& worldBounds) override;
    bool IntersectWorld(const Ray& ray, float maxDistance, bool hitBackfaces, LocalHit& out) const override;
    bool TakeShapeChange() override;

private:
    glm::vec3 m_SyncedCenter { 0.0f };
    float m_SyncedRadius = 0.5f;
    float m_SyncedHeight = 2.0f;
    int m_SyncedDirection = 1;
    glm::vec3 m_WorldA { 0.0f }; // segment ends (centres of the end spheres)
    glm::vec3 m_WorldB { 0.0f };
    float m_WorldRadius = 0.0f;
};

} // namespace engine
