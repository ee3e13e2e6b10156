/*
 * Turns an in-memory audio file into 16-bit interleaved samples through libsndfile. Decode wraps
 * the bytes in a MemoryFile and passes libsndfile the Vio callbacks, which share its read
 * position. It then checks the reported format, reads the frames in one call and builds the clip;
 * a failure gives a null pointer, with the reason when error was passed.
 */
#include "AudioClip.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>

namespace engine {

namespace {
// Caps decoded size so a hostile file cannot make us allocate without bound.
constexpr sf_count_t kMaxSamples = sf_count_t(48000) * 2 * 60 * 30;

// A read cursor over bytes the caller owns; pos stays within 0..size, as VioSeek refuses other
// targets and VioRead clamps its count.
struct MemoryFile {
    std::span<const uint8_t> bytes;
    sf_count_t pos = 0;
};

sf_count_t VioLength(void* user) { return sf_count_t(static_cast<MemoryFile*>(user)->bytes.size()); }
sf_count_t VioSeek(sf_count_t offset, int whence, void* user)
{
    auto* f = static_cast<MemoryFile*>(user);
    sf_count_t base = whence == SEEK_CUR ? f->pos : whence == SEEK_END ? sf_count_t(f->bytes.size()) : 0;
    sf_count_t next = base + offset;
    // Landing exactly on the end is allowed. In 100 bytes, SEEK_END with -10 gives 90, while +1
    // gives 101 and is refused with pos unchanged.
    if (next < 0 || next > sf_count_t(f->bytes.size()))
        return -1;
    f->pos = next;
    return f->pos;
}
sf_count_t VioRead(void* ptr, sf_count_t count, void* user)
{
    auto* f = static_cast<MemoryFile*>(user);
    sf_count_t left = sf_count_t(f->bytes.size()) - f->pos;
    sf_count_t n = std::max<sf_count_t>(0, std::min(count, left));
    if (n > 0)
        std::memcpy(ptr, f->bytes.data() + f->pos, size_t(n));
    f->pos += n;
    return n;
}
sf_count_t VioWrite(const void*, sf_count_t, void*) { return 0; }
sf_count_t VioTell(void* user) { return static_cast<MemoryFile*>(user)->pos; }
} // namespace

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<int16_t> samples)
    : m_Name(std::move(name))
    , m_Channels(channels)
    , m_SampleRate(sampleRate)
    , m_Samples(std::move(samples))
{
}

std::shared_ptr<AudioClip> AudioClip::Decode(
    std::string name, std::span<const uint8_t> bytes, AudioType, std::string* error)
{
    auto fail = [&](std::string why) -> std::shared_ptr<AudioClip> {
        if (error)
            *error = std::move(why);
        return nullptr;
    };
    if (bytes.empty())
        return fail("empty audio data");
    MemoryFile file { bytes };
    SF_VIRTUAL_IO io { VioLength, VioSeek, VioRead, VioWrite, VioTell };
    SF_INFO info {};
    SNDFILE* sf = sf_open_virtual(&io, SFM_READ, &info, &file);
    // A failed open leaves no handle, so the null argument asks for the last open error.
    if (!sf)
        return fail(sf_strerror(nullptr));
    if (info.channels <= 0 || info.samplerate <= 0 || info.frames <= 0 || info.channels > 8) {
        sf_close(sf);
        return fail("no audio frames");
    }
    // The limit counts samples over all channels, so mono may run twice as long as stereo at the
    // same rate.
    sf_count_t total = info.frames * info.channels;
    if (total > kMaxSamples) {
        sf_close(sf);
        return fail("audio is too long");
    }
    std::vector<int16_t> samples(static_cast<size_t>(total));
    sf_count_t got = sf_readf_short(sf, samples.data(), info.frames);
    sf_close(sf);
    if (got <= 0)
        return fail("no audio frames");
    // Fewer frames may decode than were announced: 900 of 1000 stereo frames leave 1800 samples.
    samples.resize(size_t(got * info.channels));
    return std::make_shared<AudioClip>(std::move(name), info.channels, info.samplerate, std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::Silence(std::string name, float seconds, int sampleRate)
{
    // At least one frame, so zero seconds still gives a non-empty clip.
    auto frames = size_t(std::max(1.0f, seconds * float(sampleRate)));
    return std::make_shared<AudioClip>(std::move(name), 1, sampleRate, std::vector<int16_t>(frames, 0));
}

} // namespace engine
