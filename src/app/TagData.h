#pragma once
// A unit tag of the GIS configuration: the camera target of one project unit and the scene a tap
// on it opens. The GIS manager attaches the back-end unit whose unit_project_tag equals the tag's
// name and hands the tags to every scene (events 9009 and 9012).

#include "BIMConfig.h"
#include "SceneType.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

struct TagData : BIMLocationData {
    using JsonBase = BIMLocationData;
    SceneType sceneType = SceneType::Empty;
    std::string urlConfig;
    float cameraAutoTrackProgress = 0.0f;
    std::string description;
    // None until the tag merge finds the unit: then the unit itself, shared with the merged
    // answer (GisConfig::projectGroupData) and with every other tag of its name.
    std::shared_ptr<const QueryUnitUnionResult> projectData;

    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("sceneType", &TagData::sceneType), JsonField("urlConfig", &TagData::urlConfig),
            JsonField("cameraAutoTrackProgress", &TagData::cameraAutoTrackProgress),
            JsonField("description", &TagData::description), JsonField("projectData", &TagData::projectData) };
    }
};

// Body of event 9009: unit tag to its tag (entries share the tags of the configuration's array).
using TagDataDict = std::unordered_map<std::string, std::shared_ptr<TagData>>;
// Body of event 9012: the configuration's tags in file order.
using TagDataArray = std::vector<TagData>;
