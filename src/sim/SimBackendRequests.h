/*
 * Holds plain request bodies: members with default values, plus a list pairing each JSON key with
 * its member. There is no behaviour and no check, so a caller fills in the members it needs and
 * the rest stay zero or empty.
 */
#pragma once
// The request records the simulation manager posts: the scene document list (33), the document
// upload (34), one temporary building's upload (35) and the tunnels with their sub-units (37).

#include "framework/JsonRecord.h"

#include <string>
#include <tuple>

// The same three members, under the same names, head the upload record below.
struct QueryNavigationSimBimConfigListRequest {
    int sim_bim_config_project_id_un = 0;
    int sim_bim_config_type = 0;
    int sim_bim_config_main_id_un = 0;
    static constexpr auto JsonFields()
    {
        using R = QueryNavigationSimBimConfigListRequest;
        return std::tuple { JsonField("sim_bim_config_project_id_un", &R::sim_bim_config_project_id_un),
            JsonField("sim_bim_config_type", &R::sim_bim_config_type),
            JsonField("sim_bim_config_main_id_un", &R::sim_bim_config_main_id_un) };
    }
};

struct UploadNavigationSimBimConfigRequest {
    int sim_bim_config_project_id_un = 0;
    int sim_bim_config_type = 0;
    int sim_bim_config_main_id_un = 0;
    // A string member, so a scene document placed here travels as quoted text inside the request's
    // JSON, not as a nested object.
    std::string bim_config;
    static constexpr auto JsonFields()
    {
        using R = UploadNavigationSimBimConfigRequest;
        return std::tuple { JsonField("sim_bim_config_project_id_un", &R::sim_bim_config_project_id_un),
            JsonField("sim_bim_config_type", &R::sim_bim_config_type),
            JsonField("sim_bim_config_main_id_un", &R::sim_bim_config_main_id_un),
            JsonField("bim_config", &R::bim_config) };
    }
};

// The first five members match those of QuerySimBuildingData in name and type; the position and
// the yaw are named differently there or come from its base.
struct UploadNavigationSimBuildingRequest {
    int sim_building_project_id_un = 0;
    int sim_building_mod_id_un = 0;
    std::string sim_building_time_usage;
    std::string sim_building_money;
    std::string sim_building_area;
    // Whole numbers, unlike the yaw: a float coordinate of 12.7 becomes 12 in a plain conversion.
    int sim_building_x = 0;
    int sim_building_y = 0;
    int sim_building_z = 0;
    float sim_building_yaw = 0.0f;
    static constexpr auto JsonFields()
    {
        using R = UploadNavigationSimBuildingRequest;
        return std::tuple { JsonField("sim_building_project_id_un", &R::sim_building_project_id_un),
            JsonField("sim_building_mod_id_un", &R::sim_building_mod_id_un),
            JsonField("sim_building_time_usage", &R::sim_building_time_usage),
            JsonField("sim_building_money", &R::sim_building_money),
            JsonField("sim_building_area", &R::sim_building_area), JsonField("sim_building_x", &R::sim_building_x),
            JsonField("sim_building_y", &R::sim_building_y), JsonField("sim_building_z", &R::sim_building_z),
            JsonField("sim_building_yaw", &R::sim_building_yaw) };
    }
};

struct QueryNavigationSimTunnelSubListRequest {
    int sim_tunnel_project_id_un = 0;
    int sim_tunnel_id = 0;
    int sim_tunnel_sub_id = 0;
    static constexpr auto JsonFields()
    {
        using R = QueryNavigationSimTunnelSubListRequest;
        // The string is the JSON key, so renaming a member alone does not change the message.
        return std::tuple { JsonField("sim_tunnel_project_id_un", &R::sim_tunnel_project_id_un),
            JsonField("sim_tunnel_id", &R::sim_tunnel_id), JsonField("sim_tunnel_sub_id", &R::sim_tunnel_sub_id) };
    }
};
