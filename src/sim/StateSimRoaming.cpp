/*
 * Sets its input switches on entry; exit takes back panning alone and leaves the selection, gizmo
 * and plane collider untouched.
 */
#include "StateSimRoaming.h"

void StateSimRoaming::OnEnterState(const QBody&)
{
    SetSelectionEnabled(false);
    SetGizmoEnabled(false);
    Send(int(QEventID::SetPanningEnabled), 1);
    Send(int(QEventID::SetPlaneColliderEnabled), 0);
}

void StateSimRoaming::OnExitState(const QBody&)
{
    Send(int(QEventID::SetPanningEnabled), 0);
}
