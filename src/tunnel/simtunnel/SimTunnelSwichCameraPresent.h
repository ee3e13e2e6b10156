#pragma once
// The simulation tunnel's camera presets: the BIM present as it is, under its own name.

#include "tunnel/BIMTunnelSwichCameraPresent.h"

class SimTunnelSwichCameraPresent : public BIMTunnelSwichCameraPresent { };

using SimTunnelSwichCameraPresentData = BIMTunnelSwichCameraPresentData;
