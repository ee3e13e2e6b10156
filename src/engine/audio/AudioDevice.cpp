/*
 * Owns the process's one OpenAL device and context and hands out source and buffer names. Without
 * a device, creation returns 0 and deletion does nothing. Callers keep the names and give them
 * back here.
 */
#include "AudioDevice.h"

#include "AudioClip.h"

#include "engine/Log.h"

#include <AL/al.h>
#include <AL/alc.h>

namespace engine {

AudioDevice& AudioDevice::Get()
{
    static AudioDevice device;
    return device;
}

AudioDevice::AudioDevice()
{
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        LogInfo("No audio output device: sounds play silently.");
        return;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context)
            alcDestroyContext(context);
        alcCloseDevice(device);
        LogInfo("No audio output device: sounds play silently.");
        return;
    }
    // Stored only once the context is current, so a failed start leaves both null and Available
    // false.
    m_Device = device;
    m_Context = context;
}

AudioDevice::~AudioDevice()
{
    if (m_Context) {
        // The context must stop being current before it is destroyed, and the device closes after
        // its context.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(static_cast<ALCcontext*>(m_Context));
    }
    if (m_Device)
        alcCloseDevice(static_cast<ALCdevice*>(m_Device));
}

unsigned AudioDevice::CreateSource()
{
    if (!Available())
        return 0;
    ALuint source = 0;
    alGenSources(1, &source);
    return alGetError() == AL_NO_ERROR ? source : 0;
}

void AudioDevice::DeleteSource(unsigned source)
{
    if (Available() && source) {
        alSourceStop(source);
        // AL refuses to delete a buffer still attached to a source, so detach it here.
        alSourcei(source, AL_BUFFER, 0);
        alDeleteSources(1, &source);
    }
}

void AudioDevice::DeleteBuffer(unsigned buffer)
{
    if (Available() && buffer)
        alDeleteBuffers(1, &buffer);
}

unsigned AudioDevice::Buffer(const std::shared_ptr<AudioClip>& clip)
{
    // The formats below cover mono and stereo only; clips with more channels get 0.
    if (!Available() || !clip || clip->Data().empty() || clip->Channels() > 2)
        return 0;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    ALenum format = clip->Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    // The size is in bytes. AL copies the samples, so the buffer does not need the clip
    // afterwards.
    alBufferData(buffer, format, clip->Data().data(), ALsizei(clip->Data().size() * sizeof(int16_t)),
        clip->Frequency());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    return buffer;
}

} // namespace engine
