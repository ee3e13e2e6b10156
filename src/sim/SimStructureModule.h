#pragma once
// The simulation's structure list panel module: an empty shell for its present.

#include "SimShellModule.h"

class SimStructureModule : public SimShellModule { };
