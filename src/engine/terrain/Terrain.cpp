/*
 * Keeps one mesh and the node's collider in step with the height data by comparing revision
 * numbers. Awake makes the data, Start hands the mesh to the filter and renderer, and LateUpdate
 * rebuilds through Flush when the data's revision has moved on. BuildMesh edits the same Mesh
 * object in place, so the pointer given to the filter in Start keeps showing later changes.
 */
#include "Terrain.h"

#include "TerrainCollider.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <glm/gtc/matrix_inverse.hpp>

#include <algorithm>

namespace engine {

void Terrain::Awake()
{
    // Data set earlier wins over the prefab fields. TerrainMesh and Flush also call this when they
    // run before the data exists, so a second call must change nothing.
    if (m_Data)
        return;
    m_Data = std::make_shared<TerrainData>(heightmapResolution, size);
    // Read back from the data, because a resolution field below 2 has been raised to 2 there.
    const int resolution = m_Data->heightmapResolution();
    std::vector<float> samples(size_t(resolution) * size_t(resolution), 0.0f);
    // Surplus heights are dropped and missing ones stay 0: 10 heights for a 33x33 field leave 1079
    // zero samples.
    std::copy_n(heights.begin(), std::min(heights.size(), samples.size()), samples.begin());
    m_Data->SetHeights(0, 0, resolution, resolution, samples);
}

void Terrain::SetTerrainData(std::shared_ptr<TerrainData> data)
{
    if (!data) {
        LogError("Terrain data is null!");
        return;
    }
    m_Data = std::move(data);
    // Revisions start at 1 and only grow, so 0 matches none. Without the reset, new data that
    // happened to share the old data's revision would not be built.
    m_BuiltRevision = 0;
    Flush();
}

const std::shared_ptr<Mesh>& Terrain::TerrainMesh()
{
    if (!m_Data)
        Awake();
    if (!m_Mesh || m_BuiltRevision != m_Data->Revision())
        BuildMesh();
    return m_Mesh;
}

void Terrain::BuildMesh()
{
    const int n = m_Data->heightmapResolution();
    const glm::vec3 extent = m_Data->size();
    std::vector<glm::vec3> vertices;
    vertices.reserve(size_t(n) * size_t(n));
    // Dividing by n - 1 puts the last row and column exactly on the far edges; n is at least 2, so
    // it is never zero. With n = 33 and extent.x = 100, column 16 lies at x = 50.
    for (int row = 0; row < n; ++row)
        for (int column = 0; column < n; ++column)
            vertices.emplace_back(extent.x * float(column) / float(n - 1), m_Data->GetHeight(column, row) * extent.y,
                extent.z * float(row) / float(n - 1));
    // UVs and triangles depend only on the resolution, so an unchanged one needs new positions
    // only.
    const bool sameLayout = m_Mesh && m_BuiltResolution == n;
    if (!m_Mesh)
        m_Mesh = std::make_shared<Mesh>();
    m_Mesh->name = "Terrain";
    if (sameLayout) {
        m_Mesh->UpdateVertices(vertices);
    } else {
        std::vector<glm::vec2> uvs;
        uvs.reserve(vertices.size());
        for (int row = 0; row < n; ++row)
            for (int column = 0; column < n; ++column)
                uvs.emplace_back(float(column) / float(n - 1), float(row) / float(n - 1));
        std::vector<uint32_t> triangles;
        triangles.reserve(size_t(n - 1) * size_t(n - 1) * 6);
        for (int row = 0; row + 1 < n; ++row)
            for (int column = 0; column + 1 < n; ++column) {
                // Corners of one cell: a and b on this row, c and d on the next. With n = 33, row
                // 1 and column 2 give a = 35, b = 36, c = 68, d = 69.
                const uint32_t a = uint32_t(row * n + column), b = a + 1, c = a + uint32_t(n), d = c + 1;
                // clockwise seen from above
                triangles.insert(triangles.end(), { a, c, b, b, c, d });
            }
        m_Mesh->SetVertices(std::move(vertices));
        m_Mesh->SetUVs(std::move(uvs));
        m_Mesh->SetTriangles(std::move(triangles));
        m_BuiltResolution = n;
    }
    m_Mesh->RecalculateNormals();
    m_Mesh->RecalculateBounds();
    m_BuiltRevision = m_Data->Revision();
    if (GetNode())
        if (auto* collider = GetNode()->GetComponent<TerrainCollider>()) {
            collider->sharedMesh = m_Mesh;
            // The collider often holds this same Mesh object already, so the pointer alone would
            // not reveal the new vertices.
            collider->MarkShapeChanged();
        }
}

void Terrain::Start()
{
    Node* node = GetNode();
    auto* filter = node->GetComponent<MeshFilter>();
    if (!filter)
        filter = node->AddComponent<MeshFilter>();
    filter->sharedMesh = TerrainMesh();
    auto* renderer = node->GetComponent<MeshRenderer>();
    if (!renderer)
        renderer = node->AddComponent<MeshRenderer>();
    // The colour field is read only here, for a renderer without materials; materials already
    // assigned are kept.
    if (renderer->sharedMaterials.empty())
        if (auto material = Material::Create("Pipeline/Lit")) {
            material->SetColor("_Color", color);
            renderer->sharedMaterials.push_back(std::move(material));
        }
}

void Terrain::Flush()
{
    if (!m_Data)
        Awake();
    if (m_BuiltRevision != m_Data->Revision())
        BuildMesh();
}

void Terrain::LateUpdate()
{
    Flush();
}

// Moves the point into terrain space, replaces its y with the field height and moves it back, so
// the node's position and scale count. On an unrotated, unscaled node at y = 3, a local height of
// 2 gives 5. It reads the data, not the mesh, so changes count before a rebuild; without data it
// returns 0.
float Terrain::SampleHeight(const glm::vec3& worldPosition) const
{
    if (!m_Data)
        return 0.0f;
    const Node* node = GetNode();
    glm::vec3 local = glm::vec3(glm::inverse(node->LocalToWorld()) * glm::vec4(worldPosition, 1.0f));
    glm::vec3 onField(local.x, m_Data->SampleHeight(local.x, local.z), local.z);
    return glm::vec3(node->LocalToWorld() * glm::vec4(onField, 1.0f)).y;
}

} // namespace engine
