/*
 * Switches run-time selection off and the move gizmo on while the mode lasts, and clears the
 * selection before enabling it again on exit.
 */
#include "StateSimAddBuilding.h"

void StateSimAddBuilding::OnEnterState(const QBody&)
{
    SetSelectionEnabled(false);
    SetGizmoEnabled(true);
    Send(int(QEventID::SetPanningEnabled), 1);
    Send(int(QEventID::SetPlaneColliderEnabled), 1);
}

void StateSimAddBuilding::OnStayState(const QBody&)
{
    glm::vec2 release;
    DetectTap(release);
}

void StateSimAddBuilding::OnExitState(const QBody&)
{
    ClearSelection();
    SetSelectionEnabled(true);
    SetGizmoEnabled(false);
    Send(int(QEventID::SetPanningEnabled), 0);
}
