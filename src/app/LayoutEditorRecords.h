#pragma once
// The records of the layout editor's data road, shared by the site simulation (which downloads,
// posts and answers them) and the layout editor (which reads them from the simulation view's
// conditions): building step definitions, truck types, building exceptions, the site
// configuration with its roads and building types, placement regions, and the saved and
// uploaded proposed structures.

#include "framework/JsonRecord.h"

#include "services/http/XHttpResponse.h"

#include <glm/vec3.hpp>

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

// ---- "config_sim_building_step.json" ----

struct BuildingTypeDefine {
    std::string step_name;
    int step_type = 0;
    int animation_step = 0;
    static constexpr auto JsonFields()
    {
        using R = BuildingTypeDefine;
        return std::tuple { JsonField("step_name", &R::step_name), JsonField("step_type", &R::step_type),
            JsonField("animation_step", &R::animation_step) };
    }
};

struct QuerySimBuildingStepResult {
    std::string assetName;
    int build_type = 0;
    std::string build_Name;
    std::vector<BuildingTypeDefine> build_step_list;
    static constexpr auto JsonFields()
    {
        using R = QuerySimBuildingStepResult;
        return std::tuple { JsonField("assetName", &R::assetName), JsonField("build_type", &R::build_type),
            JsonField("build_Name", &R::build_Name), JsonField("build_step_list", &R::build_step_list) };
    }
};

struct QueryBuildingTypeDefineResponse {
    std::vector<QuerySimBuildingStepResult> result;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("result", &QueryBuildingTypeDefineResponse::result) };
    }
};

// ---- "QueryBuildingTruckResponse.json" ----

struct QueryBuildingTruckResult {
    int truck_id = 0;
    std::string truck_name;
    int build_type = 0;
    std::string truck_bim_name;
    float truck_time_scale = 0.0f;
    static constexpr auto JsonFields()
    {
        using R = QueryBuildingTruckResult;
        return std::tuple { JsonField("truck_id", &R::truck_id), JsonField("truck_name", &R::truck_name),
            JsonField("build_type", &R::build_type), JsonField("truck_bim_name", &R::truck_bim_name),
            JsonField("truck_time_scale", &R::truck_time_scale) };
    }
};

struct QueryBuildingTruckResponse : Trellis::Runtime::XHttpResponseDataSplit {
    using JsonBase = Trellis::Runtime::XHttpResponseDataSplit;
    std::vector<QueryBuildingTruckResult> result;
    static constexpr auto JsonFields() { return std::tuple { JsonField("result", &QueryBuildingTruckResponse::result) }; }
    XHTTP_RESULT_RECORD(QueryBuildingTruckResponse)
};

// ---- "QueryBuildingExceptionResponse.json" ----

struct QueryBuildingExceptionResult {
    int exception_id = 0;
    int exception_type = 0;
    int building_id = 0;
    int building_type = 0;
    std::string building_bim_name;
    static constexpr auto JsonFields()
    {
        using R = QueryBuildingExceptionResult;
        return std::tuple { JsonField("exception_id", &R::exception_id), JsonField("exception_type", &R::exception_type),
            JsonField("building_id", &R::building_id), JsonField("building_type", &R::building_type),
            JsonField("building_bim_name", &R::building_bim_name) };
    }
};

struct QueryBuildingExceptionResponse : Trellis::Runtime::XHttpResponseDataSplit {
    using JsonBase = Trellis::Runtime::XHttpResponseDataSplit;
    std::vector<QueryBuildingExceptionResult> result;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("result", &QueryBuildingExceptionResponse::result) };
    }
    XHTTP_RESULT_RECORD(QueryBuildingExceptionResponse)
};

// ---- saved proposed structures ----

struct StepListItem {
    int plan_category_project_type = 0;
    std::string plan_category_name;
    int psp_plan_id_un = 0;
    static constexpr auto JsonFields()
    {
        using R = StepListItem;
        return std::tuple { JsonField("plan_category_project_type", &R::plan_category_project_type),
            JsonField("plan_category_name", &R::plan_category_name), JsonField("psp_plan_id_un", &R::psp_plan_id_un) };
    }
};

struct QueryProjectLibraryProposedStructuresResult {
    int proposed_structures_id = 0;
    int proposed_structures_bim_flag = 0;
    std::string bim_structure_name;
    int proposed_structures_organ_id_un = 0;
    std::string proposed_structures_json;
    int bim_structure_type = 0;
    int proposed_structures_status = 0;
    std::string proposed_structures_bim_tag;
    int proposed_structures_sub_account_id_un = 0;
    std::vector<StepListItem> category_list;
    static constexpr auto JsonFields()
    {
        using R = QueryProjectLibraryProposedStructuresResult;
        return std::tuple { JsonField("proposed_structures_id", &R::proposed_structures_id),
            JsonField("proposed_structures_bim_flag", &R::proposed_structures_bim_flag),
            JsonField("bim_structure_name", &R::bim_structure_name),
            JsonField("proposed_structures_organ_id_un", &R::proposed_structures_organ_id_un),
            JsonField("proposed_structures_json", &R::proposed_structures_json),
            JsonField("bim_structure_type", &R::bim_structure_type),
            JsonField("proposed_structures_status", &R::proposed_structures_status),
            JsonField("proposed_structures_bim_tag", &R::proposed_structures_bim_tag),
            JsonField("proposed_structures_sub_account_id_un", &R::proposed_structures_sub_account_id_un),
            JsonField("category_list", &R::category_list) };
    }
};

// ---- the site configuration (named by the request) ----

struct RoadData {
    std::string road_name;
    float truck_move_time = 0.0f;
    std::vector<std::string> array_area_name;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("road_name", &RoadData::road_name),
            JsonField("truck_move_time", &RoadData::truck_move_time),
            JsonField("array_area_name", &RoadData::array_area_name) };
    }
};

struct ComplexMatrixParam {
    float build_pass_rate = 0.0f;
    int build_matrix_width = 0;
    int build_matrix_length = 0;
    static constexpr auto JsonFields()
    {
        using R = ComplexMatrixParam;
        return std::tuple { JsonField("build_pass_rate", &R::build_pass_rate),
            JsonField("build_matrix_width", &R::build_matrix_width),
            JsonField("build_matrix_length", &R::build_matrix_length) };
    }
};

struct UIGroupParam {
    float button_group_height_scale = 0.0f;
    float rotation_button_distance_scale = 0.0f;
    float button_group_scale = 0.0f;
    float rotation_button_scale = 0.0f;
    float progress_height_scale = 0.0f;
    float warning_distance_scale = 0.0f;
    float warning_height_scale = 0.0f;
    float step_height_scale = 0.0f;
    static constexpr auto JsonFields()
    {
        using R = UIGroupParam;
        return std::tuple { JsonField("button_group_height_scale", &R::button_group_height_scale),
            JsonField("rotation_button_distance_scale", &R::rotation_button_distance_scale),
            JsonField("button_group_scale", &R::button_group_scale),
            JsonField("rotation_button_scale", &R::rotation_button_scale),
            JsonField("progress_height_scale", &R::progress_height_scale),
            JsonField("warning_distance_scale", &R::warning_distance_scale),
            JsonField("warning_height_scale", &R::warning_height_scale),
            JsonField("step_height_scale", &R::step_height_scale) };
    }
};

struct BuildStep {
    int step_ID = 0;
    std::string step_name;
    std::string animation_name;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("step_ID", &BuildStep::step_ID), JsonField("step_name", &BuildStep::step_name),
            JsonField("animation_name", &BuildStep::animation_name) };
    }
};

struct BuildingItemInfo {
    std::string build_identity;
    std::string build_name;
    glm::vec3 build_rotation { 0.0f };
    glm::vec3 build_scale { 0.0f };
    float build_distance = 0.0f;
    float rotation_speed = 0.0f;
    int raycast_strategy_type = 0;
    float angle_limit = 0.0f;
    float camera_fouce_on_distance = 0.0f;
    ComplexMatrixParam build_complex_param;
    UIGroupParam build_UI_param;
    std::vector<BuildStep> build_step_array;
    static constexpr auto JsonFields()
    {
        using R = BuildingItemInfo;
        return std::tuple { JsonField("build_identity", &R::build_identity), JsonField("build_name", &R::build_name),
            JsonField("build_rotation", &R::build_rotation), JsonField("build_scale", &R::build_scale),
            JsonField("build_distance", &R::build_distance), JsonField("rotation_speed", &R::rotation_speed),
            JsonField("raycast_strategy_type", &R::raycast_strategy_type), JsonField("angle_limit", &R::angle_limit),
            JsonField("camera_fouce_on_distance", &R::camera_fouce_on_distance),
            JsonField("build_complex_param", &R::build_complex_param), JsonField("build_UI_param", &R::build_UI_param),
            JsonField("build_step_array", &R::build_step_array) };
    }
};

struct BuildingPlacementData {
    float screen_move_speed = 0.0f;
    float screen_edge_size = 0.0f;
    // Absent is told apart from empty.
    std::optional<std::vector<BuildingItemInfo>> build_list;
    static constexpr auto JsonFields()
    {
        using R = BuildingPlacementData;
        return std::tuple { JsonField("screen_move_speed", &R::screen_move_speed),
            JsonField("screen_edge_size", &R::screen_edge_size), JsonField("build_list", &R::build_list) };
    }
};

struct GisBuildInfo {
    std::string gisConfigName;
    std::optional<std::vector<RoadData>> arrayRoadData; // absent is told apart from empty
    std::optional<BuildingPlacementData> arrayBuildingData; // absent is told apart from empty
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("gisConfigName", &GisBuildInfo::gisConfigName),
            JsonField("arrayRoadData", &GisBuildInfo::arrayRoadData),
            JsonField("arrayBuildingData", &GisBuildInfo::arrayBuildingData) };
    }
};

struct GisBuildConfig {
    // Absent is told apart from empty.
    std::optional<std::vector<GisBuildInfo>> gisInfoList;
    static constexpr auto JsonFields() { return std::tuple { JsonField("gisInfoList", &GisBuildConfig::gisInfoList) }; }
};

// ---- placement regions (named by the request) ----

struct BuildTranformInfo {
    std::string buildTypeName;
    glm::vec3 position { 0.0f };
    glm::vec3 rotation { 0.0f };
    glm::vec3 scale { 0.0f };
    static constexpr auto JsonFields()
    {
        using R = BuildTranformInfo;
        return std::tuple { JsonField("buildTypeName", &R::buildTypeName), JsonField("position", &R::position),
            JsonField("rotation", &R::rotation), JsonField("scale", &R::scale) };
    }
};

struct RegionDataInfo {
    std::string regionName;
    std::vector<BuildTranformInfo> buildInfoArray;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("regionName", &RegionDataInfo::regionName),
            JsonField("buildInfoArray", &RegionDataInfo::buildInfoArray) };
    }
};

struct GisBuildRegionConfig {
    std::vector<RegionDataInfo> regionArray;
    static constexpr auto JsonFields() { return std::tuple { JsonField("regionArray", &GisBuildRegionConfig::regionArray) }; }
};

// ---- saving and deleting proposed structures ----

struct BuildingItem {
    int StructuresID = 0;
    int BuildingID = 0;
    int BuildingType = 0;
    std::string BuildBIMTag;
    glm::vec3 Position { 0.0f };
    glm::vec3 Rotation { 0.0f };
    glm::vec3 Scale { 0.0f };
    int StepIndex = 0;
    int StepCount = 0;
    std::string StepName;
    int animationStep = 0;
    std::string PlaceAreaName;
    bool IsBuild = false;
    static constexpr auto JsonFields()
    {
        using R = BuildingItem;
        return std::tuple { JsonField("StructuresID", &R::StructuresID), JsonField("BuildingID", &R::BuildingID),
            JsonField("BuildingType", &R::BuildingType), JsonField("BuildBIMTag", &R::BuildBIMTag),
            JsonField("Position", &R::Position), JsonField("Rotation", &R::Rotation), JsonField("Scale", &R::Scale),
            JsonField("StepIndex", &R::StepIndex), JsonField("StepCount", &R::StepCount),
            JsonField("StepName", &R::StepName), JsonField("animationStep", &R::animationStep),
            JsonField("PlaceAreaName", &R::PlaceAreaName), JsonField("IsBuild", &R::IsBuild) };
    }
};

struct BuildingData {
    std::vector<BuildingItem> BuildingItemDataList;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("BuildingItemDataList", &BuildingData::BuildingItemDataList) };
    }
};

struct UploadProjectLibraryProposedStructuresData {
    int proposed_structures_id = 0;
    int proposed_structures_organ_id_un = 0;
    int proposed_structures_bim_flag = 0;
    std::string proposed_structures_bim_tag;
    int proposed_structures_status = 0;
    std::string proposed_structures_json;
    int bim_structure_type = 0;
    static constexpr auto JsonFields()
    {
        using R = UploadProjectLibraryProposedStructuresData;
        return std::tuple { JsonField("proposed_structures_id", &R::proposed_structures_id),
            JsonField("proposed_structures_organ_id_un", &R::proposed_structures_organ_id_un),
            JsonField("proposed_structures_bim_flag", &R::proposed_structures_bim_flag),
            JsonField("proposed_structures_bim_tag", &R::proposed_structures_bim_tag),
            JsonField("proposed_structures_status", &R::proposed_structures_status),
            JsonField("proposed_structures_json", &R::proposed_structures_json),
            JsonField("bim_structure_type", &R::bim_structure_type) };
    }
};

struct UploadProjectLibraryProposedStructuresRequest {
    std::vector<UploadProjectLibraryProposedStructuresData> upload_list;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("upload_list", &UploadProjectLibraryProposedStructuresRequest::upload_list) };
    }
};

struct UploadProjectLibraryProposedStructuresResult {
    int my_id = 0;
    int your_id = 0;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("my_id", &UploadProjectLibraryProposedStructuresResult::my_id),
            JsonField("your_id", &UploadProjectLibraryProposedStructuresResult::your_id) };
    }
};

struct DelProjectLibraryProposedStructuresRequest {
    int proposed_structures_id = 0;
    std::string proposed_structures_ids;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("proposed_structures_id", &DelProjectLibraryProposedStructuresRequest::proposed_structures_id),
            JsonField("proposed_structures_ids", &DelProjectLibraryProposedStructuresRequest::proposed_structures_ids) };
    }
};

struct DelProjectLibraryProposedStructuresResult {
    static constexpr auto JsonFields() { return std::tuple {}; }
};
