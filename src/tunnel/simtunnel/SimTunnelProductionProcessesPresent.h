#pragma once
// The simulation tunnel's process-cycle present: the BIM present with its own step line
// ("workState :… processType …"). With dig method 1 (a full-section record of the host's) the
// entry's own machinery and zone are used.

#include "tunnel/BIMTunnelProductionProcessesPresent.h"

class SimTunnelProductionProcessesPresent : public BIMTunnelProductionProcessesPresent {
protected:
    std::string ProcessStateLine(int workState, int processType) const override
    {
        return "workState :" + std::to_string(workState) + " processType " + std::to_string(processType);
    }
};

using SimTunnelProductionProcessesData = BIMTunnelProductionProcessesData;
