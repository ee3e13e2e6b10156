/*
 * Keeps a clip's playing state and position in its own fields and mirrors them to an OpenAL source
 * when a device exists. Play calls Bind, which creates the source and buffer on first need;
 * LateUpdate then advances m_Time by the world's clock and wraps or ends the clip. The device's
 * position is not read back.
 */
#include "AudioSource.h"

#include "AudioDevice.h"

#include "engine/World.h"

#include <AL/al.h>

#include <algorithm>

namespace engine {

// Stops and rewinds first. The old buffer is detached before it is deleted, and Bind makes the new
// one at the next Play.
void AudioSource::clip(std::shared_ptr<AudioClip> value)
{
    Stop();
    m_Clip = std::move(value);
    AudioDevice& device = AudioDevice::Get();
    if (m_Source) {
        alSourcei(m_Source, AL_BUFFER, 0);
        device.DeleteBuffer(m_Buffer);
        m_Buffer = 0;
    }
}

void AudioSource::Bind()
{
    AudioDevice& device = AudioDevice::Get();
    if (!device.Available() || !m_Clip)
        return;
    if (!m_Source)
        m_Source = device.CreateSource();
    if (m_Source && !m_Buffer) {
        m_Buffer = device.Buffer(m_Clip);
        if (m_Buffer)
            alSourcei(m_Source, AL_BUFFER, ALint(m_Buffer));
    }
    if (m_Source) {
        // loop is a plain field with no setter, so its value reaches the source here.
        alSourcei(m_Source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        ApplyGain();
    }
}

void AudioSource::ApplyGain()
{
    if (m_Source)
        alSourcef(m_Source, AL_GAIN, m_Mute ? 0.0f : m_Volume);
}

void AudioSource::mute(bool value)
{
    m_Mute = value;
    ApplyGain();
}

void AudioSource::volume(float value)
{
    m_Volume = std::clamp(value, 0.0f, 1.0f);
    ApplyGain();
}

void AudioSource::Play()
{
    if (!m_Clip)
        return;
    // After Pause m_Playing is false, so the position is kept and Play resumes there.
    if (!m_Paused && m_Playing)
        m_Time = 0.0f; // Play restarts a playing clip
    m_Playing = true;
    m_Paused = false;
    Bind();
    if (m_Source) {
        alSourcef(m_Source, AL_SEC_OFFSET, m_Time);
        alSourcePlay(m_Source);
    }
}

void AudioSource::Pause()
{
    if (!m_Playing)
        return;
    m_Playing = false;
    m_Paused = true;
    if (m_Source)
        alSourcePause(m_Source);
}

void AudioSource::UnPause()
{
    if (m_Paused)
        Play();
}

void AudioSource::Stop()
{
    m_Playing = false;
    m_Paused = false;
    m_Time = 0.0f;
    if (m_Source)
        alSourceStop(m_Source);
}

void AudioSource::time(float seconds)
{
    float length = m_Clip ? m_Clip->Length() : 0.0f;
    m_Time = std::clamp(seconds, 0.0f, length);
    if (m_Source)
        alSourcef(m_Source, AL_SEC_OFFSET, m_Time);
}

void AudioSource::LateUpdate()
{
    if (!m_Playing || !m_Clip)
        return;
    float length = m_Clip->Length();
    m_Time += GetWorld().Time().DeltaTime();
    if (m_Time < length)
        return;
    if (loop && length > 0.0f) {
        // A long frame can pass several ends: length 2 and time 4.5 wrap to 0.5. With a zero
        // length this would not finish, hence the test above.
        while (m_Time >= length)
            m_Time -= length;
    } else {
        m_Time = 0.0f;
        m_Playing = false;
        if (m_Source)
            alSourceStop(m_Source);
    }
}

void AudioSource::OnDestroy()
{
    AudioDevice& device = AudioDevice::Get();
    // Source before buffer, since an attached buffer can't be deleted.
    device.DeleteSource(m_Source);
    device.DeleteBuffer(m_Buffer);
    m_Source = 0;
    m_Buffer = 0;
}

} // namespace engine
