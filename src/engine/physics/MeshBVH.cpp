#include "MeshBVH.h"

#include "engine/render/Mesh.h"

namespace engine {

MeshBVH::MeshBVH(const Mesh&) {}
Bounds MeshBVH::GetBounds() const { return {}; }
bool MeshBVH::Raycast(const glm::vec3&, const glm::vec3&, float, bool, bool, Hit&) const { return false; }

} // namespace engine
