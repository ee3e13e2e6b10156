#pragma once
// Plays one clip on its node. The playing position follows the engine clock (so stepped runs are
// reproducible) and is mirrored to the output device when there is one. A clip that does not loop
// stops at its end.

#include "AudioClip.h"

#include "engine/Component.h"

#include <memory>

namespace engine {

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip() const { return m_Clip; }
    void clip(std::shared_ptr<AudioClip> value);
    bool loop = false;
    bool mute() const { return m_Mute; }
    void mute(bool value);
    float volume() const { return m_Volume; }
    void volume(float value);

    void Play();
    void Pause();
    void UnPause();
    void Stop();
    bool isPlaying() const { return m_Playing; }
    bool isPaused() const { return m_Paused; }
    // Seconds into the clip.
    float time() const { return m_Time; }
    void time(float seconds);

protected:
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Bind();
    void ApplyGain();

    std::shared_ptr<AudioClip> m_Clip;
    bool m_Mute = false;
    float m_Volume = 1.0f;
    bool m_Playing = false;
    bool m_Paused = false;
    float m_Time = 0.0f;
    unsigned m_Source = 0;
    unsigned m_Buffer = 0;
};

} // namespace engine
