#pragma once
// The simulation's structure labels module: an empty shell for its present.

#include "SimShellModule.h"

class SimLocation3DModule : public SimShellModule { };
