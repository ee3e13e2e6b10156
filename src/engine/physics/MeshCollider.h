#pragma once
// A triangle mesh: sharedMesh, or the node's MeshFilter mesh when none is set. Each mesh gets one
// bounding volume hierarchy in its own space, shared by every collider of that mesh in a scene.
// Triangles are hit from their front only (clockwise seen from the front, in the mesh's own space,
// so a mirrored node keeps its outside) unless the scene hits back faces. A mesh changed in place needs MarkShapeChanged().

#include "Collider.h"

#include <memory>

namespace engine {

class Mesh;
class MeshBVH;

class MeshCollider : public Collider {
public:
    std::shared_ptr<Mesh> sharedMesh;

    bool OverlapBox(glm::mat4& boxToWorld) const override;
    ColliderKind Kind() const override { return ColliderKind::Mesh; }
    // The mesh in use: sharedMesh, else the node's MeshFilter mesh.
    std::shared_ptr<Mesh> ResolvedMesh() const;

protected:
    bool BuildWorldShape(const glm::mat4& localToWorld, Bounds& worldBounds) override;
    bool IntersectWorld(const Ray& ray, float maxDistance, bool hitBackfaces, LocalHit& out) const override;
    bool TakeShapeChange() override;

private:
    std::weak_ptr<Mesh> m_SyncedMesh;
    const Mesh* m_SyncedMeshKey = nullptr;
    std::shared_ptr<const MeshBVH> m_Bvh;
    glm::mat4 m_WorldToLocal { 1.0f };
};

} // namespace engine
