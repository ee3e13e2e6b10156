#pragma once
// The box that encloses every mesh of a model, aligned with the model's own axes: its centre and
// size in the model's local space and its eight corners in world space.
// Corner order: 0 (-x,+y,-z), 1 (+x,+y,-z), 2 (-x,-y,-z), 3 (+x,-y,-z), 4 (-x,+y,+z), 5 (+x,+y,+z),
// 6 (-x,-y,+z), 7 (+x,-y,+z); 0, 1, 4, 5 form the top face and 0 and 7 are opposite.

#include "engine/render/RenderTypes.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {
class MeshFilter;
class Node;
} // namespace engine

namespace Corvid::MeshBoxShell {

class MeshBoxShellFactory {
public:
    // One instance per world, made on first use; one process-wide instance while no world exists.
    static MeshBoxShellFactory& GetInstance();

    glm::vec3 CenterPo { 0.0f };
    std::vector<glm::vec3> corners = std::vector<glm::vec3>(8);
    glm::vec3 CenterWorldPos { 0.0f };

    // Box in parent's local space; conernPoint receives the 8 world corners (a model without
    // meshes leaves it as passed and gives a zero box at the local origin).
    engine::Bounds CalculateBoxShell(engine::Node* parent, std::vector<glm::vec3>& conernPoint);
    // 8 world corners of each mesh's local bounds, one group per mesh component.
    std::vector<glm::vec3> CaculateBoxShellCornersPoint(const std::vector<engine::MeshFilter*>& meshFilters);
    std::vector<glm::vec3> GetBoxCornerPositions(const engine::Bounds& box, const engine::Node* parent) const;
    // The same corners into the caller's array (grown to 8 entries when shorter).
    void GetCornersFromLBound(
        const engine::Bounds& localTargetBounds, const engine::Node* parent, std::vector<glm::vec3>& conrns) const;
    // Midpoint of corners 0 and 7.
    glm::vec3 GetCenterWorldPosition(const std::vector<glm::vec3>& cornPoints) const;
};

} // namespace Corvid::MeshBoxShell
