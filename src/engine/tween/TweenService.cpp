/*
 * Builds tween cores for nodes, paths, values and sequences, keeps them in one list and advances
 * them from the world's Update phase. The factory methods fill in the end, duration and target and
 * leave the start to be read at the first step. Kill and KillAll leave their entries in the list;
 * Step erases killed cores after its loop, so code that walks the list must expect to meet them.
 */
#include "TweenService.h"

#include "PathTween.h"
#include "SequenceCore.h"
#include "TweenCores.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"

#include <algorithm>

namespace engine {

TweenService::TweenService() = default;

TweenService::~TweenService()
{
    // The frame hook captures a raw pointer to this service, so it must not outlive it. A zero
    // m_Hook means none was added.
    if (m_World && m_Hook)
        m_World->RemoveFrameHook(m_Hook);
}

TweenService& TweenService::Of(World& world)
{
    TweenService& service = world.Service<TweenService>();
    // A null m_World marks the first use, so repeated calls add no second hook and the tweens are
    // not stepped twice a frame.
    if (!service.m_World) {
        service.m_World = &world;
        service.m_Hook = world.AddFrameHook(
            FramePhase::Update, [s = &service] { s->Step(s->m_World->Time().DeltaTime()); });
    }
    return service;
}

Tween TweenService::Add(std::shared_ptr<detail::TweenCore> core)
{
    // This overwrites any ease already set on the core, so a different one has to be set through
    // the returned tween.
    core->ease = m_DefaultEase;
    m_Tweens.push_back(core);
    return Tween(core);
}

namespace {

// Makes the core shared by the node tweens. Its from value stays at its default until Startup
// reads the node, so changes to the node before the first step still count.
template <detail::NodeChannel C>
std::shared_ptr<detail::NodeTween<C>> NodeCore(Node* node, float duration)
{
    auto core = std::make_shared<detail::NodeTween<C>>();
    core->SetDuration(duration);
    core->target = Handle<Object>(node);
    // Tells a tween whose target has died from one that never had a target, as To allows.
    core->hasTarget = true;
    return core;
}

} // namespace

Tween TweenService::Move(Node* node, const glm::vec3& end, float duration)
{
    if (!node)
        return {};
    auto core = NodeCore<detail::NodeChannel::Position>(node, duration);
    core->to = end;
    return Add(core);
}

Tween TweenService::LocalMove(Node* node, const glm::vec3& end, float duration)
{
    if (!node)
        return {};
    auto core = NodeCore<detail::NodeChannel::LocalPosition>(node, duration);
    core->to = end;
    return Add(core);
}

Tween TweenService::MoveAxis(Node* node, Axis axis, float end, float duration)
{
    if (!node)
        return {};
    auto core = NodeCore<detail::NodeChannel::Position>(node, duration);
    core->axis = int(axis);
    // Only this component of the end is filled in. For Y and an end of 5, to is (0, 5, 0), and
    // Apply takes just the 5 and reads x and z from the node at each step.
    core->to[int(axis)] = end;
    return Add(core);
}

Tween TweenService::LocalMoveAxis(Node* node, Axis axis, float end, float duration)
{
    if (!node)
        return {};
    auto core = NodeCore<detail::NodeChannel::LocalPosition>(node, duration);
    core->axis = int(axis);
    core->to[int(axis)] = end;
    return Add(core);
}

Tween TweenService::Rotate(Node* node, const glm::quat& end, float duration)
{
    if (!node)
        return {};
    auto core = NodeCore<detail::NodeChannel::Rotation>(node, duration);
    // Slerp expects unit quaternions, so the end is normalized once here.
    core->to = glm::normalize(end);
    return Add(core);
}

Tween TweenService::LocalRotate(Node* node, const glm::quat& end, float duration)
{
    if (!node)
        return {};
    auto core = NodeCore<detail::NodeChannel::LocalRotation>(node, duration);
    core->to = glm::normalize(end);
    return Add(core);
}

Tween TweenService::Scale(Node* node, const glm::vec3& end, float duration)
{
    if (!node)
        return {};
    auto core = NodeCore<detail::NodeChannel::Scale>(node, duration);
    core->to = end;
    return Add(core);
}

Tween TweenService::Path(Node* node, std::vector<glm::vec3> waypoints, float duration, const PathOptions& options)
{
    if (!node)
        return {};
    auto core = std::make_shared<detail::PathTween>();
    core->SetDuration(duration);
    core->target = Handle<Object>(node);
    core->hasTarget = true;
    core->waypoints = std::move(waypoints);
    core->options = options;
    return Add(core);
}

template <class T>
Tween TweenService::To(Object* target, std::type_identity_t<std::function<T()>> getter,
    std::type_identity_t<std::function<void(const T&)>> setter, const T& end, float duration)
{
    // Checked up front because ValueTween quietly skips an empty function, which would leave a
    // tween that runs without effect.
    if (!getter || !setter) {
        LogError("A tween needs both a getter and a setter.");
        return {};
    }
    auto core = std::make_shared<detail::ValueTween<T>>();
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->to = end;
    core->SetDuration(duration);
    core->target = Handle<Object>(target);
    core->hasTarget = target != nullptr;
    return Add(core);
}

// The body of To is visible only in this source file, so each supported value type needs an
// instantiation here and a matching extern declaration in the header.
template Tween TweenService::To<float>(
    Object*, std::function<float()>, std::function<void(const float&)>, const float&, float);
template Tween TweenService::To<glm::vec2>(
    Object*, std::function<glm::vec2()>, std::function<void(const glm::vec2&)>, const glm::vec2&, float);
template Tween TweenService::To<glm::vec3>(
    Object*, std::function<glm::vec3()>, std::function<void(const glm::vec3&)>, const glm::vec3&, float);
template Tween TweenService::To<glm::vec4>(
    Object*, std::function<glm::vec4()>, std::function<void(const glm::vec4&)>, const glm::vec4&, float);
template Tween TweenService::To<glm::quat>(
    Object*, std::function<glm::quat()>, std::function<void(const glm::quat&)>, const glm::quat&, float);

Sequence TweenService::CreateSequence()
{
    auto core = std::make_shared<detail::SequenceCore>();
    // Bypasses Add so that the default ease is not applied to the sequence as a whole.
    m_Tweens.push_back(core);
    core->ease = Ease::Linear;
    return Sequence(core);
}

size_t TweenService::Kill(const Object* object, bool complete)
{
    if (!object)
        return 0;
    size_t killed = 0;
    // By index: kill callbacks may add tweens.
    for (size_t i = 0; i < m_Tweens.size(); ++i) {
        // The copied pointer keeps the core alive while its kill callbacks run, even if the list
        // changes. As the size is read anew each round, a tween that a callback adds for the same
        // object is killed and counted too.
        std::shared_ptr<detail::TweenCore> core = m_Tweens[i];
        if (core->killed || core->nested)
            continue;
        if ((core->hasTarget && core->target.Key() == object) || core->LinkedTo(object)) {
            core->Kill(complete);
            ++killed;
        }
    }
    return killed;
}

void TweenService::KillAll(bool complete)
{
    // The count is fixed first, so tweens added by kill callbacks survive; otherwise a callback
    // that always starts a new tween would keep the loop going forever.
    size_t n = m_Tweens.size();
    for (size_t i = 0; i < n; ++i) {
        std::shared_ptr<detail::TweenCore> core = m_Tweens[i];
        if (!core->nested)
            core->Kill(complete);
    }
}

size_t TweenService::ActiveCount() const
{
    // Killed cores can still be in the list until the next Step, so they are filtered out here.
    return size_t(std::count_if(
        m_Tweens.begin(), m_Tweens.end(), [](const auto& core) { return !core->killed && !core->nested; }));
}

void TweenService::Step(float deltaTime)
{
    // A callback that calls Step again would erase entries while the outer loop is still indexing
    // them, so the nested call does nothing.
    if (m_Stepping)
        return;
    m_Stepping = true;
    // A time scale of 0.5 turns a frame of 0.02 s into 0.01 s, and 0 passes no time at all.
    float dt = deltaTime * m_TimeScale;
    // Tweens made during the step (by callbacks) start with the next one.
    size_t n = m_Tweens.size();
    bool dropped = false;
    for (size_t i = 0; i < n; ++i) {
        if (i + 8 < n)
            __builtin_prefetch(m_Tweens[i + 8].get());
        // A raw pointer is enough here: a callback that adds tweens may reallocate the list, but
        // the cores themselves do not move.
        detail::TweenCore* core = m_Tweens[i].get();
        if (!core->nested)
            core->Advance(dt);
        // Tested after Advance, so a tween that ends in this step is erased in this step.
        dropped |= core->killed || core->nested;
    }
    // Killed ones go now, outside every call of theirs; nested ones live on in their sequence.
    if (dropped)
        std::erase_if(m_Tweens, [](const auto& core) { return core->killed || core->nested; });
    m_Stepping = false;
}

} // namespace engine
