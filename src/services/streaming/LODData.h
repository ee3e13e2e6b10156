#pragma once
// One height level of a level-of-detail scene, and the providers through which a camera hands
// its height and focus point to the level-of-detail manager.

#include "DynamicSceneManager.h"

#include "framework/JsonRecord.h"

#include <glm/vec3.hpp>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace Trellis::Runtime {

// The height provider (world y of the camera).
using FloatFunction = std::function<float()>;
// The focus provider (the point the streaming follows).
using Vector3Function = std::function<glm::vec3()>;

// Prepared level lists read from JSON carry the data fields; the actions are set in code.
struct LODData {
    // The level's streaming scene configurations.
    std::vector<std::string> arrayConfig;
    int eachBlockRange = 0;
    int insideOffset = 0;
    std::vector<std::string> arrayAssetsNamePriority;
    // Upper height bound of the level.
    float maxHeight = 0.0f;
    // The completion action of the level's streaming manager.
    DynamicSceneManager::PlaceholdersAction OnEnter;
    // Run in every stay step of the level, and when it is left.
    std::function<void()> OnStay;
    std::function<void()> OnExit;

    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("arrayConfig", &LODData::arrayConfig),
            JsonField("eachBlockRange", &LODData::eachBlockRange), JsonField("insideOffset", &LODData::insideOffset),
            JsonField("arrayAssetsNamePriority", &LODData::arrayAssetsNamePriority),
            JsonField("maxHeight", &LODData::maxHeight) };
    }
};

} // namespace Trellis::Runtime
