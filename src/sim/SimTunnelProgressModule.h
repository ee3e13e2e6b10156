#pragma once
// The simulation's tunnel progress module: an empty shell for its strips present.

#include "SimShellModule.h"

class SimTunnelProgressModule : public SimShellModule { };
