/*
 * Records for the system configuration, each naming its JSON keys in JsonFields(); SystemManager
 * parses the outermost one and applies the entry of its own platform.
 */
#pragma once
// "config_system.json": the audio asset list (read, not used) and the rendering entry of each
// runtime platform.

#include "framework/JsonRecord.h"

#include <cstdint>
#include <string>
#include <vector>

struct RenderingPlatformData {
    // Compared with the integer value of engine::RuntimePlatform; the first matching entry wins.
    int platform = 0;
    // Zero or less selects SystemManager's default rate.
    int32_t targetFrameRate = 0;
    // Limited to 0 to 2 before use, so 5 acts as 2.
    int32_t vSyncCount = 0;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("platform", &RenderingPlatformData::platform),
            JsonField("targetFrameRate", &RenderingPlatformData::targetFrameRate),
            JsonField("vSyncCount", &RenderingPlatformData::vSyncCount) };
    }
};

struct RenderingConfig {
    std::vector<RenderingPlatformData> arrayRenderingPlatformData;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("arrayRenderingPlatformData", &RenderingConfig::arrayRenderingPlatformData) };
    }
};

struct SystemConfig {
    std::vector<std::string> audioAssets;
    RenderingConfig renderingConfig;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("audioAssets", &SystemConfig::audioAssets),
            JsonField("renderingConfig", &SystemConfig::renderingConfig) };
    }
};
