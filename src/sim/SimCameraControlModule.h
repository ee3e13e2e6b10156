#pragma once
// The simulation's camera control module: an empty shell for its present.

#include "SimShellModule.h"

class SimCameraControlModule : public SimShellModule { };
