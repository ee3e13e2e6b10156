#pragma once
// A particle emitter's settings and play state. Simulation and drawing of particles come with the
// renderer; scene content and scripts drive these values.

#include "Component.h"

namespace engine {

class Node;

class ParticleSystem : public Component {
public:
    float startSize = 1.0f;
    float startSpeed = 5.0f;
    float startRotation = 0.0f;

    void Play() { m_Playing = true; m_Paused = false; }
    void Pause() { m_Paused = m_Playing; }
    void Stop() { m_Playing = false; m_Paused = false; }
    bool IsPlaying() const { return m_Playing && !m_Paused; }
    bool IsPaused() const { return m_Paused; }
    // Live particles: emitted by Emit, removed by Clear.
    void Emit(int count) { m_ParticleCount += count > 0 ? count : 0; }
    void Clear() { m_ParticleCount = 0; }
    int ParticleCount() const { return m_ParticleCount; }

private:
    bool m_Playing = false;
    bool m_Paused = false;
    int m_ParticleCount = 0;
};

// Clears and stops every emitter on root and its descendants, inactive ones included.
void ClearAndStopParticles(Node& root);

} // namespace engine
