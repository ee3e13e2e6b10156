#pragma once
// The audio manager extended to clips that are not in packages: a clip's address (a server
// address or a local path) is downloaded once into the cache folder PATH_AUDIO, decoded from
// there and stored under its address, which is then the clip's name for every audio operation.
// The cache file is named by a hash of the whole address plus the address's extension, is written
// through a temporary file and is deleted when it does not decode. Main thread only.

#include "framework/AudioManager.h"
#include "framework/IXHttpClient.h"

#include "engine/Routine.h"
#include "engine/audio/AudioClip.h"

#include <map>
#include <string>
#include <vector>

namespace Trellis::Runtime {

class ExternalAudioManager : public AudioManager {
public:
    // The run's audio manager when it is the external variant (made on the node
    // "ExternalAudioManager" when there is no audio manager yet), else none.
    static ExternalAudioManager* Instance();

    using AudioManager::LoadSound;
    // One of the actions runs when the clip is available or failed; a repeated load while one is
    // in progress is answered with that load.
    void LoadSound(const std::string& url, Action OnLoaded, Action OnLoadFailed);
    bool HasSound(const std::string& url) const { return HasClip(url); }
    void UnloadSound(const std::string& url) override;
    void UnloadAllSound() override;

    std::string PATH_AUDIO;
    // The cache file of an address.
    std::string CacheFile(const std::string& url) const;
    static engine::AudioType AudioTypeOf(const std::string& fileName);
    bool IsDownloading(const std::string& url) const { return m_DictLoadingRequest.count(url) > 0; }

protected:
    void OnAwake() override;
    void OnBeforeDestroy() override;

private:
    struct Waiter {
        Action OnLoaded;
        Action OnLoadFailed;
    };
    void StartDecode(const std::string& url, const std::string& file);
    engine::Routine Decode(std::string url, std::string file, engine::AudioType type);
    void Finish(const std::string& url, bool success);

    std::map<std::string, IXHttpClient::Request> m_DictLoadingRequest;
    std::map<std::string, engine::RoutineHandle> m_DictRoutine;
    std::map<std::string, std::vector<Waiter>> m_Waiters;
};

} // namespace Trellis::Runtime
