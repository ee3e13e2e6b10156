#pragma once
// The simulation's standing date labels module: an empty shell for its present.

#include "SimShellModule.h"

class SimTunnelProgressDate3DModule : public SimShellModule { };
