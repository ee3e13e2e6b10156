#pragma once
// Turns resolved MeshSource entries into what the renderer draws: a MeshFilter with the mesh and a
// MeshRenderer with the material (one per sub-mesh). Meshes, materials and textures made from the
// same package entries are shared while anything draws with them.

#include <memory>
#include <span>

namespace engine {
class Node;
}

namespace services {

class AssetPackage;
class MeshSource;

// Every MeshSource under top (inactive ones included); package gives the materials' textures.
void AttachRenderers(engine::Node& top, const std::shared_ptr<AssetPackage>& package);
void AttachRenderer(MeshSource& source, const std::shared_ptr<AssetPackage>& package);
// The given sources, in order, sharing their lookups.
void AttachRenderers(std::span<MeshSource* const> sources, const std::shared_ptr<AssetPackage>& package);

} // namespace services
