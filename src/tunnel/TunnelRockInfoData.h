#pragma once
// One rock record as the rock panels and the host see it, and the data of the rock info panel that
// the manager fills (event 11004 -> 11005).

#include "app/UI_UnitInfoBaseData.h"

#include "engine/render/RenderTypes.h"

#include "framework/JsonRecord.h"

#include <string>

struct RockLevelData {
    int rock_id = 0;
    float rock_pile_start = 0.0f;
    float rock_pile_end = 0.0f;
    // Not serialised.
    float rock_pile_start_percent = 0.0f;
    float rock_pile_end_percent = 0.0f;
    engine::Color rock_color { 1.0f };
    std::string rock;
    std::string rock_geological_condition;
    std::string tunnel_assist;
    static constexpr auto JsonFields()
    {
        using C = RockLevelData;
        return std::tuple { JsonField("rock_id", &C::rock_id), JsonField("rock_pile_start", &C::rock_pile_start),
            JsonField("rock_pile_end", &C::rock_pile_end), JsonField("rock", &C::rock),
            JsonField("rock_geological_condition", &C::rock_geological_condition),
            JsonField("tunnel_assist", &C::tunnel_assist) };
    }
};

struct UI_TunnelRockInfoData : UI_UnitInfoBaseData {
    RockLevelData rockData;
    std::string content;
};
