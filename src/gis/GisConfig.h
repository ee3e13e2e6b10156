#pragma once
// The GIS configuration of one project (named by the user data's config_gis): the GIS scene's
// models and thresholds, the unit tags, the site-camera locations and the temporary buildings,
// plus the run-time fields the GIS manager fills on each start-up road.

#include "app/BIMConfig.h"
#include "app/GisQueryRecords.h"
#include "app/TagData.h"
#include "app/UnitStateColorRecords.h"

#include "engine/Component.h"
#include "engine/Object.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// A site camera's location: name is the camera's video_tag_bim.
struct VideoLocationData : BIMLocationData {
    using JsonBase = BIMLocationData;
    // The camera marker panel while the site-camera overlay shows it.
    engine::Handle<engine::Component> panel;
    std::optional<QueryYsyVideoListResult> result;
    static constexpr auto JsonFields() { return std::tuple { JsonField("result", &VideoLocationData::result) }; }
};

// A temporary building's location: name is its tag.
struct TempBuildingData : BIMLocationData {
    using JsonBase = BIMLocationData;
    int type = 0;
    QueryTempBuildingResult serverData;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("type", &TempBuildingData::type),
            JsonField("serverData", &TempBuildingData::serverData) };
    }
};

struct GisConfig : BIMConfig {
    using JsonBase = BIMConfig;
    std::string assetNameTerrain;
    std::string assetNameOverview;
    float overviewPosY = 0.0f;
    std::string collider;
    float gisTunnelScaleRatio = 0.0f;
    TagDataArray arrayTagData;
    std::vector<VideoLocationData> arrayVideoData;
    std::vector<TempBuildingData> arrayTempBuidingData;
    // Run time only, never read or written.
    std::shared_ptr<QueryUnitUnionResponse> projectGroupData;
    bool moveToLastCameraPosition = false;
    std::shared_ptr<std::unordered_map<std::string, std::string>> dictRockLevelColor;
    std::shared_ptr<BridgeUnitStateDict> dictBridgeUnitStateData;
    std::shared_ptr<BIMUnitStateDict> dictStructureUnitStateData;
    // Carried only.
    std::string configName;
    std::string buildConfigUrl;
    std::string regionConfigUrl;
    std::string cameraAutoTrack;

    static constexpr auto JsonFields()
    {
        using C = GisConfig;
        return std::tuple { JsonField("assetNameTerrain", &C::assetNameTerrain),
            JsonField("assetNameOverview", &C::assetNameOverview), JsonField("overviewPosY", &C::overviewPosY),
            JsonField("collider", &C::collider), JsonField("gisTunnelScaleRatio", &C::gisTunnelScaleRatio),
            JsonField("arrayTagData", &C::arrayTagData), JsonField("arrayVideoData", &C::arrayVideoData),
            JsonField("arrayTempBuidingData", &C::arrayTempBuidingData), JsonField("configName", &C::configName),
            JsonField("buildConfigUrl", &C::buildConfigUrl), JsonField("regionConfigUrl", &C::regionConfigUrl),
            JsonField("cameraAutoTrack", &C::cameraAutoTrack) };
    }
};
