/*
 * Helpers for the buildings on the simulation terrain: they lay out the grid, turn a record's
 * saved cells into path points on it, and resolve nodes, layers, bounds, conditions and host
 * command text. ReadTaggedBuild chains SplitParams, ParseParam and FindTaggedBuilding and stops at
 * the first that fails. FindTaggedBuilding goes through FindUnderRoot, and ConditionNode through
 * ConditionData. Node lookups and text parsing report failure as null or an empty optional, so a
 * caller has to test the result first.
 */
#include "SimBuildingUtility.h"

#include "app/CommandText.h"

#include "framework/QMsg.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainData.h"

#include <glm/glm.hpp>

std::string_view ToString(SimStructureType type)
{
    switch (type) {
    case SimStructureType::Tunnel:
        return "Tunnel";
    case SimStructureType::Bridge:
        return "Bridge";
    case SimStructureType::Road:
        return "Road";
    case SimStructureType::Project:
        return "Project";
    case SimStructureType::XMB:
        return "XMB";
    case SimStructureType::BHZ:
        return "BHZ";
    case SimStructureType::GJJGC:
        return "GJJGC";
    case SimStructureType::CLKF:
        return "CLKF";
    case SimStructureType::ZYKF:
        return "ZYKF";
    }
    // Reached by a number cast to the enum that matches no case; TypeName relies on the empty
    // result to fall back to digits.
    return {};
}

std::unique_ptr<GridManager> SimBuildingUtility::CreateTerrainGrid(const SimConfig& config, engine::Node* terrainObj)
{
    engine::Terrain* terrain = terrainObj ? terrainObj->GetComponentInChildren<engine::Terrain>(true) : nullptr;
    const std::shared_ptr<engine::TerrainData> data = terrain ? terrain->terrainData() : nullptr;
    if (!data) {
        engine::LogError("Sim terrain data is null!");
        return nullptr;
    }
    const engine::Bounds bounds = data->LocalBounds();
    const glm::vec3 origin = terrain->GetNode()->GetPosition();
    // The node's position shifts the local corners: a terrain at (100, 0, 50) with local bounds
    // (0, 0, 0) to (500, 80, 500) gives a grid from (100, 0, 50) to (600, 80, 550).
    return std::make_unique<GridManager>(
        config.gridCellRowCount, config.gridCellColumnCount, origin + bounds.Min(), origin + bounds.Max());
}

glm::vec3 SimBuildingUtility::AddSavedCellsAsPoints(
    QuerySimBuildingData& record, GridManager* grid, float pathHeight, int& count)
{
    record.listPath.clear();
    // The cell list is engaged even when nothing was saved, so afterwards it is empty rather than
    // absent.
    record.listGridCell.emplace();
    record.listPathTerrain.clear();
    glm::vec3 sum(0.0f);
    count = 0;
    for (const GridCell& saved : record.listSavedGridCell) {
        glm::vec3 centre(0.0f);
        // A skipped cell adds to neither sum nor count: three saved cells with one outside give
        // the sum of two points and a count of 2. With no grid the count stays 0, so check it
        // before dividing.
        if (!grid || !grid->TryGetCellPosition(saved.x, saved.y, centre)) {
            engine::LogError("Position is out of grid!");
            continue;
        }
        centre.y = pathHeight;
        // The reference reaches into the grid itself. The type is set before the cell is copied
        // into the record, so grid and record agree on Structure.
        GridCell& cell = (*grid)(saved.x, saved.y);
        cell.cellType = CellType::Structure;
        record.listPath.push_back(centre);
        record.listPathTerrain.push_back(centre);
        record.listGridCell->push_back(cell);
        record.hasChanged = true;
        sum += centre;
        ++count;
    }
    return sum;
}

engine::Node* SimBuildingUtility::FindUnderRoot(engine::Node* root, std::string_view path)
{
    if (!root || path.empty())
        return nullptr;
    // Walks the pieces between slashes and finishes before Find is called. For "a/b" it checks
    // "a", moves start to 2, checks "b" and leaves the loop; "a/" is refused because its last
    // piece is empty.
    for (size_t start = 0;;) {
        const size_t slash = path.find('/', start);
        const std::string_view piece = path.substr(start, slash == std::string_view::npos ? slash : slash - start);
        if (piece.empty() || piece == "." || piece == "..") {
            engine::LogError("Refused a building path that leaves its root: " + std::string(path));
            return nullptr;
        }
        if (slash == std::string_view::npos)
            break;
        start = slash + 1;
    }
    return root->Find(path);
}

int SimBuildingUtility::Layer(engine::World& world, const char* name, int fallback)
{
    int layer = world.NameToLayer(name);
    // The fallback slot is named only while it is free. If another name holds it, the negative
    // result of the lookup is returned, so test the index before using it as a layer.
    if (layer < 0 && world.LayerToName(fallback).empty()) {
        world.SetLayerName(fallback, name);
        layer = fallback;
    }
    return layer;
}

std::string SimBuildingUtility::TypeName(SimStructureType type)
{
    const std::string_view name = ToString(type);
    return name.empty() ? std::to_string(int(type)) : std::string(name);
}

engine::Bounds SimBuildingUtility::WorldBounds(const engine::BoxCollider& box)
{
    const glm::mat4& toWorld = box.GetNode()->LocalToWorld();
    const glm::vec3 half = box.size * 0.5f;
    // Starts as a point at the box's centre and grows by the corners. The transform may rotate the
    // box, so any corner can be the outermost: a cube of side 2 turned 45 degrees about y ends up
    // about 2.83 wide in x and z.
    engine::Bounds bounds(glm::vec3(toWorld * glm::vec4(box.center, 1.0f)), glm::vec3(0.0f));
    for (int corner = 0; corner < 8; ++corner) {
        // The three low bits of the counter pick the signs of x, y and z; corner 5 (binary 101)
        // gives (1, -1, 1).
        const glm::vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f);
        bounds.Encapsulate(glm::vec3(toWorld * glm::vec4(box.center + sign * half, 1.0f)));
    }
    return bounds;
}

const QBody* SimBuildingUtility::ConditionData(InternalConditionMap& conditions, const char* name)
{
    const InternalConditionData* data = conditions.get(std::string(name));
    // Points into the stored condition, so it must not be kept longer than that condition.
    return data ? &data->data : nullptr;
}

engine::Node* SimBuildingUtility::ConditionNode(InternalConditionMap& conditions, const char* name)
{
    const QBody* body = ConditionData(conditions, name);
    const auto* handle = body ? body->As<engine::Handle<engine::Node>>() : nullptr;
    return handle ? handle->Get() : nullptr;
}

std::optional<std::vector<std::string>> SimBuildingUtility::SplitParams(
    const QBody& body, const char* command, size_t count)
{
    const std::string* text = body.As<std::string>();
    if (!text || text->empty()) {
        engine::LogError(std::string(command) + " dataStr is null or empty!");
        return std::nullopt;
    }
    std::vector<std::string> parts = CommandText::Split(*text);
    // The count is a minimum; surplus pieces stay in the result. ReadTaggedBuild asks for 2 and
    // ignores a third.
    if (parts.size() < count) {
        engine::LogError(std::string(command) + " must has " + std::to_string(count) + " params!");
        return std::nullopt;
    }
    return parts;
}

std::optional<int> SimBuildingUtility::ParseParam(const std::string& piece, const char* command)
{
    std::optional<int> value = CommandText::ParseInt(piece);
    if (!value)
        engine::LogError(std::string(command) + " can not parse to int. " + piece);
    return value;
}

std::optional<SimBuildingUtility::TaggedBuild> SimBuildingUtility::ReadTaggedBuild(
    const QMsg* msg, engine::Node* root, const char* command)
{
    // A missing message is treated as an empty body and so gets the same log line as empty text.
    const auto parts = SplitParams(msg ? msg->Body : QBody(), command, 2);
    if (!parts)
        return std::nullopt;
    // The number is parsed before the node is looked up, so a bad type is logged without a search.
    // "T1#@3" gives tag "T1" and build type 3.
    const std::optional<int> type = ParseParam((*parts)[1], command);
    if (!type)
        return std::nullopt;
    engine::Node* building = FindTaggedBuilding(root, (*parts)[0]);
    if (!building)
        return std::nullopt;
    return TaggedBuild { (*parts)[0], building, *type };
}

engine::Node* SimBuildingUtility::FindTaggedBuilding(engine::Node* root, const std::string& tag)
{
    engine::Node* building = FindUnderRoot(root, tag);
    if (!building)
        engine::LogError("Can not find temp building with tag " + tag);
    return building;
}

const QuerySimBuildingStepResult* SimBuildingUtility::FindStep(
    const std::vector<QuerySimBuildingStepResult>* steps, int buildType)
{
    if (steps)
        for (const QuerySimBuildingStepResult& step : *steps)
            if (step.build_type == buildType)
                return &step;
    return nullptr;
}
