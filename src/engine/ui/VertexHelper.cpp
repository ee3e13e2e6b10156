/*
 * Collects vertices, triangle indices and texture runs for one mesh. The runs split the index
 * list, not the vertex list: each holds from its first index up to the next run's start, so
 * BeginTexture has to come before the triangles it applies to.
 */
#include "VertexHelper.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

Color32 Color32::From(const Color& c)
{
    // Clamping comes first because a value outside 0..255 would wrap in the cast; 0.5 gives 127.5,
    // which rounds to 128.
    auto q = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return { q(c.x), q(c.y), q(c.z), q(c.w) };
}

Color32 Lerp(const Color32& a, const Color32& b, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    auto l = [t](uint8_t x, uint8_t y) {
        // Floats let the difference go negative: 200 to 100 at t 0.25 gives 175.
        return static_cast<uint8_t>(std::lround(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t));
    };
    return { l(a.r, b.r), l(a.g, b.g), l(a.b, b.b), l(a.a, b.a) };
}

void VertexHelper::Clear()
{
    m_Verts.clear();
    m_Indices.clear();
    m_Runs.clear();
}

void VertexHelper::AddVert(const glm::vec3& position, const Color32& color, const glm::vec2& uv)
{
    m_Verts.push_back({ position, color, uv });
}

void VertexHelper::AddTriangle(uint32_t a, uint32_t b, uint32_t c)
{
    m_Indices.insert(m_Indices.end(), { a, b, c });
}

void VertexHelper::AddQuad(const UIVertex quad[4])
{
    // Taken before the pushes, so with 4 vertices present the triangles are 4, 5, 6 and 6, 7, 4.
    auto start = static_cast<uint32_t>(m_Verts.size());
    for (int i = 0; i < 4; ++i)
        m_Verts.push_back(quad[i]);
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::BeginTexture(std::shared_ptr<Texture> texture)
{
    if (!m_Runs.empty() && m_Runs.back().texture == texture)
        return;
    // A run that has no indices yet is retargeted, which avoids leaving an empty one.
    if (!m_Runs.empty() && m_Runs.back().firstIndex == m_Indices.size())
        m_Runs.back().texture = std::move(texture);
    else
        m_Runs.push_back({ m_Indices.size(), std::move(texture) });
}

} // namespace engine::ui
