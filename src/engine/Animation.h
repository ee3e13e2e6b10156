#pragma once
// Keyframed clips of local position, rotation and scale, each track addressed by a child path
// below the animated node; played from the start, stopped, and frozen while disabled.

#include "Component.h"
#include "Object.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace engine {

class Node;

template <class V> struct AnimationKey {
    float time = 0.0f;
    V value {};
};

struct AnimationTrack {
    std::string path; // below the animated node; "" is the node itself
    std::vector<AnimationKey<glm::vec3>> position;
    // Euler degrees, blended per angle so that authored turns past 180 degrees play as written
    std::vector<AnimationKey<glm::vec3>> rotation;
    std::vector<AnimationKey<glm::vec3>> scale;
};

struct AnimationClip {
    std::string name;
    float length = 0.0f; // 0: the last key's time
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    float Length() const;
};

// Prefab JSON: {"name", "length", "loop", "tracks": [{"path", "position": [{"t", "v": [x,y,z]}],
// "rotation": [{"t", "v": [ex,ey,ez]}], "scale": [...]}]}; keys are sorted by time when read.
bool ReadJsonValue(const nlohmann::json& j, AnimationClip& clip);
// Applies the clip at time (its ends hold) to root and the nodes its tracks name below it.
void SampleClip(const AnimationClip& clip, Node& root, float time);
nlohmann::json WriteJsonValue(const AnimationClip& clip);

class Animation : public Component {
public:
    std::vector<AnimationClip> clips;
    std::string clip; // the default clip; "" is the first
    bool playAutomatically = false;

    // From the start of the default clip, or of the named one; false when there is none.
    bool Play();
    bool Play(const std::string& name);
    // Stops and rewinds; the pose stays where it is.
    void Stop();
    bool IsPlaying() const { return m_Playing; }
    float Time() const { return m_Time; }
    const AnimationClip* CurrentClip() const;
    // Applies the current clip at the given time.
    void Sample(float time);

protected:
    void Start() override;
    void Update() override;

private:
    int m_Current = -1;
    float m_Time = 0.0f;
    bool m_Playing = false;
};

void RegisterEngineClasses();

} // namespace engine
