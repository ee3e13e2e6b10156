/*
 * Brings a clip from its address to the clip store in two stages: a download into a cache file,
 * skipped when the file exists, and a decode in a routine a frame later. An address sits in
 * m_DictLoadingRequest during the first stage and in m_DictRoutine during the second, while its
 * callers queue in m_Waiters through both. LoadSound starts the chain, StartDecode begins the
 * second stage and Finish answers the queued callers. The unload methods take an address out of
 * either stage and drop its waiters without calling them.
 */
#include "ExternalAudioManager.h"

#include "HostPlatform.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"

#include <openssl/evp.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace Trellis::Runtime {

namespace {
// Gives two hex digits per digest byte, for at most the first bytes of the digest; CacheFile asks
// for 16 and gets 32 characters.
std::string HexSha256(const std::string& text, size_t bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr);
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < bytes && i < length; ++i) {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

// ".mp3" from ".../a.mp3?x=1"; empty when the last segment has no plain extension.
std::string Extension(const std::string& url)
{
    std::string segment = url.substr(url.find_last_of("/\\") == std::string::npos ? 0 : url.find_last_of("/\\") + 1);
    segment = segment.substr(0, segment.find_first_of("?#"));
    size_t dot = segment.rfind('.');
    // Refuses a missing dot, a dot at the end and more than eight characters after the dot. The
    // letters keep their case, and AudioTypeOf lowers them itself.
    if (dot == std::string::npos || dot + 1 >= segment.size() || segment.size() - dot > 9)
        return {};
    for (size_t i = dot + 1; i < segment.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(segment[i])))
            return {};
    return segment.substr(dot);
}
} // namespace

ExternalAudioManager* ExternalAudioManager::Instance()
{
    // An existing manager of another type makes the cast give null; no second manager is created
    // beside it.
    if (AudioManager* shared = Shared())
        return dynamic_cast<ExternalAudioManager*>(shared);
    return CreateShared<ExternalAudioManager>("ExternalAudioManager");
}

void ExternalAudioManager::OnAwake()
{
    AudioManager::OnAwake();
    // Cache paths are built from this, so persistentDataPath has to be set before the manager
    // awakes.
    PATH_AUDIO = services::HostPlatform::Current().persistentDataPath + "/Audio/";
}

void ExternalAudioManager::OnBeforeDestroy()
{
    if (IXHttpClient* client = IXHttpClient::Current())
        for (auto& [url, request] : m_DictLoadingRequest)
            client->StopRequest(request);
    m_DictLoadingRequest.clear();
    m_Waiters.clear();
    AudioManager::OnBeforeDestroy();
}

std::string ExternalAudioManager::CacheFile(const std::string& url) const
{
    // The same address gives the same file in later runs, which is how LoadSound finds an earlier
    // download. The extension is kept because the decoder's type is chosen from it.
    return PATH_AUDIO + HexSha256(url, 16) + Extension(url);
}

engine::AudioType ExternalAudioManager::AudioTypeOf(const std::string& fileName)
{
    // A name without a dot gives an empty extension and so UNKNOWN.
    std::string ext = fileName.substr(fileName.rfind('.') == std::string::npos ? fileName.size() : fileName.rfind('.'));
    for (char& c : ext)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    if (ext == ".mp3")
        return engine::AudioType::MPEG;
    if (ext == ".wav")
        return engine::AudioType::WAV;
    if (ext == ".ogg")
        return engine::AudioType::OGGVORBIS;
    if (ext == ".acc" || ext == ".aac")
        return engine::AudioType::AAC;
    return engine::AudioType::UNKNOWN;
}

void ExternalAudioManager::Finish(const std::string& url, bool success)
{
    auto it = m_Waiters.find(url);
    if (it == m_Waiters.end())
        return;
    // The list leaves the map before any action runs: an action may load or unload the same
    // address and change m_Waiters. Such a new load starts a fresh list.
    std::vector<Waiter> waiters = std::move(it->second);
    m_Waiters.erase(it);
    for (Waiter& waiter : waiters) {
        Action action = success ? waiter.OnLoaded : waiter.OnLoadFailed;
        if (action)
            action();
    }
}

void ExternalAudioManager::LoadSound(const std::string& url, Action OnLoaded, Action OnLoadFailed)
{
    if (url.empty()) {
        if (OnLoadFailed)
            OnLoadFailed();
        return;
    }
    // The order of the tests matters: an address in either stage only adds a waiter, and a stored
    // clip is answered at once, within the call.
    if (m_DictLoadingRequest.count(url)) {
        engine::LogError("Audio asset is loading form server! " + url);
        m_Waiters[url].push_back({ std::move(OnLoaded), std::move(OnLoadFailed) });
        return;
    }
    if (m_DictRoutine.count(url)) {
        engine::LogError("Audio asset is loading form local! " + url);
        m_Waiters[url].push_back({ std::move(OnLoaded), std::move(OnLoadFailed) });
        return;
    }
    if (HasClip(url)) {
        if (OnLoaded)
            OnLoaded();
        return;
    }
    // Queued before either stage starts, because Finish looks here for whom to answer.
    m_Waiters[url].push_back({ std::move(OnLoaded), std::move(OnLoadFailed) });
    std::string file = CacheFile(url);
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) {
        StartDecode(url, file);
        return;
    }
    IXHttpClient* client = IXHttpClient::Current();
    // The callbacks hold a handle instead of this, so a reply that comes after the manager is gone
    // finds null and does nothing.
    engine::Handle<ExternalAudioManager> self(this);
    IXHttpClient::Request request;
    if (client)
        request = client->GetBytes(
            url,
            [self, url, file](const QBody& payload) {
                ExternalAudioManager* manager = self.Get();
                if (!manager)
                    return;
                // Leaves the download stage before decoding starts or Finish runs, so that a load
                // made from an action is not taken for a repeat.
                manager->m_DictLoadingRequest.erase(url);
                const auto* bytes = payload.As<std::vector<uint8_t>>();
                std::error_code error;
                std::filesystem::create_directories(manager->PATH_AUDIO, error);
                // LoadSound takes any file under the cache name as complete. Writing under another
                // name and renaming at the end keeps a broken-off write from being taken for a
                // finished download.
                std::string temporary = file + ".part";
                bool written = false;
                if (bytes) {
                    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
                    out.write(reinterpret_cast<const char*>(bytes->data()), std::streamsize(bytes->size()));
                    // Closing flushes the buffer, so the test below also sees errors from the last
                    // bytes.
                    out.close();
                    written = bool(out);
                }
                if (written) {
                    std::filesystem::rename(temporary, file, error);
                    written = !error;
                }
                if (!written) {
                    std::filesystem::remove(temporary, error);
                    engine::LogError("Audio file can not be written! " + file);
                    manager->Finish(url, false);
                    return;
                }
                manager->StartDecode(url, file);
            },
            [self, url] {
                if (ExternalAudioManager* manager = self.Get()) {
                    manager->m_DictLoadingRequest.erase(url);
                    manager->Finish(url, false);
                }
            });
    // Empty when there is no client or the client gave no request.
    if (!request) {
        engine::LogError("Audio asset can not be downloaded! " + url);
        Finish(url, false);
        return;
    }
    m_DictLoadingRequest[url] = std::move(request);
}

void ExternalAudioManager::StartDecode(const std::string& url, const std::string& file)
{
    // Only one decode per address is kept; a running one is stopped and replaced.
    if (auto it = m_DictRoutine.find(url); it != m_DictRoutine.end()) {
        StopRoutine(it->second);
        m_DictRoutine.erase(it);
    }
    engine::RoutineHandle routine = StartRoutine(Decode(url, file, AudioTypeOf(file)));
    // A routine that has already ended is not stored. Its own erase has run, so the entry would
    // stay and later loads would wait on it without an answer.
    if (!routine.IsDone())
        m_DictRoutine[url] = routine;
}

// The strings are taken by value: the routine goes on after StartDecode has returned, when
// references to the caller's strings could dangle.
engine::Routine ExternalAudioManager::Decode(std::string url, std::string file, engine::AudioType type)
{
    co_await engine::NextFrame {};
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    // The iterators read from the buffer directly and leave the stream's state alone, so in is
    // false here when the file could not be opened.
    auto clip = in ? engine::AudioClip::Decode(url, bytes, type, &error) : nullptr;
    // Erased before Finish, so that an action which unloads this address does not stop the routine
    // that is calling it.
    m_DictRoutine.erase(url);
    if (!clip) {
        engine::LogInfo("Audio file can not be decoded! " + file + " " + error);
        std::error_code ec;
        std::filesystem::remove(file, ec); // a later load downloads it again
        Finish(url, false);
        co_return;
    }
    // Stored before the waiters are told, so the clip is there when OnLoaded runs.
    StoreClip(url, std::move(clip));
    Finish(url, true);
}

void ExternalAudioManager::UnloadSound(const std::string& url)
{
    if (auto it = m_DictLoadingRequest.find(url); it != m_DictLoadingRequest.end()) {
        // Copied out, since erasing the entry destroys the stored request.
        IXHttpClient::Request request = it->second;
        m_DictLoadingRequest.erase(it);
        if (IXHttpClient* client = IXHttpClient::Current())
            client->StopRequest(request);
    }
    RemoveSoundsOf(url);
    ForgetClip(url);
    if (auto it = m_DictRoutine.find(url); it != m_DictRoutine.end()) {
        StopRoutine(it->second);
        m_DictRoutine.erase(it);
    }
    m_Waiters.erase(url);
}

void ExternalAudioManager::UnloadAllSound()
{
    // The entries move to a local map first: whatever stopping a request does to the member map
    // cannot disturb this loop. The routines below are handled the same way.
    auto requests = std::move(m_DictLoadingRequest);
    m_DictLoadingRequest.clear();
    if (IXHttpClient* client = IXHttpClient::Current())
        for (auto& [url, request] : requests)
            client->StopRequest(request);
    RemoveAllSound();
    ClearClips();
    auto routines = std::move(m_DictRoutine);
    m_DictRoutine.clear();
    for (auto& [url, routine] : routines)
        StopRoutine(routine);
    m_Waiters.clear();
}

} // namespace Trellis::Runtime
