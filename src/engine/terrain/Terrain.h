#pragma once
// A height-field terrain on its node: its TerrainData (made from the prefab fields when none is
// set), the drawn mesh (a MeshFilter and MeshRenderer it adds when absent) and, through
// TerrainCollider, what ray casts hit. Changed heights show in the mesh and the collider by the
// next late update, or at once with Flush().

#include "TerrainData.h"

#include "engine/Component.h"
#include "engine/render/RenderTypes.h"

#include <memory>
#include <vector>

namespace engine {

class Mesh;

class Terrain : public Component {
public:
    // Prefab fields: the field the data starts from (heights row-major, missing samples 0).
    int heightmapResolution = 33;
    glm::vec3 size { 100.0f, 10.0f, 100.0f };
    std::vector<float> heights;
    Color color { 0.45f, 0.55f, 0.35f, 1.0f };

    const std::shared_ptr<TerrainData>& terrainData() const { return m_Data; }
    // A null data is refused.
    void SetTerrainData(std::shared_ptr<TerrainData> data);
    // The mesh that draws and collides (rebuilt when the data changes).
    const std::shared_ptr<Mesh>& TerrainMesh();
    // Brings mesh and collider up to the data now.
    void Flush();
    // World height under a world position (the field's edge value outside it).
    float SampleHeight(const glm::vec3& worldPosition) const;

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    void BuildMesh();

    std::shared_ptr<TerrainData> m_Data;
    std::shared_ptr<Mesh> m_Mesh;
    uint64_t m_BuiltRevision = 0;
    int m_BuiltResolution = 0;
};

} // namespace engine
