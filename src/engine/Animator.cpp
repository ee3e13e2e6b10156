/*
 * Plays the clip named by the current state, keeping an unclamped time that a parameter can speed
 * up, stop or reverse. The clip is looked up anew on each call, so a change of state shows at the
 * next update without resetting the time.
 */
#include "Animator.h"

#include "Clock.h"
#include "Node.h"
#include "World.h"

#include <algorithm>
#include <cmath>

namespace engine {

const AnimationClip* Animator::CurrentClip() const
{
    if (clips.empty())
        return nullptr;
    if (state.empty())
        return &clips.front();
    for (const AnimationClip& clip : clips)
        if (clip.name == state)
            return &clip;
    return nullptr;
}

void Animator::Play(float normalizedTime)
{
    const AnimationClip* clip = CurrentClip();
    // Half of a 4 second clip starts at 2; a missing clip or a non-finite value starts at 0.
    m_Time = clip && std::isfinite(normalizedTime) ? normalizedTime * clip->Length() : 0.0f;
}

void Animator::ApplyPose()
{
    if (const AnimationClip* clip = CurrentClip())
        SampleClip(*clip, *GetNode(), std::clamp(m_Time, 0.0f, clip->Length()));
}

float Animator::NormalizedTime() const
{
    const AnimationClip* clip = CurrentClip();
    const float length = clip ? clip->Length() : 0.0f;
    return length > 0.0f ? m_Time / length : 0.0f;
}

float Animator::GetFloat(std::string_view name) const
{
    auto it = parameters.is_object() ? parameters.find(name) : parameters.end();
    return it != parameters.end() && it->is_number() ? it->get<float>() : 0.0f;
}

void Animator::SetFloat(std::string_view name, float value)
{
    if (!parameters.is_object())
        parameters = nlohmann::json::object();
    parameters[std::string(name)] = value;
}

void Animator::Update()
{
    const AnimationClip* clip = CurrentClip();
    if (!clip)
        return;
    // An absent Speed must be told apart here, since GetFloat gives 0 for it and would freeze the
    // pose.
    const bool scaled = parameters.is_object() && parameters.contains("Speed");
    m_Time += GetWorld().Time().DeltaTime() * (scaled ? GetFloat("Speed") : 1.0f);
    ApplyPose();
}

} // namespace engine
