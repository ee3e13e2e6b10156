/*
 * Collects three conditions, then builds the present's data from them and refreshes the present.
 */
#include "SimTunnelRockAndLiningModule.h"

#include "app/InternalConditionType.h"

void SimTunnelRockAndLiningModule::Initialize()
{
    using ICT = InternalConditionType;
    // The base Initialize is not called, so its conditions are not added through it.
    for (const char* name : { ICT::BIM_CONFIG_LOADED, ICT::BIM_TUNNEL_ROCK_LEVEL_COLOR, ICT::MODEL_LOAD_SUCCESS })
        AddInternalCondition(name, true);
}

void SimTunnelRockAndLiningModule::OnAllInternalConditionsFinished(InternalConditionMap& conditions)
{
    // Without data the present is not refreshed.
    if (std::shared_ptr<BIMTunnelRockAndLiningPresentData> data = BuildPresentData(conditions, false))
        RefreshPresent(data);
}
