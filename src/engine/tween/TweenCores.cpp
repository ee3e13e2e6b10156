/*
 * Drives one property of a node: Startup reads the current value as the start, Apply blends from
 * it to the goal and writes the result, and the channel picks the property and its space. The
 * start is thus what the node holds when the tween starts, not when it was made.
 */
#include "TweenCores.h"

namespace engine::detail {

void NodeTween::Startup()
{
    Node* node = TargetNode();
    if (!node)
        return;
    switch (channel) {
    case NodeChannel::Position:
        from = node->GetPosition();
        break;
    case NodeChannel::LocalPosition:
        from = node->GetLocalPosition();
        break;
    case NodeChannel::Rotation:
        fromRotation = node->GetRotation();
        break;
    case NodeChannel::LocalRotation:
        fromRotation = node->GetLocalRotation();
        break;
    case NodeChannel::Scale:
        from = node->GetLocalScale();
        break;
    }
}

// The loop and direction go unused because eased already runs back in a yoyo loop.
void NodeTween::Apply(float eased, int, bool)
{
    Node* node = TargetNode();
    if (!node)
        return;
    switch (channel) {
    case NodeChannel::Position:
    case NodeChannel::LocalPosition: {
        bool local = channel == NodeChannel::LocalPosition;
        glm::vec3 p = Blend(from, to, eased);
        if (axis >= 0) {
            // Only the one axis: the others keep what other code gave them.
            glm::vec3 current = local ? node->GetLocalPosition() : node->GetPosition();
            // If the blend gives (1, 2, 3), axis is 1 and the node is at (7, 0, 9), it moves to
            // (7, 2, 9).
            current[axis] = p[axis];
            p = current;
        }
        if (local)
            node->SetLocalPosition(p);
        else
            node->SetPosition(p);
        break;
    }
    case NodeChannel::Rotation:
        node->SetRotation(Blend(fromRotation, toRotation, eased));
        break;
    case NodeChannel::LocalRotation:
        node->SetLocalRotation(Blend(fromRotation, toRotation, eased));
        break;
    case NodeChannel::Scale:
        node->SetLocalScale(Blend(from, to, eased));
        break;
    }
}

} // namespace engine::detail
