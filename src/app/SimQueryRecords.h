/*
 * Plain records whose static JsonFields() lists pairs of a JSON key and a member pointer, through
 * which generic JSON code can reach the members without knowing the type. The tunnel result
 * contains other records of the same kind, so its fields lead on to their own lists. A member left
 * out of its list is not reached this way and keeps its default.
 */
#pragma once
// The result records of the site simulation's back-end operations (scene document list, document
// and building uploads, tunnels with their sub-units).

#include "framework/JsonRecord.h"

#include <string>
#include <tuple>
#include <vector>

struct QueryNavigationSimBimConfigListResult {
    std::string config_url;
    static constexpr auto JsonFields()
    {
        // The key is a separate string, so renaming the member does not change the JSON name; a
        // changed key has to match the back end's text.
        return std::tuple { JsonField("config_url", &QueryNavigationSimBimConfigListResult::config_url) };
    }
};

struct UploadNavigationSimBuildingResult {
    int upload_id = 0;
    std::string sim_building_tag;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("upload_id", &UploadNavigationSimBuildingResult::upload_id),
            JsonField("sim_building_tag", &UploadNavigationSimBuildingResult::sim_building_tag) };
    }
};

struct QueryNavigationSimTunnelWithSubUnitData {
    int sim_tunnel_id = 0;
    std::string sim_tunnel_name;
    std::string sim_tunnel_tag;
    // A float holds about seven significant digits: near 100,000 neighbouring values lie about
    // 0.008 apart, so finer differences are lost.
    float sim_tunnel_pile_start = 0.0f;
    float sim_tunnel_pile_end = 0.0f;
    static constexpr auto JsonFields()
    {
        using R = QueryNavigationSimTunnelWithSubUnitData;
        return std::tuple { JsonField("sim_tunnel_id", &R::sim_tunnel_id),
            JsonField("sim_tunnel_name", &R::sim_tunnel_name), JsonField("sim_tunnel_tag", &R::sim_tunnel_tag),
            JsonField("sim_tunnel_pile_start", &R::sim_tunnel_pile_start),
            JsonField("sim_tunnel_pile_end", &R::sim_tunnel_pile_end) };
    }
};

struct QueryNavigationSimTunnelWithSubSubUnitData {
    int sim_tunnel_sub_id = 0;
    std::string sim_tunnel_sub_name;
    std::string sim_tunnel_sub_tag;
    float sim_tunnel_sub_pile_start = 0.0f;
    float sim_tunnel_sub_pile_end = 0.0f;
    float process_length = 0.0f;
    // Kept as the text received; nothing here checks or converts its format.
    std::string sim_tunnel_sub_sub_time;
    static constexpr auto JsonFields()
    {
        using R = QueryNavigationSimTunnelWithSubSubUnitData;
        return std::tuple { JsonField("sim_tunnel_sub_id", &R::sim_tunnel_sub_id),
            JsonField("sim_tunnel_sub_name", &R::sim_tunnel_sub_name),
            JsonField("sim_tunnel_sub_tag", &R::sim_tunnel_sub_tag),
            JsonField("sim_tunnel_sub_pile_start", &R::sim_tunnel_sub_pile_start),
            JsonField("sim_tunnel_sub_pile_end", &R::sim_tunnel_sub_pile_end),
            JsonField("process_length", &R::process_length),
            JsonField("sim_tunnel_sub_sub_time", &R::sim_tunnel_sub_sub_time) };
    }
};

struct QueryNavigationSimTunnelWithSubResult {
    QueryNavigationSimTunnelWithSubUnitData sim_tunnel;
    // Holds one element per sub-unit and stays empty when none are read.
    std::vector<QueryNavigationSimTunnelWithSubSubUnitData> sub_unit_details;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("sim_tunnel", &QueryNavigationSimTunnelWithSubResult::sim_tunnel),
            JsonField("sub_unit_details", &QueryNavigationSimTunnelWithSubResult::sub_unit_details) };
    }
};
