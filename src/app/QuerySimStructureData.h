#pragma once
// One structure of the site simulation (road, bridge, tunnel or site facility along a path) as
// the host sends it in JSON. The serialised fields come first, the base record's before the
// record's own; the simulation's run-time state of a structure is not serialised.

#include "framework/JsonRecord.h"
#include "framework/QBody.h"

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

struct GridCell {
    int x = 0;
    int y = 0;
    CellType cellType = CellType::Empty;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("x", &GridCell::x), JsonField("y", &GridCell::y),
            JsonField("cellType", &GridCell::cellType) };
    }
};

class SimStructureDataBase : public QRecord {
public:
    int unit_project_id = 0;
    std::string unit_project_tag;
    std::string unit_project_name;
    SimStructureType type {};
    int subType = 0;
    std::vector<GridCell> listSavedGridCell;
    std::string extensionParams;
    float startPile = 0.0f;
    float endPile = 0.0f;
    float length = 0.0f;
    bool isReachLength = false;
    std::vector<float> listPathLengthSplit;
    std::vector<int> listTunnelRockLevel;

    static constexpr auto JsonFields()
    {
        using R = SimStructureDataBase;
        return std::tuple { JsonField("unit_project_id", &R::unit_project_id),
            JsonField("unit_project_tag", &R::unit_project_tag), JsonField("unit_project_name", &R::unit_project_name),
            JsonField("type", &R::type), JsonField("subType", &R::subType),
            JsonField("listSavedGridCell", &R::listSavedGridCell), JsonField("extensionParams", &R::extensionParams),
            JsonField("startPile", &R::startPile), JsonField("endPile", &R::endPile), JsonField("length", &R::length),
            JsonField("isReachLength", &R::isReachLength), JsonField("listPathLengthSplit", &R::listPathLengthSplit),
            JsonField("listTunnelRockLevel", &R::listTunnelRockLevel) };
    }
};

class QuerySimStructureData : public SimStructureDataBase {
public:
    using JsonBase = SimStructureDataBase;
    static constexpr auto JsonFields() { return std::tuple {}; }
};
