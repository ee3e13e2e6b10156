/*
 * Gives nodes that carry a resolved MeshSource the mesh filter and renderer they are drawn with,
 * building engine meshes, materials and textures from package data on first need. Attach runs
 * AttachOne, which asks the attacher's Memo first, then the world's DrawingCache, and calls
 * MakeMesh or MakeMaterial only when both miss. The cache refers to drawing objects weakly, so the
 * filters and renderers keep them alive; the memo holds its latest answers strongly until the
 * attacher goes. Sources must be resolved before they are attached, since one without mesh data is
 * passed over.
 */
#include "MeshSourceDrawing.h"

#include "AssetPackage.h"
#include "MeshSource.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/Texture.h"

#include <set>
#include <unordered_map>

namespace services {

namespace {

    // Drawing objects made from package entries, kept while something draws with them.
    template <class Source, class Built> struct Shared {
        // Both ends are weak, so an entry keeps neither the package data nor the built object
        // alive.
        struct Entry {
            std::weak_ptr<const Source> source;
            std::weak_ptr<Built> built;
        };
        std::unordered_map<const Source*, Entry> entries;
        size_t pruneAt = 64; // entries nothing draws with any more go when the map has doubled

        // Returns the live object built from source, or calls make and remembers its result. The
        // key is a bare address, which new data can take over once the old data is freed;
        // comparing the locked source with the one asked for keeps such data from getting the old
        // object. A null result of make is stored as well but cannot be locked, so the next call
        // makes it again.
        template <class Make> std::shared_ptr<Built> Get(const std::shared_ptr<const Source>& source, Make&& make)
        {
            auto it = entries.find(source.get());
            if (it != entries.end()) {
                if (auto built = it->second.built.lock(); built && it->second.source.lock() == source)
                    return built;
            }
            // Waiting for the threshold keeps the full walk rare. If 50 of 64 entries are still in
            // use, the next walk comes at 100 entries; if 10 are, at 64 again.
            if (entries.size() >= pruneAt) {
                std::erase_if(entries, [](const auto& e) { return e.second.built.expired(); });
                pruneAt = std::max<size_t>(64, 2 * entries.size());
            }
            std::shared_ptr<Built> built = make();
            entries[source.get()] = { source, built };
            return built;
        }
    };

    struct DrawingCache {
        Shared<MeshData, engine::Mesh> meshes;
        Shared<MaterialAsset, engine::Material> materials;
        Shared<Texture2D, engine::Texture2D> textures;
        std::set<std::string, std::less<>> warnedShaders;
        std::weak_ptr<engine::Material> defaultMaterial; // shared like package materials
    };

    std::shared_ptr<engine::Mesh> MakeMesh(const MeshData& data)
    {
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->name = data.GetName();
        mesh->SetVertices(data.positions);
        // UVs that do not match the vertex count are dropped rather than set for some of the
        // vertices.
        if (data.uvs.size() == data.positions.size())
            mesh->SetUVs(data.uvs);
        if (data.subMeshes.empty()) {
            mesh->SetTriangles(data.indices);
        } else {
            mesh->SetSubMeshCount(data.subMeshes.size());
            for (size_t i = 0; i < data.subMeshes.size(); ++i) {
                const SubMesh& s = data.subMeshes[i];
                // Both ends are clamped to the index list, so a sub-mesh reaching past it is cut
                // short: with 90 indices, a start of 60 and a count of 60 give the range 60 to 90.
                // A start past the end gives an empty sub-mesh.
                size_t start = std::min<size_t>(s.indexStart, data.indices.size());
                size_t end = std::min<size_t>(start + s.indexCount, data.indices.size());
                mesh->SetTriangles({ data.indices.begin() + static_cast<std::ptrdiff_t>(start),
                                       data.indices.begin() + static_cast<std::ptrdiff_t>(end) },
                    i);
            }
        }
        // Computed normals need the triangles, and tangents need the normals, hence the order of
        // these steps.
        if (data.normals.size() == data.positions.size())
            mesh->SetNormals(data.normals);
        else
            mesh->RecalculateNormals();
        mesh->RecalculateTangents();
        return mesh;
    }

    // Library shaders by name; names of the authoring tool's pipeline map to ours by their last part.
    std::string ShaderName(const std::string& authored, DrawingCache& cache)
    {
        if (engine::ShaderLibrary::Find(authored))
            return authored;
        std::string_view last = authored;
        if (size_t slash = last.rfind('/'); slash != std::string_view::npos)
            last = last.substr(slash + 1);
        // A name ending in "/Unlit" becomes "Pipeline/Unlit" and one ending in "/Water" becomes
        // "Pipeline/Lit". Only the second is logged, once per authored name, because the set's
        // insert reports whether the name was new.
        std::string mapped = last == "Unlit" ? "Pipeline/Unlit" : "Pipeline/Lit";
        if (last != "Lit" && last != "Unlit" && cache.warnedShaders.insert(authored).second)
            engine::LogWarning("Shader " + authored + " is not in the library; " + mapped + " draws in its place.");
        return mapped;
    }

    std::shared_ptr<engine::Material> MakeMaterial(
        const MaterialAsset& asset, const std::shared_ptr<AssetPackage>& package, DrawingCache& cache)
    {
        // A null result makes AttachOne fall back to the default material.
        auto material = engine::Material::Create(ShaderName(asset.shader, cache));
        if (!material)
            return nullptr;
        material->name = asset.GetName();
        for (const auto& [name, value] : asset.properties.items()) {
            // Integers are tested first because is_number also accepts them: 2 is set as an int,
            // 2.0 as a float. Values that fit no branch, such as a flag or an array of three, are
            // passed over.
            if (value.is_number_integer()) {
                material->SetInt(name, value.get<int>());
            } else if (value.is_number()) {
                material->SetFloat(name, value.get<float>());
            } else if (value.is_array() && value.size() == 4 && std::all_of(value.begin(), value.end(), [](const auto& v) {
                           return v.is_number();
                       })) {
                material->SetVector(
                    name, { value[0].get<float>(), value[1].get<float>(), value[2].get<float>(), value[3].get<float>() });
            } else if (value.is_string() && package) {
                // A string names a texture entry of the package. If the load gives nothing, or an
                // asset of another type, the cast is null and the property stays unset.
                auto image = std::dynamic_pointer_cast<const Texture2D>(package->LoadAsset(value.get<std::string>(), AssetType::Texture));
                if (!image || image->width <= 0 || image->height <= 0)
                    continue;
                // Keyed by the loaded image, so materials that name the same one share a single
                // engine texture.
                auto texture = cache.textures.Get(image, [&] {
                    return engine::Texture2D::FromRGBA(image->width, image->height, image->rgba.data());
                });
                material->SetTexture(name, texture);
            }
        }
        for (const auto& keyword : asset.keywords)
            material->EnableKeyword(keyword);
        // A negative queue leaves the one the material was created with.
        if (asset.renderQueue >= 0)
            material->SetRenderQueue(asset.renderQueue);
        for (const auto& [tag, value] : asset.tags.items())
            if (value.is_string())
                material->SetOverrideTag(tag, value.get<std::string>());
        return material;
    }

    std::shared_ptr<engine::Material> DefaultMaterial()
    {
        auto material = engine::Material::Create("Pipeline/Lit");
        if (material)
            material->name = "Default";
        return material;
    }

} // namespace

// Lookups shared by the sources of one call. Only what the cache gave is kept, so each source
// draws with what a lookup of its own would give.
struct RendererAttacher::Memo {
    // Only compared with the next source's data, not read through.
    const MeshData* data = nullptr;
    std::shared_ptr<engine::Mesh> mesh;
    // Tells an empty memo from the remembered answer for a source without a material, as asset is
    // null in both cases.
    bool hasMaterial = false;
    const MaterialAsset* asset = nullptr;
    std::shared_ptr<engine::Material> material;
    std::shared_ptr<engine::Material> unkept; // the last answer that is not kept as material
};

namespace {

void AttachOne(MeshSource& source, const std::shared_ptr<AssetPackage>& package, RendererAttacher::Memo& memo)
{
    const auto& data = source.Mesh();
    if (!data || data->positions.empty())
        return;
    engine::Node* node = source.GetNode();
    auto& cache = node->GetWorld().Service<DrawingCache>();
    // Sources in a row with the same data skip the cache lookup.
    if (memo.data != data.get() || !memo.mesh) {
        memo.mesh = cache.meshes.Get(data, [&] { return MakeMesh(*data); });
        memo.data = data.get();
    }
    const std::shared_ptr<engine::Mesh>& mesh = memo.mesh;
    // By reference into the memo: a renderer's slots take their copies, and nothing else does.
    auto made = [&](const std::shared_ptr<const MaterialAsset>& asset) -> const std::shared_ptr<engine::Material>& {
        if (memo.hasMaterial && memo.asset == asset.get())
            return memo.material;
        std::shared_ptr<engine::Material> material;
        if (asset)
            material = cache.materials.Get(asset, [&] { return MakeMaterial(*asset, package, cache); });
        if (!material) {
            material = cache.defaultMaterial.lock();
            if (!material) {
                material = DefaultMaterial();
                cache.defaultMaterial = material;
            }
            // The reference returned from here is good until the next call that lands in this
            // branch, since unkept is then replaced.
            if (asset) {
                // the asset's material did not build: tried again for the next source
                memo.unkept = std::move(material);
                return memo.unkept;
            }
        }
        // Stays false when even the default could not be made, so the next source tries again.
        memo.hasMaterial = material != nullptr;
        memo.asset = asset.get();
        memo.material = std::move(material);
        return memo.material;
    };

    auto* filter = node->GetComponent<engine::MeshFilter>();
    if (!filter)
        filter = node->AddComponent<engine::MeshFilter>();
    filter->sharedMesh = mesh;
    auto* renderer = node->GetComponent<engine::MeshRenderer>();
    if (!renderer)
        renderer = node->AddComponent<engine::MeshRenderer>();
    // Materials already on the renderer win over those of the source; the filter's mesh is
    // replaced either way.
    if (!renderer->sharedMaterials.empty())
        return;
    const MeshSource::MaterialList& slots = source.SlotMaterials();
    if (slots.empty()) {
        // One material fills every slot, and a mesh that reports no sub-meshes still gets one
        // slot.
        renderer->sharedMaterials.assign(std::max<size_t>(mesh->SubMeshCount(), 1), made(source.Material()));
        return;
    }
    // Slots past the list repeat its last material.
    const size_t count = std::max<size_t>(mesh->SubMeshCount(), slots.size());
    // Three sub-meshes with the list a, b give a, b, b; one sub-mesh with the same list gives a,
    // b. A null entry gets the default material.
    for (size_t i = 0; i < count; ++i)
        renderer->sharedMaterials.push_back(made(slots[std::min(i, slots.size() - 1)]));
}

} // namespace

RendererAttacher::RendererAttacher(std::shared_ptr<AssetPackage> package)
    : m_Package(std::move(package))
    , m_Memo(std::make_unique<Memo>())
{
}

// Defined here, where Memo is a complete type, because unique_ptr needs that to delete it.
RendererAttacher::~RendererAttacher() = default;

void RendererAttacher::Attach(MeshSource& source) { AttachOne(source, m_Package, *m_Memo); }

// Each stage reads through a pointer whose target the stage before it asked for one call earlier,
// so the gain depends on i rising by one per call. Near the end the bounds checks drop the far
// stages first: with 6 sources and i = 3, only the last two stages still run, for sources 5 and 4.
void RendererAttacher::ReadAhead(std::span<MeshSource* const> sources, size_t i)
{
    // After a large build the sources, their nodes and components no longer sit in the cache: each
    // source is asked for four ahead, its node three ahead, the node's component list two ahead and
    // its components one ahead.
    const size_t count = sources.size();
    if (i + 4 < count)
        engine::PrefetchBytes(sources[i + 4], sizeof(MeshSource));
    if (i + 3 < count)
        engine::PrefetchObject(sources[i + 3]->GetNode());
    if (i + 2 < count)
        engine::PrefetchLine(sources[i + 2]->GetNode()->Components().data());
    if (i + 1 < count)
        for (const auto& c : sources[i + 1]->GetNode()->Components())
            engine::PrefetchObject(c.get());
}

} // namespace services
