#pragma once
// What the temporary and the ready-made buildings share: the grid over the terrain, laying a
// record's saved cells on it, lookups below a root that never leave it, the project layers by
// name, the type names of the building kinds and the world box of a collision volume.

#include "GridManager.h"
#include "QuerySimBuildingData.h"
#include "SimConfig.h"

#include "engine/render/RenderTypes.h"

#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class BoxCollider;
class Node;
class World;
} // namespace engine

// The member name of a structure or building kind; empty for a value without one.
std::string_view ToString(SimStructureType type);

class SimBuildingUtility {
public:
    // The grid of the configuration's counts from the terrain's lower to its upper corner; none
    // (logged) without terrain data.
    static std::unique_ptr<GridManager> CreateTerrainGrid(const SimConfig& config, engine::Node* terrainObj);
    // Fresh point lists; each saved cell inside the grid becomes a point at pathHeight and its grid
    // cell is marked Structure ("Position is out of grid!" for the others). Returns the sum of the
    // points and their count.
    static glm::vec3 AddSavedCellsAsPoints(
        QuerySimBuildingData& record, GridManager* grid, float pathHeight, int& count);
    // The node a name or a path names below root; none for a path that would climb out of it or
    // start at the top ("..", ".", empty pieces, a leading "/").
    static engine::Node* FindUnderRoot(engine::Node* root, std::string_view path);
    // The index of a named layer; an unnamed world gets the project's number for it.
    static int Layer(engine::World& world, const char* name, int fallback);
    // The type's member name, or its number when it has none.
    static std::string TypeName(SimStructureType type);
    // The box's corners in world space, bounded on the world axes.
    static engine::Bounds WorldBounds(const engine::BoxCollider& box);

    static constexpr int LAYER_PLANE_COLLIDER = 8;
    static constexpr int LAYER_HIDE = 10;
    static constexpr int LAYER_BUILDING = 12;
};
