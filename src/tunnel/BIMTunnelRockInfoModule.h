#pragma once
// The rock info picker of the tunnel view: picks units by tap like every unit picker, and a tap
// on nothing also hides the rock info panel (10020).

#include "app/BIMSelectionModule.h"

class BIMTunnelRockInfoModule : public BIMSelectionModule {
public:
    void Initialize() override;
    void UnHitUnit() override;
};
