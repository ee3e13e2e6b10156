/*
 * Holds a world's selected nodes as handles and resolves them when asked, leaving out those that
 * are gone. Set, Select, PickAt and Clear change the list directly; SetWithUndo first puts a
 * snapshot on a bounded stack, from which Undo restores. Duplicate and Delete only pass the live
 * selection to their hooks.
 */
#include "RuntimeSelection.h"

#include "engine/Node.h"
#include "engine/World.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

#include <algorithm>

namespace engine {

RuntimeSelection& RuntimeSelection::Of(World& world)
{
    return world.Service<RuntimeSelection>();
}

std::vector<Node*> RuntimeSelection::Selected() const
{
    std::vector<Node*> nodes;
    for (const Handle<Node>& handle : m_Selected)
        if (Node* node = handle.Get())
            nodes.push_back(node);
    return nodes;
}

bool RuntimeSelection::IsSelected(const Node* node) const
{
    // A null node is turned away first, or it would match a handle whose node is gone.
    return node && std::any_of(m_Selected.begin(), m_Selected.end(), [node](const Handle<Node>& h) {
        return h.Get() == node;
    });
}

void RuntimeSelection::Set(const std::vector<Node*>& nodes)
{
    m_Selected.clear();
    // Checking against the growing list drops repeats: A, B, A becomes A, B.
    for (Node* node : nodes)
        if (node && !IsSelected(node))
            m_Selected.emplace_back(node);
}

void RuntimeSelection::Select(Node* node, bool additive)
{
    if (!additive)
        m_Selected.clear();
    if (node && !IsSelected(node))
        m_Selected.emplace_back(node);
}

void RuntimeSelection::Clear()
{
    m_Selected.clear();
}

bool RuntimeSelection::PickAt(const Camera& camera, const glm::vec2& screenPoint, uint32_t layerMask, bool additive)
{
    if (!m_Enabled)
        return false;
    RaycastHit hit;
    Ray ray = camera.ScreenPointToRay(glm::vec3(screenPoint, 0.0f));
    // A hit without a live node counts as a miss; an additive miss keeps the selection.
    if (!Physics::Raycast(ray, hit, kRaycastUnlimited, layerMask) || !hit.node.Get()) {
        if (!additive)
            Clear();
        return false;
    }
    Select(hit.node.Get(), additive);
    return true;
}

void RuntimeSelection::SetWithUndo(const std::vector<Node*>& nodes, const std::vector<Node*>& created)
{
    // The snapshot must be taken before Set replaces the list.
    UndoStep step { m_Selected, {} };
    for (Node* node : created)
        if (node)
            step.created.emplace_back(node);
    // With 64 steps stored, the oldest goes before the push, so the count stays at 64.
    if (m_Undo.size() == kMaxUndoSteps)
        m_Undo.erase(m_Undo.begin());
    m_Undo.push_back(std::move(step));
    Set(nodes);
}

bool RuntimeSelection::Undo()
{
    if (m_Undo.empty())
        return false;
    UndoStep step = std::move(m_Undo.back());
    m_Undo.pop_back();
    // Destroy is deferred, so these nodes go at the end of the frame.
    for (const Handle<Node>& handle : step.created)
        if (Node* node = handle.Get())
            node->GetWorld().Destroy(node);
    std::vector<Node*> before;
    for (const Handle<Node>& handle : step.before)
        if (Node* node = handle.Get())
            before.push_back(node);
    // Plain Set, so undoing records no step of its own.
    Set(before);
    return true;
}

void RuntimeSelection::Duplicate()
{
    if (onDuplicate)
        onDuplicate(Selected());
}

void RuntimeSelection::Delete()
{
    if (onDelete)
        onDelete(Selected());
}

} // namespace engine
