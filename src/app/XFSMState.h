#pragma once
// The application states: which scene's manager is active.

#include <string_view>

enum class XFSMState : int {
    Start = 0,
    Initialize = 1,
    Empty = 2,
    GIS = 3,
    BIMTunnel = 4,
    BIMBridge = 5,
    BIMBeam = 6,
    Organization = 7,
    TrafficAssurance = 8,
    TunnelPrediction = 9,
    BIMStructure = 10,
    Sim = 11,
    SimTunnel = 12,
};

std::string_view ToString(XFSMState state);
