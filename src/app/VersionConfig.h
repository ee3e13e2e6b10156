/*
 * Nests three records: the file holds a list of platforms, and each platform holds a list of
 * version pairs. Each JsonFields ties a JSON key to its member, so renaming a key there changes
 * the file format.
 */
#pragma once
// "config_version.json": for each runtime platform, the assets version of each app version.

#include "framework/JsonRecord.h"

#include <string>
#include <vector>

struct VersionData {
    std::string appVersion;
    std::string assetsVersion;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("appVersion", &VersionData::appVersion),
            JsonField("assetsVersion", &VersionData::assetsVersion) };
    }
};

struct PlatformVersionData {
    int platform = 0;
    std::vector<VersionData> arrayVersionData;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("platform", &PlatformVersionData::platform),
            JsonField("arrayVersionData", &PlatformVersionData::arrayVersionData) };
    }
};

struct VersionConfig {
    // A plain list, so nothing here stops a platform from being listed twice.
    std::vector<PlatformVersionData> arrayPlatformVersionData;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("arrayPlatformVersionData", &VersionConfig::arrayPlatformVersionData) };
    }
};
