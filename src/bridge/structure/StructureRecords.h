/*
 * Describes the JSON shape of each structure record by a JsonFields tuple that pairs a wire name
 * with a member; a member left out of the tuple stays out of the JSON. Answer classes derive from
 * XHttpResponseDataSplit and carry their payload in result. Two keys tie the records together:
 * bridge_project_id is the number a sub-project is chosen by, and bridge_project_bim_id links its
 * scheme result to a camera target in BIMStructureConfig. A component is identified by its
 * sub-project id, type and number.
 */
#pragma once
// The structure scene's records: the component types and their display names, the three static
// answer files (scheme, component detail, dated snapshots), the records of the structure
// operations of the back end (declared, not posted by this scene), the unit's scene configuration
// and the picked component. Fields are the wire names, in wire order.

#include "bridge/BridgeRecords.h"

#include "app/BIMConfig.h"
#include "app/BridgeUnitType.h"
#include "app/QueryBridgeBimSchemeData.h"
#include "app/UI_UnitInfoBaseData.h"
#include "app/UnitStateColorRecords.h"

#include "framework/IUIData.h"
#include "framework/JsonRecord.h"

#include "services/http/XHttpResponse.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using app::StructureUnitType;

// The display names of the structure component types; same values as StructureUnitType.
enum class StructureUnitType_CN : int {
    // Each number has to stay equal to its counterpart in StructureUnitType, so that a cast
    // between the enums gives the matching display name: 8 is wall there and 墙体 here. Change both
    // enums together, and both ToString switches with them.
    上部结构 = -2,
    下部结构 = -1,
    其他 = 0,
    地基 = 1,
    门窗 = 2,
    电梯房 = 3,
    地板 = 4,
    护栏 = 5,
    楼顶 = 6,
    楼梯 = 7,
    墙体 = 8,
    外墙 = 9,
    铺装 = 10,
    绿化 = 11,
    道路 = 12,
};

// Member names ("wall", "墙体"); empty for a value without a member.
std::string_view ToString(StructureUnitType type);
// The views point at string literals, so they stay valid for the whole run and need no copy.
std::string_view ToString(StructureUnitType_CN type);

// ---- scheme ("QueryStructureBimSchemeResponse.json", operation 38) -------------------------

struct QueryStructureBimSchemeRequest {
    // Sent for a whole unit; the sub-projects come back as separate entries of the answer's
    // result.
    int project_unit_id = 0;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("project_unit_id", &QueryStructureBimSchemeRequest::project_unit_id) };
    }
};

// One sub-project with its component types.
struct QueryStructureBimSchemeResult {
    int bridge_unit_id = 0;
    // The number ChangeStructureLocation searches for. The view's dictionary is not keyed by it,
    // so the search compares it result by result.
    int bridge_project_id = 0;
    std::string bridge_project_name;
    std::string bridge_project_pile_prefix;
    // The pile positions and the length are kept as the text the answer gives; nothing here parses
    // them, so code that needs numbers has to convert them itself.
    std::string sub_proj_pile_start_string;
    std::string sub_proj_pile_end_string;
    std::string bridge_unit_pile_length;
    // Key of the view's dictionary and the name a camera entry must carry. A result where it is
    // empty is left out by the view, and of two results with the same id the first is kept.
    std::string bridge_project_bim_id;
    std::vector<app::QueryStructureBimSchemeData> details;
    static constexpr auto JsonFields()
    {
        using C = QueryStructureBimSchemeResult;
        // The strings must match the answer's keys exactly; renaming a member is harmless only
        // while its string stays the same.
        return std::tuple { JsonField("bridge_unit_id", &C::bridge_unit_id),
            JsonField("bridge_project_id", &C::bridge_project_id),
            JsonField("bridge_project_name", &C::bridge_project_name),
            JsonField("bridge_project_pile_prefix", &C::bridge_project_pile_prefix),
            JsonField("sub_proj_pile_start_string", &C::sub_proj_pile_start_string),
            JsonField("sub_proj_pile_end_string", &C::sub_proj_pile_end_string),
            JsonField("bridge_unit_pile_length", &C::bridge_unit_pile_length),
            JsonField("bridge_project_bim_id", &C::bridge_project_bim_id), JsonField("details", &C::details) };
    }
};

// The view asks the message body for this very type; a body that does not yield it makes the
// progress condition fail.
class QueryStructureBimSchemeResponse : public Trellis::Runtime::XHttpResponseDataSplit {
public:
    using JsonBase = Trellis::Runtime::XHttpResponseDataSplit;
    // A plain vector, so a missing array and an empty one look alike here, unlike in
    // QueryStructureBimSchemeRangeResponse.
    std::vector<QueryStructureBimSchemeResult> result;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("result", &QueryStructureBimSchemeResponse::result) };
    }
    XHTTP_RESULT_RECORD(QueryStructureBimSchemeResponse)
};

// ---- component detail ("QueryStructureBimDetailSchemeResponse.json", operation 39) ---------

struct QueryStructureBimDetailSchemeRequest {
    int sub_unit_id = 0;
    // OTHER has the value 0, so a request whose type was never set cannot be told from one that
    // asks for OTHER.
    StructureUnitType build_type = StructureUnitType::OTHER;
    std::string build_number;
    int page = -1;
    static constexpr auto JsonFields()
    {
        using C = QueryStructureBimDetailSchemeRequest;
        return std::tuple { JsonField("sub_unit_id", &C::sub_unit_id), JsonField("build_type", &C::build_type),
            JsonField("build_number", &C::build_number), JsonField("page", &C::page) };
    }
};

// Detail of one component, tied to the picked one by bridge_component_number; UI_StructureInfoData
// holds such a record in its result.
struct QueryStructureBimDetailSchemeResult {
    std::string bridge_component_number;
    std::string rate_daily_progress_detail_construction;
    std::string rate_daily_progress_detail_supervision;
    // Kept as text, so comparing or sorting by time needs a conversion first.
    std::string construction_time;
    // Both amounts start at 0, so code that forms a ratio has to test this one first: finish_num 3
    // of 12 gives 0.25, while an unfilled record has no ratio.
    float bridge_build_num = 0.0f;
    float finish_num = 0.0f;
    // Stays None until the answer supplies a state, so None also covers a component without one.
    BridgeUnitState bridge_component_state = BridgeUnitState::None;
    int rate_daily_progress_detail_scheme_num = 0;
    static constexpr auto JsonFields()
    {
        using C = QueryStructureBimDetailSchemeResult;
        return std::tuple { JsonField("bridge_component_number", &C::bridge_component_number),
            JsonField("rate_daily_progress_detail_construction", &C::rate_daily_progress_detail_construction),
            JsonField("rate_daily_progress_detail_supervision", &C::rate_daily_progress_detail_supervision),
            JsonField("construction_time", &C::construction_time),
            JsonField("bridge_build_num", &C::bridge_build_num), JsonField("finish_num", &C::finish_num),
            JsonField("bridge_component_state", &C::bridge_component_state),
            JsonField("rate_daily_progress_detail_scheme_num", &C::rate_daily_progress_detail_scheme_num) };
    }
};

class QueryStructureBimDetailSchemeResponse : public Trellis::Runtime::XHttpResponseDataSplit {
public:
    using JsonBase = Trellis::Runtime::XHttpResponseDataSplit;
    // A list even when the request names one component, so a reader has to allow for no entry or
    // several.
    std::vector<QueryStructureBimDetailSchemeResult> result;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("result", &QueryStructureBimDetailSchemeResponse::result) };
    }
    XHTTP_RESULT_RECORD(QueryStructureBimDetailSchemeResponse)
};

// ---- dated snapshots ("QueryStructureBimSchemeRangeResponse.json", operation 32) -----------

struct QueryStructureBimSchemeRangeRequest {
    int project_unit_id = 0;
    // Whole numbers, unlike the text times in the detail records. The record does not check that
    // time_start comes before time_end; that is up to whoever fills it.
    int time_start = 0;
    int time_end = 0;
    static constexpr auto JsonFields()
    {
        using C = QueryStructureBimSchemeRangeRequest;
        return std::tuple { JsonField("project_unit_id", &C::project_unit_id),
            JsonField("time_start", &C::time_start), JsonField("time_end", &C::time_end) };
    }
};

// One component type inside a sub-project's snapshot, with the entries of its units; the type is
// stated once here for the whole list.
struct QueryStructureBimSchemeRangeTypeData {
    StructureUnitType bridge_component_type = StructureUnitType::OTHER;
    std::vector<app::QueryStructureUnitBimSchemeData> bridge_component_number_process;
    static constexpr auto JsonFields()
    {
        using C = QueryStructureBimSchemeRangeTypeData;
        return std::tuple { JsonField("bridge_component_type", &C::bridge_component_type),
            JsonField("bridge_component_number_process", &C::bridge_component_number_process) };
    }
};

// Has the same ids and name as QueryStructureBimSchemeResult but no pile fields, and its details
// have another element type, so neither record can stand in for the other.
struct QueryStructureBimSchemeRangeSubProjectData {
    int bridge_unit_id = 0;
    int bridge_project_id = 0;
    std::string bridge_project_name;
    std::string bridge_project_bim_id;
    std::vector<QueryStructureBimSchemeRangeTypeData> details;
    static constexpr auto JsonFields()
    {
        using C = QueryStructureBimSchemeRangeSubProjectData;
        return std::tuple { JsonField("bridge_unit_id", &C::bridge_unit_id),
            JsonField("bridge_project_id", &C::bridge_project_id),
            JsonField("bridge_project_name", &C::bridge_project_name),
            JsonField("bridge_project_bim_id", &C::bridge_project_bim_id), JsonField("details", &C::details) };
    }
};

// One snapshot in time. The nesting runs from the snapshot to its sub-projects, then to their
// component types, then to the units of each type, so finding one component's state takes a walk
// through all four levels.
struct QueryStructureBimSchemeRangeResult : TimeDataBase {
    using JsonBase = TimeDataBase;
    std::vector<QueryStructureBimSchemeRangeSubProjectData> detail_sub_project;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("detail_sub_project", &QueryStructureBimSchemeRangeResult::detail_sub_project) };
    }
};

// Test result before reading it. An answer with an empty array gives a vector of size 0, while one
// without the array gives no value at all, and the two can be handled differently.
class QueryStructureBimSchemeRangeResponse : public Trellis::Runtime::XHttpResponseDataSplit {
public:
    using JsonBase = Trellis::Runtime::XHttpResponseDataSplit;
    // None when the answer has no result array.
    std::optional<std::vector<QueryStructureBimSchemeRangeResult>> result;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("result", &QueryStructureBimSchemeRangeResponse::result) };
    }
    XHTTP_RESULT_RECORD(QueryStructureBimSchemeRangeResponse)
};

// ---- daily component detail (operation 31) ------------------------------------------------

struct QueryProjectInfoStructureComponentRateDailyDetailRequest {
    // These three identifying fields have the names and types of those in UI_StructureInfoData, so
    // a picked component's values fit here without conversion.
    int structure_component_project_id_union = 0;
    StructureUnitType structure_component_type = StructureUnitType::OTHER;
    std::string structure_component_number;
    int page = -1;
    static constexpr auto JsonFields()
    {
        using C = QueryProjectInfoStructureComponentRateDailyDetailRequest;
        return std::tuple { JsonField("structure_component_project_id_union", &C::structure_component_project_id_union),
            JsonField("structure_component_type", &C::structure_component_type),
            JsonField("structure_component_number", &C::structure_component_number), JsonField("page", &C::page) };
    }
};

// Every field is text, the day and the date included, so amounts and dates have to be converted
// before any sum or comparison.
struct QueryProjectInfoStructureComponentRateDailyDetailResult {
    std::string structure_component_number;
    std::string rate_daily_progress_detail_day;
    std::string rate_daily_progress_detail_construction;
    std::string rate_daily_progress_detail_supervision;
    std::string rate_daily_progress_detail_date;
    std::string rate_daily_quality_state;
    static constexpr auto JsonFields()
    {
        using C = QueryProjectInfoStructureComponentRateDailyDetailResult;
        return std::tuple { JsonField("structure_component_number", &C::structure_component_number),
            JsonField("rate_daily_progress_detail_day", &C::rate_daily_progress_detail_day),
            JsonField("rate_daily_progress_detail_construction", &C::rate_daily_progress_detail_construction),
            JsonField("rate_daily_progress_detail_supervision", &C::rate_daily_progress_detail_supervision),
            JsonField("rate_daily_progress_detail_date", &C::rate_daily_progress_detail_date),
            JsonField("rate_daily_quality_state", &C::rate_daily_quality_state) };
    }
};

// Registered along with the other answers although this scene does not post the operation, so the
// class can be found by name.
class QueryProjectInfoStructureComponentRateDailyDetailResponse : public Trellis::Runtime::XHttpResponseDataSplit {
public:
    using JsonBase = Trellis::Runtime::XHttpResponseDataSplit;
    std::vector<QueryProjectInfoStructureComponentRateDailyDetailResult> result;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("result", &QueryProjectInfoStructureComponentRateDailyDetailResponse::result) };
    }
    XHTTP_RESULT_RECORD(QueryProjectInfoStructureComponentRateDailyDetailResponse)
};

struct QueryProjectInfoStructureProjectResult : UIPanelData {
    int bridge_project_bridge_unit_id_union = 0;
    int bridge_project_id = 0;
    std::string bridge_project_name;
    std::string bridge_project_bim_id;
    std::string bridge_project_pile_prefix;
    // Start and end are each split into a kilo and a meter text, whereas
    // QueryStructureBimSchemeResult carries one text for each; code that handles both records must
    // join or split them.
    std::string bridge_project_pile_start_kilo;
    std::string bridge_project_pile_start_meter;
    std::string bridge_project_pile_end_kilo;
    std::string bridge_project_pile_end_meter;
    std::string bridge_project_pile_length;
    static constexpr auto JsonFields()
    {
        using C = QueryProjectInfoStructureProjectResult;
        return std::tuple { JsonField("bridge_project_bridge_unit_id_union", &C::bridge_project_bridge_unit_id_union),
            JsonField("bridge_project_id", &C::bridge_project_id), JsonField("bridge_project_name", &C::bridge_project_name),
            JsonField("bridge_project_bim_id", &C::bridge_project_bim_id),
            JsonField("bridge_project_pile_prefix", &C::bridge_project_pile_prefix),
            JsonField("bridge_project_pile_start_kilo", &C::bridge_project_pile_start_kilo),
            JsonField("bridge_project_pile_start_meter", &C::bridge_project_pile_start_meter),
            JsonField("bridge_project_pile_end_kilo", &C::bridge_project_pile_end_kilo),
            JsonField("bridge_project_pile_end_meter", &C::bridge_project_pile_end_meter),
            JsonField("bridge_project_pile_length", &C::bridge_project_pile_length) };
    }
};

// ---- scene configuration ----------------------------------------------------------------

// A camera target of one sub-project; name is its bridge_project_bim_id.
struct BIMStructureLocationData : BIMLocationData {
    using JsonBase = BIMLocationData;
    // Filled at run time; never in the file.
    std::shared_ptr<QueryStructureBimSchemeResult> subProjectData;
    // Empty because the record adds nothing of its own to the file: the name and the other
    // configured values come from BIMLocationData through JsonBase. The tuple is still needed, as
    // it hides the base's own.
    static constexpr auto JsonFields() { return std::tuple {}; }
};

struct UI_BIMStructureData : UIPanelData {
    // Searched from the front by the view, so if two entries share a name the first is used. A
    // sub-project without an entry causes no camera event.
    std::vector<BIMStructureLocationData> arrayStructureLocationData;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("arrayStructureLocationData", &UI_BIMStructureData::arrayStructureLocationData) };
    }
};

// The view keeps it as this type but passes it on as a BIMConfig pointer, and the manager casts
// its stored configuration back. The cast yields null when another kind of configuration is
// loaded, so callers of the manager's Config() have to test for that.
struct BIMStructureConfig : BIMConfig {
    using JsonBase = BIMConfig;
    UI_BIMStructureData uiData;
    // Set by the manager when the configuration arrives; never read from the file.
    BIMUnitStateDict dictBIMUnitStateData;
    static constexpr auto JsonFields() { return std::tuple { JsonField("uiData", &BIMStructureConfig::uiData) }; }
};

// ---- panel records ----------------------------------------------------------------------

// A picked structure component: its sub-project id, type and number (its node's name); result
// is its detail once answered.
struct UI_StructureInfoData : UI_UnitInfoBaseData {
    int structure_component_project_id_union = 0;
    StructureUnitType structure_component_type = StructureUnitType::OTHER;
    std::string structure_component_number;
    // Null until the detail has been answered, so a panel can be shown for a picked component
    // before its detail is there and must test this first.
    std::shared_ptr<QueryStructureBimDetailSchemeResult> result;
    static constexpr auto JsonFields()
    {
        using C = UI_StructureInfoData;
        // Lists the three identifying fields alone; result is left out, so a record rebuilt from
        // JSON has a null detail and has to ask for it again.
        return std::tuple { JsonField("structure_component_project_id_union", &C::structure_component_project_id_union),
            JsonField("structure_component_type", &C::structure_component_type),
            JsonField("structure_component_number", &C::structure_component_number) };
    }
};

// Registers the structure answer records by class name (safe to call more than once).
void RegisterStructureResponseRecords();
