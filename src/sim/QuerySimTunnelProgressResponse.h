/*
 * Describes the progress message as plain records, each pairing JSON keys with the members they
 * stand for. Data nests from the response through units to sub-units, and both of the latter carry
 * timeline entries of their own. Members start at zero or empty, and nothing here checks or
 * derives a value, so related members such as start, end and length can disagree.
 */
#pragma once
// Tunnel progress as the host sends it (commands 11100 and 11101): per tunnel unit its chainage,
// sub-units and dated timeline. QuerySimTunnelSubProgressData also carries the back end's
// progress of one sub-unit.

#include "app/EffectCtrl.h"
#include "app/TimeDataBase.h"

#include "framework/JsonRecord.h"

#include <string>
#include <tuple>
#include <vector>

// Stands first because the records below hold it by value in vectors.
class SimTimelineData : public TimeDataBase {
public:
    float process_pile = 0.0f;
    std::string content;
    using JsonBase = TimeDataBase;
    // Lists only the members this class adds; JsonBase names the class that holds the rest.
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("process_pile", &SimTimelineData::process_pile),
            JsonField("content", &SimTimelineData::content) };
    }
};

// Has its own process_pile and content beside those of its timeline entries; neither is computed
// from the other here.
class QuerySimTunnelSubProgressData : public app::UIData {
public:
    int sub_unit_id = 0;
    std::string sub_unit_tag;
    int unit_proj_id_union = 0;
    int sub_unit_type = 0;
    std::string sub_unit_pile_prefix;
    // Start and end exist as text and, below, as floats. No code here keeps the two in step, so a
    // writer has to set both.
    std::string sub_unit_pile_start_string;
    std::string sub_unit_pile_end_string;
    float sub_unit_pile_start = 0.0f;
    float sub_unit_pile_end = 0.0f;
    float sub_unit_pile_length = 0.0f;
    float process_pile = 0.0f;
    std::string content;
    std::vector<SimTimelineData> timeline_details;
    using JsonBase = app::UIData;
    static constexpr auto JsonFields()
    {
        using R = QuerySimTunnelSubProgressData;
        // Names and members are paired by hand: a new member stays out of this list until it gets
        // an entry.
        return std::tuple { JsonField("sub_unit_id", &R::sub_unit_id), JsonField("sub_unit_tag", &R::sub_unit_tag),
            JsonField("unit_proj_id_union", &R::unit_proj_id_union), JsonField("sub_unit_type", &R::sub_unit_type),
            JsonField("sub_unit_pile_prefix", &R::sub_unit_pile_prefix),
            JsonField("sub_unit_pile_start_string", &R::sub_unit_pile_start_string),
            JsonField("sub_unit_pile_end_string", &R::sub_unit_pile_end_string),
            JsonField("sub_unit_pile_start", &R::sub_unit_pile_start),
            JsonField("sub_unit_pile_end", &R::sub_unit_pile_end),
            JsonField("sub_unit_pile_length", &R::sub_unit_pile_length), JsonField("process_pile", &R::process_pile),
            JsonField("content", &R::content), JsonField("timeline_details", &R::timeline_details) };
    }
};

// Has no base class, unlike its sub-units, so its field list is complete in itself.
struct QuerySimTunnelUnitProgressResult {
    int unit_proj_id_union = 0;
    std::string unit_project_tag;
    float unit_pile_start = 0.0f;
    float unit_pile_end = 0.0f;
    float unit_pile_length = 0.0f;
    float finish_percentage = 0.0f;
    std::vector<QuerySimTunnelSubProgressData> sub_unit_details;
    std::vector<SimTimelineData> timeline_details;
    static constexpr auto JsonFields()
    {
        using R = QuerySimTunnelUnitProgressResult;
        return std::tuple { JsonField("unit_proj_id_union", &R::unit_proj_id_union),
            JsonField("unit_project_tag", &R::unit_project_tag), JsonField("unit_pile_start", &R::unit_pile_start),
            JsonField("unit_pile_end", &R::unit_pile_end), JsonField("unit_pile_length", &R::unit_pile_length),
            JsonField("finish_percentage", &R::finish_percentage), JsonField("sub_unit_details", &R::sub_unit_details),
            JsonField("timeline_details", &R::timeline_details) };
    }
};

struct QuerySimTunnelProgressResponse {
    std::vector<QuerySimTunnelUnitProgressResult> result;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("result", &QuerySimTunnelProgressResponse::result) };
    }
};
