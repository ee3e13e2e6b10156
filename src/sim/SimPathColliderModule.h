#pragma once
// The simulation's path collider module: an empty shell for its present.

#include "SimShellModule.h"

class SimPathColliderModule : public SimShellModule { };
