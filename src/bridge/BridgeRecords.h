/*
 * Describes the bridge scene's JSON messages as plain structs whose static JsonFields tables pair
 * wire names with member pointers. Requests carry the parameters; the state, snapshot and material
 * results nest from sub-project to component type to component; the response classes hold those
 * results on top of a shared response base. Where a JsonBase alias is given it names the base
 * record, and JsonFields lists just the struct's own members. Members left out of the tables are
 * filled at run time, so code that reads them has to allow for their not being set yet.
 */
#pragma once
// The bridge scene's records: the back end's component states, details, dated snapshots and
// inspections with their requests, the unit's scene configuration, the timeline's data and the
// picked component. Fields are the wire names, in wire order.

#include "UI_TimelineData.h"

#include "app/BIMConfig.h"
#include "app/BridgeUnitType.h"
#include "app/QueryBridgeBimSchemeData.h"
#include "app/TimeDataBase.h"
#include "app/UI_UnitInfoBaseData.h"
#include "app/UnitStateColorRecords.h"

#include "framework/IUIData.h"
#include "framework/JsonRecord.h"
#include "framework/OrderedMap.h"

#include "services/http/XHttpResponse.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using app::BridgeUnitState;
using app::BridgeUnitType;

// ---- component states (operation 2) -----------------------------------------------------

struct QueryBridgeBimSchemeRequest {
    // The request covers a whole unit: the answer lists its sub-projects with their types and
    // components, so there is no narrower filter to set here.
    int project_unit_id = 0;
    // Each entry ties a wire name to a member pointer. A new member stays off the wire until it
    // has an entry, and a member can be renamed freely as long as the quoted name stays. The table
    // is static, so it can be read without an instance.
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("project_unit_id", &QueryBridgeBimSchemeRequest::project_unit_id) };
    }
};

// One sub-project with its component types.
struct QueryBridgeBimSchemeResult {
    int bridge_unit_id = 0;
    int bridge_project_id = 0;
    std::string bridge_project_name;
    std::string bridge_project_pile_prefix;
    // Pile positions and the length are kept as text, so any arithmetic on them needs parsing
    // first.
    std::string sub_proj_pile_start_string;
    std::string sub_proj_pile_end_string;
    std::string bridge_unit_pile_length;
    // Names the sub-project's node below the bridge root. BridgeStateColouring::ApplyToModel looks
    // the node up by the key of its map and does not read this field, so the two have to agree.
    std::string bridge_project_bim_id;
    // One entry for a component type, with its components and their states nested inside.
    // SyncDataToModel takes the state of the QM part from the first QM entry, so the order of the
    // entries can matter.
    std::vector<app::QueryBridgeBimSchemeData> details;
    static constexpr auto JsonFields()
    {
        using C = QueryBridgeBimSchemeResult;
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

// The plain vector makes a missing result array and an empty one look alike: both read as no
// sub-projects. The snapshot and inspection responses keep the two cases apart with an optional.
class QueryBridgeBimSchemeResponse : public Trellis::Runtime::XHttpResponseDataSplit {
public:
    using JsonBase = Trellis::Runtime::XHttpResponseDataSplit;
    std::vector<QueryBridgeBimSchemeResult> result;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("result", &QueryBridgeBimSchemeResponse::result) };
    }
    // Goes together with this class's RegisterResultRecord call in RegisterBridgeResponseRecords.
    // A response class added to this header needs its own call there before the registry can find
    // it by name.
    XHTTP_RESULT_RECORD(QueryBridgeBimSchemeResponse)
};

// ---- component detail (operation 5) -----------------------------------------------------

struct QueryBridgeBimDetailSchemeRequest {
    // The model finds a component by its number below a type node of a sub-project, so a number
    // alone does not identify one. That is why sub-project, type and number travel together.
    int sub_unit_id = 0;
    BridgeUnitType build_type = BridgeUnitType::OTHER;
    // Text rather than an integer, because component numbers are also node names: "07" and "7"
    // would be two different components.
    std::string build_number;
    int page = -1;
    static constexpr auto JsonFields()
    {
        using C = QueryBridgeBimDetailSchemeRequest;
        return std::tuple { JsonField("sub_unit_id", &C::sub_unit_id), JsonField("build_type", &C::build_type),
            JsonField("build_number", &C::build_number), JsonField("page", &C::page) };
    }
};

// The answer for one picked component. UI_BridgeInfoData shares it by pointer, so several holders
// can see the same detail without copying it.
struct QueryBridgeBimDetailSchemeResult {
    std::string bridge_component_number;
    std::string rate_daily_progress_detail_construction;
    std::string rate_daily_progress_detail_supervision;
    std::string construction_time;
    // These amounts are floats, unlike the whole numbers of the material summary, so testing them
    // for equality can fail on rounding.
    float bridge_build_num = 0.0f;
    float finish_num = 0.0f;
    // Starts as None, so a record that never received a state is not mistaken for a finished
    // component.
    BridgeUnitState bridge_component_state = BridgeUnitState::None;
    int rate_daily_progress_detail_scheme_num = 0;
    static constexpr auto JsonFields()
    {
        using C = QueryBridgeBimDetailSchemeResult;
        return std::tuple { JsonField("bridge_component_number", &C::bridge_component_number),
            JsonField("rate_daily_progress_detail_construction", &C::rate_daily_progress_detail_construction),
            JsonField("rate_daily_progress_detail_supervision", &C::rate_daily_progress_detail_supervision),
            JsonField("construction_time", &C::construction_time),
            JsonField("bridge_build_num", &C::bridge_build_num), JsonField("finish_num", &C::finish_num),
            JsonField("bridge_component_state", &C::bridge_component_state),
            JsonField("rate_daily_progress_detail_scheme_num", &C::rate_daily_progress_detail_scheme_num) };
    }
};

class QueryBridgeBimDetailSchemeResponse : public Trellis::Runtime::XHttpResponseDataSplit {
public:
    using JsonBase = Trellis::Runtime::XHttpResponseDataSplit;
    // A list even though the request names a single component: readers have to cope with no entry
    // at all before taking the first one.
    std::vector<QueryBridgeBimDetailSchemeResult> result;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("result", &QueryBridgeBimDetailSchemeResponse::result) };
    }
    XHTTP_RESULT_RECORD(QueryBridgeBimDetailSchemeResponse)
};

// ---- dated snapshots (operation 28) -----------------------------------------------------

struct QueryBridgeBimSchemeRangeRequest {
    int project_unit_id = 0;
    // Both bounds are integers, whereas the detail and inspection records hold their times as
    // text, so they cannot be compared without a conversion.
    int time_start = 0;
    int time_end = 0;
    static constexpr auto JsonFields()
    {
        using C = QueryBridgeBimSchemeRangeRequest;
        return std::tuple { JsonField("project_unit_id", &C::project_unit_id),
            JsonField("time_start", &C::time_start), JsonField("time_end", &C::time_end) };
    }
};

// Has the same two member names that SyncDataToModel reads from app::QueryBridgeBimSchemeData, but
// it is a separate type. A snapshot therefore has to be copied into a QueryBridgeBimSchemeResult
// before that method can paint it.
struct QueryBridgeBimSchemeRangeTypeData {
    BridgeUnitType bridge_component_type = BridgeUnitType::OTHER;
    std::vector<app::QueryBridgeUnitBimSchemeData> bridge_component_number_process;
    static constexpr auto JsonFields()
    {
        using C = QueryBridgeBimSchemeRangeTypeData;
        return std::tuple { JsonField("bridge_component_type", &C::bridge_component_type),
            JsonField("bridge_component_number_process", &C::bridge_component_number_process) };
    }
};

// Leaves out the pile prefix, pile range and length that QueryBridgeBimSchemeResult has, so a
// result built from a snapshot keeps those strings empty unless they are taken from elsewhere.
struct QueryBridgeBimSchemeRangeSubProjectData {
    int bridge_unit_id = 0;
    int bridge_project_id = 0;
    std::string bridge_project_name;
    std::string bridge_project_bim_id;
    std::vector<QueryBridgeBimSchemeRangeTypeData> details;
    static constexpr auto JsonFields()
    {
        using C = QueryBridgeBimSchemeRangeSubProjectData;
        return std::tuple { JsonField("bridge_unit_id", &C::bridge_unit_id),
            JsonField("bridge_project_id", &C::bridge_project_id),
            JsonField("bridge_project_name", &C::bridge_project_name),
            JsonField("bridge_project_bim_id", &C::bridge_project_bim_id), JsonField("details", &C::details) };
    }
};

// One snapshot of all its sub-projects. What dates it comes from TimeDataBase, which JsonBase
// names so that the base's fields belong to the record too.
struct QueryBridgeBimSchemeRangeResult : TimeDataBase {
    using JsonBase = TimeDataBase;
    std::vector<QueryBridgeBimSchemeRangeSubProjectData> detail_sub_project;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("detail_sub_project", &QueryBridgeBimSchemeRangeResult::detail_sub_project) };
    }
};

// Test the optional before walking it, since dereferencing an empty one is undefined behaviour. A
// present but empty vector is a different case: the array came and held no snapshots.
class QueryBridgeBimSchemeRangeResponse : public Trellis::Runtime::XHttpResponseDataSplit {
public:
    using JsonBase = Trellis::Runtime::XHttpResponseDataSplit;
    // None when the answer has no result array.
    std::optional<std::vector<QueryBridgeBimSchemeRangeResult>> result;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("result", &QueryBridgeBimSchemeRangeResponse::result) };
    }
    XHTTP_RESULT_RECORD(QueryBridgeBimSchemeRangeResponse)
};

// ---- material summary (a static file) ---------------------------------------------------

// One component type of a sub-project: its consumption figures and the component numbers within
// and over plan.
struct QueryBridgeMaterialSummaryData {
    // The type comes twice, as an enumerator here and as text in the next field. Nothing in the
    // record keeps the two in agreement.
    BridgeUnitType bridge_component_type = BridgeUnitType::OTHER;
    std::string bridge_component_type_string;
    std::string rate_daily_progress_detail_unit;
    int total_num = 0;
    int rate_month_plan_detail_num = 0;
    int rate_daily_progress_detail_num = 0;
    int not_finished = 0;
    // The three lists hold component numbers as text, in the form used for node names. The record
    // does not check that the total list is the union of the other two, so code should not derive
    // one from another without looking.
    std::vector<std::string> bridge_component_number_normal;
    std::vector<std::string> bridge_component_number_exceed;
    std::vector<std::string> bridge_component_number_total;
    static constexpr auto JsonFields()
    {
        using C = QueryBridgeMaterialSummaryData;
        return std::tuple { JsonField("bridge_component_type", &C::bridge_component_type),
            JsonField("bridge_component_type_string", &C::bridge_component_type_string),
            JsonField("rate_daily_progress_detail_unit", &C::rate_daily_progress_detail_unit),
            JsonField("total_num", &C::total_num), JsonField("rate_month_plan_detail_num", &C::rate_month_plan_detail_num),
            JsonField("rate_daily_progress_detail_num", &C::rate_daily_progress_detail_num),
            JsonField("not_finished", &C::not_finished),
            JsonField("bridge_component_number_normal", &C::bridge_component_number_normal),
            JsonField("bridge_component_number_exceed", &C::bridge_component_number_exceed),
            JsonField("bridge_component_number_total", &C::bridge_component_number_total) };
    }
};

// One sub-project of the material summary; bridge_project_bim_id names its node in the model.
struct QueryBridgeMaterialSummaryResult {
    int bridge_unit_id = 0;
    int bridge_project_id = 0;
    std::string bridge_project_name;
    std::string bridge_project_bim_id;
    std::vector<QueryBridgeMaterialSummaryData> details;
    static constexpr auto JsonFields()
    {
        using C = QueryBridgeMaterialSummaryResult;
        return std::tuple { JsonField("bridge_unit_id", &C::bridge_unit_id),
            JsonField("bridge_project_id", &C::bridge_project_id),
            JsonField("bridge_project_name", &C::bridge_project_name),
            JsonField("bridge_project_bim_id", &C::bridge_project_bim_id), JsonField("details", &C::details) };
    }
};

// Its data is a static file, yet it has the same base as the answers to the operations and is
// registered along with them, so it can be read in the same way.
class QueryBridgeMaterialSummaryResponse : public Trellis::Runtime::XHttpResponseDataSplit {
public:
    using JsonBase = Trellis::Runtime::XHttpResponseDataSplit;
    std::vector<QueryBridgeMaterialSummaryResult> result;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("result", &QueryBridgeMaterialSummaryResponse::result) };
    }
    XHTTP_RESULT_RECORD(QueryBridgeMaterialSummaryResponse)
};

// ---- inspections (operation 6) ----------------------------------------------------------

enum class InspectionType : int { Safety = 0, Quality = 1 };
// Gives "Safety" or "Quality". The views point at string literals, so they stay valid for the
// whole run and need no copy.
std::string_view ToString(InspectionType type);

struct QueryInspectionRectificationUnitRequest {
    int project_unit_id = 0;
    int tunnel_id = 0;
    static constexpr auto JsonFields()
    {
        using C = QueryInspectionRectificationUnitRequest;
        return std::tuple { JsonField("project_unit_id", &C::project_unit_id), JsonField("tunnel_id", &C::tunnel_id) };
    }
};

// One inspection. Topic, pile and date are plain text, so sorting by date compares characters and
// follows the calendar only if the text format does.
struct QueryInspectionRectificationUnitData {
    std::string inspection_id;
    std::string inspection_pile;
    std::string inspection_topic;
    std::string inspection_date;
    // Starts as Safety, the enumerator with value 0, so an entry whose type was never filled in
    // looks like a safety inspection. The list that holds the entry tells its kind as well.
    InspectionType inspection_type = InspectionType::Safety;
    static constexpr auto JsonFields()
    {
        using C = QueryInspectionRectificationUnitData;
        return std::tuple { JsonField("inspection_id", &C::inspection_id),
            JsonField("inspection_pile", &C::inspection_pile), JsonField("inspection_topic", &C::inspection_topic),
            JsonField("inspection_date", &C::inspection_date), JsonField("inspection_type", &C::inspection_type) };
    }
};

// One inspected unit; scenic_flag is the path of its node under "Model/Bridges".
struct QueryInspectionRectificationUnitResult {
    int unit_id = 0;
    std::string scenic_flag;
    int project_unit_type = 0;
    std::string pile_start;
    std::string pile_end;
    // The two kinds come in separate lists, while an InspectionGroupData has room for one type and
    // one list. A unit with 2 safety and 3 quality inspections therefore fills two groups, of 2
    // and 3 entries.
    std::vector<QueryInspectionRectificationUnitData> safety_inspections;
    std::vector<QueryInspectionRectificationUnitData> quality_inspections;
    static constexpr auto JsonFields()
    {
        using C = QueryInspectionRectificationUnitResult;
        return std::tuple { JsonField("unit_id", &C::unit_id), JsonField("scenic_flag", &C::scenic_flag),
            JsonField("project_unit_type", &C::project_unit_type), JsonField("pile_start", &C::pile_start),
            JsonField("pile_end", &C::pile_end), JsonField("safety_inspections", &C::safety_inspections),
            JsonField("quality_inspections", &C::quality_inspections) };
    }
};

// Follows the snapshot response: an absent array leaves the optional empty, while an array without
// units gives an empty vector. Check for the first before looping.
class QueryInspectionRectificationUnitResponse : public Trellis::Runtime::XHttpResponseDataSplit {
public:
    using JsonBase = Trellis::Runtime::XHttpResponseDataSplit;
    // None when the answer has no result array.
    std::optional<std::vector<QueryInspectionRectificationUnitResult>> result;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("result", &QueryInspectionRectificationUnitResponse::result) };
    }
    XHTTP_RESULT_RECORD(QueryInspectionRectificationUnitResponse)
};

// A marker's inspections, sent to the host with reply 9.
struct InspectionGroupData {
    // Given once for the whole group, although each entry has an inspection_type of its own.
    // Whoever fills the group has to keep them equal.
    InspectionType type = InspectionType::Safety;
    std::vector<QueryInspectionRectificationUnitData> arrayInspectionData;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("type", &InspectionGroupData::type),
            JsonField("arrayInspectionData", &InspectionGroupData::arrayInspectionData) };
    }
};

// ---- scene configuration ----------------------------------------------------------------

// A camera target of one sub-project; name is its bridge_project_bim_id.
struct BIMBridgeLocationData : BIMLocationData {
    using JsonBase = BIMLocationData;
    // Filled at run time by the bridge panel; never in the file.
    std::shared_ptr<QueryBridgeBimSchemeResult> subProjectData;
    // Deliberately empty, as the wire form is that of the base alone. Removing it would let a
    // JsonFields inherited from BIMLocationData answer for this type as well, so the base's fields
    // could be counted twice.
    static constexpr auto JsonFields() { return std::tuple {}; }
};

// The panel's part of the configuration. Its locations are held by value, but their subProjectData
// is a shared pointer, so a copy of this record still refers to the same sub-project results.
struct UI_BIMBridgeData : UIPanelData {
    std::vector<BIMBridgeLocationData> arrayBridgeLocationData;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("arrayBridgeLocationData", &UI_BIMBridgeData::arrayBridgeLocationData) };
    }
};

struct BIMBridgeConfig : BIMConfig {
    using JsonBase = BIMConfig;
    UI_BIMBridgeData uiData;
    // Set by the manager when the configuration arrives; never read from the file.
    BridgeUnitStateDict dictBridgeUnitStateData;
    // Lists uiData alone, which is what keeps dictBridgeUnitStateData out of the file.
    // GeneratMaterialsCache looks such a dictionary up by the state's number, and a state without
    // an entry falls back to built-in colours.
    static constexpr auto JsonFields() { return std::tuple { JsonField("uiData", &BIMBridgeConfig::uiData) }; }
};

// ---- panel records ----------------------------------------------------------------------

// A picked component: its sub-project id, type and number (its node's name); result is its
// detail once answered.
struct UI_BridgeInfoData : UI_UnitInfoBaseData {
    // These three fields follow the make-up of QueryBridgeBimDetailSchemeRequest: sub-project,
    // type and number are needed together to name one component.
    int bridge_component_project_id_union = 0;
    BridgeUnitType bridge_component_type = BridgeUnitType::OTHER;
    std::string bridge_component_number;
    // Null until the detail has arrived, so check it before use. A copy of this record made
    // earlier keeps its null pointer when the original is filled. It is absent from the table
    // below, so the detail is not part of the record's wire form.
    std::shared_ptr<QueryBridgeBimDetailSchemeResult> result;
    static constexpr auto JsonFields()
    {
        using C = UI_BridgeInfoData;
        return std::tuple { JsonField("bridge_component_project_id_union", &C::bridge_component_project_id_union),
            JsonField("bridge_component_type", &C::bridge_component_type),
            JsonField("bridge_component_number", &C::bridge_component_number) };
    }
};

// Registers the bridge's answer records by class name (safe to call more than once).
void RegisterBridgeResponseRecords();
