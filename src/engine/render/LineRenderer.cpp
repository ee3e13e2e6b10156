/*
 * Builds a ribbon mesh from a list of points, turned towards the camera that asks for it. Points
 * are first taken to world space, then each gives two vertices, one on either side of the line,
 * and each pair is joined to the one before. The single m_Mesh is refilled on every call, so a
 * returned ribbon holds only until the next camera asks.
 */
#include "LineRenderer.h"

#include "Camera.h"

#include "engine/Node.h"

namespace engine {

LineRenderer::LineRenderer()
    : m_Mesh(std::make_shared<Mesh>())
{
    // An unknown shader gives null, and the renderer then starts with no material.
    auto material = Material::Create("Pipeline/Unlit");
    if (material)
        sharedMaterials.push_back(material);
}

glm::mat4 LineRenderer::DrawMatrix() const
{
    return glm::mat4(1.0f); // the ribbon is built in world space
}

std::shared_ptr<Mesh> LineRenderer::GetMeshForCamera(const Camera& camera)
{
    if (positions.size() < 2)
        return nullptr;
    glm::mat4 toWorld = useWorldSpace ? glm::mat4(1.0f) : GetNode()->LocalToWorld();
    std::vector<glm::vec3> world;
    world.reserve(positions.size());
    for (const auto& p : positions)
        world.emplace_back(toWorld * glm::vec4(p, 1.0f));
    // Running length up to each point: points at x = 0, 1 and 3 give 0, 1, 3, so t below becomes
    // 0, 1/3 and 1. Width and colour thus follow distance, not point count.
    std::vector<float> along(world.size(), 0.0f);
    for (size_t i = 1; i < world.size(); ++i)
        along[i] = along[i - 1] + glm::length(world[i] - world[i - 1]);
    // Coinciding points give a total of 0, which must not be divided by.
    float total = along.back() > 0.0f ? along.back() : 1.0f;
    glm::vec3 eye = camera.GetNode()->GetPosition();
    std::vector<glm::vec3> verts;
    std::vector<glm::vec2> uvs;
    std::vector<Color> colors;
    std::vector<uint32_t> tris;
    for (size_t i = 0; i < world.size(); ++i) {
        // The last point has no next one and reuses the direction of the segment before it; the
        // size check above makes sure there is one.
        glm::vec3 dir = i + 1 < world.size() ? world[i + 1] - world[i] : world[i] - world[i - 1];
        glm::vec3 side = glm::cross(dir, eye - world[i]);
        // The cross product is zero when the points coincide or the eye lies on the line;
        // normalizing it would give NaN.
        side = glm::length(side) > 0.0f ? glm::normalize(side) : glm::vec3(0, 1, 0);
        float t = along[i] / total;
        float width = startWidth + (endWidth - startWidth) * t;
        Color color = startColor + (endColor - startColor) * t;
        verts.push_back(world[i] - side * width * 0.5f);
        verts.push_back(world[i] + side * width * 0.5f);
        // Tile repeats the texture once per ribbon width: at length 1 and width 0.5, u is 2.
        // Stretch runs from 0 to 1 over the whole line.
        float u = textureMode == LineTextureMode::Tile ? along[i] / (width > 0.0f ? width : 1.0f) : t;
        uvs.push_back({ u, 0.0f });
        uvs.push_back({ u, 1.0f });
        colors.push_back(color);
        colors.push_back(color);
        if (i > 0) {
            // b is this point's first vertex. For i = 1 it is 2, giving triangles 0, 1, 3 and 0,
            // 3, 2.
            auto b = static_cast<uint32_t>(i * 2);
            tris.insert(tris.end(), { b - 2, b - 1, b + 1, b - 2, b + 1, b });
        }
    }
    // Vertices go first because SetTriangles checks the indices against them.
    m_Mesh->SetVertices(std::move(verts));
    m_Mesh->SetUVs(std::move(uvs));
    m_Mesh->SetColors(std::move(colors));
    m_Mesh->SetTriangles(std::move(tris));
    return m_Mesh;
}

} // namespace engine
