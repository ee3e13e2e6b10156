#pragma once
// The ground check of the building being dragged: ray points hung on the model (four top corners
// or a matrix over the top face) cast straight down onto the "Terrain" layer; the corners pass
// when no top edge slopes more than the angle limit, the matrix when enough hits lie near the
// horizontal plane through the building's root.

#include "BuildingPlacementTypes.h"

#include "engine/Object.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Node;
class World;
} // namespace engine

class BuildingRaycastMatrix {
public:
    struct MatrixRaycastPonit {
        glm::vec3 DivergentPoint { 0.0f };
        glm::vec3 HitPoint { 0.0f };
    };

    explicit BuildingRaycastMatrix(engine::World& world);

    void SetRaycastParam(float angle, float passRate, int matrixWidth, int matrixHeight, const std::vector<glm::vec3>& corners);
    void CreateRaycastMatrix(RaycastCheckStatus strategy, engine::Node* model);
    bool CheckRaycastState(RaycastCheckStatus strategy, const glm::vec3& origin);
    // Destroys every ray point.
    void Reset();

    size_t PointCount() const { return m_RaycastPoints.size(); }
    const std::vector<engine::Handle<engine::Node>>& Points() const { return m_RaycastPoints; }

    bool DivergentRaycast(float angle);
    bool MatrixDivergentRaycast(float angle, const glm::vec3& origin, float passRate);

private:
    engine::Node* MakePoint(const std::string& name, const glm::vec3& at, engine::Node* model);
    bool CastDown(const glm::vec3& from, glm::vec3& hit) const;

    engine::World* m_World = nullptr;
    std::vector<engine::Handle<engine::Node>> m_RaycastPoints;
    int m_BuildingLayer = -1;
    uint32_t m_PlaceLayerMask = 0; // "Terrain" alone
    float m_BuildingAngle = 5.0f;
    int m_RaycastMatrixWidth = 0;
    int m_RaycastMatrixHeight = 0;
    float m_BuildPassRate = 0.0f;
    std::array<glm::vec3, 8> m_BoundsConrn {};
};
