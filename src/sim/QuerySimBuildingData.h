#pragma once
// A temporary or ready-made building of the simulation: the structure head, then its own saved
// fields; also the host's JSON for placing a building. Its 3D panel is run-time state.

#include "app/QuerySimStructureData.h"

#include <string>
#include <tuple>

class QuerySimBuildingData : public SimStructureDataBase {
public:
    float yaw = 0.0f;
    int sim_building_project_id_un = 0;
    int sim_building_mod_id_un = 0;
    std::string sim_building_time_usage;
    std::string sim_building_money;
    std::string sim_building_area;

    // Run time only.
    engine::Handle<engine::Node> panel;

    using JsonBase = SimStructureDataBase;
    static constexpr auto JsonFields()
    {
        using R = QuerySimBuildingData;
        return std::tuple { JsonField("yaw", &R::yaw),
            JsonField("sim_building_project_id_un", &R::sim_building_project_id_un),
            JsonField("sim_building_mod_id_un", &R::sim_building_mod_id_un),
            JsonField("sim_building_time_usage", &R::sim_building_time_usage),
            JsonField("sim_building_money", &R::sim_building_money),
            JsonField("sim_building_area", &R::sim_building_area) };
    }
};
