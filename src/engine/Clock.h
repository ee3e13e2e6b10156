#pragma once
// The one clock service: frame count, delta, scene time and real time. Tests drive it with fixed
// steps; real time follows the steps unless the runner asks for the system clock.

#include <cstdint>

namespace engine {

class Clock {
public:
    uint64_t FrameCount() const { return m_FrameCount; }
    float DeltaTime() const { return m_DeltaTime; }
    // Seconds since the world started.
    double Time() const { return m_Time; }
    // Seconds since the current scene was loaded.
    double SceneTime() const { return m_SceneTime; }
    double RealTime() const;
    float FixedDeltaTime() const { return m_FixedDeltaTime; }
    void SetFixedDeltaTime(float dt) { m_FixedDeltaTime = dt > 0 ? dt : m_FixedDeltaTime; }
    void UseSystemRealTime(bool on);

private:
    friend class World;
    void Advance(float dt);
    void ResetSceneTime() { m_SceneTime = 0.0; }

    uint64_t m_FrameCount = 0;
    float m_DeltaTime = 0.0f;
    double m_Time = 0.0;
    double m_SceneTime = 0.0;
    double m_SteppedRealTime = 0.0;
    double m_SystemStart = 0.0;
    bool m_SystemRealTime = false;
    float m_FixedDeltaTime = 0.02f;
};

} // namespace engine
