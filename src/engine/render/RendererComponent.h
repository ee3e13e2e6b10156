#pragma once
// Base of the components the camera draws: a material array (shared, or per-instance copies made
// on first access to Materials()), bounds and the sub-meshes to draw.

#include "Material.h"
#include "MaterialOverrides.h"
#include "Mesh.h"

#include "engine/Component.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Camera;

class RendererComponent : public Component {
public:
    std::vector<std::shared_ptr<Material>> sharedMaterials;

    const std::shared_ptr<Material>& SharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // Copies every shared material once (per instance) and returns the copies.
    const std::vector<std::shared_ptr<Material>>& Materials();
    std::shared_ptr<Material> GetMaterial() { return Materials().empty() ? nullptr : Materials()[0]; }

    // Property values drawn over the materials without copying them. Slot -1 is every slot (and
    // drops the per-slot ones); a slot's own overrides win over those of every slot.
    void GetPropertyOverrides(MaterialOverrides& out, int slot = -1) const;
    void SetPropertyOverrides(const MaterialOverrides& overrides, int slot = -1);
    bool HasPropertyOverrides() const { return m_AllOverrides || !m_SlotOverrides.empty(); }
    // What slot draws with, or none. Shared so a draw list can keep it while the renderer changes.
    const std::shared_ptr<const MaterialOverrides>& OverridesAt(size_t slot) const;

    // The mesh to draw for this camera (line renderers build theirs for the camera); none to skip.
    virtual std::shared_ptr<Mesh> GetMeshForCamera(const Camera& camera) = 0;
    // Local-to-world of the drawn mesh.
    virtual glm::mat4 DrawMatrix() const;

    // The mesh whose bounds (placed by DrawMatrix) cull this renderer; none: never culled (meshes
    // built per camera).
    virtual const Mesh* CullingMesh() { return nullptr; }
    // The camera's mesh as the draw list takes it: by reference where the renderer holds it, so the
    // list copies no shared pointer; scratch holds one made for the call.
    virtual const std::shared_ptr<Mesh>& MeshForDraw(const Camera& camera, std::shared_ptr<Mesh>& scratch)
    {
        scratch = GetMeshForCamera(camera);
        return scratch;
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderRegistry;
    bool m_Instanced = false;
    std::shared_ptr<const MaterialOverrides> m_AllOverrides;
    std::vector<std::shared_ptr<const MaterialOverrides>> m_SlotOverrides;
    // Where the registry put it (-1: not registered). The slot is a hint: dropping removed slots
    // moves the later ones down without touching their renderers; the serial finds it then.
    int m_RegistrySlot = -1;
    uint64_t m_RegistrySerial = 0;
};

} // namespace engine
