#pragma once
// Names the mesh and material a node is drawn with, as prefab files give them: an entry of the
// prefab's own package ("truck_body.glb", "truck_paint.mat") or a built-in primitive ("Cube",
// "Quad"). Instantiating a prefab resolves them to the loaded mesh data and material, which a
// renderer turns into its own mesh and material objects.

#include "Asset.h"

#include "engine/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace services {

class MeshSource : public engine::Component {
public:
    using MaterialList = std::vector<std::shared_ptr<const MaterialAsset>>;

    std::string mesh;
    std::string material;
    // When given, one material per renderer slot ("materials": ["a.mat", "b.mat"]); the renderer
    // then has at least this many slots, `material` being ignored.
    std::vector<std::string> materials;

    const std::shared_ptr<const MeshData>& Mesh() const { return m_Mesh; }
    const std::shared_ptr<const MaterialAsset>& Material() const { return m_Material; }
    // Resolved `materials`, in order; an entry that did not load is null.
    const MaterialList& SlotMaterials() const { return m_SlotMaterials; }
    void SetResolved(std::shared_ptr<const MeshData> meshData, std::shared_ptr<const MaterialAsset> materialAsset,
        MaterialList slotMaterials = {})
    {
        m_Mesh = std::move(meshData);
        m_Material = std::move(materialAsset);
        m_SlotMaterials = std::move(slotMaterials);
    }

private:
    std::shared_ptr<const MeshData> m_Mesh;
    std::shared_ptr<const MaterialAsset> m_Material;
    MaterialList m_SlotMaterials;
};

} // namespace services
