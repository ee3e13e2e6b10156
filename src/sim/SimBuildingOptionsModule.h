#pragma once
// The simulation's tool bar module: an empty shell for its present.

#include "SimShellModule.h"

class SimBuildingOptionsModule : public SimShellModule { };
