#pragma once
// The records every scene configuration shares: the configuration base BIMConfig, one project
// unit of the back end's unit list (with its request and paged answer), the named camera target
// and the minimap marker. Read and written field by field by name.

#include "SceneType.h"

#include "framework/IUIData.h"
#include "framework/JsonRecord.h"

#include "services/camera/CameraConfig.h"
#include "services/http/XHttpResponse.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

enum class BridgeBuildMethod_EN : int { New = 0, SideWiden = 1, NewRight = 2, UseOriginal = 3, Rebuild = 4 };

struct QuerySubUnitUnionData {
    std::string sub_proj_span;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("sub_proj_span", &QuerySubUnitUnionData::sub_proj_span) };
    }
};

// One project unit as the back end lists it; also the data of its GIS tag.
struct QueryUnitUnionResult : IUIData {
    int unit_id = 0;
    std::string organ;
    int organ_id_union = 0;
    std::string unit_name;
    std::string unit_project_tag;
    SceneType scene_type = SceneType::Empty;
    std::string pile_prefix;
    std::string pile_start_string;
    std::string pile_end_string;
    float pile_start = 0.0f;
    float pile_end = 0.0f;
    std::string pile_length;
    bool unit_project_is_bim = false;
    bool unit_project_is_show = false;
    float total_finish = 0.0f;
    float total_plan = 0.0f;
    float process_percent = 0.0f;
    BridgeBuildMethod_EN unit_build_method = BridgeBuildMethod_EN::New;
    std::vector<QuerySubUnitUnionData> sub_unit_list;

    static constexpr auto JsonFields()
    {
        using C = QueryUnitUnionResult;
        return std::tuple { JsonField("unit_id", &C::unit_id), JsonField("organ", &C::organ),
            JsonField("organ_id_union", &C::organ_id_union), JsonField("unit_name", &C::unit_name),
            JsonField("unit_project_tag", &C::unit_project_tag), JsonField("scene_type", &C::scene_type),
            JsonField("pile_prefix", &C::pile_prefix), JsonField("pile_start_string", &C::pile_start_string),
            JsonField("pile_end_string", &C::pile_end_string), JsonField("pile_start", &C::pile_start),
            JsonField("pile_end", &C::pile_end), JsonField("pile_length", &C::pile_length),
            JsonField("unit_project_is_bim", &C::unit_project_is_bim),
            JsonField("unit_project_is_show", &C::unit_project_is_show), JsonField("total_finish", &C::total_finish),
            JsonField("total_plan", &C::total_plan), JsonField("process_percent", &C::process_percent),
            JsonField("unit_build_method", &C::unit_build_method), JsonField("sub_unit_list", &C::sub_unit_list) };
    }
};

struct QueryUnitUnionRequest {
    int page = -1;
    int organ_node = 0;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("page", &QueryUnitUnionRequest::page),
            JsonField("organ_node", &QueryUnitUnionRequest::organ_node) };
    }
};

class QueryUnitUnionResponse : public Trellis::Runtime::XHttpResponseDataSplit {
public:
    using JsonBase = Trellis::Runtime::XHttpResponseDataSplit;
    std::vector<QueryUnitUnionResult> result;
    static constexpr auto JsonFields() { return std::tuple { JsonField("result", &QueryUnitUnionResponse::result) }; }
    XHTTP_RESULT_RECORD(QueryUnitUnionResponse)
};

struct UI_MinimapData : UIPanelData {
    glm::vec2 mapPosition { 0.0f };
    static constexpr auto JsonFields() { return std::tuple { JsonField("mapPosition", &UI_MinimapData::mapPosition) }; }
};

// A named camera target: the pose a camera move to it uses.
struct BIMLocationData : UIPanelData {
    std::string name;
    glm::vec3 position { 0.0f };
    glm::vec3 rotation { 0.0f };
    float distance = 0.0f;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("name", &BIMLocationData::name),
            JsonField("position", &BIMLocationData::position), JsonField("rotation", &BIMLocationData::rotation),
            JsonField("distance", &BIMLocationData::distance) };
    }
};

// Base of every scene configuration.
struct BIMConfig : QRecord {
    std::string viewConfig;
    std::optional<std::vector<std::string>> assetName; // absent stays none
    int EachBlockRange = 0;
    int InsideOffset = 0;
    CameraConfig cameraConfig;
    float tagScaleRatio = 1.0f;
    UI_MinimapData minimapData;
    float loadingTime = 0.0f;
    // Attached at run time by the domain manager; never read from or written to JSON.
    std::shared_ptr<QueryUnitUnionResult> projectData;

    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("viewConfig", &BIMConfig::viewConfig),
            JsonField("assetName", &BIMConfig::assetName), JsonField("EachBlockRange", &BIMConfig::EachBlockRange),
            JsonField("InsideOffset", &BIMConfig::InsideOffset), JsonField("cameraConfig", &BIMConfig::cameraConfig),
            JsonField("tagScaleRatio", &BIMConfig::tagScaleRatio), JsonField("minimapData", &BIMConfig::minimapData),
            JsonField("loadingTime", &BIMConfig::loadingTime) };
    }
};
