#pragma once
// Names the mesh and material a node is drawn with, as prefab files give them: an entry of the
// prefab's own package ("truck_body.glb", "truck_paint.mat") or a built-in primitive ("Cube",
// "Quad"). Instantiating a prefab resolves them to the loaded mesh data and material, which a
// renderer turns into its own mesh and material objects.

#include "Asset.h"

#include "engine/Component.h"

#include <memory>
#include <string>

namespace services {

class MeshSource : public engine::Component {
public:
    std::string mesh;
    std::string material;

    const std::shared_ptr<const MeshData>& Mesh() const { return m_Mesh; }
    const std::shared_ptr<const MaterialAsset>& Material() const { return m_Material; }
    void SetResolved(std::shared_ptr<const MeshData> meshData, std::shared_ptr<const MaterialAsset> materialAsset)
    {
        m_Mesh = std::move(meshData);
        m_Material = std::move(materialAsset);
    }

private:
    std::shared_ptr<const MeshData> m_Mesh;
    std::shared_ptr<const MaterialAsset> m_Material;
};

} // namespace services
