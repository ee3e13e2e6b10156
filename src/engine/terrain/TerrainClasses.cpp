/*
 * Registers the terrain classes by name together with the Terrain fields that prefabs can set. The
 * lookup of "Terrain" makes repeated calls harmless.
 */
#include "TerrainClasses.h"

#include "Terrain.h"
#include "TerrainCollider.h"

#include "engine/ClassFields.h"
#include "engine/ClassRegistry.h"
#include "engine/physics/PhysicsClasses.h"

namespace engine {

void RegisterTerrainClasses()
{
    // Runs first because TerrainCollider is registered below with MeshCollider as its base.
    RegisterPhysicsClasses();
    ClassRegistry& registry = ClassRegistry::Instance();
    if (registry.Find("Terrain"))
        return;
    registry.Register<Terrain, Component>("Terrain");
    registry.Register<TerrainCollider, MeshCollider>("TerrainCollider");
    ClassFields::Instance()
        .Add("heightmapResolution", &Terrain::heightmapResolution)
        .Add("size", &Terrain::size)
        .Add("heights", &Terrain::heights)
        .Add("color", &Terrain::color);
}

} // namespace engine
