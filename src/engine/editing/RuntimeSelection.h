#pragma once
// The run-time object selection of one world: an on/off switch, the selected nodes in selection
// order (held by handle; destroyed ones drop out), and hooks that the duplicate and delete
// commands call with the selection. Picking through the camera selects only while enabled.

#include "engine/Object.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Camera;
class Node;
class World;

class RuntimeSelection {
public:
    using SelectionAction = std::function<void(const std::vector<Node*>&)>;

    static RuntimeSelection& Of(World& world);

    bool IsEnabled() const { return m_Enabled; }
    void SetEnabled(bool enabled) { m_Enabled = enabled; }

    // The live selected nodes, in selection order.
    std::vector<Node*> Selected() const;
    bool IsSelected(const Node* node) const;
    // Replaces the selection (null and repeated nodes are left out).
    void Set(const std::vector<Node*>& nodes);
    // Adds one node, or with additive false makes it the only one.
    void Select(Node* node, bool additive = false);
    void Clear();
    // Selects the nearest node the ray through the screen point hits on the layers, when enabled
    // (a miss clears the selection). True when something was selected.
    bool PickAt(const Camera& camera, const glm::vec2& screenPoint, uint32_t layerMask, bool additive = false);

    // The hooks run with the current selection; none set does nothing.
    SelectionAction onDuplicate;
    SelectionAction onDelete;
    void Duplicate();
    void Delete();

    // A selection change that can be undone: the step remembers the selection before it and the
    // nodes the command created. Undo destroys those of them still alive and selects again the live
    // nodes of the earlier selection; false when there is nothing to undo. The oldest steps beyond
    // kMaxUndoSteps are forgotten.
    static constexpr size_t kMaxUndoSteps = 64;
    void SetWithUndo(const std::vector<Node*>& nodes, const std::vector<Node*>& created = {});
    bool Undo();
    size_t UndoCount() const { return m_Undo.size(); }

private:
    struct UndoStep {
        std::vector<Handle<Node>> before;
        std::vector<Handle<Node>> created;
    };
    bool m_Enabled = false;
    std::vector<Handle<Node>> m_Selected;
    std::vector<UndoStep> m_Undo;
};

} // namespace engine
