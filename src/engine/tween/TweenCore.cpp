/*
 * Runs a tween's clock. Seeks, restarts and frames with something to call back meet in Move, which
 * clamps the time, splits it into loop and position, applies the eased value and then runs the
 * callbacks in order; Place does similar sums but leaves those callbacks for the next step. A
 * callback may seek or kill the tween, so Move checks killed and m_Serial afterwards and gives up
 * if either changed.
 */
#include "TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::detail {

float TweenCore::TotalDuration() const
{
    if (loops < 0)
        return std::numeric_limits<float>::infinity();
    return duration * float(std::max(loops, 1));
}

TweenCore::Extras& TweenCore::Ext()
{
    if (!extras)
        extras = std::make_unique<Extras>();
    return *extras;
}

void TweenCore::AdvanceSlow(float step)
{
    // A tween not yet started, or with its start callback still due, goes on even with a zero
    // step.
    if (started && !startPending && step <= 0.0f)
        return;
    if (loops < 0 && duration > 0.0f && elapsed > 1000.0f * duration) {
        // Endless: drop whole pairs of loops so the clock keeps its precision (and yoyo its parity).
        float pairs = std::floor(elapsed / (2.0f * duration));
        // With duration 2 and elapsed 2001, 500 pairs go: elapsed becomes 1 and the loop count
        // falls from 1000 to 0. Lowering both together keeps Move from miscounting finished loops.
        elapsed -= pairs * 2.0f * duration;
        completedLoops -= int(pairs) * 2;
    }
    Move(elapsed + step);
}

void TweenCore::Goto(float time)
{
    if (!killed && TakeLive())
        Move(time);
}

void TweenCore::Move(float time)
{
    const unsigned serial = ++m_Serial;
    const float total = TotalDuration();
    time = std::isnan(time) ? 0.0f : std::clamp(time, 0.0f, total);
    if (!std::isfinite(time))
        time = 0.0f;

    if (!started || startPending) {
        if (!started)
            Startup();
        // Both flags change before the callback, so a seek inside it doesn't start the tween
        // again.
        started = true;
        startPending = false;
        Fire(&Extras::onStart);
        if (killed || serial != m_Serial)
            return;
    }

    const int previousLoops = completedLoops;
    const bool reachedEnd = time >= total;
    int loop = 0;
    float position = 1.0f;
    if (duration > 0.0f) {
        if (reachedEnd) {
            loop = std::max(loops, 1) - 1;
        } else {
            // With duration 2 and time 3.5, cycles is 1.75: loop 1 at position 0.75, which a yoyo
            // loop eases as 0.25.
            float cycles = time * invDuration;
            loop = int(cycles); // time >= 0: truncation is the floor
            position = std::min(cycles - float(loop), 1.0f);
        }
    } else if (!reachedEnd) {
        position = 0.0f;
    }
    elapsed = time;
    completedLoops = reachedEnd ? std::max(loops, 1) : loop;
    complete = reachedEnd;
    if (!reachedEnd)
        completeCalled = false;

    bool forward = !(loopType == LoopType::Yoyo && loop % 2 == 1);
    Apply(EaseValue(ease, forward ? position : 1.0f - position), loop, forward);
    if (!extras && !reachedEnd && completedLoops == previousLoops)
        return; // nothing to call back
    if (killed || serial != m_Serial)
        return;

    Fire(&Extras::onUpdate);
    if (killed || serial != m_Serial)
        return;
    // Going from 1 completed loop to 3 in one step runs it twice; moving back runs none.
    for (int i = previousLoops; i < completedLoops; ++i) {
        Fire(&Extras::onStepComplete);
        if (killed || serial != m_Serial)
            return;
    }
    if (reachedEnd) {
        if (!completeCalled) {
            completeCalled = true;
            Fire(&Extras::onComplete);
            if (killed || serial != m_Serial)
                return;
        }
        if (autoKill && !nested)
            Kill(false);
    }
}

void TweenCore::Place(float time)
{
    if (killed || !TakeLive())
        return;
    // Makes a Move whose callback called this stop, since its own time is out of date.
    ++m_Serial;
    if (!started) {
        started = true;
        startPending = true;
        Startup();
    }
    const float total = TotalDuration();
    time = std::isnan(time) ? 0.0f : std::clamp(time, 0.0f, total);
    if (!std::isfinite(time))
        time = 0.0f;
    int loop = 0;
    float position = 1.0f;
    if (duration > 0.0f) {
        float cycles = time * invDuration;
        loop = int(cycles);
        if (loops > 0)
            loop = std::min(loop, loops - 1); // the end stays in the last loop
        position = std::min(cycles - float(loop), 1.0f);
    } else {
        position = 0.0f;
    }
    elapsed = time;
    completedLoops = loop;
    // Left false even at the end, so that Advance doesn't skip the tween and its next step can
    // complete it.
    complete = false;
    completeCalled = false;
    bool forward = !(loopType == LoopType::Yoyo && loop % 2 == 1);
    Apply(EaseValue(ease, forward ? position : 1.0f - position), loop, forward);
}

void TweenCore::Restart()
{
    if (killed)
        return;
    paused = false;
    if (!started) {
        elapsed = 0.0f;
        return;
    }
    // Comes before Goto, which applies the start at once and has to report waypoint 0 and the
    // callbacks at 0 again.
    Rewind();
    completedLoops = 0;
    complete = false;
    Goto(0.0f);
}

void TweenCore::Complete()
{
    if (killed || complete)
        return;
    if (loops < 0) {
        // Endless: the end of the current loop counts as the end.
        float loopEnd = duration > 0.0f ? (std::floor(elapsed / duration) + 1.0f) * duration : 0.0f;
        int saved = loops;
        // A finite count lets Move see an end: at elapsed 5 with duration 2, loopEnd is 6 and
        // loops is 3.
        loops = duration > 0.0f ? std::max(1, int(std::lround(loopEnd / duration))) : 1;
        Goto(loopEnd);
        if (!killed)
            loops = saved;
        return;
    }
    Goto(TotalDuration());
}

void TweenCore::Kill(bool completeFirst, bool silent)
{
    if (killed)
        return;
    if (completeFirst && !silent && !completeCalled) {
        if (!complete) {
            bool keep = autoKill;
            autoKill = false; // the kill below runs the kill callback once
            Complete();
            autoKill = keep;
            if (killed)
                return;
        }
        // Killed from a callback of the step that reached the end: its complete callback is due.
        if (!completeCalled) {
            completeCalled = true;
            Fire(&Extras::onComplete);
            if (killed)
                return;
        }
    }
    // Set before the callback, so a Kill from inside it returns at once and the callback runs only
    // once.
    killed = true;
    if (!silent)
        Fire(&Extras::onKill);
}

} // namespace engine::detail
