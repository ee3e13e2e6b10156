#pragma once
// The loadable scenes; a scene's name is its member name.

#include <string_view>

enum class SceneType : int {
    Empty = 0,
    GIS = 1,
    BIMBridge = 2,
    BIMTunnel = 3,
    BIMBeam = 4,
    BIMRoad = 5,
    TrafficAssurance = 6,
    Organization = 7,
    TunnelPrediction = 8,
    BIMStructure = 9,
    Sim = 10,
    SimTunnel = 11,
};

std::string_view ToString(SceneType type);
