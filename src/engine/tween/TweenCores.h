#pragma once
// Internal: the kinds of single tween, each setting one value of its target.

#include "TweenCore.h"

#include "engine/Node.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <type_traits>

namespace engine::detail {

template <class T>
inline T Blend(const T& a, const T& b, float t)
{
    return a + (b - a) * t;
}
template <>
inline glm::quat Blend(const glm::quat& a, const glm::quat& b, float t)
{
    // glm's slerp takes the shorter way round.
    return glm::normalize(glm::slerp(a, b, t));
}

// A value through a getter and a setter.
template <class T>
class ValueTween final : public TweenCore {
public:
    std::function<T()> getter;
    std::function<void(const T&)> setter;
    T from {};
    T to {};

protected:
    void Startup() override
    {
        if (getter)
            from = getter();
    }
    void Apply(float eased, int, bool) override
    {
        if (setter)
            setter(Blend(from, to, eased));
    }
};

enum class NodeChannel { Position, LocalPosition, Rotation, LocalRotation, Scale };

// A node's position (or one axis of it), rotation or scale; the node is the core's target. One
// class per channel, so a step takes no branch on it.
template <NodeChannel C>
class NodeTween final : public TweenCore {
public:
    static constexpr bool kRotation = C == NodeChannel::Rotation || C == NodeChannel::LocalRotation;
    using Value = std::conditional_t<kRotation, glm::quat, glm::vec3>;

    int axis = -1; // positions: 0..2 moves only that component
    Value from {};
    Value to {};

protected:
    Node* TargetNode() const { return static_cast<Node*>(m_Live); }
    void Startup() override
    {
        Node* node = TargetNode();
        if (!node)
            return;
        if constexpr (C == NodeChannel::Position)
            from = node->GetPosition();
        else if constexpr (C == NodeChannel::LocalPosition)
            from = node->GetLocalPosition();
        else if constexpr (C == NodeChannel::Rotation)
            from = node->GetRotation();
        else if constexpr (C == NodeChannel::LocalRotation)
            from = node->GetLocalRotation();
        else
            from = node->GetLocalScale();
    }
    void Apply(float eased, int, bool) override
    {
        Node* node = TargetNode();
        if (!node)
            return;
        if constexpr (C == NodeChannel::Position || C == NodeChannel::LocalPosition) {
            constexpr bool local = C == NodeChannel::LocalPosition;
            glm::vec3 p = Blend(from, to, eased);
            if (axis >= 0) {
                // Only the one axis: the others keep what other code gave them.
                glm::vec3 current = local ? node->GetLocalPosition() : node->GetPosition();
                current[axis] = p[axis];
                p = current;
            }
            if constexpr (local)
                node->SetLocalPosition(p);
            else
                node->SetPosition(p);
        } else if constexpr (C == NodeChannel::Rotation) {
            node->SetRotation(Blend(from, to, eased));
        } else if constexpr (C == NodeChannel::LocalRotation) {
            node->SetLocalRotation(Blend(from, to, eased));
        } else {
            node->SetLocalScale(Blend(from, to, eased));
        }
    }
};

} // namespace engine::detail
