#pragma once
// The names of the internal conditions, grouped by the areas that declare and finish them. Each
// value is its own name except two, whose values other code has always used.

#include <array>
#include <string_view>

struct InternalConditionType {
    // Shell
    static constexpr const char* SYSTEM_CONFIG_LOADED = "SYSTEM_CONFIG_LOADED";
    static constexpr const char* INIT_RESOURCE_MANAGER = "INIT_RESOURCE_MANAGER";
    static constexpr const char* SET_USER_DATA = "SET_USER_DATA";
    // Shared by several scenes
    static constexpr const char* SET_URL_CONFIG_PREFIX = "SET_URL_CONFIG_PREFIX";
    static constexpr const char* DYNAMIC_SCENE_LOADED = "DYNAMIC_SCENE_LOADED";
    static constexpr const char* MODEL_LOAD_SUCCESS = "MODEL_LOAD_SUCCESS";
    static constexpr const char* TERRAIN_MODEL_LOAD_SUCCESS = "TERRAIN_MODEL_LOAD_SUCCESS";
    static constexpr const char* BIM_CONFIG_LOADED = "BIM_CONFIG_LOADED";
    // GIS overview
    static constexpr const char* QUERY_ALL_UNIT_PROJECT_INFO = "QUERY_ALL_UNIT_PROJECT_INFO";
    static constexpr const char* QUERY_YSY_VIDEO_LIST = "QUERY_YSY_VIDEO_LIST";
    static constexpr const char* QUERY_TEMP_BUILDING = "QUERY_TEMP_BUILDING";
    // Site simulation and layout editor
    static constexpr const char* COLLIDER_OBJECT_LOADED = "COLLIDER_OBJECT_LOADED";
    static constexpr const char* GIS_BUILDING_EXCEPTION_DATA = "GIS_BUILDING_EXCEPTION_DATA";
    static constexpr const char* GIS_BUILDING_EXCEPTION_UI = "GIS_BUILDING_EXCEPTION_UI";
    static constexpr const char* GIS_BUILDING_TRUCKTYPE = "GIS_BUILDING_TRUCKTYPE";
    static constexpr const char* GIS_BUILDINGS_DATA = "GIS_BUILDINGS_DATA";
    static constexpr const char* GIS_BUILDINGS_STEP_DEFINE = "GIS_BUILDINGS_STEP_DEFINE";
    static constexpr const char* GIS_BUILDING_CONFIG_DATA = "GIS_BUILDING_CONFIG_DATA";
    static constexpr const char* GIS_BUILDING_REGION_CONFIG = "GIS_BUILDING_REGION_CONFIG";
    static constexpr const char* SIM_SCENE_DATA_LOADED = "SIM_SCENE_DATA_LOADED";
    static constexpr const char* SIM_PATH_HEIGHT_INIT = "SIM_PATH_HEIGHT_INIT";
    static constexpr const char* SIM_TEMPLATE_PATH_LOADED = "SIM_TEMPLATE_PATH_LOADED";
    static constexpr const char* BIM_SCENE_LOADED = "BIM_SCENE_LOADED";
    static constexpr const char* SIM_STRUCTURE_PRESENT_INIT = "SIM_STRUCTURE_PRESENT_INIT";
    // Bridge, beam yard and structure
    static constexpr const char* UI_PANEL_LOADED = "UI_PANEL_LOADED";
    static constexpr const char* BIM_BRIDGE_PROGRESS_DATA = "BIM_BRIDGE_PROGRESS_DATA";
    static constexpr const char* BIM_BRIDGE_MATERIAL_SUMMARY = "BIM_BRIDGE_MATERIAL_SUMMARY";
    static constexpr const char* BIM_BRIDGE_MODEL_MATERIAL = "BIM_BRIDGE_MODEL_MATERIAL";
    static constexpr const char* TIME_DATA_LOADED = "TIME_DATA_LOADED";
    static constexpr const char* BIM_STRUCTURE_PROGRESS_DATA = "BIM_STURECTURE_PROGRESS_DATA";
    static constexpr const char* BIM_STRUCTURE_MODEL_MATERIAL = "BIM_STRUCTURE_MODEL_MATERIAL";
    static constexpr const char* BIM_BEAM_PROGRESS_DATA = "BIM_BEAM_PROGRESS_DATA";
    static constexpr const char* BIM_BEAM_SUMMARY_LOADED = "BIM_BEAM_SUMMARY_LOADED";
    // Tunnel and prediction
    static constexpr const char* BIM_TUNNEL_PROGRESSSTATE = "BIM_TUNNEL_PROGRESSSTATE";
    static constexpr const char* BIM_TUNNEL_ROCK_LEVEL = "BIM_TUNNEL_ROCK_LEVEL";
    static constexpr const char* BIM_TUNNEL_ROCK_LEVEL_COLOR = "BIM_TUNNEL_ROCK_LEVEL_COLOR";
    static constexpr const char* BIM_TUNNEL_SECURITY_DISTANCE = "BIM_TUNNEL_SECURITY_DISTANCE";
    static constexpr const char* BIM_TUNNEL_PROCESS_DATA = "BIM_TUNNEL_PROCESS_DATA";
    static constexpr const char* BIM_TUNNEL_ROCK_LINING_DATA = "BIM_TUNNEL_ROCK_LINING_DATA";
    static constexpr const char* BIM_TUNNEL_SUBUNIT_INFO = "BIM_TUNNEL_SUBUNIT_INFO";
    static constexpr const char* BIM_TUNNEL_COMPLETE_PROGRESS = "BIM_TUNNEL_COMPLETE_PROGRESS";
    static constexpr const char* BIM_TUNNEL_SCHEME_SHOW = "BIM_TUNNEL_SCHEME_SHOW";
    static constexpr const char* BIM_TUNNEL_SCHEME_TEMPLET = "BIM_TUNNEL_SCHEME_TEMPLET";
    static constexpr const char* BIM_TUNNEL_PREDICTION_DATA = "TUNNEL_PREDICTION_DATA";
    static constexpr const char* BIM_TUNNEL_SPWAN_FINISHED = "BIM_TUNNEL_SPWAN_FINISHED";
    static constexpr const char* BIM_TUNNEL_PROCESSCYCLE_ANIMATION = "BIM_TUNNEL_PROCESSCYCLE_ANIMATION";
    // Declared and used by no module
    static constexpr const char* INIT_AUDIO_MANAGER = "INIT_AUDIO_MANAGER";
    static constexpr const char* TEMPLATE_OBJECT_LOADED = "TEMPLATE_OBJECT_LOADED";
    static constexpr const char* GIS_BUILDING_TRUCK_MODEL = "GIS_BUILDING_TRUCK_MODEL";
    static constexpr const char* BIM_BRIDGE_SUB_PROJECT_INFO = "BIM_BRIDGE_SUB_PROJECT_INFO";
    static constexpr const char* BIM_TUNNEL_CONFIG_LOADED = "BIM_TUNNEL_CONFIG_LOADED";
    static constexpr const char* BIM_STRUCTURE_SUB_PROJECT_INFO = "BIM_STRUCTURE_SUB_PROJECT_INFO";
    static constexpr const char* BIM_SEWAGEFLOWS_LINE = "BIM_SEWAGEFLOWS_LINE";

    static constexpr std::array<std::string_view, 53> All {
        SYSTEM_CONFIG_LOADED,
        INIT_RESOURCE_MANAGER,
        SET_USER_DATA,
        SET_URL_CONFIG_PREFIX,
        DYNAMIC_SCENE_LOADED,
        MODEL_LOAD_SUCCESS,
        TERRAIN_MODEL_LOAD_SUCCESS,
        BIM_CONFIG_LOADED,
        QUERY_ALL_UNIT_PROJECT_INFO,
        QUERY_YSY_VIDEO_LIST,
        QUERY_TEMP_BUILDING,
        COLLIDER_OBJECT_LOADED,
        GIS_BUILDING_EXCEPTION_DATA,
        GIS_BUILDING_EXCEPTION_UI,
        GIS_BUILDING_TRUCKTYPE,
        GIS_BUILDINGS_DATA,
        GIS_BUILDINGS_STEP_DEFINE,
        GIS_BUILDING_CONFIG_DATA,
        GIS_BUILDING_REGION_CONFIG,
        SIM_SCENE_DATA_LOADED,
        SIM_PATH_HEIGHT_INIT,
        SIM_TEMPLATE_PATH_LOADED,
        BIM_SCENE_LOADED,
        SIM_STRUCTURE_PRESENT_INIT,
        UI_PANEL_LOADED,
        BIM_BRIDGE_PROGRESS_DATA,
        BIM_BRIDGE_MATERIAL_SUMMARY,
        BIM_BRIDGE_MODEL_MATERIAL,
        TIME_DATA_LOADED,
        BIM_STRUCTURE_PROGRESS_DATA,
        BIM_STRUCTURE_MODEL_MATERIAL,
        BIM_BEAM_PROGRESS_DATA,
        BIM_BEAM_SUMMARY_LOADED,
        BIM_TUNNEL_PROGRESSSTATE,
        BIM_TUNNEL_ROCK_LEVEL,
        BIM_TUNNEL_ROCK_LEVEL_COLOR,
        BIM_TUNNEL_SECURITY_DISTANCE,
        BIM_TUNNEL_PROCESS_DATA,
        BIM_TUNNEL_ROCK_LINING_DATA,
        BIM_TUNNEL_SUBUNIT_INFO,
        BIM_TUNNEL_COMPLETE_PROGRESS,
        BIM_TUNNEL_SCHEME_SHOW,
        BIM_TUNNEL_SCHEME_TEMPLET,
        BIM_TUNNEL_PREDICTION_DATA,
        BIM_TUNNEL_SPWAN_FINISHED,
        BIM_TUNNEL_PROCESSCYCLE_ANIMATION,
        INIT_AUDIO_MANAGER,
        TEMPLATE_OBJECT_LOADED,
        GIS_BUILDING_TRUCK_MODEL,
        BIM_BRIDGE_SUB_PROJECT_INFO,
        BIM_TUNNEL_CONFIG_LOADED,
        BIM_STRUCTURE_SUB_PROJECT_INFO,
        BIM_SEWAGEFLOWS_LINE,
    };
};
