#pragma once
// The least state-machine animator: one layer whose current state plays one clip of keyed local
// poses. The float parameter "Speed", when set, scales and signs the playback; the normalised time
// runs past 1 (or below 0) while the pose holds at the clip's end. Frozen while disabled.

#include "Animation.h"
#include "Component.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Animator : public Component {
public:
    std::vector<AnimationClip> clips;
    std::string state; // layer 0's current state: the clip of that name; "" is the first
    nlohmann::json parameters = nlohmann::json::object(); // float parameters by name

    // Layer 0's current state's clip, or none.
    const AnimationClip* CurrentClip() const;
    // Plays layer 0's current state from the normalised time; the pose follows at the next update.
    void Play(float normalizedTime);
    // Applies the current state's pose at once.
    void ApplyPose();
    float NormalizedTime() const;
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);

protected:
    void Update() override;

private:
    float m_Time = 0.0f; // seconds into the clip, unclamped
};

} // namespace engine
