/*
 * Plain records whose JSON shape is declared beside their members: JsonFields() pairs a key text
 * with a pointer to the member that holds the value. Nested records and vectors of records are
 * listed in the same way, which leads from a sub-unit into its rock stretches and from a warning
 * into its two halves. In each record the key text equals the member name, and each member
 * declared in the record itself has an entry. The member initialisers are what a freshly built
 * request carries until the caller sets something else. Nothing here checks, converts or
 * cross-links the values.
 */
#pragma once
// Request bodies and result entries of the back-end operations behind the GIS overview, shared
// by every scene that posts or reads them (the tunnel scenes read the same sub-unit, rock and
// warning records). Their answer records are in PostUrlResponses.h.

#include "framework/IUIData.h"
#include "framework/JsonRecord.h"

#include <string>
#include <vector>

// Ids start at 0 and texts start empty, so a default-built record cannot be told from an entry
// whose values really are 0 or empty.
struct QuerySubUnitResult {
    std::string unit_proj_name;
    int unit_proj_type = 0;
    int sub_unit_id = 0;
    int unit_proj_id = 0;
    std::string sub_unit_name;
    std::string sub_unit_tag;
    // A new member needs an entry in this tuple too; without one the code still compiles, but the
    // member has no JSON key. The quoted text is the name used in the JSON, so renaming a member
    // must leave that text as it is. The tuple holds member pointers, so no object is needed to
    // call this.
    static constexpr auto JsonFields()
    {
        using C = QuerySubUnitResult;
        return std::tuple { JsonField("unit_proj_name", &C::unit_proj_name),
            JsonField("unit_proj_type", &C::unit_proj_type), JsonField("sub_unit_id", &C::sub_unit_id),
            JsonField("unit_proj_id", &C::unit_proj_id), JsonField("sub_unit_name", &C::sub_unit_name),
            JsonField("sub_unit_tag", &C::sub_unit_tag) };
    }
};

// Of the four requests here this is the one without a page field; organ_node is all it carries.
struct QueryTunnelDailyRecordDetailProcessRecentRequest {
    int organ_node = 0;
    static constexpr auto JsonFields()
    {
        // Even a single field is wrapped in a tuple, so code that iterates over the fields can
        // treat this record like the larger ones.
        return std::tuple { JsonField("organ_node", &QueryTunnelDailyRecordDetailProcessRecentRequest::organ_node) };
    }
};

// One tunnel sub-unit with its latest excavation face.
struct QueryTunnelDailyRecordDetailProcessRecentResult : QRecord {
    int sub_unit_id = 0;
    // The key is unit_proj_id_union here but unit_proj_id in QuerySubUnitResult; the two texts are
    // not interchangeable.
    int unit_proj_id_union = 0;
    std::string sub_unit_tag;
    int sub_unit_type = 0;
    std::string sub_unit_pile_prefix;
    // Start and end are held twice, as text here and as numbers below. Nothing in the record keeps
    // the two forms in step, so code that changes one has to change the other.
    std::string sub_unit_pile_start_string;
    std::string sub_unit_pile_end_string;
    // Single precision holds about seven significant digits: 123456.78 is stored as 123456.78125.
    // Use the text form where the exact digits matter.
    float sub_unit_pile_start = 0.0f;
    float sub_unit_pile_end = 0.0f;
    // A stored value of its own, not computed from start and end; changing either of those leaves
    // it as it was.
    float sub_unit_pile_length = 0.0f;
    float process_pile = 0.0f;
    int unit_proj_type = 0;
    // Lists the members declared in this struct; whatever the QRecord base holds gets no key from
    // this tuple.
    static constexpr auto JsonFields()
    {
        using C = QueryTunnelDailyRecordDetailProcessRecentResult;
        return std::tuple { JsonField("sub_unit_id", &C::sub_unit_id),
            JsonField("unit_proj_id_union", &C::unit_proj_id_union), JsonField("sub_unit_tag", &C::sub_unit_tag),
            JsonField("sub_unit_type", &C::sub_unit_type), JsonField("sub_unit_pile_prefix", &C::sub_unit_pile_prefix),
            JsonField("sub_unit_pile_start_string", &C::sub_unit_pile_start_string),
            JsonField("sub_unit_pile_end_string", &C::sub_unit_pile_end_string),
            JsonField("sub_unit_pile_start", &C::sub_unit_pile_start),
            JsonField("sub_unit_pile_end", &C::sub_unit_pile_end),
            JsonField("sub_unit_pile_length", &C::sub_unit_pile_length), JsonField("process_pile", &C::process_pile),
            JsonField("unit_proj_type", &C::unit_proj_type) };
    }
};

struct QueryTunnelRockAndLiningWithSubUnitRequest {
    // Starts at -1, not 0, so a caller that does not set the page posts -1.
    int page = -1;
    int organ_node = 0;
    int sub_unit_id = 0;
    int unit_proj_id_union = 0;
    static constexpr auto JsonFields()
    {
        using C = QueryTunnelRockAndLiningWithSubUnitRequest;
        return std::tuple { JsonField("page", &C::page), JsonField("organ_node", &C::organ_node),
            JsonField("sub_unit_id", &C::sub_unit_id), JsonField("unit_proj_id_union", &C::unit_proj_id_union) };
    }
};

// One rock stretch of a sub-unit.
struct QueryTunnelRockAndLiningWithSubUnitData {
    // The stretch's bounds as text, with numeric counterparts below. Comparisons and sorting need
    // the numbers, since texts compare character by character and "9+000" would sort after
    // "10+000".
    std::string rock_pile_start_string;
    std::string rock_pile_end_string;
    float rock_pile_start = 0.0f;
    float rock_pile_end = 0.0f;
    std::string rock;
    std::string rock_geological_condition;
    std::string tunnel_assist;
    static constexpr auto JsonFields()
    {
        using C = QueryTunnelRockAndLiningWithSubUnitData;
        return std::tuple { JsonField("rock_pile_start_string", &C::rock_pile_start_string),
            JsonField("rock_pile_end_string", &C::rock_pile_end_string),
            JsonField("rock_pile_start", &C::rock_pile_start), JsonField("rock_pile_end", &C::rock_pile_end),
            JsonField("rock", &C::rock), JsonField("rock_geological_condition", &C::rock_geological_condition),
            JsonField("tunnel_assist", &C::tunnel_assist) };
    }
};

// Unlike its rock stretches, which carry no sub-unit id, this record names the sub-unit. A stretch
// copied out of rock_list therefore loses the link to its sub-unit unless the id is kept beside
// it.
struct QueryTunnelRockAndLiningWithSubUnitResult {
    int sub_unit_id = 0;
    std::string sub_unit_name;
    std::string sub_unit_tag;
    float sub_unit_pile_start = 0.0f;
    float sub_unit_pile_end = 0.0f;
    // Empty in a fresh record, so readers must cope with no stretches. The element type is
    // declared above so that it is complete here. Nothing in this record sorts the list by
    // rock_pile_start.
    std::vector<QueryTunnelRockAndLiningWithSubUnitData> rock_list;
    static constexpr auto JsonFields()
    {
        using C = QueryTunnelRockAndLiningWithSubUnitResult;
        return std::tuple { JsonField("sub_unit_id", &C::sub_unit_id), JsonField("sub_unit_name", &C::sub_unit_name),
            JsonField("sub_unit_tag", &C::sub_unit_tag), JsonField("sub_unit_pile_start", &C::sub_unit_pile_start),
            JsonField("sub_unit_pile_end", &C::sub_unit_pile_end), JsonField("rock_list", &C::rock_list) };
    }
};

struct QueryTunnelGeologyPredictSituationInfoRequest {
    int page = -1;
    int organ_node = 0;
    // Starts at 1, so a request left untouched posts 1. It is a number here, while
    // PredictSituation holds the field of the same name as text.
    int predict_situation_warn_switch = 1;
    static constexpr auto JsonFields()
    {
        using C = QueryTunnelGeologyPredictSituationInfoRequest;
        return std::tuple { JsonField("page", &C::page), JsonField("organ_node", &C::organ_node),
            JsonField("predict_situation_warn_switch", &C::predict_situation_warn_switch) };
    }
};

// These five fields have the same names and types in
// QueryTunnelDailyRecordDetailProcessRecentResult, so they can be copied across one by one without
// conversion.
struct SubUnitInfo {
    int sub_unit_id = 0;
    std::string sub_unit_tag;
    std::string sub_unit_pile_prefix;
    float sub_unit_pile_start = 0.0f;
    float sub_unit_pile_end = 0.0f;
    static constexpr auto JsonFields()
    {
        using C = SubUnitInfo;
        return std::tuple { JsonField("sub_unit_id", &C::sub_unit_id), JsonField("sub_unit_tag", &C::sub_unit_tag),
            JsonField("sub_unit_pile_prefix", &C::sub_unit_pile_prefix),
            JsonField("sub_unit_pile_start", &C::sub_unit_pile_start),
            JsonField("sub_unit_pile_end", &C::sub_unit_pile_end) };
    }
};

struct PredictSituation {
    int predict_situation_id = 0;
    int predict_situation_predict_id_un = 0;
    std::string predict_situation_result;
    std::string predict_situation_advice;
    std::string predict_situation_rock_dst;
    std::string predict_situation_rock_src;
    // A number, whereas predict_situation_length below is text; comparing the two needs a
    // conversion first.
    float predict_situation_warn_length = 0.0f;
    std::string predict_situation_disasters;
    // Start and end as text; their numeric counterparts are the two fields ending in _float, which
    // are the ones to use for arithmetic.
    std::string predict_situation_start;
    std::string predict_situation_end;
    std::string predict_situation_length;
    // Text, so comparing it with the request's int switch needs a conversion.
    std::string predict_situation_warn_switch;
    // Both numbers stay 0 until filled, and 0 can also be a real value, so 0 alone does not prove
    // that the position is absent.
    float predict_situation_start_float = 0.0f;
    float predict_situation_end_float = 0.0f;
    static constexpr auto JsonFields()
    {
        using C = PredictSituation;
        return std::tuple { JsonField("predict_situation_id", &C::predict_situation_id),
            JsonField("predict_situation_predict_id_un", &C::predict_situation_predict_id_un),
            JsonField("predict_situation_result", &C::predict_situation_result),
            JsonField("predict_situation_advice", &C::predict_situation_advice),
            JsonField("predict_situation_rock_dst", &C::predict_situation_rock_dst),
            JsonField("predict_situation_rock_src", &C::predict_situation_rock_src),
            JsonField("predict_situation_warn_length", &C::predict_situation_warn_length),
            JsonField("predict_situation_disasters", &C::predict_situation_disasters),
            JsonField("predict_situation_start", &C::predict_situation_start),
            JsonField("predict_situation_end", &C::predict_situation_end),
            JsonField("predict_situation_length", &C::predict_situation_length),
            JsonField("predict_situation_warn_switch", &C::predict_situation_warn_switch),
            JsonField("predict_situation_start_float", &C::predict_situation_start_float),
            JsonField("predict_situation_end_float", &C::predict_situation_end_float) };
    }
};

// One geology warning as the back end describes it.
struct QueryTunnelGeologyPredictSituationInfoResult {
    // The sub-unit and its warning belong together only through this pair: PredictSituation has no
    // sub-unit id, so passing it on alone loses where the warning applies. Both are held by value,
    // and a copy of the pair is independent of the original.
    SubUnitInfo sub_unit;
    PredictSituation predict_situation;
    static constexpr auto JsonFields()
    {
        using C = QueryTunnelGeologyPredictSituationInfoResult;
        return std::tuple { JsonField("sub_unit", &C::sub_unit),
            JsonField("predict_situation", &C::predict_situation) };
    }
};

// Selects by page and organ_node only; there is no field to ask for one particular camera.
struct QueryYsyVideoListRequest {
    int page = -1;
    int organ_node = 0;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("page", &QueryYsyVideoListRequest::page),
            JsonField("organ_node", &QueryYsyVideoListRequest::organ_node) };
    }
};

// One site camera.
struct QueryYsyVideoListResult : UIPanelData {
    int video_id = 0;
    std::string camera;
    // One text per stream form, with url as a further one below. Any of them may be empty, and
    // nothing here chooses between them, so a reader has to test the one it wants to use.
    std::string video_rtmp;
    std::string video_rtsp;
    std::string video_http;
    std::string video_ezopen;
    std::string camera_pic;
    std::string camera_dev_serial;
    // Kept as text even if it looks like a number, so leading zeros survive.
    std::string camera_channel;
    // An int rather than a bool, so values other than 0 and 1 are kept as received.
    int camera_control = 0;
    int organ_id_union = 0;
    int token_id_union = 0;
    int camera_order = 0;
    int camera_status = 0;
    std::string video_tag_bim;
    int account_id_union = 0;
    std::string camera_submit_time;
    std::string url;
    // Separate from organ_id_union above: the two have their own keys, and setting one does not
    // set the other.
    int organ_id = 0;
    std::string organ;
    int organ_pid = 0;
    int organ_type = 0;
    // Covers the camera's own members; those inherited from UIPanelData are not in the tuple.
    static constexpr auto JsonFields()
    {
        using C = QueryYsyVideoListResult;
        return std::tuple { JsonField("video_id", &C::video_id), JsonField("camera", &C::camera),
            JsonField("video_rtmp", &C::video_rtmp), JsonField("video_rtsp", &C::video_rtsp),
            JsonField("video_http", &C::video_http), JsonField("video_ezopen", &C::video_ezopen),
            JsonField("camera_pic", &C::camera_pic), JsonField("camera_dev_serial", &C::camera_dev_serial),
            JsonField("camera_channel", &C::camera_channel), JsonField("camera_control", &C::camera_control),
            JsonField("organ_id_union", &C::organ_id_union), JsonField("token_id_union", &C::token_id_union),
            JsonField("camera_order", &C::camera_order), JsonField("camera_status", &C::camera_status),
            JsonField("video_tag_bim", &C::video_tag_bim), JsonField("account_id_union", &C::account_id_union),
            JsonField("camera_submit_time", &C::camera_submit_time), JsonField("url", &C::url),
            JsonField("organ_id", &C::organ_id), JsonField("organ", &C::organ), JsonField("organ_pid", &C::organ_pid),
            JsonField("organ_type", &C::organ_type) };
    }
};

// A temporary building as the GIS configuration carries it.
struct QueryTempBuildingResult : UIPanelData {
    int temp_building_id = 0;
    std::string temp_building_name;
    std::string temp_building_dir;
    std::string temp_building_desc;
    // Longitude and latitude are texts and must be parsed before any calculation. Parse them as
    // double: near 113 degrees neighbouring float values lie about 0.0000076 degrees apart, which
    // is most of a metre on the ground.
    std::string temp_building_longitude;
    std::string temp_building_latitude;
    std::string temp_building_bim_tag;
    std::string url;
    static constexpr auto JsonFields()
    {
        using C = QueryTempBuildingResult;
        return std::tuple { JsonField("temp_building_id", &C::temp_building_id),
            JsonField("temp_building_name", &C::temp_building_name),
            JsonField("temp_building_dir", &C::temp_building_dir),
            JsonField("temp_building_desc", &C::temp_building_desc),
            JsonField("temp_building_longitude", &C::temp_building_longitude),
            JsonField("temp_building_latitude", &C::temp_building_latitude),
            JsonField("temp_building_bim_tag", &C::temp_building_bim_tag), JsonField("url", &C::url) };
    }
};
