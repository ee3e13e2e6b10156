#include "Asset.h"

#include "AssetPackage.h"
#include "MeshLoader.h"
#include "MeshSource.h"
#include "MeshSourceDrawing.h"

#include "engine/Node.h"
#include "engine/World.h"

#include <string>
#include <unordered_map>

namespace services {

namespace {
// One built-in primitive per name while anything uses it: the sources that name it share it.
std::shared_ptr<const MeshData> SharedBuiltinMesh(const std::string& name)
{
    static std::unordered_map<std::string, std::weak_ptr<const MeshData>> s_Shared; // main thread only
    auto& slot = s_Shared[name];
    std::shared_ptr<const MeshData> mesh = slot.lock();
    if (!mesh) {
        mesh = BuiltinMesh(name);
        slot = mesh;
    }
    if (!mesh)
        s_Shared.erase(name); // unknown names are not remembered
    return mesh;
}
} // namespace

void ResolveMeshSources(engine::Node& top, const std::shared_ptr<AssetPackage>& package)
{
    ResolveMeshSources(top.GetComponentsInChildren<MeshSource>(true), package);
}

void ResolveMeshSources(std::span<MeshSource* const> sources, const std::shared_ptr<AssetPackage>& package)
{
    // Sources naming the same entry resolve it once per call.
    std::unordered_map<std::string, std::shared_ptr<const MeshData>> meshes;
    std::unordered_map<std::string, std::shared_ptr<const MaterialAsset>> materials;
    // The last entry looked up, as the sources of a tree mostly name the same one.
    const std::string* lastMesh = nullptr;
    const std::shared_ptr<const MeshData>* lastMeshData = nullptr;
    // Each source is resolved and given its renderer in one pass, so a large tree's sources are
    // brought into the cache once. Nothing is released during the pass, and every source's node
    // outlives it, so reading ahead is safe.
    RendererAttacher attacher(package);
    for (size_t i = 0; i < sources.size(); ++i) {
        RendererAttacher::ReadAhead(sources, i);
        MeshSource* source = sources[i];
        std::shared_ptr<const MeshData> mesh;
        std::shared_ptr<const MaterialAsset> material;
        if (lastMesh && !source->mesh.empty() && source->mesh == *lastMesh) {
            mesh = *lastMeshData;
        } else if (!source->mesh.empty()) {
            auto [it, added] = meshes.try_emplace(source->mesh);
            if (added) {
                if (package)
                    it->second
                        = std::dynamic_pointer_cast<const MeshData>(package->LoadAsset(source->mesh, AssetType::Mesh));
                if (!it->second)
                    it->second = SharedBuiltinMesh(source->mesh);
            }
            mesh = it->second;
            lastMesh = &it->first;
            lastMeshData = &it->second;
        }
        auto resolve = [&](const std::string& entry) -> std::shared_ptr<const MaterialAsset> {
            if (entry.empty() || !package)
                return nullptr;
            auto [it, added] = materials.try_emplace(entry);
            if (added)
                it->second
                    = std::dynamic_pointer_cast<const MaterialAsset>(package->LoadAsset(entry, AssetType::Material));
            return it->second;
        };
        material = resolve(source->material);
        MeshSource::MaterialList slots;
        for (const std::string& entry : source->materials)
            slots.push_back(resolve(entry));
        source->SetResolved(std::move(mesh), std::move(material), std::move(slots));
        attacher.Attach(*source);
    }
}

engine::Node* PrefabAsset::Instantiate(engine::World& world, engine::Node* parent) const
{
    std::string name = std::string(m_Root.NameOf(m_Root.NodeAt(0))) + "(Clone)";
    BuiltSources built;
    engine::Node* copy = BuildNodeTree(world, m_Root, parent, &name, &built);
    // Unless a creation hook changed a tree, the sources the build made are those a walk would find.
    if (built.complete)
        ResolveMeshSources(built.sources, m_Package.lock());
    else
        ResolveMeshSources(*copy, m_Package.lock());
    return copy;
}

} // namespace services
