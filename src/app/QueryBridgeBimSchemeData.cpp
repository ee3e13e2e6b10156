/*
 * Converts bridge and structure scheme records to and from JSON, one templated reader and one
 * templated writer serving both kinds. Reading starts from a default-built record and overwrites a
 * field only when its key holds a value of the right kind, so one bad field does not spoil the
 * rest. The public functions at the end merely pick the template arguments.
 */
#include "QueryBridgeBimSchemeData.h"

#include "engine/Log.h"

namespace app {

namespace {
using json = nlohmann::json;

void WrongType(const char* key)
{
    engine::LogError(std::string("Wrong type of field ") + key);
}

// Leaves out untouched when the key is absent or null, without logging; only a present value of
// another type is reported.
void Read(const json& j, const char* key, std::string& out)
{
    auto it = j.find(key);
    if (it == j.end() || it->is_null())
        return;
    if (it->is_string())
        out = it->get<std::string>();
    else
        WrongType(key);
}

void Read(const json& j, const char* key, float& out)
{
    auto it = j.find(key);
    if (it == j.end() || it->is_null())
        return;
    // Integers count as numbers too, so 12 reads as 12.0f, while the quoted "12" is logged and
    // skipped.
    if (it->is_number())
        out = it->get<float>();
    else
        WrongType(key);
}

template <class E> void ReadEnum(const json& j, const char* key, E& out)
{
    auto it = j.find(key);
    if (it == j.end() || it->is_null())
        return;
    // Accepts whole numbers only: 3 is cast to the enum, but 3.0 is stored as a floating-point
    // value and is logged instead. The number is not compared with the enumerators.
    if (it->is_number_integer())
        out = static_cast<E>(it->get<long long>());
    else
        WrongType(key);
}

template <class Unit> Unit ReadUnit(const json& j)
{
    Unit u;
    if (!j.is_object())
        return u;
    Read(j, "bridge_component_number", u.bridge_component_number);
    ReadEnum(j, "bridge_component_state", u.bridge_component_state);
    return u;
}

template <class Data, class Unit> Data ReadData(const json& j)
{
    Data d;
    if (!j.is_object())
        return d;
    ReadEnum(j, "bridge_component_type", d.bridge_component_type);
    Read(j, "bridge_component_type_string", d.bridge_component_type_string);
    Read(j, "rate_daily_progress_detail_unit", d.rate_daily_progress_detail_unit);
    Read(j, "total_num", d.total_num);
    Read(j, "rate_daily_progress_detail_num", d.rate_daily_progress_detail_num);
    Read(j, "not_finished", d.not_finished);
    // Each array element yields one unit, even a non-object, which becomes a default unit. The
    // list thus keeps the array's length and order.
    auto it = j.find("bridge_component_number_process");
    if (it != j.end() && it->is_array())
        for (const auto& e : *it)
            d.bridge_component_number_process.push_back(ReadUnit<Unit>(e));
    else if (it != j.end() && !it->is_null())
        WrongType("bridge_component_number_process");
    Read(j, "total_finished_percent", d.total_finished_percent);
    return d;
}

template <class Data> nlohmann::ordered_json WriteData(const Data& d)
{
    // The ordered type keeps keys in insertion order, so the order of these assignments is the
    // order of the output.
    nlohmann::ordered_json j;
    j["bridge_component_type"] = static_cast<int>(d.bridge_component_type);
    j["bridge_component_type_string"] = d.bridge_component_type_string;
    j["rate_daily_progress_detail_unit"] = d.rate_daily_progress_detail_unit;
    j["total_num"] = d.total_num;
    j["rate_daily_progress_detail_num"] = d.rate_daily_progress_detail_num;
    j["not_finished"] = d.not_finished;
    // Created before the loop so that a record without units writes [] instead of lacking the key.
    j["bridge_component_number_process"] = nlohmann::ordered_json::array();
    // The braces hold pairs that start with a string, which the library turns into one object per
    // unit.
    for (const auto& u : d.bridge_component_number_process)
        j["bridge_component_number_process"].push_back({ { "bridge_component_number", u.bridge_component_number },
            { "bridge_component_state", static_cast<int>(u.bridge_component_state) } });
    j["total_finished_percent"] = d.total_finished_percent;
    return j;
}
} // namespace

nlohmann::ordered_json ToJson(const QueryBridgeBimSchemeData& data)
{
    return WriteData(data);
}
nlohmann::ordered_json ToJson(const QueryStructureBimSchemeData& data)
{
    return WriteData(data);
}

QueryBridgeBimSchemeData ReadQueryBridgeBimSchemeData(const nlohmann::json& json)
{
    return ReadData<QueryBridgeBimSchemeData, QueryBridgeUnitBimSchemeData>(json);
}

QueryStructureBimSchemeData ReadQueryStructureBimSchemeData(const nlohmann::json& json)
{
    return ReadData<QueryStructureBimSchemeData, QueryStructureUnitBimSchemeData>(json);
}

} // namespace app
