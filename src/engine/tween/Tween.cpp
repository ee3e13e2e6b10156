#include "Tween.h"

#include "TweenCore.h"

namespace engine {

detail::TweenCore* Tween::Core() const { return m_Core.lock().get(); }
bool Tween::IsActive() const { return false; }
bool Tween::IsPlaying() const { return false; }
bool Tween::IsComplete() const { return false; }
float Tween::Duration(bool) const { return 0.0f; }
float Tween::Elapsed() const { return 0.0f; }
int Tween::CompletedLoops() const { return 0; }
Tween& Tween::SetEase(Ease) { return *this; }
Tween& Tween::SetLoops(int, LoopType) { return *this; }
Tween& Tween::SetAutoKill(bool) { return *this; }
Tween& Tween::SetTimeScale(float) { return *this; }
Tween& Tween::SetLink(const Object*) { return *this; }
Tween& Tween::OnStart(std::function<void()>) { return *this; }
Tween& Tween::OnUpdate(std::function<void()>) { return *this; }
Tween& Tween::OnStepComplete(std::function<void()>) { return *this; }
Tween& Tween::OnComplete(std::function<void()>) { return *this; }
Tween& Tween::OnKill(std::function<void()>) { return *this; }
Tween& Tween::OnWaypoint(std::function<void(int)>) { return *this; }
void Tween::Pause() {}
void Tween::Play() {}
void Tween::Restart() {}
void Tween::Seek(float) {}
void Tween::Complete() {}
void Tween::Kill(bool) {}

} // namespace engine
