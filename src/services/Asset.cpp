#include "Asset.h"

#include "AssetPackage.h"
#include "MeshLoader.h"
#include "MeshSource.h"
#include "MeshSourceDrawing.h"

#include "engine/Node.h"
#include "engine/World.h"

namespace services {

void ResolveMeshSources(engine::Node& top, const std::shared_ptr<AssetPackage>& package)
{
    for (MeshSource* source : top.GetComponentsInChildren<MeshSource>(true)) {
        std::shared_ptr<const MeshData> mesh;
        std::shared_ptr<const MaterialAsset> material;
        if (!source->mesh.empty()) {
            if (package)
                mesh = std::dynamic_pointer_cast<const MeshData>(package->LoadAsset(source->mesh, AssetType::Mesh));
            if (!mesh)
                mesh = BuiltinMesh(source->mesh);
        }
        if (!source->material.empty() && package)
            material = std::dynamic_pointer_cast<const MaterialAsset>(
                package->LoadAsset(source->material, AssetType::Material));
        source->SetResolved(std::move(mesh), std::move(material));
    }
    AttachRenderers(top, package);
}

engine::Node* PrefabAsset::Instantiate(engine::World& world, engine::Node* parent) const
{
    std::string name = m_Root.name + "(Clone)";
    engine::Node* copy = BuildNodeTree(world, m_Root, parent, &name);
    ResolveMeshSources(*copy, m_Package.lock());
    return copy;
}

} // namespace services
