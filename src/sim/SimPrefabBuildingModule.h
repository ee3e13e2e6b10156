#pragma once
// The ready-made buildings' module: an empty shell for its present.

#include "SimShellModule.h"

class SimPrefabBuildingModule : public SimShellModule { };
