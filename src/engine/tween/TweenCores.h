#pragma once
// Internal: the kinds of single tween, each setting one value of its target.

#include "TweenCore.h"

#include "engine/Node.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>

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

// A node's position (or one axis of it), rotation or scale; the node is the core's target.
class NodeTween final : public TweenCore {
public:
    NodeChannel channel = NodeChannel::Position;
    int axis = -1; // 0..2: only that component moves
    glm::vec3 from { 0.0f };
    glm::vec3 to { 0.0f };
    glm::quat fromRotation { 1, 0, 0, 0 };
    glm::quat toRotation { 1, 0, 0, 0 };

protected:
    Node* TargetNode() const { return static_cast<Node*>(target.Get()); }
    void Startup() override;
    void Apply(float eased, int loop, bool forward) override;
};

} // namespace engine::detail
