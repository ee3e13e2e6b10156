#include "MeshCollider.h"

namespace engine {

bool MeshCollider::BuildWorldShape(const glm::mat4&, Bounds&) { return false; }
bool MeshCollider::IntersectWorld(const Ray&, float, bool, LocalHit&) const { return false; }
bool MeshCollider::TakeShapeChange() { return false; }

} // namespace engine

#include "engine/render/Mesh.h"

namespace engine {
std::shared_ptr<Mesh> MeshCollider::ResolvedMesh() const { return sharedMesh; }
} // namespace engine
