#pragma once
// Base of the editing modes: the state value, the events the modes send through the root object,
// the switches of the run-time selection and the move gizmo, and the tap detection of the modes
// that place things (a press and its release at most 8 pixels apart, neither over the UI).

#include "app/XFSMStateData.h"

#include "framework/QEventID.h"
#include "framework/XFSM.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <optional>

namespace engine {
class World;
}

class StateSimBase : public XFSMStateBase<XFSMStateSim> {
public:
    using XFSMStateBase<XFSMStateSim>::XFSMStateBase;

    static constexpr const char* LAYERMASK_NAME_PLANE_COLLIDER = "PlaneCollider";
    // Squared pixels: a press and release further apart are no tap.
    static constexpr float MAX_RAYCAST_OFFSET_POSITION = 64.0f;

protected:
    static engine::World* World();
    static void Send(int eventId, int onOff);
    static void SetSelectionEnabled(bool enabled);
    static void ClearSelection();
    static void SetGizmoEnabled(bool enabled);

    // One frame of tap detection; true with the release position on a tap.
    bool DetectTap(glm::vec2& releasePosition);
    // The hit point of a ray from the main camera through the screen point on the plane collider's layer.
    static std::optional<glm::vec3> RaycastPlaneCollider(const glm::vec2& screenPosition);

    std::optional<glm::vec2> m_LastMouseDownPosition;
};
