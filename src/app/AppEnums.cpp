/*
 * Gives the text names of scene types and state machine states. The two sets are not one to one:
 * Start and Initialize are states only, and BIMRoad is a scene type without a state of that name
 * here. The returned views point at string literals, so they stay valid for the whole run.
 */
#include "SceneType.h"
#include "XFSMState.h"

std::string_view ToString(SceneType type)
{
    switch (type) {
    case SceneType::Empty: return "Empty";
    case SceneType::GIS: return "GIS";
    case SceneType::BIMBridge: return "BIMBridge";
    case SceneType::BIMTunnel: return "BIMTunnel";
    case SceneType::BIMBeam: return "BIMBeam";
    case SceneType::BIMRoad: return "BIMRoad";
    case SceneType::TrafficAssurance: return "TrafficAssurance";
    case SceneType::Organization: return "Organization";
    case SceneType::TunnelPrediction: return "TunnelPrediction";
    case SceneType::BIMStructure: return "BIMStructure";
    case SceneType::Sim: return "Sim";
    case SceneType::SimTunnel: return "SimTunnel";
    }
    // Reached by a number cast to the enum that matches no case; the view is then empty and its
    // data pointer null, so test for empty before using it as a C string.
    return {};
}

std::string_view ToString(XFSMState state)
{
    switch (state) {
    case XFSMState::Start: return "Start";
    case XFSMState::Initialize: return "Initialize";
    case XFSMState::Empty: return "Empty";
    case XFSMState::GIS: return "GIS";
    case XFSMState::BIMTunnel: return "BIMTunnel";
    case XFSMState::BIMBridge: return "BIMBridge";
    case XFSMState::BIMBeam: return "BIMBeam";
    case XFSMState::Organization: return "Organization";
    case XFSMState::TrafficAssurance: return "TrafficAssurance";
    case XFSMState::TunnelPrediction: return "TunnelPrediction";
    case XFSMState::BIMStructure: return "BIMStructure";
    case XFSMState::Sim: return "Sim";
    case XFSMState::SimTunnel: return "SimTunnel";
    }
    return {};
}
