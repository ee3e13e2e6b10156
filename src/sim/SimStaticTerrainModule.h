#pragma once
// The simulation view's terrain module: the GIS terrain switch unchanged.

#include "gis/StaticTerrainModule.h"

class SimStaticTerrainModule : public StaticTerrainModule {
};
