#include "TweenService.h"

#include "TweenCore.h"

#include "engine/Node.h"
#include "engine/World.h"

namespace engine {

TweenService::TweenService() = default;

TweenService::~TweenService()
{
    if (m_World && m_Hook)
        m_World->RemoveFrameHook(m_Hook);
}

TweenService& TweenService::Of(World& world)
{
    TweenService& service = world.Service<TweenService>();
    if (!service.m_World) {
        service.m_World = &world;
        service.m_Hook = world.AddFrameHook(FramePhase::Update, [s = &service] { s->Step(s->m_World->Time().DeltaTime()); });
    }
    return service;
}

Tween TweenService::Add(std::shared_ptr<detail::TweenCore> core)
{
    m_Tweens.push_back(core);
    return Tween(core);
}

Tween TweenService::Move(Node*, const glm::vec3&, float) { return {}; }
Tween TweenService::LocalMove(Node*, const glm::vec3&, float) { return {}; }
Tween TweenService::MoveAxis(Node*, Axis, float, float) { return {}; }
Tween TweenService::LocalMoveAxis(Node*, Axis, float, float) { return {}; }
Tween TweenService::Rotate(Node*, const glm::quat&, float) { return {}; }
Tween TweenService::LocalRotate(Node*, const glm::quat&, float) { return {}; }
Tween TweenService::Scale(Node*, const glm::vec3&, float) { return {}; }
Tween TweenService::Path(Node*, std::vector<glm::vec3>, float, const PathOptions&) { return {}; }

template <class T>
Tween TweenService::To(const Object*, std::type_identity_t<std::function<T()>>,
    std::type_identity_t<std::function<void(const T&)>>, const T&, float)
{
    return {};
}

template Tween TweenService::To<float>(const Object*, std::function<float()>, std::function<void(const float&)>,
    const float&, float);
template Tween TweenService::To<glm::vec2>(const Object*, std::function<glm::vec2()>,
    std::function<void(const glm::vec2&)>, const glm::vec2&, float);
template Tween TweenService::To<glm::vec3>(const Object*, std::function<glm::vec3()>,
    std::function<void(const glm::vec3&)>, const glm::vec3&, float);
template Tween TweenService::To<glm::vec4>(const Object*, std::function<glm::vec4()>,
    std::function<void(const glm::vec4&)>, const glm::vec4&, float);
template Tween TweenService::To<glm::quat>(const Object*, std::function<glm::quat()>,
    std::function<void(const glm::quat&)>, const glm::quat&, float);

Sequence TweenService::CreateSequence() { return {}; }
size_t TweenService::Kill(const Object*, bool) { return 0; }
void TweenService::KillAll(bool) {}
size_t TweenService::ActiveCount() const { return 0; }
void TweenService::Step(float) {}

} // namespace engine
