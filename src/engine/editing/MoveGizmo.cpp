/*
 * Drags a world's selected nodes over a snapping grid and reports to listeners. BeginDrag records
 * the nodes with their start positions, DragTo places them from those starts, and EndDrag sends
 * the final notice and forgets them. Both kinds of notice go through Notify, which picks listeners
 * by their end flag.
 */
#include "MoveGizmo.h"

#include "RuntimeSelection.h"

#include "engine/Node.h"
#include "engine/World.h"

#include <cmath>

namespace engine {

MoveGizmo& MoveGizmo::Of(World& world)
{
    MoveGizmo& gizmo = world.Service<MoveGizmo>();
    // The service is made without a world, and BeginDrag refuses to run until this is set.
    gizmo.m_World = &world;
    return gizmo;
}

void MoveGizmo::SetEnabled(bool enabled)
{
    if (!enabled && m_Dragging)
        EndDrag();
    m_Enabled = enabled;
}

glm::vec3 MoveGizmo::Snap(const glm::vec3& position) const
{
    if (snapStep <= 0.0f)
        return position;
    // With origin 1 and step 2, 4.2 lies 1.6 steps away, which rounds to 2 and gives 5.
    auto snap = [this](float value, float origin) { return origin + std::round((value - origin) / snapStep) * snapStep; };
    return { snap(position.x, snapOrigin.x), position.y, snap(position.z, snapOrigin.z) };
}

void MoveGizmo::AddDragUpdateListener(const Object* owner, DragAction action)
{
    // The raw pointer identifies the owner for RemoveListeners; the weak one tells whether it
    // still lives.
    if (owner && action)
        m_Listeners.push_back({ owner, owner->weak_from_this(), std::move(action), false });
}

void MoveGizmo::AddDragEndListener(const Object* owner, DragAction action)
{
    if (owner && action)
        m_Listeners.push_back({ owner, owner->weak_from_this(), std::move(action), true });
}

void MoveGizmo::RemoveListeners(const Object* owner)
{
    std::erase_if(m_Listeners, [owner](const Listener& l) { return l.owner == owner; });
}

std::vector<Node*> MoveGizmo::LiveTargets() const
{
    std::vector<Node*> nodes;
    for (const auto& [handle, start] : m_Targets)
        if (Node* node = handle.Get())
            nodes.push_back(node);
    return nodes;
}

bool MoveGizmo::BeginDrag()
{
    if (!m_Enabled || !m_World)
        return false;
    m_Targets.clear();
    for (Node* node : RuntimeSelection::Of(*m_World).Selected())
        m_Targets.emplace_back(node, node->GetPosition());
    m_Dragging = !m_Targets.empty();
    return m_Dragging;
}

void MoveGizmo::DragTo(const glm::vec3& offset)
{
    if (!m_Dragging)
        return;
    // The offset counts from the drag's start, not from the last call, so rounding does not build
    // up.
    for (const auto& [handle, start] : m_Targets)
        if (Node* node = handle.Get())
            node->SetPosition(Snap(start + offset));
    Notify(false);
}

void MoveGizmo::EndDrag()
{
    if (!m_Dragging)
        return;
    // Cleared before the notice, so an EndDrag from a listener returns at once. The targets are
    // cleared after it because Notify reads them.
    m_Dragging = false;
    Notify(true);
    m_Targets.clear();
}

void MoveGizmo::Notify(bool end)
{
    std::vector<Node*> moved = LiveTargets();
    // A listener may add or remove listeners: walk a copy.
    std::vector<Listener> listeners = m_Listeners;
    // Tested just before each call, as an earlier listener may have released a later one's owner.
    for (const Listener& listener : listeners)
        if (listener.end == end && !listener.life.expired())
            listener.action(moved);
    std::erase_if(m_Listeners, [](const Listener& l) { return l.life.expired(); });
}

} // namespace engine
