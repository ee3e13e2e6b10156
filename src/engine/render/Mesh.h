#pragma once
// Triangle mesh with several sub-meshes sharing one vertex list; 32-bit indices. Triangles are
// clockwise when seen from their front. GPU buffers are made on first draw and refreshed after
// any change.

#include "RenderTypes.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// How the indices join the vertices: triangles (three each) or line segments (two each).
enum class MeshTopology { Triangles, Lines };

class Mesh {
public:
    Mesh() = default;
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    std::string name;

    // Sub-meshes with indices past the new vertex count are emptied (set their triangles again).
    void SetVertices(std::vector<glm::vec3> vertices);
    void SetNormals(std::vector<glm::vec3> normals);
    void SetTangents(std::vector<glm::vec4> tangents);
    void SetUVs(std::vector<glm::vec2> uvs);
    void SetColors(std::vector<Color> colors);
    void SetSubMeshCount(size_t count);
    // Indices out of the vertex range are refused (logged) and leave the sub-mesh unchanged.
    bool SetTriangles(std::vector<uint32_t> indices, size_t subMesh = 0);
    // The indices of one sub-mesh with their topology, which then holds for the whole mesh.
    bool SetIndices(std::vector<uint32_t> indices, MeshTopology topology, size_t subMesh = 0);
    MeshTopology Topology() const { return m_Topology; }
    // In-place updates of an attribute with one value per vertex: no allocation, and the next draw
    // rewrites the vertex buffer without touching the indices. A span of another length is refused.
    bool UpdateVertices(std::span<const glm::vec3> vertices);
    bool UpdateNormals(std::span<const glm::vec3> normals);
    bool UpdateUVs(std::span<const glm::vec2> uvs);

    const std::vector<glm::vec3>& Vertices() const { return m_Vertices; }
    const std::vector<glm::vec3>& Normals() const { return m_Normals; }
    const std::vector<glm::vec4>& Tangents() const { return m_Tangents; }
    const std::vector<glm::vec2>& UVs() const { return m_UVs; }
    const std::vector<Color>& Colors() const { return m_Colors; }
    size_t SubMeshCount() const { return m_SubMeshes.size(); }
    const std::vector<uint32_t>& Triangles(size_t subMesh) const;

    void RecalculateNormals();
    // Recomputes only the normals of vertices [vertexBegin, vertexEnd) from the indices
    // [indexBegin, indexEnd) of one sub-mesh, which must hold every triangle touching them; the
    // result equals RecalculateNormals for those vertices. False (nothing changed) on bad ranges.
    bool RecalculateNormals(size_t vertexBegin, size_t vertexEnd, size_t subMesh, size_t indexBegin, size_t indexEnd);
    void RecalculateTangents(); // needs UVs; without them the tangents run along +x
    void RecalculateBounds();
    const Bounds& GetBounds() const { return m_Bounds; }
    // Changes whenever the bounds are recalculated; BoundsClock() whenever any mesh's are.
    uint64_t BoundsRevision() const { return m_BoundsRevision; }
    static uint64_t BoundsClock();

    // The renderer's per-list mark (keeps a mesh alive once per list).
    uint64_t drawMark = 0;

    // A cube of the given edge length centred on the origin, with normals, UVs and tangents.
    static std::shared_ptr<Mesh> CreateCube(float size = 1.0f);
    // A quad in the xy plane facing -z.
    static std::shared_ptr<Mesh> CreateQuad(float width = 1.0f, float height = 1.0f);

    // Binds the vertex array (uploading first when changed); false without a GL context.
    bool Bind();
    // Index offset (in indices) and count of a sub-mesh in the shared index buffer.
    void SubMeshRange(size_t subMesh, size_t& offset, size_t& count) const;

private:
    void MarkDirty() { m_VertexDirty = m_IndexDirty = true; }
    void MarkVerticesDirty() { m_VertexDirty = true; }
    std::vector<glm::vec3> m_Vertices;
    std::vector<glm::vec3> m_Normals;
    std::vector<glm::vec4> m_Tangents;
    std::vector<glm::vec2> m_UVs;
    std::vector<Color> m_Colors;
    std::vector<std::vector<uint32_t>> m_SubMeshes { 1 };
    MeshTopology m_Topology = MeshTopology::Triangles;
    std::vector<size_t> m_Offsets;
    Bounds m_Bounds;
    uint64_t m_BoundsRevision = 0;
    unsigned m_Vao = 0;
    unsigned m_Vbo = 0;
    unsigned m_Ibo = 0;
    size_t m_UploadedVertexCount = 0;
    bool m_VertexDirty = true;
    bool m_IndexDirty = true;
    // scratch kept between uploads and recalculations, so refreshing a mesh allocates nothing
    std::vector<float> m_Interleaved;
    // per-vertex sums of the tangent pass, kept so a refresh of the same size allocates nothing
    struct TangentSums {
        glm::vec3 tangent { 0.0f };
        glm::vec3 bitangent { 0.0f };
    };
    std::vector<TangentSums> m_ScratchTangents;
};

} // namespace engine
