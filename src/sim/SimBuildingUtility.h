#pragma once
// What the temporary and the ready-made buildings share: the grid over the terrain, laying a
// record's saved cells on it, lookups below a root that never leave it, the project layers by
// name, the type names of the building kinds and the world box of a collision volume.

#include "GridManager.h"
#include "QuerySimBuildingData.h"
#include "SimConfig.h"

#include "app/LayoutEditorRecords.h"

#include "framework/InternalConditionData.h"
#include "framework/QBody.h"

#include "engine/render/RenderTypes.h"

#include <glm/vec3.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class BoxCollider;
class Node;
class World;
} // namespace engine

class QMsg;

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

    // The data of a finished condition, or none; and the node it carries.
    static const QBody* ConditionData(InternalConditionMap& conditions, const char* name);
    static engine::Node* ConditionNode(InternalConditionMap& conditions, const char* name);
    // The "#@" pieces of a host text body: none, logged as "<command> dataStr is null or empty!"
    // or "<command> must has <count> params!", when the text is empty or has fewer pieces.
    static std::optional<std::vector<std::string>> SplitParams(const QBody& body, const char* command, size_t count);
    // A whole number from a piece of the command's text; none with "<command> can not parse to int. ".
    static std::optional<int> ParseParam(const std::string& piece, const char* command);
    // The building a host tag names below root; none with "Can not find temp building with tag ".
    static engine::Node* FindTaggedBuilding(engine::Node* root, const std::string& tag);
    // The building and build type of a "<tag>#@<type>" host text (19055), each failure logged as above.
    struct TaggedBuild {
        std::string tag;
        engine::Node* building;
        int buildType;
    };
    static std::optional<TaggedBuild> ReadTaggedBuild(const QMsg* msg, engine::Node* root, const char* command);
    // The step definition of a build type, or none.
    static const QuerySimBuildingStepResult* FindStep(
        const std::vector<QuerySimBuildingStepResult>* steps, int buildType);

    static constexpr int LAYER_PLANE_COLLIDER = 8;
    static constexpr int LAYER_HIDE = 10;
    static constexpr int LAYER_BUILDING = 12;
};
