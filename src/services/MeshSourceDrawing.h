#pragma once
// Turns resolved MeshSource entries into what the renderer draws: a MeshFilter with the mesh and a
// MeshRenderer with the material (one per sub-mesh). Meshes, materials and textures made from the
// same package entries are shared while anything draws with them.

#include <memory>
#include <span>

namespace services {

class AssetPackage;
class MeshSource;

// Attaches the renderers of one source after another, sharing their lookups: a tree names few
// meshes and materials many times.
class RendererAttacher {
public:
    explicit RendererAttacher(std::shared_ptr<AssetPackage> package);
    ~RendererAttacher();
    RendererAttacher(const RendererAttacher&) = delete;
    RendererAttacher& operator=(const RendererAttacher&) = delete;

    void Attach(MeshSource& source);
    // Before Attach(*sources[i]) in a pass over many sources: asks the cache for what the next
    // few attaches read, so their loads overlap. Every source's node must be alive.
    static void ReadAhead(std::span<MeshSource* const> sources, size_t i);

    struct Memo; // the lookups shared between sources

private:
    std::shared_ptr<AssetPackage> m_Package;
    std::unique_ptr<Memo> m_Memo;
};

} // namespace services
