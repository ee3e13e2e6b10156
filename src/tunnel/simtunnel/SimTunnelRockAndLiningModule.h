#pragma once
// The simulation tunnel's rock module: waits for the configuration, the rock-level colours and the
// model only, and hands on the chainage marks without rock records.

#include "tunnel/BIMTunnelRockAndLingModule.h"

class SimTunnelRockAndLiningModule : public BIMTunnelRockAndLingModule {
public:
    void Initialize() override;
    void OnAllInternalConditionsFinished(InternalConditionMap& conditions) override;
};

using SimTunnelRockAndLiningPresentData = BIMTunnelRockAndLiningPresentData;
