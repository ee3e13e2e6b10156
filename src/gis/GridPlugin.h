#pragma once
// A line grid over a quadrilateral given by four corners: width + 1 lines across the front edge's
// direction and height + 1 along it, drawn as world-space segments in a line material.

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace engine {
class Material;
class Renderer;
} // namespace engine

class GridPlugin {
public:
    GridPlugin(int width, int height, const glm::vec3& startFPoint, const glm::vec3& endFPoint,
        const glm::vec3& startBPoint, const glm::vec3& endBPoint, std::shared_ptr<engine::Material> lineMaterial);

    // Segments offset by origin (the corners are kept relative to it); drawn now when a renderer
    // is given. Returns the segment count: none for a flat or empty quadrilateral.
    size_t DrawGrid(const glm::vec3& origin = glm::vec3(0.0f), engine::Renderer* renderer = nullptr);

    float GridItemWidth() const { return m_EachWidth; }
    float GridItemHeigth() const { return m_EachHeight; }
    const glm::vec3& StartFPoint() const { return m_StartFPoint; }
    const glm::vec3& EndFPoint() const { return m_EndFPoint; }
    const glm::vec3& StartBPoint() const { return m_StartBPoint; }
    const glm::vec3& EndBPoint() const { return m_EndBPoint; }
    // The segments of the last draw, as pairs of points.
    const std::vector<glm::vec3>& Points() const { return m_Points; }

private:
    int m_GridWidth = 0;
    int m_GridHeight = 0;
    glm::vec3 m_StartFPoint { 0.0f };
    glm::vec3 m_EndFPoint { 0.0f };
    glm::vec3 m_EndBPoint { 0.0f };
    glm::vec3 m_StartBPoint { 0.0f };
    glm::vec3 m_HNormalDir { 0.0f };
    glm::vec3 m_VNormalDir { 0.0f };
    float m_EachWidth = 0.0f;
    float m_EachHeight = 0.0f;
    std::shared_ptr<engine::Material> lineMaterial;
    glm::vec3 m_TotalWidthDir { 0.0f };
    glm::vec3 m_TotalHeightDir { 0.0f };
    std::vector<glm::vec3> m_Points;
};
