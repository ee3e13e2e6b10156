/*
 * Takes the mesh from the Terrain on the same node when none is set yet, then leaves the shape to
 * MeshCollider.
 */
#include "TerrainCollider.h"

#include "Terrain.h"

#include "engine/Node.h"

namespace engine {

bool TerrainCollider::BuildWorldShape(const glm::mat4& localToWorld, Bounds& worldBounds)
{
    if (!sharedMesh && GetNode())
        if (Terrain* terrain = GetNode()->GetComponent<Terrain>())
            sharedMesh = terrain->TerrainMesh();
    return MeshCollider::BuildWorldShape(localToWorld, worldBounds);
}

} // namespace engine
