/*
 * Gives the editing modes shared switches and tap handling on the current engine::World. Without a
 * world or root object the switches do nothing, and the detection reports no tap or hit. DetectTap
 * keeps the press between frames in m_LastMouseDownPosition, so a mode has to call it every frame
 * while active.
 */
#include "StateSimBase.h"

#include "framework/Keystone.h"

#include "engine/World.h"
#include "engine/editing/MoveGizmo.h"
#include "engine/editing/RuntimeSelection.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

#include <glm/geometric.hpp>

engine::World* StateSimBase::World()
{
    return engine::World::Current();
}

void StateSimBase::Send(int eventId, int onOff)
{
    if (Keystone* root = Keystone::Instance())
        root->SendEvent(eventId, QBody(onOff));
}

void StateSimBase::SetSelectionEnabled(bool enabled)
{
    if (engine::World* world = World())
        engine::RuntimeSelection::Of(*world).SetEnabled(enabled);
}

void StateSimBase::ClearSelection()
{
    if (engine::World* world = World())
        engine::RuntimeSelection::Of(*world).Clear();
}

void StateSimBase::SetGizmoEnabled(bool enabled)
{
    if (engine::World* world = World())
        engine::MoveGizmo::Of(*world).SetEnabled(enabled);
}

bool StateSimBase::DetectTap(glm::vec2& releasePosition)
{
    engine::World* world = World();
    if (!world)
        return false;
    const engine::Input& input = engine::Input::Of(*world);
    const glm::vec2 position = input.MousePosition();
    if (input.IsOverUI(position)) {
        // A press that starts on the UI must not pair with a later release on the scene.
        if (input.GetMouseButtonDown(0))
            m_LastMouseDownPosition.reset();
        // A release over the UI also ends here; the stored press stays until the next press
        // replaces or clears it.
        return false;
    }
    if (input.GetMouseButtonDown(0)) {
        m_LastMouseDownPosition = position;
        return false;
    }
    if (input.GetMouseButton(0) || !input.GetMouseButtonUp(0))
        return false;
    // Taking the press out lets it count for one release at most.
    std::optional<glm::vec2> down = std::exchange(m_LastMouseDownPosition, std::nullopt);
    if (!down)
        return false;
    const glm::vec2 moved = position - *down;
    // Compares squares, which saves the root: a move of (5, 6) gives 61 and is a tap, (6, 6) gives
    // 72 and is not.
    if (glm::dot(moved, moved) > MAX_RAYCAST_OFFSET_POSITION)
        return false;
    releasePosition = position;
    return true;
}

std::optional<glm::vec3> StateSimBase::RaycastPlaneCollider(const glm::vec2& screenPosition)
{
    engine::World* world = World();
    engine::Camera* camera = world ? engine::Camera::Main(*world) : nullptr;
    if (!camera)
        return std::nullopt;
    const int layer = world->NameToLayer(LAYERMASK_NAME_PLANE_COLLIDER);
    // A negative layer must not reach the shift below.
    if (layer < 0)
        return std::nullopt;
    engine::RaycastHit hit;
    // The mask holds that single layer, so objects on others cannot block the ray: layer 9 gives
    // 512.
    if (!engine::Physics::Raycast(camera->ScreenPointToRay(glm::vec3(screenPosition, 0.0f)), hit, 10000.0f,
            1u << uint32_t(layer)))
        return std::nullopt;
    return hit.point;
}
