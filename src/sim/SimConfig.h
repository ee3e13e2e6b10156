/*
 * Declares the simulation's settings as plain members and pairs them with their JSON keys in
 * JsonFields, the table a record reader works from. SimManager::OnSimConfigLoaded parses the
 * downloaded text into one such record, completes it and later shares it with the view through
 * OpenSimView.
 */
#pragma once
// The simulation's configuration file (default "config_sim_common.json"): the scene configuration
// base, then the simulation's keys. dictRockLevelColor is filled at run time from the rock-level
// colour file and never read from JSON.

#include "app/BIMConfig.h"

#include "framework/OrderedMap.h"

#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

// Numbers start at zero and most texts start empty, so code that uses a size, step or speed must
// expect zero where no file has supplied a value.
struct SimConfig : BIMConfig {
    using JsonBase = BIMConfig;

    static constexpr const char* DEFAULT_SCENE_TEMPLATE = "config_sim_scene_template.json";

    // Joined to the configuration prefix when the server lists no stored scene. SimManager fills
    // in a default when the JSON gives an empty name, and refuses a name that is not a plain file
    // name.
    std::string fileNameSceneTemplate = DEFAULT_SCENE_TEMPLATE;
    int maxSegmentSplit = 0;
    float gridCellSize = 0.0f;
    int gridCellRowCount = 0;
    int gridCellColumnCount = 0;
    float heightOffsetTerrain = 0.0f;
    float heightOffsetBridge = 0.0f;
    float heightOffsetTunnel = 0.0f;
    float maxRangeOffsetStep = 0.0f;
    std::string planeColliderName;
    std::string templatePathName;
    float cameraLocationDistance = 0.0f;
    glm::vec3 cameraLocationRotation { 0.0f };
    std::vector<std::string> arrayDZAssets;
    float stepAnimationIntervalTime = 0.0f;
    std::string configName;
    std::string buildConfigUrl;
    std::string regionConfigUrl;
    float buildingRotateSpeed = 0.0f;

    // Rock level to colour text, in file order; the first entry of a level wins.
    std::shared_ptr<OrderedMap<std::string, std::string>> dictRockLevelColor;

    // A member takes part in the JSON mapping through its entry here, so a new setting needs both
    // a declaration and a JsonField. The quoted key is what the file must contain; renaming a
    // member alone does not change it.
    static constexpr auto JsonFields()
    {
        using C = SimConfig;
        return std::tuple { JsonField("fileNameSceneTemplate", &C::fileNameSceneTemplate),
            JsonField("maxSegmentSplit", &C::maxSegmentSplit), JsonField("gridCellSize", &C::gridCellSize),
            JsonField("gridCellRowCount", &C::gridCellRowCount),
            JsonField("gridCellColumnCount", &C::gridCellColumnCount),
            JsonField("heightOffsetTerrain", &C::heightOffsetTerrain),
            JsonField("heightOffsetBridge", &C::heightOffsetBridge),
            JsonField("heightOffsetTunnel", &C::heightOffsetTunnel),
            JsonField("maxRangeOffsetStep", &C::maxRangeOffsetStep),
            JsonField("planeColliderName", &C::planeColliderName), JsonField("templatePathName", &C::templatePathName),
            JsonField("cameraLocationDistance", &C::cameraLocationDistance),
            JsonField("cameraLocationRotation", &C::cameraLocationRotation),
            JsonField("arrayDZAssets", &C::arrayDZAssets),
            JsonField("stepAnimationIntervalTime", &C::stepAnimationIntervalTime),
            JsonField("configName", &C::configName), JsonField("buildConfigUrl", &C::buildConfigUrl),
            JsonField("regionConfigUrl", &C::regionConfigUrl),
            JsonField("buildingRotateSpeed", &C::buildingRotateSpeed) };
    }
};
