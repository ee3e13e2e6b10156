#pragma once
// Base of the shapes ray casts can hit. A collider takes part while it is active and enabled: it
// enters its world's physics scene in OnEnable and leaves it in OnDisable (so also when its node
// is switched off or destroyed). The scene follows its node's transform and its shape fields.
// New kinds (terrain) derive from it and implement the three shape hooks.

#include "RaycastHit.h"

#include "engine/Component.h"
#include "engine/render/RenderTypes.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace engine {

class PhysicsScene;
class Rigidbody;

enum class ColliderKind { Box, Sphere, Capsule, Mesh, Terrain };

class Collider : public Component {
public:
    // A trigger reports overlaps (ITriggerHandler) instead of blocking; ray casts skip triggers
    // unless asked to hit them (see PhysicsScene::Raycast).
    bool isTrigger = false;

    virtual ColliderKind Kind() const = 0;

    // World bounds as of the scene's last sync; empty while the collider takes no part.
    Bounds GetBounds() const { return m_WorldBounds; }
    bool IsInScene() const { return m_Proxy >= 0; }
    // The rigid body on this node or the nearest ancestor, or null.
    Rigidbody* AttachedRigidbody() const;

    // Tests this collider alone against the current transform, whether in the scene or not.
    // ray.direction need not be unit length; hit.distance is along the unit direction.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kRaycastUnlimited);

    // Call after changing shape data the scene cannot see (a mesh edited in place).
    void MarkShapeChanged();

    // The box overlap tests use, as a local-to-world matrix of the unit cube [-1, 1]^3 (a
    // parallelepiped in world space). False when the shape has none (then its world bounds serve).
    virtual bool OverlapBox(glm::mat4& boxToWorld) const;

protected:
    struct LocalHit {
        float t = 0.0f;          // along the unit world direction
        glm::vec3 normal { 0 };  // world space, unit length
        int triangle = -1;
    };

    void OnEnable() override;
    void OnDisable() override;

    // Rebuilds the world-space shape from the node's local-to-world matrix. False when the shape
    // is degenerate (zero scale, no mesh): the collider then stays out of the broad phase.
    virtual bool BuildWorldShape(const glm::mat4& localToWorld, Bounds& worldBounds) = 0;
    // Nearest hit of a ray (unit direction) within maxDistance on the shape built above. A ray
    // that starts inside a solid shape does not hit it.
    virtual bool IntersectWorld(const Ray& ray, float maxDistance, bool hitBackfaces, LocalHit& out) const = 0;
    // True when the shape fields differ from those of the last BuildWorldShape; then stores them.
    virtual bool TakeShapeChange() = 0;
    // Set by MarkShapeChanged until the next BuildWorldShape.
    bool ShapeRebuildRequested() const { return m_ForceRebuild; }

    // Fills a hit from a shape's answer to the unit ray.
    void FillHit(const Ray& unit, const LocalHit& local, RaycastHit& hit);

private:
    friend class PhysicsScene;
    int m_Proxy = -1;        // broad-phase leaf, -1 when out of the scene
    int m_Index = -1;        // slot in the scene's packed collider list
    bool m_Valid = false;    // world shape built and non-degenerate
    bool m_ForceRebuild = false;
    uint64_t m_SyncedRevision = 0; // the node's transform revision + 1; 0 = never synced
    Bounds m_WorldBounds;
};

} // namespace engine
