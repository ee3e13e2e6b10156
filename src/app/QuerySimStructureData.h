#pragma once
// One structure of the site simulation (road, bridge, tunnel or site facility along a path): the
// serialised fields the host and the saved scene document carry (the base record's first), and
// the simulation's run-time state, which is never serialised. The host bridge parses the host's
// JSON into it; the simulation fills and reads the run-time part.

#include "framework/JsonRecord.h"
#include "framework/QBody.h"

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

enum class SimStructureType : int {
    Tunnel = 1,
    Bridge = 2,
    Road = 3,
    Project = 99,
    XMB = 101,
    BHZ = 102,
    GJJGC = 103,
    CLKF = 104,
    ZYKF = 105,
};

enum class CellType : int { Empty = 0, Tunnel = 1, Bridge = 2, Road = 3, Structure = 4 };

// One cell of the simulation grid: column x, row y and what occupies it. Equality and the hash
// go by the indices alone; the mark is not compared.
struct GridCell {
    int x = 0;
    int y = 0;
    CellType cellType = CellType::Empty;
    bool operator==(const GridCell& other) const { return x == other.x && y == other.y; }
    // hash(x) * 7907 + hash(y) + 664293005, wrapping in 32 bits.
    int32_t GetHashCode() const
    {
        return int32_t(uint32_t(x) * 7907u + uint32_t(y) + 664293005u);
    }
    // "x, y", for example "3, 7".
    std::string ToString() const { return std::to_string(x) + ", " + std::to_string(y); }
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("x", &GridCell::x), JsonField("y", &GridCell::y),
            JsonField("cellType", &GridCell::cellType) };
    }
};

// Head of every structure and building record.
class SimStructureDataBase : public QRecord {
public:
    int unit_project_id = 0;
    std::string unit_project_tag;
    std::string unit_project_name;
    SimStructureType type {};
    int subType = 0;
    std::vector<GridCell> listSavedGridCell;
    std::string extensionParams;

    // Run time only.
    std::vector<glm::vec3> listPath;
    // Absent until the simulation has laid the record on its grid.
    std::optional<std::vector<GridCell>> listGridCell;
    std::vector<glm::vec3> listPathTerrain;
    bool hasChanged = false;
    engine::Handle<engine::Node> model;

    static constexpr auto JsonFields()
    {
        using R = SimStructureDataBase;
        return std::tuple { JsonField("unit_project_id", &R::unit_project_id),
            JsonField("unit_project_tag", &R::unit_project_tag), JsonField("unit_project_name", &R::unit_project_name),
            JsonField("type", &R::type), JsonField("subType", &R::subType),
            JsonField("listSavedGridCell", &R::listSavedGridCell), JsonField("extensionParams", &R::extensionParams) };
    }
};

class QuerySimStructureData : public SimStructureDataBase {
public:
    float startPile = 0.0f;
    float endPile = 0.0f;
    float length = 0.0f;
    bool isReachLength = false;
    std::vector<float> listPathLengthSplit;
    std::vector<int> listTunnelRockLevel;

    // Run time only: the path object and its line, the swept-model builder, the smoothed path's
    // control points and line samples, the neighbours sharing an end cell and the point count of
    // the last full model build.
    engine::Handle<engine::Node> path;
    engine::Handle<engine::Component> lineRenderer;
    engine::Handle<engine::Component> modelingManager;
    std::vector<glm::vec3> listPathControl;
    std::vector<glm::vec3> listPathLineRenderer;
    std::weak_ptr<QuerySimStructureData> prev;
    std::weak_ptr<QuerySimStructureData> next;
    int lastPathCount = 0;

    using JsonBase = SimStructureDataBase;
    static constexpr auto JsonFields()
    {
        using R = QuerySimStructureData;
        return std::tuple { JsonField("startPile", &R::startPile), JsonField("endPile", &R::endPile),
            JsonField("length", &R::length), JsonField("isReachLength", &R::isReachLength),
            JsonField("listPathLengthSplit", &R::listPathLengthSplit),
            JsonField("listTunnelRockLevel", &R::listTunnelRockLevel) };
    }
};

template <>
struct std::hash<GridCell> {
    size_t operator()(const GridCell& cell) const noexcept { return size_t(uint32_t(cell.GetHashCode())); }
};
