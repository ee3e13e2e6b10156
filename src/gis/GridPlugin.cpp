/*
 * Builds a line grid from two edges that leave the same corner, m_StartFPoint. The constructor
 * reduces the corners and cell counts to edge vectors, unit directions and cell sizes, and
 * DrawGrid steps along them to fill m_Points, two points per segment. A cell size of zero is how
 * the constructor tells DrawGrid that there is no grid.
 */
#include "GridPlugin.h"

#include "engine/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

#include <cstdio>
#include <string>

namespace {
std::string Text(const glm::vec3& v)
{
    char text[96];
    std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", v.x, v.y, v.z);
    return text;
}
glm::vec3 NormalizedOrZero(const glm::vec3& v)
{
    // An edge whose corners coincide has length 0, and dividing by it would give NaN components.
    const float length = glm::length(v);
    return length > 0.0f ? v / length : glm::vec3(0.0f);
}
} // namespace

GridPlugin::GridPlugin(int width, int height, const glm::vec3& startFPoint, const glm::vec3& endFPoint,
    const glm::vec3& startBPoint, const glm::vec3& endBPoint, std::shared_ptr<engine::Material> material)
    : m_GridWidth(width)
    , m_GridHeight(height)
    , m_StartFPoint(startFPoint)
    , m_EndFPoint(endFPoint)
    , m_EndBPoint(endBPoint)
    , m_StartBPoint(startBPoint)
    , lineMaterial(std::move(material))
{
    m_TotalWidthDir = m_EndFPoint - m_StartFPoint;
    m_TotalHeightDir = m_StartBPoint - m_StartFPoint;
    m_HNormalDir = NormalizedOrZero(m_TotalWidthDir);
    m_VNormalDir = NormalizedOrZero(m_TotalHeightDir);
    // A count of zero or less skips the division and leaves size 0. An edge 20 long with width 4
    // gives cells 5 wide.
    m_EachWidth = width > 0 ? glm::length(m_TotalWidthDir) / float(width) : 0.0f;
    m_EachHeight = height > 0 ? glm::length(m_TotalHeightDir) / float(height) : 0.0f;
    engine::LogInfo("startHPoint :" + Text(m_StartFPoint) + "endHPoint :" + Text(m_EndFPoint)
        + "startVPoint :" + Text(m_StartBPoint) + "endVPoint :" + Text(m_EndBPoint));
}

size_t GridPlugin::DrawGrid(const glm::vec3& origin, engine::Renderer* renderer)
{
    // Cleared before the early return, so Points() is empty after a call that yields no grid.
    m_Points.clear();
    // Without both edges there is no grid to draw.
    if (m_EachWidth <= 0.0f || m_EachHeight <= 0.0f)
        return 0;
    const glm::vec3 start = m_StartFPoint + origin;
    // Width 4 and height 2 give 5 + 3 = 8 segments, so 16 points.
    m_Points.reserve(size_t(m_GridWidth + m_GridHeight + 2) * 2);
    for (int i = 0; i <= m_GridWidth; ++i) {
        const glm::vec3 a = start + float(i) * m_EachWidth * m_HNormalDir;
        m_Points.push_back(a);
        m_Points.push_back(a + m_TotalHeightDir);
    }
    for (int j = 0; j <= m_GridHeight; ++j) {
        const glm::vec3 a = start + float(j) * m_EachHeight * m_VNormalDir;
        m_Points.push_back(a);
        m_Points.push_back(a + m_TotalWidthDir);
    }
    if (renderer && lineMaterial)
        renderer->DrawLinesNow(*lineMaterial, m_Points);
    return m_Points.size() / 2;
}
