#pragma once
// One playing sound of the audio manager: the component on each sound node that counts the play
// time of a one-shot clip and removes the sound when the clip has played to its end.

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/audio/AudioSource.h"

#include <string>

class SoundAutoUnload : public engine::Component {
public:
    int id = 0;
    engine::Handle<engine::AudioSource> audioSource;
    std::string assetName;
    bool isLoop = false;
    bool isAutoUnload = true;
    bool m_bInit = false;

    float PlayTime() const { return m_PlayTime; }
    void PlayTime(float value) { m_PlayTime = value; }

    // Forgets the source and name and destroys the sound node.
    void Dispose();

protected:
    void Start() override { m_PlayTime = 0.0f; }
    void Update() override;
    void OnDestroy() override;

private:
    float m_PlayTime = 0.0f;
};
