/*
 * Builds a sequence's timeline: each call locks the core, lets Open turn away a dead or started
 * one, and places its item relative to the current end, the last start or a given time.
 */
#include "Sequence.h"

#include "SequenceCore.h"

#include "engine/Log.h"

#include <algorithm>

namespace engine {

namespace {

detail::SequenceCore* Open(const std::shared_ptr<detail::TweenCore>& core)
{
    if (!core || core->killed)
        return nullptr;
    if (core->started) {
        LogError("A sequence cannot change once it has started.");
        return nullptr;
    }
    return static_cast<detail::SequenceCore*>(core.get());
}

} // namespace

Sequence& Sequence::Append(const Tween& tween)
{
    auto core = Lock();
    if (auto* seq = Open(core))
        seq->Place(tween.Lock(), seq->End());
    return *this;
}

// After an Append of 2 seconds and a Join of 3, both start at 0 and the end is 3. Insert moves the
// last start too, so a Join after it runs beside the inserted tween.
Sequence& Sequence::Join(const Tween& tween)
{
    auto core = Lock();
    if (auto* seq = Open(core))
        seq->Place(tween.Lock(), seq->LastStart());
    return *this;
}

Sequence& Sequence::Insert(float time, const Tween& tween)
{
    auto core = Lock();
    if (auto* seq = Open(core))
        seq->Place(tween.Lock(), time);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds)
{
    auto core = Lock();
    if (auto* seq = Open(core))
        seq->Extend(seq->End() + std::max(seconds, 0.0f));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback)
{
    auto core = Lock();
    if (auto* seq = Open(core))
        seq->PlaceCallback(std::move(callback), seq->End());
    return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> callback)
{
    auto core = Lock();
    if (auto* seq = Open(core)) {
        seq->PlaceCallback(std::move(callback), time);
        // Stretches the timeline if need be; otherwise the clock could stop before the callback's
        // time.
        seq->Extend(time);
    }
    return *this;
}

} // namespace engine
