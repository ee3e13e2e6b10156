#pragma once
// The downloaded view configuration: per view class, branches by platform, each naming the view
// modules and their presents by class name, in creation order.

#include "JsonRecord.h"
#include "QBody.h"

#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

struct QViewModuleData {
    std::string module;
    std::string present;

    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("module", &QViewModuleData::module),
            JsonField("present", &QViewModuleData::present) };
    }
};

struct QViewModulePlatformData {
    // Numbers of the run-time platform enumeration this branch applies to.
    std::vector<int> arrayPlatform;
    std::vector<QViewModuleData> arrayViewModuleData;

    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("arrayPlatform", &QViewModulePlatformData::arrayPlatform),
            JsonField("arrayViewModuleData", &QViewModulePlatformData::arrayViewModuleData) };
    }
};

struct QViewModuleConfig {
    // Class name of the view, compared exactly.
    std::string view;
    std::vector<QViewModulePlatformData> arrayViewModulePlatformData;

    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("view", &QViewModuleConfig::view),
            JsonField("arrayViewModulePlatformData", &QViewModuleConfig::arrayViewModulePlatformData) };
    }
};

struct QViewConfig : QRecord {
    std::vector<QViewModuleConfig> arrayViewModuleConfig;

    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("arrayViewModuleConfig", &QViewConfig::arrayViewModuleConfig) };
    }

    // The configuration in text; none (logged) when the text is malformed or not an object.
    static std::shared_ptr<QViewConfig> FromJson(std::string_view text)
    {
        auto config = std::make_shared<QViewConfig>();
        if (!ParseJsonRecord(text, *config))
            return nullptr;
        return config;
    }
};
