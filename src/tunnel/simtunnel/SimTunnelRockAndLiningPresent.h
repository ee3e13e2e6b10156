#pragma once
// The simulation tunnel's rock present: the chainage marks only (no colour band, no lining marks),
// and nothing without the prepared "RockLiningPivot".

#include "tunnel/BIMTunnelRockAndLiningPresent.h"

class SimTunnelRockAndLiningPresent : public BIMTunnelRockAndLiningPresent {
public:
    void Refresh(QBody data) override;
};
