#pragma once
// One camera's draw list: culls the registry's renderers by their cached world bounds against the
// camera's frustum, then by its layer mask, and sorts the visible sub-meshes into the opaque queue
// (by queue, then material) and the transparent queue (by queue, then back to front). Kept across
// frames so its storage is reused; it holds its meshes and materials once each until the next build,
// since a pass may replace a renderer's materials or mesh while the queues still wait to draw.

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Camera;
class Material;
class MaterialOverrides;
class Mesh;
class RenderRegistry;

struct DrawCommand {
    uint32_t slot; // registry slot of the renderer
    uint32_t subMesh;
    Mesh* mesh;
    Material* material;
    int queue;
    float distance; // from the eye, transparent queue only
    uint32_t matrix; // index of the draw matrix taken at build time
    uint32_t materialIndex; // of the material among this build's
    const MaterialOverrides* overrides; // the renderer's for this slot, or none
};

class CameraDrawList {
public:
    void Build(const RenderRegistry& registry, Camera& camera, const glm::mat4& viewProj);
    const std::vector<DrawCommand>& Opaque() const { return m_Opaque; }
    const std::vector<DrawCommand>& Transparent() const { return m_Transparent; }
    // Per queue entry, the renderer's draw matrix as it was at build time; they still hold while no
    // node moved and no renderer came or went since (see IsCurrent).
    const std::vector<glm::mat4>& OpaqueMatrices() const { return m_OpaqueMatrices; }
    const std::vector<glm::mat4>& TransparentMatrices() const { return m_TransparentMatrices; }
    bool IsCurrent(const RenderRegistry& registry) const;
    // Lets go of the meshes and materials held for the last build.
    void Clear();

private:
    void Keep(const std::shared_ptr<Mesh>& mesh);
    uint32_t Keep(const std::shared_ptr<Material>& material);
    void SortOpaque();
    void Gather(const std::vector<DrawCommand>& commands, std::vector<glm::mat4>& out) const;

    std::vector<DrawCommand> m_Opaque;
    std::vector<DrawCommand> m_Transparent;
    std::vector<uint32_t> m_Visible;
    std::vector<glm::mat4> m_Matrices;
    std::vector<glm::mat4> m_OpaqueMatrices;
    std::vector<glm::mat4> m_TransparentMatrices;
    std::vector<DrawCommand> m_Sorted;
    std::vector<uint32_t> m_Offsets;
    std::vector<uint32_t> m_Order;
    uint64_t m_BuiltTransformClock = 0;
    uint64_t m_BuiltRegistryChanges = 0;
    std::vector<std::shared_ptr<Mesh>> m_Meshes;
    std::vector<std::shared_ptr<Material>> m_Materials;
    std::vector<std::shared_ptr<const MaterialOverrides>> m_Overrides;
    uint64_t m_Mark = 0;
};

} // namespace engine
