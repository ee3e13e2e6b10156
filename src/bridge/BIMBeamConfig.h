#pragma once
// A beam yard unit's scene configuration: the shared configuration fields and the yard panel's
// data. projectData is attached by the manager from the unit's tag.

#include "BIMBeamRecords.h"

#include "app/BIMConfig.h"

#include <memory>
#include <string_view>

struct BIMBeamConfig : BIMConfig {
    using JsonBase = BIMConfig;
    UI_BIMBeamData uiData;
    static constexpr auto JsonFields() { return std::tuple { JsonField("uiData", &BIMBeamConfig::uiData) }; }

    // None for text that does not parse as a configuration object.
    static std::shared_ptr<BIMBeamConfig> FromJson(std::string_view text)
    {
        auto config = std::make_shared<BIMBeamConfig>();
        if (!ParseJsonRecord(text, *config))
            return nullptr;
        return config;
    }
};
