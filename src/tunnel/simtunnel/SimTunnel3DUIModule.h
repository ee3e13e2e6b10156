#pragma once
// The simulation tunnel's 3D progress labels, module side: the BIM module as it is, under its own
// name; it refreshes on every build the host's progress texts make.

#include "tunnel/BIMTunnel3DUIModule.h"

class SimTunnel3DUIModule : public BIMTunnel3DUIModule { };
