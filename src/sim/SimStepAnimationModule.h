#pragma once
// The simulation's step animation module: an empty shell for its present.

#include "SimShellModule.h"

class SimStepAnimationModule : public SimShellModule { };
