/*
 * Defines the scheme records as plain value types, with one template for the element and a small
 * unit type for each view. The template joins a component type enum to a unit type, and the two
 * aliases at the end fix the pairs in use. The functions below convert whole elements, units
 * included, to and from JSON.
 */
#pragma once
// Scheme answer records of the bridge and structure views: one element per component type of a
// sub-project. Read leniently from JSON (missing keys keep defaults, wrong types are logged and keep
// defaults), written in declaration order.

#include "BridgeUnitType.h"

#include "framework/JsonRecord.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace app {

// One component of a bridge: its number and its state, which is None until a value has been read.
struct QueryBridgeUnitBimSchemeData {
    std::string bridge_component_number;
    BridgeUnitState bridge_component_state = BridgeUnitState::None;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("bridge_component_number", &QueryBridgeUnitBimSchemeData::bridge_component_number),
            JsonField("bridge_component_state", &QueryBridgeUnitBimSchemeData::bridge_component_state) };
    }
};

// Has the same keys as the bridge unit, including the bridge_ prefix and the shared state enum,
// but is a distinct type.
struct QueryStructureUnitBimSchemeData {
    std::string bridge_component_number;
    BridgeUnitState bridge_component_state = BridgeUnitState::None;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("bridge_component_number", &QueryStructureUnitBimSchemeData::bridge_component_number),
            JsonField("bridge_component_state", &QueryStructureUnitBimSchemeData::bridge_component_state) };
    }
};

// Type must have an enumerator OTHER, which stands until a type is read. A new field has to be
// added to the member list, to JsonFields, and to both ReadData and WriteData, which name the keys
// by hand.
template <class Type, class Unit> struct BimSchemeData {
    Type bridge_component_type = Type::OTHER;
    std::string bridge_component_type_string;
    std::string rate_daily_progress_detail_unit;
    float total_num = 0.0f;
    float rate_daily_progress_detail_num = 0.0f;
    float not_finished = 0.0f;
    std::vector<Unit> bridge_component_number_process;
    float total_finished_percent = 0.0f;
    static constexpr auto JsonFields()
    {
        using C = BimSchemeData;
        return std::tuple { JsonField("bridge_component_type", &C::bridge_component_type),
            JsonField("bridge_component_type_string", &C::bridge_component_type_string),
            JsonField("rate_daily_progress_detail_unit", &C::rate_daily_progress_detail_unit),
            JsonField("total_num", &C::total_num),
            JsonField("rate_daily_progress_detail_num", &C::rate_daily_progress_detail_num),
            JsonField("not_finished", &C::not_finished),
            JsonField("bridge_component_number_process", &C::bridge_component_number_process),
            JsonField("total_finished_percent", &C::total_finished_percent) };
    }
};

using QueryBridgeBimSchemeData = BimSchemeData<BridgeUnitType, QueryBridgeUnitBimSchemeData>;
using QueryStructureBimSchemeData = BimSchemeData<StructureUnitType, QueryStructureUnitBimSchemeData>;

// The two aliases are different instantiations of the template, which is what lets ToJson be
// overloaded on them.
nlohmann::ordered_json ToJson(const QueryBridgeBimSchemeData& data);
nlohmann::ordered_json ToJson(const QueryStructureBimSchemeData& data);
// Never throws; a non-object reads as the defaults.
QueryBridgeBimSchemeData ReadQueryBridgeBimSchemeData(const nlohmann::json& json);
QueryStructureBimSchemeData ReadQueryStructureBimSchemeData(const nlohmann::json& json);

} // namespace app
