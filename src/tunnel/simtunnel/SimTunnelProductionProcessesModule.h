#pragma once
// The simulation tunnel's process-cycle module: the BIM module as it is, under its own name; the
// build it waits for announces the dig method of the host's records.

#include "tunnel/BIMTunnelProductionProcessesModule.h"

class SimTunnelProductionProcessesModule : public BIMTunnelProductionProcessesModule { };
