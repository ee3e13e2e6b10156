#pragma once
// The per-world tween service: makes tweens and steps them once per frame with the engine clock
// (after the components' updates). Node tweens are bound to their node and die with it; a
// getter/setter tween is bound to the target given. Main thread only.

#include "Sequence.h"
#include "Tween.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace engine {

class Node;
class Object;
class World;

class TweenService {
public:
    TweenService();
    ~TweenService();
    TweenService(const TweenService&) = delete;
    TweenService& operator=(const TweenService&) = delete;

    // The service of a world, made and hooked into its frame loop on first use.
    static TweenService& Of(World& world);

    // Node tweens; the start is the node's value at the tween's first step.
    Tween Move(Node* node, const glm::vec3& end, float duration);
    Tween LocalMove(Node* node, const glm::vec3& end, float duration);
    Tween MoveAxis(Node* node, Axis axis, float end, float duration);
    Tween LocalMoveAxis(Node* node, Axis axis, float end, float duration);
    // The shorter way round.
    Tween Rotate(Node* node, const glm::quat& end, float duration);
    Tween LocalRotate(Node* node, const glm::quat& end, float duration);
    Tween Scale(Node* node, const glm::vec3& end, float duration);
    // Through the waypoints; the node's position at the first step becomes an extra first waypoint
    // when it is not already at the first one.
    Tween Path(Node* node, std::vector<glm::vec3> waypoints, float duration, const PathOptions& options = {});

    // Any value through a getter and a setter (float, vec2, vec3, vec4, or quat turning the
    // shorter way; the type is that of end); target may be null, otherwise the tween dies with it.
    template <class T>
    Tween To(Object* target, std::type_identity_t<std::function<T()>> getter,
        std::type_identity_t<std::function<void(const T&)>> setter, const T& end, float duration);

    Sequence CreateSequence();

    // Kills every tween whose target or link is object; returns how many.
    size_t Kill(const Object* object, bool complete = false);
    void KillAll(bool complete = false);
    // Tweens alive at the top level (sequence children count with their sequence).
    size_t ActiveCount() const;

    void SetTimeScale(float scale) { m_TimeScale = scale >= 0.0f ? scale : 0.0f; }
    float TimeScale() const { return m_TimeScale; }
    // Ease of new tweens (OutQuad unless changed).
    void SetDefaultEase(Ease ease) { m_DefaultEase = ease; }
    Ease DefaultEase() const { return m_DefaultEase; }

    // Advances every playing tween by deltaTime; the world calls it once per frame.
    void Step(float deltaTime);

private:
    friend class Tween;
    friend class Sequence;
    Tween Add(std::shared_ptr<detail::TweenCore> core);

    World* m_World = nullptr;
    int m_Hook = 0;
    std::vector<std::shared_ptr<detail::TweenCore>> m_Tweens;
    bool m_Stepping = false;
    float m_TimeScale = 1.0f;
    Ease m_DefaultEase = Ease::OutQuad;
};

extern template Tween TweenService::To<float>(Object*, std::function<float()>,
    std::function<void(const float&)>, const float&, float);
extern template Tween TweenService::To<glm::vec2>(Object*, std::function<glm::vec2()>,
    std::function<void(const glm::vec2&)>, const glm::vec2&, float);
extern template Tween TweenService::To<glm::vec3>(Object*, std::function<glm::vec3()>,
    std::function<void(const glm::vec3&)>, const glm::vec3&, float);
extern template Tween TweenService::To<glm::vec4>(Object*, std::function<glm::vec4()>,
    std::function<void(const glm::vec4&)>, const glm::vec4&, float);
extern template Tween TweenService::To<glm::quat>(Object*, std::function<glm::quat()>,
    std::function<void(const glm::quat&)>, const glm::quat&, float);

} // namespace engine
