#pragma once
// The simulation tunnel's progress model: the BIM module, except that the dig method of the build
// comes from the duration records (the last one dated after "0000-00-00" wins; 2 without one).

#include "tunnel/BIMTunnelProgressStateModule.h"

class SimTunnelProgressStateModule : public BIMTunnelProgressStateModule {
protected:
    bool ReadsDigMethod() const override { return true; }
    std::shared_ptr<TunnelProgressStateModuleData> NewPresentData() const override;
};

struct SimTunnelProgressStateModuleData : TunnelProgressStateModuleData { };
