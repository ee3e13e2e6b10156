#pragma once
// An oriented box: center and size in the node's local space (rotation and any scale apply).

#include "Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    glm::vec3 center { 0.0f };
    glm::vec3 size { 1.0f };

    bool OverlapBox(glm::mat4& boxToWorld) const override;
    ColliderKind Kind() const override { return ColliderKind::Box; }

protected:
    bool BuildWorldShape(const glm::mat4& localToWorld, Bounds& worldBounds) override;
    bool IntersectWorld(const Ray& ray, float maxDistance, bool hitBackfaces, LocalHit& out) const override;
    bool TakeShapeChange() override;

private:
    glm::vec3 m_SyncedCenter { 0.0f };
    glm::vec3 m_SyncedSize { 1.0f };
    glm::mat4 m_WorldToLocal { 1.0f };
};

} // namespace engine
