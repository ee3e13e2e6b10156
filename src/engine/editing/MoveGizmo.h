#pragma once
// The move gizmo of one world: while on, a drag moves the run-time selection by the dragged
// offset, each position snapped to the grid (origin and step on x and z; step 0 = no snap), and
// tells its listeners after every update and at the end of the drag. Listeners are bound to an
// owner object and are dropped when it is gone. Drags come from the pointer or, in tests and
// scripts, from BeginDrag / DragTo / EndDrag.

#include "engine/Object.h"

#include <glm/vec3.hpp>

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Node;
class World;

class MoveGizmo {
public:
    using DragAction = std::function<void(const std::vector<Node*>& moved)>;

    static MoveGizmo& Of(World& world);

    bool IsEnabled() const { return m_Enabled; }
    // Switching off ends a running drag (with its drag-end notice).
    void SetEnabled(bool enabled);

    glm::vec3 snapOrigin { 0.0f };
    float snapStep = 0.0f;
    // Size of the drawn handles at distance 1 (the handles scale with the camera distance).
    float baseScale = 1.0f;
    // The snapped form of a position (y kept).
    glm::vec3 Snap(const glm::vec3& position) const;

    void AddDragUpdateListener(const Object* owner, DragAction action);
    void AddDragEndListener(const Object* owner, DragAction action);
    // Every listener of the owner, of both kinds.
    void RemoveListeners(const Object* owner);

    // False when off or nothing is selected.
    bool BeginDrag();
    // Moves the dragged nodes to their start positions plus offset (snapped) and notifies.
    void DragTo(const glm::vec3& offset);
    void EndDrag();
    bool IsDragging() const { return m_Dragging; }

private:
    struct Listener {
        const Object* owner;
        std::weak_ptr<const Object> life;
        DragAction action;
        bool end;
    };
    void Notify(bool end);
    std::vector<Node*> LiveTargets() const;

    World* m_World = nullptr;
    bool m_Enabled = false;
    bool m_Dragging = false;
    std::vector<Listener> m_Listeners;
    std::vector<std::pair<Handle<Node>, glm::vec3>> m_Targets;
};

} // namespace engine
