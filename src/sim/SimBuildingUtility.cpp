#include "SimBuildingUtility.h"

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
    return std::make_unique<GridManager>(
        config.gridCellRowCount, config.gridCellColumnCount, origin + bounds.Min(), origin + bounds.Max());
}

glm::vec3 SimBuildingUtility::AddSavedCellsAsPoints(
    QuerySimBuildingData& record, GridManager* grid, float pathHeight, int& count)
{
    record.listPath.clear();
    record.listGridCell.emplace();
    record.listPathTerrain.clear();
    glm::vec3 sum(0.0f);
    count = 0;
    for (const GridCell& saved : record.listSavedGridCell) {
        glm::vec3 centre(0.0f);
        if (!grid || !grid->TryGetCellPosition(saved.x, saved.y, centre)) {
            engine::LogError("Position is out of grid!");
            continue;
        }
        centre.y = pathHeight;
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
    engine::Bounds bounds(glm::vec3(toWorld * glm::vec4(box.center, 1.0f)), glm::vec3(0.0f));
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f);
        bounds.Encapsulate(glm::vec3(toWorld * glm::vec4(box.center + sign * half, 1.0f)));
    }
    return bounds;
}
