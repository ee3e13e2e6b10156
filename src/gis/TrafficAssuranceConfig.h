/*
 * Describes the plans file as three nested records: the configuration holds plans, and a plan
 * holds its paths. Each JsonFields table pairs a JSON key with the member it fills, so a new
 * member stays unread until it is listed there.
 */
#pragma once
// The traffic-assurance plans of "config_traffic_assurance.json": each plan is a streamed scene
// with named paths; the configuration is also the plans panel's data.

#include "framework/IUIData.h"
#include "framework/JsonRecord.h"

#include "services/camera/CameraConfig.h"

#include <string>
#include <tuple>
#include <vector>

struct PathData {
    std::string pathName;
    std::string pathContent;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("pathName", &PathData::pathName),
            JsonField("pathContent", &PathData::pathContent) };
    }
};

// One plan. The view copies it before loading, gives EachBlockRange and InsideOffset to the
// streaming manager ahead of arraySceneConfig, and falls back to the first entry of
// arraySceneConfig when no placeholder leads to the model root.
struct TrafficAssuranceData : QRecord {
    std::string name;
    std::vector<std::string> arraySceneConfig;
    int EachBlockRange = 0;
    int InsideOffset = 0;
    CameraConfig cameraConfig;
    std::vector<PathData> arrayPathData;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("name", &TrafficAssuranceData::name),
            JsonField("arraySceneConfig", &TrafficAssuranceData::arraySceneConfig),
            JsonField("EachBlockRange", &TrafficAssuranceData::EachBlockRange),
            JsonField("InsideOffset", &TrafficAssuranceData::InsideOffset),
            JsonField("cameraConfig", &TrafficAssuranceData::cameraConfig),
            JsonField("arrayPathData", &TrafficAssuranceData::arrayPathData) };
    }
};

struct TrafficAssuranceConfig : UIPanelData {
    // The first entry is the plan shown on opening; an empty list opens nothing.
    std::vector<TrafficAssuranceData> arrayData;
    std::vector<std::string> selectAsset;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("arrayData", &TrafficAssuranceConfig::arrayData),
            JsonField("selectAsset", &TrafficAssuranceConfig::selectAsset) };
    }
};
