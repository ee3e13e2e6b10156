#pragma once
// Puts Terrain and TerrainCollider (with their prefab fields) in the class registry.

namespace engine {
void RegisterTerrainClasses();
}
