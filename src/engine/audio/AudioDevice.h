#pragma once
// The process's audio output through OpenAL Soft, opened on first use. Where no output device
// exists the sources play silently (their positions still follow the clock); that is logged once.
// Main thread only.

#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;

class AudioDevice {
public:
    static AudioDevice& Get();
    bool Available() const { return m_Context != nullptr; }

    // OpenAL names (0 without a device).
    unsigned CreateSource();
    void DeleteSource(unsigned source);
    // A buffer holding the clip's samples (0 without a device); the caller deletes it.
    unsigned Buffer(const std::shared_ptr<AudioClip>& clip);
    void DeleteBuffer(unsigned buffer);

    ~AudioDevice();

private:
    AudioDevice();
    void* m_Device = nullptr;
    void* m_Context = nullptr;
};

} // namespace engine
