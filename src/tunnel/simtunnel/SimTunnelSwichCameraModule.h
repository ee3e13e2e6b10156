#pragma once
// The simulation tunnel's camera presets: the BIM module as it is, under its own name (its
// duplicate-id message reads as the BIM one).

#include "tunnel/BIMTunnelSwichCameraModule.h"

class SimTunnelSwichCameraModule : public BIMTunnelSwichCameraModule { };
