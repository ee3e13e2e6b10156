/*
 * Keeps a collider tied to a mesh and runs ray casts in mesh space. TakeShapeChange must come
 * before BuildWorldShape, because it records the mesh that the build then locks. The build caches
 * the hierarchy and the inverse matrix that IntersectWorld reads.
 */
#include "MeshCollider.h"

#include "MeshBVH.h"
#include "PhysicsScene.h"
#include "ShapeMath.h"

#include "engine/Node.h"
#include "engine/World.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

std::shared_ptr<Mesh> MeshCollider::ResolvedMesh() const
{
    if (sharedMesh)
        return sharedMesh;
    if (auto* filter = GetNode() ? GetNode()->GetComponent<MeshFilter>() : nullptr)
        return filter->sharedMesh;
    return nullptr;
}

bool MeshCollider::TakeShapeChange()
{
    std::shared_ptr<Mesh> mesh = ResolvedMesh();
    // The address alone could match a new mesh placed where a dead one was, and an expired weak
    // pointer alone looks like no mesh, so both are compared.
    if (mesh.get() == m_SyncedMeshKey && mesh == m_SyncedMesh.lock())
        return false;
    m_SyncedMesh = mesh;
    m_SyncedMeshKey = mesh.get();
    m_Bvh.reset();
    return true;
}

bool MeshCollider::BuildWorldShape(const glm::mat4& localToWorld, Bounds& worldBounds)
{
    std::shared_ptr<Mesh> mesh = m_SyncedMesh.lock();
    if (!mesh) {
        m_Bvh.reset();
        return false;
    }
    if (!m_Bvh || ShapeRebuildRequested())
        m_Bvh = PhysicsScene::Of(GetWorld()).MeshHierarchy(mesh, ShapeRebuildRequested());
    if (!m_Bvh || m_Bvh->TriangleCount() == 0 || !shape::Invertible(localToWorld))
        return false;
    m_WorldToLocal = glm::inverse(localToWorld);
    Bounds local = m_Bvh->GetBounds();
    worldBounds = shape::TransformBounds(localToWorld, local.center, local.extents);
    return true;
}

bool MeshCollider::IntersectWorld(const Ray& ray, float maxDistance, bool hitBackfaces, LocalHit& out) const
{
    if (!m_Bvh)
        return false;
    // The mesh's own space keeps t: origin and direction go through the same affine map.
    glm::vec3 o = glm::vec3(m_WorldToLocal * glm::vec4(ray.origin, 1.0f));
    // Left unnormalized on purpose: under a node scale of 2, a surface 10 away is 5 away here and
    // the direction has length 0.5, so t is still 10.
    glm::vec3 d = glm::mat3(m_WorldToLocal) * ray.direction;
    MeshBVH::Hit h;
    if (!m_Bvh->Raycast(o, d, maxDistance, !hitBackfaces, h))
        return false;
    out.t = h.t;
    // Normals take the inverse transpose, which keeps them perpendicular under uneven scale and
    // keeps the sign of their dot product with the ray.
    out.normal = glm::normalize(glm::transpose(glm::mat3(m_WorldToLocal)) * h.normal);
    out.triangle = h.triangle;
    return true;
}

bool MeshCollider::OverlapBox(glm::mat4& boxToWorld) const
{
    std::shared_ptr<Mesh> mesh = ResolvedMesh();
    if (!mesh || !GetNode())
        return false;
    const Bounds& local = mesh->GetBounds();
    // Maps the cube from -1 to 1 onto the mesh bounds, so the columns are half edges.
    boxToWorld = GetNode()->LocalToWorld() * glm::translate(glm::mat4(1.0f), local.center)
        * glm::scale(glm::mat4(1.0f), local.extents);
    return true;
}

} // namespace engine
