#pragma once
// Internal: the timeline of a sequence: child tweens and callbacks placed at times. Moving the
// sequence's clock moves every child's clock to match, in placement order going forward and in
// reverse order going back, so later children win where two set the same value.

#include "TweenCore.h"

#include <memory>
#include <vector>

namespace engine::detail {

class SequenceCore final : public TweenCore {
public:

    // Places a child (which must not have started) at time; false when refused.
    bool Place(const std::shared_ptr<TweenCore>& child, float time);
    void PlaceCallback(std::function<void()> callback, float time);
    // End of the timeline so far, and the start of the last placed child.
    float End() const { return duration; }
    float LastStart() const { return m_LastStart; }
    void Extend(float time) { SetDuration(std::max(duration, time)); }

protected:
    void Apply(float eased, int loop, bool forward) override;
    void Rewind() override;

private:
    struct Child {
        std::shared_ptr<TweenCore> core;
        float start;
    };
    struct Cue {
        Callback callback;
        float time;
    };
    void MoveTo(float local);
    std::vector<Child> m_Children;
    std::vector<Cue> m_Cues;
    float m_LastStart = 0.0f;
    float m_Local = -1.0f; // timeline position last applied, -1 before the start
    int m_Loop = 0;
};

} // namespace engine::detail
