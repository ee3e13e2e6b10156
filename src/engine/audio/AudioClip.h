#pragma once
// Decoded audio: 16-bit interleaved samples with their channel count and rate. Decoding is
// libsndfile's (WAV, Ogg Vorbis, MP3, FLAC...); the type is only a hint, the bytes decide.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

enum class AudioType { UNKNOWN = 0, MPEG = 1, WAV = 2, OGGVORBIS = 3, AAC = 4 };

class AudioClip {
public:
    AudioClip(std::string name, int channels, int sampleRate, std::vector<int16_t> samples);

    // None (the reason in error) for bytes that are not decodable audio or hold no sound.
    static std::shared_ptr<AudioClip> Decode(
        std::string name, std::span<const uint8_t> bytes, AudioType type, std::string* error = nullptr);
    // A clip of silence, for tests and stand-ins.
    static std::shared_ptr<AudioClip> Silence(std::string name, float seconds, int sampleRate = 8000);

    const std::string& Name() const { return m_Name; }
    int Channels() const { return m_Channels; }
    int Frequency() const { return m_SampleRate; }
    int Samples() const { return m_Channels > 0 ? int(m_Samples.size() / size_t(m_Channels)) : 0; }
    // Seconds.
    float Length() const { return m_SampleRate > 0 ? float(Samples()) / float(m_SampleRate) : 0.0f; }
    const std::vector<int16_t>& Data() const { return m_Samples; }

private:
    std::string m_Name;
    int m_Channels;
    int m_SampleRate;
    std::vector<int16_t> m_Samples;
};

} // namespace engine
