/*
 * Turns keyframed clips from JSON into node poses over time, and back into JSON. A clip is read
 * whole or not at all, with its keys in time order, as the interpolation's binary search needs.
 * Play picks a clip by name, rewinds and poses the node at once; each Update while playing adds
 * the world's frame time, wraps or ends the clip and samples it. The registration at the end makes
 * these and other component fields readable by name.
 */
#include "Animation.h"

#include "Animator.h"
#include "ClassFields.h"
#include "ClassRegistry.h"
#include "Clock.h"
#include "Node.h"
#include "ParticleSystem.h"
#include "World.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {

namespace {

    // A missing or null list counts as success with no keys. On a malformed key the ones before it
    // are already in the list, so callers must discard it on false.
    template <class V> bool ReadKeys(const nlohmann::json& j, const char* name, std::vector<AnimationKey<V>>& keys)
    {
        auto it = j.find(name);
        if (it == j.end() || it->is_null())
            return true;
        if (!it->is_array())
            return false;
        for (const auto& k : *it) {
            AnimationKey<V> key;
            if (!k.is_object() || !k.contains("t") || !ReadJsonValue(k["t"], key.time) || !k.contains("v")
                || !ReadJsonValue(k["v"], key.value))
                return false;
            keys.push_back(key);
        }
        // Equal times keep their file order, which makes a jump: with keys at 0, 1 (A), 1 (B) and
        // 2, times just below 1 head for A, while 1 itself gives B.
        std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
        return true;
    }

    template <class V> nlohmann::json WriteKeys(const std::vector<AnimationKey<V>>& keys)
    {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& k : keys)
            out.push_back({ { "t", k.time }, { "v", WriteJsonValue(k.value) } });
        return out;
    }

    glm::vec3 Blend(const glm::vec3& a, const glm::vec3& b, float s) { return glm::mix(a, b, s); }

    // Linear between the keys around time; the ends hold.
    template <class V> V Evaluate(const std::vector<AnimationKey<V>>& keys, float time)
    {
        // Keys must not be empty. These two checks also ensure that the search below finds a key
        // with another before it.
        if (time <= keys.front().time)
            return keys.front().value;
        if (time >= keys.back().time)
            return keys.back().value;
        auto next = std::upper_bound(
            keys.begin(), keys.end(), time, [](float t, const AnimationKey<V>& k) { return t < k.time; });
        auto prev = next - 1;
        float span = next->time - prev->time;
        // With keys at 1 and 3, time 1.5 gives 0.5 / 2 = 0.25, a quarter of the way.
        return Blend(prev->value, next->value, span > 0.0f ? (time - prev->time) / span : 1.0f);
    }

} // namespace

float AnimationClip::Length() const
{
    // A set length wins even when shorter than the keys, and playback then never reaches the later
    // ones.
    if (length > 0.0f)
        return length;
    float last = 0.0f;
    for (const auto& t : tracks) {
        for (const auto& k : t.position)
            last = std::max(last, k.time);
        for (const auto& k : t.rotation)
            last = std::max(last, k.time);
        for (const auto& k : t.scale)
            last = std::max(last, k.time);
    }
    return last;
}

bool ReadJsonValue(const nlohmann::json& j, AnimationClip& clip)
{
    if (!j.is_object())
        return false;
    // Filled apart from clip, which stays untouched when a later part fails to read.
    AnimationClip out;
    if (j.contains("name") && !ReadJsonValue(j["name"], out.name))
        return false;
    if (j.contains("length") && !ReadJsonValue(j["length"], out.length))
        return false;
    if (j.contains("loop") && !ReadJsonValue(j["loop"], out.loop))
        return false;
    if (auto it = j.find("tracks"); it != j.end()) {
        if (!it->is_array())
            return false;
        for (const auto& t : *it) {
            AnimationTrack track;
            if (!t.is_object() || (t.contains("path") && !ReadJsonValue(t["path"], track.path))
                || !ReadKeys(t, "position", track.position) || !ReadKeys(t, "rotation", track.rotation)
                || !ReadKeys(t, "scale", track.scale))
                return false;
            out.tracks.push_back(std::move(track));
        }
    }
    clip = std::move(out);
    return true;
}

nlohmann::json WriteJsonValue(const AnimationClip& clip)
{
    nlohmann::json tracks = nlohmann::json::array();
    for (const auto& t : clip.tracks)
        tracks.push_back({ { "path", t.path }, { "position", WriteKeys(t.position) },
            { "rotation", WriteKeys(t.rotation) }, { "scale", WriteKeys(t.scale) } });
    return { { "name", clip.name }, { "length", clip.length }, { "loop", clip.loop }, { "tracks", tracks } };
}

bool Animation::Play()
{
    if (clips.empty())
        return false;
    if (clip.empty())
        return Play(clips.front().name);
    return Play(clip);
}

bool Animation::Play(const std::string& name)
{
    // The first of several clips with the same name is played; an unknown name leaves a running
    // clip as it was.
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == name) {
            m_Current = static_cast<int>(i);
            m_Time = 0.0f;
            m_Playing = true;
            Sample(0.0f);
            return true;
        }
    return false;
}

void Animation::Stop()
{
    m_Playing = false;
    m_Time = 0.0f;
}

const AnimationClip* Animation::CurrentClip() const
{
    // The index is checked each time because clips is public and may have shrunk since Play.
    return m_Current >= 0 && static_cast<size_t>(m_Current) < clips.size() ? &clips[static_cast<size_t>(m_Current)]
                                                                           : nullptr;
}

void SampleClip(const AnimationClip& clip, Node& root, float time)
{
    for (const auto& track : clip.tracks) {
        Node* target = track.path.empty() ? &root : root.Find(track.path);
        if (!target)
            continue;
        if (!track.position.empty())
            target->SetLocalPosition(Evaluate(track.position, time));
        // Angles are blended before the conversion: halfway from 0 to 270 is 135, where a
        // shortest-path quaternion blend would turn backwards to -45.
        if (!track.rotation.empty())
            target->SetLocalRotation(EulerToQuat(Evaluate(track.rotation, time)));
        if (!track.scale.empty())
            target->SetLocalScale(Evaluate(track.scale, time));
    }
}

void Animation::Sample(float time)
{
    if (const AnimationClip* c = CurrentClip())
        SampleClip(*c, *GetNode(), time);
}

void Animation::Start()
{
    if (playAutomatically && !m_Playing)
        Play();
}

void Animation::Update()
{
    const AnimationClip* c = CurrentClip();
    if (!m_Playing || !c)
        return;
    m_Time += GetWorld().Time().DeltaTime();
    float length = c->Length();
    if (m_Time >= length) {
        if (c->loop && length > 0.0f) {
            // Keeps the overshoot: at length 2, a time of 2.3 becomes 0.3, so the loop does not
            // drift. A zero length must not come here, as fmod would give NaN.
            m_Time = std::fmod(m_Time, length);
        } else {
            // Poses the exact end, as this step may have jumped past it.
            Sample(length);
            m_Playing = false;
            m_Time = length;
            return;
        }
    }
    Sample(m_Time);
}

void RegisterEngineClasses()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    ClassRegistry& registry = ClassRegistry::Instance();
    registry.Register<Component>("Component");
    registry.Register<Animation, Component>("Animation");
    registry.Register<Animator, Component>("Animator");
    registry.Register<ParticleSystem, Component>("ParticleSystem");
    // Add files each field under the class of its member pointer, so the two fields named clips
    // stay apart.
    ClassFields::Instance()
        .Add("clips", &Animation::clips)
        .Add("clip", &Animation::clip)
        .Add("playAutomatically", &Animation::playAutomatically)
        .Add("clips", &Animator::clips)
        .Add("state", &Animator::state)
        .Add("parameters", &Animator::parameters)
        .Add("startSize", &ParticleSystem::startSize)
        .Add("startSpeed", &ParticleSystem::startSpeed)
        .Add("startRotation", &ParticleSystem::startRotation);
}

} // namespace engine
