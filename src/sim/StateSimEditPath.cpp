/*
 * Wires the gizmo's drag callbacks to a free function that rereads the whole selection of the
 * current world and sends it as one event. The listeners belong to m_Listening, made on entry and
 * used again on exit as the key to remove them.
 */
#include "StateSimEditPath.h"

#include "SimSelectedObjects.h"

#include "framework/Keystone.h"

#include "engine/Node.h"
#include "engine/World.h"
#include "engine/editing/MoveGizmo.h"
#include "engine/editing/RuntimeSelection.h"

namespace {

void SendSelected()
{
    engine::World* world = engine::World::Current();
    Keystone* root = Keystone::Instance();
    if (!world || !root)
        return;
    auto selected = std::make_shared<SimSelectedObjects>();
    // An empty selection still goes out, as an empty list.
    for (engine::Node* node : engine::RuntimeSelection::Of(*world).Selected())
        selected->emplace_back(node);
    root->SendEvent(QEventID::SimEditPoints, QBody(selected));
}

} // namespace

void StateSimEditPath::OnEnterState(const QBody&)
{
    SetSelectionEnabled(true);
    SetGizmoEnabled(true);
    if (engine::World* world = World()) {
        m_Listening = std::make_shared<engine::Object>();
        engine::MoveGizmo& gizmo = engine::MoveGizmo::Of(*world);
        gizmo.AddDragUpdateListener(m_Listening.get(), [](const std::vector<engine::Node*>&) { SendSelected(); });
        gizmo.AddDragEndListener(m_Listening.get(), [](const std::vector<engine::Node*>&) { SendSelected(); });
    }
    Send(int(QEventID::SetPlaneColliderEnabled), 1);
    Send(int(QEventID::SetPanningEnabled), 0);
    Send(int(QEventID::SetRatateWithFinger0Enabled), 0);
}

void StateSimEditPath::OnExitState(const QBody&)
{
    // Finger rotation is the one input switch turned back here; panning and the plane collider
    // keep their entry values until another sender, such as Roaming's entry, sets them.
    Send(int(QEventID::SetRatateWithFinger0Enabled), 1);
    ClearSelection();
    SetSelectionEnabled(false);
    // Must come before the reset, after which get() would give null and match no listener.
    if (engine::World* world = World())
        engine::MoveGizmo::Of(*world).RemoveListeners(m_Listening.get());
    m_Listening.reset();
    SetGizmoEnabled(false);
}
