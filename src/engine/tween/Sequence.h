#pragma once
// A tween made of tweens on one timeline: Append places after everything so far, Join runs
// alongside the last appended one, Insert at a given time. Tweens placed here leave the service's
// own list and play only as part of the sequence (they must not have started; endless loops count
// as one loop). A sequence has loops, yoyo, time scale and callbacks like any tween; its children
// keep their own eases and callbacks.

#include "Tween.h"

namespace engine {

class Sequence : public Tween {
public:
    Sequence() = default;

    Sequence& Append(const Tween& tween);
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float time, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float time, std::function<void()> callback);

private:
    friend class TweenService;
    explicit Sequence(std::weak_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}
};

} // namespace engine
