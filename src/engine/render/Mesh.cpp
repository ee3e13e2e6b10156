/*
 * Keeps mesh data in main memory and copies it to OpenGL buffers when drawn. Setters and the
 * Recalculate methods change the arrays and mark them dirty; Bind later uploads what is marked and
 * leaves the vertex array bound. Vertices have to be set before indices, since SetIndices refuses
 * an index with no vertex. Tangents build on normals and UVs, so they are computed last.
 */
#include "Mesh.h"

#include "GLContext.h"

#include "engine/Log.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>

namespace engine {

Mesh::~Mesh()
{
    // A zero name means Bind never created the object. Deletion acts on the current OpenGL
    // context, so the mesh should go while that is still current.
    if (m_Vao)
        glDeleteVertexArrays(1, &m_Vao);
    if (m_Vbo)
        glDeleteBuffers(1, &m_Vbo);
    if (m_Ibo)
        glDeleteBuffers(1, &m_Ibo);
}

void Mesh::SetVertices(std::vector<glm::vec3> vertices)
{
    // Going from 8 vertices to 4 keeps a list {0, 1, 2} and empties {4, 5, 6}, so later loops can
    // index m_Vertices without checking.
    m_Vertices = std::move(vertices);
    // a shorter vertex list drops the index lists that reach past it; they are set again after
    for (auto& tris : m_SubMeshes)
        if (std::any_of(tris.begin(), tris.end(), [n = m_Vertices.size()](uint32_t i) { return i >= n; }))
            tris.clear();
    RecalculateBounds();
    MarkDirty();
}
void Mesh::SetNormals(std::vector<glm::vec3> normals)
{
    m_Normals = std::move(normals);
    MarkDirty();
}
void Mesh::SetTangents(std::vector<glm::vec4> tangents)
{
    m_Tangents = std::move(tangents);
    MarkDirty();
}
void Mesh::SetUVs(std::vector<glm::vec2> uvs)
{
    m_UVs = std::move(uvs);
    MarkDirty();
}
void Mesh::SetColors(std::vector<Color> colors)
{
    m_Colors = std::move(colors);
    MarkDirty();
}

void Mesh::SetSubMeshCount(size_t count)
{
    // Shrinking discards the lists at the end; growing adds empty ones.
    m_SubMeshes.resize(count);
    MarkDirty();
}

bool Mesh::SetTriangles(std::vector<uint32_t> indices, size_t subMesh)
{
    return SetIndices(std::move(indices), MeshTopology::Triangles, subMesh);
}

bool Mesh::SetIndices(std::vector<uint32_t> indices, MeshTopology topology, size_t subMesh)
{
    // All indices are checked before anything is stored, so a refused call leaves the mesh as it
    // was.
    for (uint32_t i : indices)
        if (i >= m_Vertices.size()) {
            LogError("Mesh index out of range: " + std::to_string(i));
            return false;
        }
    // Setting sub-mesh 2 on a mesh with one creates an empty sub-mesh 1 as well.
    if (subMesh >= m_SubMeshes.size())
        m_SubMeshes.resize(subMesh + 1);
    const size_t corners = topology == MeshTopology::Lines ? 2 : 3;
    // Drops an incomplete last primitive: 7 triangle indices become 6.
    indices.resize(indices.size() / corners * corners);
    m_SubMeshes[subMesh] = std::move(indices);
    // There is one topology for the whole mesh, so the latest call decides it for every sub-mesh.
    m_Topology = topology;
    MarkDirty();
    return true;
}

namespace {
    // Overwrites an attribute without changing the vertex count. A wrong number of values is
    // refused before the target is touched; the resize matters only for an attribute that had a
    // different size, such as normals not set yet.
    template <class T> bool UpdateInPlace(std::vector<T>& target, std::span<const T> values, size_t vertexCount,
        const char* what)
    {
        if (values.size() != vertexCount) {
            LogError(std::string("Mesh ") + what + " update of " + std::to_string(values.size())
                + " values refused for " + std::to_string(vertexCount) + " vertices.");
            return false;
        }
        target.resize(vertexCount);
        std::copy(values.begin(), values.end(), target.begin());
        return true;
    }
}

bool Mesh::UpdateVertices(std::span<const glm::vec3> vertices)
{
    // The expected count is the present one, so every stored index stays valid and the index lists
    // need no check.
    if (!UpdateInPlace(m_Vertices, vertices, m_Vertices.size(), "vertex"))
        return false;
    RecalculateBounds();
    MarkVerticesDirty();
    return true;
}

bool Mesh::UpdateNormals(std::span<const glm::vec3> normals)
{
    if (!UpdateInPlace(m_Normals, normals, m_Vertices.size(), "normal"))
        return false;
    MarkVerticesDirty();
    return true;
}

bool Mesh::UpdateUVs(std::span<const glm::vec2> uvs)
{
    if (!UpdateInPlace(m_UVs, uvs, m_Vertices.size(), "uv"))
        return false;
    MarkVerticesDirty();
    return true;
}

const std::vector<uint32_t>& Mesh::Triangles(size_t subMesh) const
{
    // A static empty list lets the method return a reference even for a sub-mesh that does not
    // exist.
    static const std::vector<uint32_t> s_None;
    return subMesh < m_SubMeshes.size() ? m_SubMeshes[subMesh] : s_None;
}

namespace {
// A vertex without triangles, or whose face normals cancel out, sums to zero; it gets the up axis
// instead of NaN.
glm::vec3 UnitNormal(const glm::vec3& n) { return glm::length(n) > 0.0f ? glm::normalize(n) : glm::vec3(0, 1, 0); }
} // namespace

void Mesh::RecalculateNormals()
{
    // computed in place: a refresh of the same vertex count allocates nothing
    m_Normals.assign(m_Vertices.size(), glm::vec3(0.0f));
    for (const auto& tris : m_SubMeshes)
        for (size_t t = 0; t + 2 < tris.size(); t += 3) {
            const glm::vec3& a = m_Vertices[tris[t]];
            // clockwise front face: the cross product below points out of the front
            glm::vec3 n = glm::cross(m_Vertices[tris[t + 1]] - a, m_Vertices[tris[t + 2]] - a);
            // The cross product is not normalized: its length is twice the triangle's area, so
            // larger faces weigh more in a shared vertex's normal.
            for (int k = 0; k < 3; ++k)
                m_Normals[tris[t + k]] += n;
        }
    for (auto& n : m_Normals)
        n = UnitNormal(n);
    MarkVerticesDirty();
}

// Refreshes the normals of one vertex range from one index range. Only triangles in that index
// range contribute, so it should cover all those touching the vertices, or border normals come out
// different from a full pass. Returns false, with nothing changed, when the ranges do not fit, do
// not fall on whole triangles, or normals are not yet there for each vertex.
bool Mesh::RecalculateNormals(size_t vertexBegin, size_t vertexEnd, size_t subMesh, size_t indexBegin, size_t indexEnd)
{
    if (m_Normals.size() != m_Vertices.size() || vertexBegin > vertexEnd || vertexEnd > m_Vertices.size()
        || subMesh >= m_SubMeshes.size() || indexBegin > indexEnd || indexEnd > m_SubMeshes[subMesh].size()
        || indexBegin % 3 != 0 || indexEnd % 3 != 0 || m_Topology != MeshTopology::Triangles)
        return false;
    // The old unit normals must be cleared, or the new sums would be added on top of them.
    std::fill(m_Normals.begin() + std::ptrdiff_t(vertexBegin), m_Normals.begin() + std::ptrdiff_t(vertexEnd),
        glm::vec3(0.0f));
    const auto& tris = m_SubMeshes[subMesh];
    for (size_t t = indexBegin; t < indexEnd; t += 3) {
        const glm::vec3& a = m_Vertices[tris[t]];
        glm::vec3 n = glm::cross(m_Vertices[tris[t + 1]] - a, m_Vertices[tris[t + 2]] - a);
        // Vertices outside the range were not cleared and keep their normals: with range 4 to 8,
        // triangle 3, 4, 5 adds to 4 and 5 only.
        for (int k = 0; k < 3; ++k)
            if (tris[t + k] >= vertexBegin && tris[t + k] < vertexEnd)
                m_Normals[tris[t + k]] += n;
    }
    for (size_t i = vertexBegin; i < vertexEnd; ++i)
        m_Normals[i] = UnitNormal(m_Normals[i]);
    MarkVerticesDirty();
    return true;
}

// Sums each triangle's texture directions at its corners, then makes every sum perpendicular to
// the normal. A 1 by 1 quad from CreateQuad ends with normal (0, 0, -1) and tangent (1, 0, 0, -1).
void Mesh::RecalculateTangents()
{
    if (m_Normals.size() != m_Vertices.size())
        RecalculateNormals();
    const size_t count = m_Vertices.size();
    // A member buffer, so repeated calls on a mesh of the same size do not allocate again.
    auto& sums = m_ScratchTangents;
    sums.assign(count, TangentSums());
    // Without a UV for each vertex the sums stay zero, and every tangent comes from the fallback
    // below.
    if (m_UVs.size() == count) {
        const glm::vec3* v = m_Vertices.data();
        const glm::vec2* uv = m_UVs.data();
        TangentSums* sum = sums.data();
        for (const auto& tris : m_SubMeshes) {
            const uint32_t* index = tris.data();
            const size_t end = tris.size() - tris.size() % 3;
            for (size_t t = 0; t < end; t += 3) {
                const uint32_t i0 = index[t], i1 = index[t + 1], i2 = index[t + 2];
                const glm::vec3 e1 = v[i1] - v[i0], e2 = v[i2] - v[i0];
                const glm::vec2 d1 = uv[i1] - uv[i0], d2 = uv[i2] - uv[i0];
                // Twice the signed area of the triangle in UV space. For UVs (0,0), (0,1), (1,1)
                // it is 0 * 1 - 1 * 1 = -1.
                const float det = d1.x * d2.y - d2.x * d1.y;
                // A triangle with no UV area has no texture direction, and dividing by det would
                // blow up.
                if (std::abs(det) < 1e-12f)
                    continue;
                const float r = 1.0f / det;
                // sdir is the direction in which u grows and tdir that in which v grows. With the
                // UVs above, e1 = (0,1,0) and e2 = (1,1,0) give (1,0,0) and (0,1,0).
                const glm::vec3 sdir = (e1 * d2.y - e2 * d1.y) * r;
                const glm::vec3 tdir = (e2 * d1.x - e1 * d2.x) * r;
                sum[i0].tangent += sdir;
                sum[i0].bitangent += tdir;
                sum[i1].tangent += sdir;
                sum[i1].bitangent += tdir;
                sum[i2].tangent += sdir;
                sum[i2].bitangent += tdir;
            }
        }
    }
    m_Tangents.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const glm::vec3& n = m_Normals[i];
        // Removes the part along the normal, so that tangent and normal are perpendicular.
        glm::vec3 t = sums[i].tangent - n * glm::dot(n, sums[i].tangent);
        float length = std::sqrt(glm::dot(t, t));
        if (length < 1e-6f) {
            // Any perpendicular direction will do, but the axis must not be nearly parallel to the
            // normal. For n = (1,0,0) the y axis is taken and t becomes (0,1,0).
            glm::vec3 axis = std::abs(n.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
            t = glm::normalize(axis - n * glm::dot(n, axis));
        } else {
            t *= 1.0f / length;
        }
        // w keeps the side the bitangent lies on, so it can be rebuilt as cross(n, t) * w;
        // mirrored UVs flip the sign.
        float w = glm::dot(glm::cross(n, t), sums[i].bitangent) < 0.0f ? -1.0f : 1.0f;
        m_Tangents[i] = glm::vec4(t, w);
    }
    MarkVerticesDirty();
}

namespace {
uint64_t g_BoundsClock = 0;
} // namespace

uint64_t Mesh::BoundsClock() { return g_BoundsClock; }

void Mesh::RecalculateBounds()
{
    // One counter serves all meshes, so two recalculations never share a revision, and an
    // unchanged BoundsClock means that no mesh's bounds were recalculated since.
    m_BoundsRevision = ++g_BoundsClock;
    // Must return here, as the loop below starts from the first vertex.
    if (m_Vertices.empty()) {
        m_Bounds = Bounds();
        return;
    }
    glm::vec3 mn = m_Vertices[0], mx = m_Vertices[0];
    for (const auto& v : m_Vertices) {
        mn = glm::min(mn, v);
        mx = glm::max(mx, v);
    }
    m_Bounds.SetMinMax(mn, mx);
}

// Gives each face its own four vertices, 24 in all, because corners shared between faces could not
// carry separate normals and UVs.
std::shared_ptr<Mesh> Mesh::CreateCube(float size)
{
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Cube";
    float h = size * 0.5f;
    std::vector<glm::vec3> v, n;
    std::vector<glm::vec2> uv;
    std::vector<uint32_t> idx;
    const glm::vec3 normals[6] = { { 1, 0, 0 }, { -1, 0, 0 }, { 0, 1, 0 }, { 0, -1, 0 }, { 0, 0, 1 }, { 0, 0, -1 } };
    for (const glm::vec3& normal : normals) {
        // For the top and bottom faces the y axis is parallel to the normal and the cross product
        // would be zero, so z serves as up.
        glm::vec3 up = std::abs(normal.y) > 0.5f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
        glm::vec3 right = glm::cross(up, normal); // left-handed: right of a face seen from outside
        auto base = static_cast<uint32_t>(v.size());
        const glm::vec2 corners[4] = { { -1, -1 }, { -1, 1 }, { 1, 1 }, { 1, -1 } };
        for (const glm::vec2& c : corners) {
            v.push_back((normal + right * c.x + up * c.y) * h);
            n.push_back(normal);
            // Maps corners from -1..1 to 0..1: (-1, 1) becomes (0, 1).
            uv.push_back((c + 1.0f) * 0.5f);
        }
        // The winding is chosen so that the cross product of a triangle's edges points out of the
        // cube, matching RecalculateNormals.
        glm::vec3 front = glm::cross(v[base + 1] - v[base], v[base + 2] - v[base]);
        if (glm::dot(front, normal) > 0.0f)
            idx.insert(idx.end(), { base, base + 1, base + 2, base, base + 2, base + 3 });
        else
            idx.insert(idx.end(), { base, base + 2, base + 1, base, base + 3, base + 2 });
    }
    mesh->SetVertices(std::move(v));
    mesh->SetNormals(std::move(n));
    mesh->SetUVs(std::move(uv));
    mesh->SetTriangles(std::move(idx));
    mesh->RecalculateTangents();
    return mesh;
}

std::shared_ptr<Mesh> Mesh::CreateQuad(float width, float height)
{
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Quad";
    float w = width * 0.5f, h = height * 0.5f;
    // Lies in the xy plane around the origin; with this winding RecalculateNormals makes it face
    // -z.
    mesh->SetVertices({ { -w, -h, 0 }, { -w, h, 0 }, { w, h, 0 }, { w, -h, 0 } });
    mesh->SetUVs({ { 0, 0 }, { 0, 1 }, { 1, 1 }, { 1, 0 } });
    mesh->SetTriangles({ 0, 1, 2, 0, 2, 3 });
    mesh->RecalculateNormals();
    mesh->RecalculateTangents();
    return mesh;
}

// Both values count indices, not bytes. The offset comes from the last index upload in Bind while
// the count is read from the current list, so call Bind first.
void Mesh::SubMeshRange(size_t subMesh, size_t& offset, size_t& count) const
{
    offset = subMesh < m_Offsets.size() ? m_Offsets[subMesh] : 0;
    count = subMesh < m_SubMeshes.size() ? m_SubMeshes[subMesh].size() : 0;
}

bool Mesh::Bind()
{
    if (!GLContext::Get())
        return false;
    if (!m_Vao) {
        glGenVertexArrays(1, &m_Vao);
        glGenBuffers(1, &m_Vbo);
        glGenBuffers(1, &m_Ibo);
    }
    // The element buffer binding and attribute layout are recorded in the bound vertex array, so
    // this has to come before the uploads.
    glBindVertexArray(m_Vao);
    if (m_VertexDirty) {
        // interleaved: position 3, normal 3, tangent 4, uv 2, colour 4
        const size_t stride = 16;
        size_t count = m_Vertices.size();
        m_Interleaved.resize(count * stride);
        for (size_t i = 0; i < count; ++i) {
            float* d = &m_Interleaved[i * stride];
            // Attributes that are missing or shorter than the vertex list are filled with
            // defaults, so each vertex always has all 16 floats.
            glm::vec3 nrm = i < m_Normals.size() ? m_Normals[i] : glm::vec3(0, 1, 0);
            glm::vec4 tng = i < m_Tangents.size() ? m_Tangents[i] : glm::vec4(1, 0, 0, 1);
            glm::vec2 uv = i < m_UVs.size() ? m_UVs[i] : glm::vec2(0.0f);
            Color col = i < m_Colors.size() ? m_Colors[i] : Colors::White;
            const float values[16] = { m_Vertices[i].x, m_Vertices[i].y, m_Vertices[i].z, nrm.x, nrm.y, nrm.z, tng.x,
                tng.y, tng.z, tng.w, uv.x, uv.y, col.x, col.y, col.z, col.w };
            std::copy(values, values + 16, d);
        }
        glBindBuffer(GL_ARRAY_BUFFER, m_Vbo);
        auto bytes = static_cast<GLsizeiptr>(m_Interleaved.size() * sizeof(float));
        // With an unchanged count the buffer already has the right size and the layout is set, so
        // only its contents are replaced.
        if (count == m_UploadedVertexCount && count > 0) {
            glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, m_Interleaved.data());
        } else {
            glBufferData(GL_ARRAY_BUFFER, bytes, m_Interleaved.data(), GL_DYNAMIC_DRAW);
            const GLint sizes[5] = { 3, 3, 4, 2, 4 };
            size_t offset = 0;
            // Attribute numbers 0 to 4 must match the locations the shaders use. The offsets come
            // to 0, 3, 6, 10 and 12 floats in a vertex of 64 bytes.
            for (GLuint a = 0; a < 5; ++a) {
                glEnableVertexAttribArray(a);
                glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride * sizeof(float),
                    reinterpret_cast<const void*>(offset * sizeof(float)));
                offset += static_cast<size_t>(sizes[a]);
            }
            m_UploadedVertexCount = count;
        }
        m_VertexDirty = false;
    }
    if (m_IndexDirty) {
        std::vector<uint32_t> all;
        m_Offsets.clear();
        // All sub-meshes share one index buffer, one after another: lists of 6 and 3 indices get
        // offsets 0 and 6.
        for (const auto& tris : m_SubMeshes) {
            m_Offsets.push_back(all.size());
            all.insert(all.end(), tris.begin(), tris.end());
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_Ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(uint32_t)), all.data(),
            GL_STATIC_DRAW);
        m_IndexDirty = false;
    }
    return true;
}

} // namespace engine
