/*
 * Shifts the ideal position of the touch controller by the keyboard axes on each Update, leaving
 * the node itself to that controller.
 */
#include "CameraAxisMove.h"

#include "engine/Node.h"
#include "engine/World.h"
#include "engine/input/Input.h"

CameraAxisMove::CameraAxisMove(TBGisRoaming* roaming, bool enabled, float moveSpeed, float moveAccelerate)
    : keyboardMoveSpeed(moveSpeed)
    , keyboardMoveAccelerate(moveAccelerate)
    , m_TBGisRoaming(roaming)
    , m_bEnabled(enabled)
{
}

void CameraAxisMove::Update()
{
    TBGisRoaming* roaming = m_TBGisRoaming.Get();
    if (!m_bEnabled || !roaming)
        return;
    engine::World& world = roaming->GetWorld();
    const engine::Input& input = engine::Input::Of(world);
    m_Direction = { input.GetAxis("Horizontal"), 0.0f, input.GetAxis("Vertical") };
    if (m_Direction == glm::vec3(0.0f))
        return;
    // The axes follow the node's rotation, so on a tilted camera "Vertical" also changes the
    // height.
    m_Direction = roaming->GetNode()->TransformDirection(m_Direction);
    if (input.GetKey(engine::KeyCode::LeftShift) || input.GetKey(engine::KeyCode::RightShift))
        m_Direction *= keyboardMoveAccelerate;
    // At speed 100, sensitivity 1, ratio 0.5 and a 0.02 second frame, a full axis moves 1 unit.
    roaming->IdealPosition(roaming->IdealPosition()
        + m_Direction * keyboardMoveSpeed * roaming->panningSensitivity * roaming->SensitivityRatio()
            * world.Time().DeltaTime());
}
