#pragma once
// The state-colour files under the configuration root: rock level to colour text
// ("config_predict_tunnel_rocklevel_color.json"), and bridge and structure component states to
// their colours ("config_bridge_unit_state.json", "config_structure_unit_state.json").

#include "framework/JsonRecord.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct RockLevelColorData {
    std::string rockLevel;
    std::string color;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("rockLevel", &RockLevelColorData::rockLevel),
            JsonField("color", &RockLevelColorData::color) };
    }
};

struct QueryPredicRockLevelColorResponse {
    std::vector<RockLevelColorData> RockLevelColor;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("RockLevelColor", &QueryPredicRockLevelColorResponse::RockLevelColor) };
    }
};

// A 4-byte colour {"r", "g", "b", "a"}, each 0 to 255.
struct StateColor32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("r", &StateColor32::r), JsonField("g", &StateColor32::g),
            JsonField("b", &StateColor32::b), JsonField("a", &StateColor32::a) };
    }
    bool operator==(const StateColor32&) const = default;
};

struct BridgeUnitStateData {
    int state = 0;
    std::string stateName;
    int surfaceType = 0;
    int blendingMode = 0;
    StateColor32 color;
    StateColor32 emission;
    static constexpr auto JsonFields()
    {
        using C = BridgeUnitStateData;
        return std::tuple { JsonField("state", &C::state), JsonField("stateName", &C::stateName),
            JsonField("surfaceType", &C::surfaceType), JsonField("blendingMode", &C::blendingMode),
            JsonField("color", &C::color), JsonField("emission", &C::emission) };
    }
};

// The structure file's entry: the same fields as the bridge's.
struct BIMUnitStateData : BridgeUnitStateData { };

struct BridgeUnitStateConfig {
    std::vector<BridgeUnitStateData> arrayBridgeUnitStateData;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("arrayBridgeUnitStateData", &BridgeUnitStateConfig::arrayBridgeUnitStateData) };
    }
};

struct BIMUnitStateConfig {
    std::vector<BIMUnitStateData> arrayBIMUnitStateData;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("arrayBIMUnitStateData", &BIMUnitStateConfig::arrayBIMUnitStateData) };
    }
};

// Bodies of events 10031 and 17014: state to its record.
using BridgeUnitStateDict = std::map<int, BridgeUnitStateData>;
using BIMUnitStateDict = std::map<int, BIMUnitStateData>;
