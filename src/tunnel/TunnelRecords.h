/*
 * Maps JSON text to plain C++ records and back for the tunnel scenes. Every record lists its
 * members in a static JsonFields tuple that pairs a JSON key with a member pointer, and a record
 * that names a JsonBase lists only the members it adds. Answers carry their payload in a result
 * vector of plain structs, which may nest further lists. A new member takes part in the JSON only
 * once it is in the tuple, and its place there matters for requests.
 */
#pragma once
// The records of the tunnel scenes: the per-unit tunnel configuration, the process-cycle animation
// configuration, the fixed configuration files the tunnel managers download, and the request and
// answer records of the tunnel back-end operations. Field names are the wire names, misspellings
// included; requests are written in field order.

#include "TunnelUnitType.h"

#include "app/BIMConfig.h"
#include "app/GisQueryRecords.h"
#include "app/UnitStateColorRecords.h"

#include "framework/IUIData.h"
#include "framework/JsonRecord.h"
#include "framework/OrderedMap.h"

#include "services/http/XHttpResponse.h"

#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <vector>

// Declared early because UI_BIMTunnelData points to these types before they are defined. A
// shared_ptr member may name an incomplete type, but a member held by value may not.
struct BIMTunnelConfig;
struct TunnelBuildSummaryResult;
struct TunnelSubUnitProgress;

// Sub-units of one unit by id, and of every unit by unit id, both in back-end order.
using TunnelSubUnitMap = OrderedMap<int, QuerySubUnitResult>;
using TunnelSubInfoDict = OrderedMap<int, TunnelSubUnitMap>;

// ---- tunnel configuration ---------------------------------------------------------------------

struct RockLiningParam {
    // The initialisers here and in the other records give every number a defined value, so a
    // record built in code without any JSON holds zeros and not garbage.
    int PileSpiltCount = 0;
    float CharLength = 0.0f;
    float FontScale = 0.0f;
    static constexpr auto JsonFields()
    {
        using C = RockLiningParam;
        return std::tuple { JsonField("PileSpiltCount", &C::PileSpiltCount), JsonField("CharLength", &C::CharLength),
            JsonField("FontScale", &C::FontScale) };
    }
};

// Shared by the BIM tunnel and the prediction configurations; the manager sets UnitID, SubUnitID,
// TunnelScale and CameraViewType.
struct BIMTunnelBaseConfig : BIMConfig {
    using JsonBase = BIMConfig;
    // TunnelPredictionView sends this id with its progress and rock requests. The host reply
    // prefers projectData->unit_id and falls back to this value when there is no projectData.
    int UnitID = 0;
    // Used for the geology request, and written after the separator in the host reply: unit 7 with
    // sub-unit 12 gives "7#@12".
    int SubUnitID = 0;
    int NearDistance = 0;
    // A single value in the braces sets all three components, so the vector starts as (0, 0, 0).
    glm::vec3 NearPosition { 0.0f };
    glm::vec3 NearRotation { 0.0f };
    float TunnelMaskLength = 0.0f;
    glm::vec3 TunnelFaceInsideRotation { 0.0f };
    float TunnelFaceInsideDistance = 0.0f;
    float TunnelScale = 0.0f;
    float CameraProtaitScaleValue = 0.0f;
    // A nested record: its three values sit in a JSON object of their own under
    // "rock_lining_param", not beside the keys around it.
    RockLiningParam rock_lining_param;
    // Starts at 1, while the other numbers added by this struct start at zero.
    int CameraViewType = 1;
    static constexpr auto JsonFields()
    {
        using C = BIMTunnelBaseConfig;
        // The values set by the manager are listed as well, so they are part of the record's JSON
        // form and a configuration text may carry them.
        return std::tuple { JsonField("UnitID", &C::UnitID), JsonField("SubUnitID", &C::SubUnitID),
            JsonField("NearDistance", &C::NearDistance), JsonField("NearPosition", &C::NearPosition),
            JsonField("NearRotation", &C::NearRotation), JsonField("TunnelMaskLength", &C::TunnelMaskLength),
            JsonField("TunnelFaceInsideRotation", &C::TunnelFaceInsideRotation),
            JsonField("TunnelFaceInsideDistance", &C::TunnelFaceInsideDistance),
            JsonField("TunnelScale", &C::TunnelScale), JsonField("CameraProtaitScaleValue", &C::CameraProtaitScaleValue),
            JsonField("rock_lining_param", &C::rock_lining_param), JsonField("CameraViewType", &C::CameraViewType) };
    }
};

// A reduced form of ProductionProgressState: it has a name and a limit distance but no step index,
// position or rotation. It adds an alias, whose key is spelled "aniamtion_name_alias" in the JSON.
struct SubProductionAnimation {
    std::string aniamtion_name_alias;
    std::string animation_name;
    float animation_limit_distance = 0.0f;
    static constexpr auto JsonFields()
    {
        using C = SubProductionAnimation;
        return std::tuple { JsonField("aniamtion_name_alias", &C::aniamtion_name_alias),
            JsonField("animation_name", &C::animation_name),
            JsonField("animation_limit_distance", &C::animation_limit_distance) };
    }
};

// One animation of a construction process.
struct ProductionProgressState {
    // A stored number, independent of the entry's place in the array. Reordering the array does
    // not change it.
    int animation_step_index = 0;
    std::string animation_name;
    float animation_limit_distance = 0.0f;
    glm::vec3 anim_relative_position { 0.0f };
    glm::vec3 anim_rotation { 0.0f };
    // Nesting stops here, since SubProductionAnimation has no list of its own. An empty vector
    // means the animation has no parts.
    std::vector<SubProductionAnimation> sub_animation_array;
    static constexpr auto JsonFields()
    {
        using C = ProductionProgressState;
        return std::tuple { JsonField("animation_step_index", &C::animation_step_index),
            JsonField("animation_name", &C::animation_name),
            JsonField("animation_limit_distance", &C::animation_limit_distance),
            JsonField("anim_relative_position", &C::anim_relative_position),
            JsonField("anim_rotation", &C::anim_rotation), JsonField("sub_animation_array", &C::sub_animation_array) };
    }
};

// The tunnel's 2D panel data: nothing of it is read from the configuration file; the panel's
// refresh fills the run-time fields.
struct UI_BIMTunnelData : UIPanelData {
    // Two levels deep: the unit id finds a TunnelSubUnitMap, and the sub-unit id finds the record
    // within it. Null until someone sets it, like the other pointers here.
    std::shared_ptr<TunnelSubInfoDict> SubUnitData;
    // Can only be a pointer: BIMTunnelConfig holds this struct by value, so neither type could
    // contain the other directly.
    std::shared_ptr<BIMTunnelConfig> Config;
    std::shared_ptr<TunnelBuildSummaryResult> Pdata;
    std::shared_ptr<TunnelSubUnitProgress> Progress;
    // The empty tuple lets BIMTunnelConfig list a "uiData" key although none of the four pointers
    // above has a JSON form. Adding one of them here would make run-time state part of the
    // configuration's JSON.
    static constexpr auto JsonFields() { return std::tuple {}; }
};

// The third level of a chain: BIMConfig, then BIMTunnelBaseConfig, then this. JsonBase names the
// direct parent only, so the tuple below holds just the four members added here, and a key of a
// parent must not be repeated in it.
struct BIMTunnelConfig : BIMTunnelBaseConfig {
    using JsonBase = BIMTunnelBaseConfig;
    UI_BIMTunnelData uiData;
    // Has the same key and element type as the list in TunnelAnimationConfig, so the animations
    // are written the same way here and in the separate file.
    std::vector<ProductionProgressState> tunnel_progress_anim_array;
    std::vector<int> tunnel_part_list;
    // Holds a file name, not the animations themselves; an empty string names no file.
    std::string tunnel_progress_anim_config;
    static constexpr auto JsonFields()
    {
        using C = BIMTunnelConfig;
        return std::tuple { JsonField("uiData", &C::uiData),
            JsonField("tunnel_progress_anim_array", &C::tunnel_progress_anim_array),
            JsonField("tunnel_part_list", &C::tunnel_part_list),
            JsonField("tunnel_progress_anim_config", &C::tunnel_progress_anim_config) };
    }
};

// The file named by tunnel_progress_anim_config.
struct TunnelAnimationConfig : QRecord {
    // Changing ProductionProgressState changes this file's format and that of BIMTunnelConfig
    // together, because both use it as the element type.
    std::vector<ProductionProgressState> tunnel_progress_anim_array;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("tunnel_progress_anim_array", &TunnelAnimationConfig::tunnel_progress_anim_array) };
    }
};

// ---- fixed configuration files ----------------------------------------------------------------

struct DistanceList {
    // Both members are text, so the distance has to be converted before it can be compared or
    // added.
    std::string rockLevel;
    std::string distance;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("rockLevel", &DistanceList::rockLevel),
            JsonField("distance", &DistanceList::distance) };
    }
};

// Groups the distances by component: one build type and component name, with one DistanceList
// entry per rock level listed for it. Nothing in the record prevents the same level from appearing
// twice, so a lookup has to choose which entry wins.
struct QueryTunnelSecurityDistanceResult {
    int tunnel_build_type = 0;
    std::string tunnel_component_name;
    std::vector<DistanceList> distance_list;
    static constexpr auto JsonFields()
    {
        using C = QueryTunnelSecurityDistanceResult;
        return std::tuple { JsonField("tunnel_build_type", &C::tunnel_build_type),
            JsonField("tunnel_component_name", &C::tunnel_component_name),
            JsonField("distance_list", &C::distance_list) };
    }
};

// "config_tunnel_security_distance.json"
struct QueryTunnelSecurityDistanceReponse : QRecord {
    // The file is an object with a "SecurityDistance" array inside, not a bare array. Only this
    // outer type derives from QRecord; the elements are plain structs.
    std::vector<QueryTunnelSecurityDistanceResult> SecurityDistance;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("SecurityDistance", &QueryTunnelSecurityDistanceReponse::SecurityDistance) };
    }
};

// The start, end and length arrive as separate strings. The record does not derive the length from
// the two ends, so code that changes one of them must update the others.
struct QueryTunnelSchemeShowResult {
    int scheme_id = 0;
    std::string scheme_pile_prefix;
    std::string scheme_pile_start;
    std::string scheme_pile_end;
    std::string scheme_pile_length;
    static constexpr auto JsonFields()
    {
        using C = QueryTunnelSchemeShowResult;
        return std::tuple { JsonField("scheme_id", &C::scheme_id), JsonField("scheme_pile_prefix", &C::scheme_pile_prefix),
            JsonField("scheme_pile_start", &C::scheme_pile_start), JsonField("scheme_pile_end", &C::scheme_pile_end),
            JsonField("scheme_pile_length", &C::scheme_pile_length) };
    }
};

// "QueryTunnelSchemesShow.json" (paged form).
class QueryTunnelSchemeShowResponse : public Trellis::Runtime::XHttpResponseDataSplit {
public:
    using JsonBase = Trellis::Runtime::XHttpResponseDataSplit;
    // Empty both before anything is read and when the answer lists no schemes, so its size alone
    // does not tell the two apart.
    std::vector<QueryTunnelSchemeShowResult> result;
    static constexpr auto JsonFields() { return std::tuple { JsonField("result", &QueryTunnelSchemeShowResponse::result) }; }
    XHTTP_RESULT_RECORD(QueryTunnelSchemeShowResponse)
};

// ---- back-end requests ------------------------------------------------------------------------

struct QueryTunnelSubUnitDurationProgressStatRequest {
    // The order of the tuple is the order on the wire: sub-unit 5, node 0 and unit 7 are written
    // as sub_unit_id 5, organ_node 0, unit_proj_id 7. QueryTunnelSubUnitProgressStatRequest has
    // the same three keys in another order, so the two cannot stand in for each other where order
    // counts.
    int sub_unit_id = 0;
    int organ_node = 0;
    int unit_proj_id = 0;
    static constexpr auto JsonFields()
    {
        using C = QueryTunnelSubUnitDurationProgressStatRequest;
        return std::tuple { JsonField("sub_unit_id", &C::sub_unit_id), JsonField("organ_node", &C::organ_node),
            JsonField("unit_proj_id", &C::unit_proj_id) };
    }
};

struct QueryTunnelRockRequest {
    // Selects by unit alone; there is no sub-unit key, so the request cannot narrow the answer to
    // one sub-unit.
    int unit_proj_id = 0;
    static constexpr auto JsonFields() { return std::tuple { JsonField("unit_proj_id", &QueryTunnelRockRequest::unit_proj_id) }; }
};

// The keys differ from those of the other requests, with "unit_proj_id_union" in place of
// "unit_proj_id". The ids may be the same numbers, but the names are not interchangeable.
struct QueryAutoProcessCycleRoundsSubUnitInfoRequset {
    int unit_proj_id_union = 0;
    int configuration_sub_unit_id_un = 0;
    static constexpr auto JsonFields()
    {
        using C = QueryAutoProcessCycleRoundsSubUnitInfoRequset;
        return std::tuple { JsonField("unit_proj_id_union", &C::unit_proj_id_union),
            JsonField("configuration_sub_unit_id_un", &C::configuration_sub_unit_id_un) };
    }
};

struct QueryTunnelGeologyPredictListRequest {
    int predict_sub_unit_id_un = 0;
    // Declaring the constructor below removes the implicit default one, so it is asked for here;
    // it leaves the id at 0.
    QueryTunnelGeologyPredictListRequest() = default;
    // Explicit, so a bare int is not silently turned into a request. Callers write
    // QueryTunnelGeologyPredictListRequest(12), which sets predict_sub_unit_id_un to 12.
    explicit QueryTunnelGeologyPredictListRequest(int subUnitId) : predict_sub_unit_id_un(subUnitId) { }
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("predict_sub_unit_id_un", &QueryTunnelGeologyPredictListRequest::predict_sub_unit_id_un) };
    }
};

struct QueryTunnelSubUnitProgressStatRequest {
    // The unit comes first here and last in QueryTunnelSubUnitDurationProgressStatRequest.
    // Positional initialisation with the same three numbers would therefore fill different members
    // in the two structs.
    int unit_proj_id = 0;
    int sub_unit_id = 0;
    int organ_node = 0;
    static constexpr auto JsonFields()
    {
        using C = QueryTunnelSubUnitProgressStatRequest;
        return std::tuple { JsonField("unit_proj_id", &C::unit_proj_id), JsonField("sub_unit_id", &C::sub_unit_id),
            JsonField("organ_node", &C::organ_node) };
    }
};

// ---- back-end answers -------------------------------------------------------------------------

// One component type within a construction record.
struct TypeList {
    // The part has both a numeric type and a text form, and the record does not check that they
    // agree.
    int build_part_type = 0;
    std::string build_part;
    std::string daily_build_date_start;
    std::string d_r_d_start_string;
    std::string d_r_d_end_string;
    std::string d_r_d_length;
    int build_part_id = 0; // run time only
    static constexpr auto JsonFields()
    {
        using C = TypeList;
        return std::tuple { JsonField("build_part_type", &C::build_part_type), JsonField("build_part", &C::build_part),
            JsonField("daily_build_date_start", &C::daily_build_date_start),
            JsonField("d_r_d_start_string", &C::d_r_d_start_string), JsonField("d_r_d_end_string", &C::d_r_d_end_string),
            JsonField("d_r_d_length", &C::d_r_d_length) };
    }
};

// One construction record of a sub-unit.
struct DurationList {
    // Shares its name with TypeList::build_part_id, but this one is in the JSON. The member of a
    // type_list entry is not, and stays 0 until code fills it in.
    int build_part_id = 0;
    std::string build_part_date;
    int build_part_dig_method = 0;
    std::string build_part_end_date;
    // One construction record can cover several component types, each with its own start, end and
    // length. The list may be empty.
    std::vector<TypeList> type_list;
    static constexpr auto JsonFields()
    {
        using C = DurationList;
        return std::tuple { JsonField("build_part_id", &C::build_part_id), JsonField("build_part_date", &C::build_part_date),
            JsonField("build_part_dig_method", &C::build_part_dig_method),
            JsonField("build_part_end_date", &C::build_part_end_date), JsonField("type_list", &C::type_list) };
    }
};

// The outermost level of the duration answer: a sub-unit holds its duration_list, and each entry
// of that holds a type_list. Finding one component takes a loop at each level.
struct TunnelBuildSummaryResult {
    int sub_unit_id = 0;
    int unit_proj_id_union = 0;
    std::string sub_unit_pile_start_string;
    std::string sub_unit_pile_end_string;
    // The two ends come both as text and as numbers. The float pair can be used in arithmetic
    // directly; setting one form does not update the other.
    float sub_unit_pile_start = 0.0f;
    float sub_unit_pile_end = 0.0f;
    std::vector<DurationList> duration_list;
    static constexpr auto JsonFields()
    {
        using C = TunnelBuildSummaryResult;
        return std::tuple { JsonField("sub_unit_id", &C::sub_unit_id), JsonField("unit_proj_id_union", &C::unit_proj_id_union),
            JsonField("sub_unit_pile_start_string", &C::sub_unit_pile_start_string),
            JsonField("sub_unit_pile_end_string", &C::sub_unit_pile_end_string),
            JsonField("sub_unit_pile_start", &C::sub_unit_pile_start),
            JsonField("sub_unit_pile_end", &C::sub_unit_pile_end), JsonField("duration_list", &C::duration_list) };
    }
};

class QueryTunnelSubUnitDurationProgressStatResponse : public Trellis::Runtime::XHttpResponseDataSplit {
public:
    using JsonBase = Trellis::Runtime::XHttpResponseDataSplit;
    // A list even when one sub-unit was asked for, so check that it is not empty before taking the
    // first entry.
    std::vector<TunnelBuildSummaryResult> result;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("result", &QueryTunnelSubUnitDurationProgressStatResponse::result) };
    }
    XHTTP_RESULT_RECORD(QueryTunnelSubUnitDurationProgressStatResponse)
};

struct QueryTunnelRockResult {
    int rock_id = 0;
    // Whole numbers here, but floats in RockLevelData. A float holds every integer exactly only up
    // to 16777216, so 16777217 would become 16777216 when copied there.
    int rock_pile_start = 0;
    int rock_pile_end = 0;
    std::string rock;
    // RockLevelData has no member for the lining, so this value is lost when a record is reduced
    // to that type.
    std::string lining_type;
    std::string rock_geological_condition;
    std::string tunnel_assist;
    static constexpr auto JsonFields()
    {
        using C = QueryTunnelRockResult;
        return std::tuple { JsonField("rock_id", &C::rock_id), JsonField("rock_pile_start", &C::rock_pile_start),
            JsonField("rock_pile_end", &C::rock_pile_end), JsonField("rock", &C::rock),
            JsonField("lining_type", &C::lining_type), JsonField("rock_geological_condition", &C::rock_geological_condition),
            JsonField("tunnel_assist", &C::tunnel_assist) };
    }
};

class QueryTunnelRockResponse : public Trellis::Runtime::XHttpResponseDataSplit {
public:
    using JsonBase = Trellis::Runtime::XHttpResponseDataSplit;
    std::vector<QueryTunnelRockResult> result;
    static constexpr auto JsonFields() { return std::tuple { JsonField("result", &QueryTunnelRockResponse::result) }; }
    XHTTP_RESULT_RECORD(QueryTunnelRockResponse)
};

// A struct with one member, because the id sits in an object of its own in the JSON: "sub_unit"
// holds an object whose "sub_unit_id" is the number.
struct ProcessCycleUnitInfo {
    int sub_unit_id = 0;
    static constexpr auto JsonFields() { return std::tuple { JsonField("sub_unit_id", &ProcessCycleUnitInfo::sub_unit_id) }; }
};

struct ProcessCycleState {
    int now_cycle_state = 0;
    int now_cycle_type = 0;
    int now_cycle_step = 0;
    static constexpr auto JsonFields()
    {
        using C = ProcessCycleState;
        return std::tuple { JsonField("now_cycle_state", &C::now_cycle_state),
            JsonField("now_cycle_type", &C::now_cycle_type), JsonField("now_cycle_step", &C::now_cycle_step) };
    }
};

// Joins the two nested objects: a result for sub-unit 5 in step 3 has sub_unit.sub_unit_id 5 and
// cycle_now.now_cycle_step 3. Both are held by value, so they exist with zeros even if nothing was
// read into them.
struct QueryAutoProcessCycleRoundsSubUnitInfoResult {
    ProcessCycleUnitInfo sub_unit;
    ProcessCycleState cycle_now;
    static constexpr auto JsonFields()
    {
        using C = QueryAutoProcessCycleRoundsSubUnitInfoResult;
        return std::tuple { JsonField("sub_unit", &C::sub_unit), JsonField("cycle_now", &C::cycle_now) };
    }
};

// Carries the envelope's own fields beside result; readers use only result.
class QueryAutoProcessCycleRoundsSubUnitInfoResponse : public Trellis::Runtime::XHttpResponseData {
public:
    int state = 0;
    std::string message;
    std::vector<QueryAutoProcessCycleRoundsSubUnitInfoResult> result;
    // No JsonBase is declared in this class, so every member it adds is listed here.
    static constexpr auto JsonFields()
    {
        using C = QueryAutoProcessCycleRoundsSubUnitInfoResponse;
        return std::tuple { JsonField("state", &C::state), JsonField("message", &C::message),
            JsonField("result", &C::result) };
    }
    XHTTP_RESULT_RECORD(QueryAutoProcessCycleRoundsSubUnitInfoResponse)
};

// One predicted stretch.
struct QueryGeologyPredictList {
    int predict_situation_id = 0;
    // The start, end and length are strings, so sorting stretches by them directly would compare
    // characters: "100" comes before "20".
    std::string predict_situation_start;
    std::string predict_situation_end;
    std::string predict_situation_length;
    // The dst member comes before src here, while TunnelRockLevelResult has src first. Set these
    // by name, since positional values would be swapped between the two structs.
    std::string predict_situation_rock_dst;
    std::string predict_situation_rock_src;
    // A single string, not a list, so an empty one is the only way this member can show that
    // nothing was given.
    std::string predict_situation_disasters;
    static constexpr auto JsonFields()
    {
        using C = QueryGeologyPredictList;
        return std::tuple { JsonField("predict_situation_id", &C::predict_situation_id),
            JsonField("predict_situation_start", &C::predict_situation_start),
            JsonField("predict_situation_end", &C::predict_situation_end),
            JsonField("predict_situation_length", &C::predict_situation_length),
            JsonField("predict_situation_rock_dst", &C::predict_situation_rock_dst),
            JsonField("predict_situation_rock_src", &C::predict_situation_rock_src),
            JsonField("predict_situation_disasters", &C::predict_situation_disasters) };
    }
};

struct QueryTunnelGeologyPredictListResult {
    int predict_id = 0;
    // Carries the same key as QueryTunnelGeologyPredictListRequest, so an entry can be matched
    // with the sub-unit that was asked for.
    int predict_sub_unit_id_un = 0;
    std::string predict_date;
    // The start, end and length here belong to the whole prediction; each entry of
    // predict_situations has its own. Nothing in these records checks that the stretches fill the
    // outer range or stay within it.
    std::string predict_start;
    std::string predict_end;
    std::string predict_length;
    std::vector<QueryGeologyPredictList> predict_situations;
    static constexpr auto JsonFields()
    {
        using C = QueryTunnelGeologyPredictListResult;
        return std::tuple { JsonField("predict_id", &C::predict_id),
            JsonField("predict_sub_unit_id_un", &C::predict_sub_unit_id_un), JsonField("predict_date", &C::predict_date),
            JsonField("predict_start", &C::predict_start), JsonField("predict_end", &C::predict_end),
            JsonField("predict_length", &C::predict_length), JsonField("predict_situations", &C::predict_situations) };
    }
};

class QueryTunnelGeologyPredictListResponse : public Trellis::Runtime::XHttpResponseDataSplit {
public:
    using JsonBase = Trellis::Runtime::XHttpResponseDataSplit;
    // TunnelPredictionView passes on the whole response object, so readers of that condition find
    // the predictions in this vector. It can be empty in a response that did arrive.
    std::vector<QueryTunnelGeologyPredictListResult> result;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("result", &QueryTunnelGeologyPredictListResponse::result) };
    }
    XHTTP_RESULT_RECORD(QueryTunnelGeologyPredictListResponse)
};

struct TunnelRockLevelResult {
    int rock_alter_id = 0;
    int daily_build_id_union = 0;
    // Text, unlike the integer ends in QueryTunnelRockResult, so the two need a conversion before
    // they can be compared.
    std::string rock_alter_pile_start;
    std::string rock_alter_pile_end;
    std::string lining_pile_length;
    std::string rock_alter_src;
    std::string rock_alter_dst;
    static constexpr auto JsonFields()
    {
        using C = TunnelRockLevelResult;
        return std::tuple { JsonField("rock_alter_id", &C::rock_alter_id),
            JsonField("daily_build_id_union", &C::daily_build_id_union),
            JsonField("rock_alter_pile_start", &C::rock_alter_pile_start),
            JsonField("rock_alter_pile_end", &C::rock_alter_pile_end),
            JsonField("lining_pile_length", &C::lining_pile_length), JsonField("rock_alter_src", &C::rock_alter_src),
            JsonField("rock_alter_dst", &C::rock_alter_dst) };
    }
};

class QueryTunnelRockAlterRecordResponse : public Trellis::Runtime::XHttpResponseDataSplit {
public:
    using JsonBase = Trellis::Runtime::XHttpResponseDataSplit;
    std::vector<TunnelRockLevelResult> result;
    static constexpr auto JsonFields() { return std::tuple { JsonField("result", &QueryTunnelRockAlterRecordResponse::result) }; }
    XHTTP_RESULT_RECORD(QueryTunnelRockAlterRecordResponse)
};

// Both values are text, the length included. UI_BIMTunnelData::Progress points to a single one of
// these, while the answer below carries a list of them.
struct TunnelSubUnitProgress {
    std::string daily_detail_pile_length;
    std::string sub_unit_tag;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("daily_detail_pile_length", &TunnelSubUnitProgress::daily_detail_pile_length),
            JsonField("sub_unit_tag", &TunnelSubUnitProgress::sub_unit_tag) };
    }
};

class QueryTunnelSubUnitProgressStatResponse : public Trellis::Runtime::XHttpResponseDataSplit {
public:
    using JsonBase = Trellis::Runtime::XHttpResponseDataSplit;
    std::vector<TunnelSubUnitProgress> result;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("result", &QueryTunnelSubUnitProgressStatResponse::result) };
    }
    // The class is named both here and in RegisterTunnelRecords, so a new answer class needs an
    // entry in each place.
    XHTTP_RESULT_RECORD(QueryTunnelSubUnitProgressStatResponse)
};

// Registers the tunnel operations' answer records by class name (idempotent).
void RegisterTunnelRecords();
