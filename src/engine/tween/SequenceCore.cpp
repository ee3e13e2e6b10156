/*
 * Plays child tweens and callbacks from one clock. Placing a child stretches the duration to cover
 * it. In play, Apply turns the eased fraction into a timeline position and MoveTo brings the
 * children there with Goto. m_Local remembers the last position, which decides the direction and
 * the callbacks that are due.
 */
#include "SequenceCore.h"

#include "engine/Log.h"

#include <algorithm>

namespace engine::detail {

bool SequenceCore::Place(const std::shared_ptr<TweenCore>& child, float time)
{
    if (!child || child.get() == this || child->killed || child->nested || child->started) {
        LogError("A tween that is dead, started or in a sequence cannot join a sequence.");
        return false;
    }
    if (child->loops < 0) {
        LogWarning("An endless tween in a sequence plays one loop.");
        child->loops = 1;
    }
    // Shuts out seeks, kills and loop changes through the child's handle, and keeps auto-kill from
    // ending a child that a later loop needs.
    child->nested = true;
    child->paused = false;
    time = std::max(time, 0.0f);
    m_Children.push_back({ child, time });
    m_LastStart = time;
    Extend(time + child->TotalDuration());
    return true;
}

void SequenceCore::PlaceCallback(std::function<void()> callback, float time)
{
    if (callback)
        m_Cues.push_back({ std::make_shared<const std::function<void()>>(std::move(callback)), std::max(time, 0.0f) });
}

void SequenceCore::Rewind()
{
    // -1 lies before time 0, so the next move to 0 counts as forward and runs the callbacks placed
    // at 0.
    m_Local = -1.0f;
    m_Loop = 0;
}

void SequenceCore::Apply(float eased, int loop, bool)
{
    float local = eased * duration;
    if (loop != m_Loop) {
        // A new loop: a restart first plays out the old one, then starts over.
        if (loopType == LoopType::Restart && loop > m_Loop) {
            // With duration 4, a step from 3.8 to 0.3 of the next loop runs the callbacks in (3.8,
            // 4] here and those in [0, 0.3] at the end.
            MoveTo(duration);
            if (killed)
                return;
            m_Local = -1.0f;
            for (auto it = m_Children.rbegin(); it != m_Children.rend(); ++it)
                if (it->core->started && !it->core->killed)
                    it->core->Goto(0.0f);
        }
        m_Loop = loop;
    }
    MoveTo(local);
}

void SequenceCore::MoveTo(float local)
{
    const float previous = m_Local;
    const bool forward = local >= previous;
    m_Local = local;
    auto moveChild = [&](Child& c) {
        TweenCore& core = *c.core;
        if (core.killed)
            return;
        if (local < c.start) {
            // Not reached: untouched, or back at its start when the sequence ran back past it.
            if (core.started && core.elapsed > 0.0f)
                core.Goto(0.0f);
            return;
        }
        float childTime = std::min(local - c.start, core.TotalDuration());
        if (!core.started || childTime != core.elapsed || !core.complete)
            core.Goto(childTime);
    };
    if (forward) {
        for (size_t i = 0; i < m_Children.size() && !killed; ++i)
            moveChild(m_Children[i]);
        // The window leaves out previous and takes in local, so a callback lying exactly on a step
        // boundary runs once.
        for (size_t i = 0; i < m_Cues.size() && !killed; ++i)
            if (m_Cues[i].time > previous && m_Cues[i].time <= local)
                Run(m_Cues[i].callback);
    } else {
        for (size_t i = m_Children.size(); i-- > 0 && !killed;)
            moveChild(m_Children[i]);
    }
}

} // namespace engine::detail
