#pragma once
// The temporary buildings' module: an empty shell for its present.

#include "SimShellModule.h"

class SimTempBuildingModule : public SimShellModule { };
