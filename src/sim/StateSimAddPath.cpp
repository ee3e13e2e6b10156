/*
 * Turns a tap into a path point: DetectTap supplies the screen position, RaycastPlaneCollider the
 * scene position, and the root object sends it on.
 */
#include "StateSimAddPath.h"

#include "framework/Keystone.h"

void StateSimAddPath::OnEnterState(const QBody&)
{
    SetSelectionEnabled(false);
    SetGizmoEnabled(true);
    Send(int(QEventID::SetPanningEnabled), 1);
    Send(int(QEventID::SetPlaneColliderEnabled), 1);
}

void StateSimAddPath::OnStayState(const QBody&)
{
    glm::vec2 release;
    if (!DetectTap(release))
        return;
    std::optional<glm::vec3> point = RaycastPlaneCollider(release);
    // A tap that misses the collider sends nothing; the mode simply waits for the next.
    if (!point)
        return;
    if (Keystone* root = Keystone::Instance())
        root->SendEvent(QEventID::SimAddPoint, QBody(*point));
}

void StateSimAddPath::OnExitState(const QBody&)
{
    ClearSelection();
    SetSelectionEnabled(true);
    SetGizmoEnabled(false);
    Send(int(QEventID::SetPanningEnabled), 0);
}
