#pragma once
// The one door through which assets are loaded by name: prepared models, JSON texts, scenes, audio
// clips, script bytes and data assets, all from asset packages. Forms the package name, queues the
// request, runs a few at once (high priority first), skips or undoes cancelled ones, and tracks
// network reachability in remote mode. A singleton component on the kept-alive node
// "XResourceManager". Main thread only.

#include "XLoadingRequest.h"

#include "engine/Component.h"
#include "engine/Routine.h"

#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>

namespace engine {
class Node;
}

namespace Trellis::Runtime {

enum class DataPathType { None = 0, StreamingAssetsPath = 1, PersistentDataPath = 2 };

class XResourceManager : public engine::Component {
public:
    static constexpr const char* FILE_NAME_CRC = "AssetsBundleCRC.json";
    static constexpr const char* EXTENSION_PREFAB = ".prefab";
    static constexpr const char* EXTENSION_JSON = ".json";
    static constexpr const char* EXTENSION_SCENE = ".scenic";
    static constexpr const char* EXTENSION_LUA = ".lua.txt";
    static constexpr const char* EXTENSION_SCRIPTABLE_OBJECT = ".asset";

    using Action = std::function<void()>;
    using RequestPtr = std::shared_ptr<XLoadingRequest>;

    static XResourceManager* Instance();

    // OnInitializeFailed (when set) runs when the set-up ends without a manifest or is refused.
    static XResourceManager* Initialize(const std::string& url, Action OnInitialize, Action OnNetworkNotAvailable,
        bool debugEnabled, Action OnInitializeFailed = nullptr);
    static XResourceManager* Initialize(DataPathType dataPathType, Action OnInitialize, bool debugEnabled);

    RequestPtr LoadPrefabAsync(const std::string& assetName, std::function<void(engine::Node*)> OnLoaded,
        Action OnLoadFailed, XLoadingRequestPriority priority = XLoadingRequestPriority::Normal);
    RequestPtr LoadJsonAsync(const std::string& assetName, std::function<void(const std::string&)> OnLoaded,
        Action OnLoadFailed, XLoadingRequestPriority priority = XLoadingRequestPriority::Normal);
    RequestPtr LoadSceneAsync(const std::string& sceneName, Action OnLoaded, Action OnLoadFailed, bool isAdditive,
        XLoadingRequestPriority priority = XLoadingRequestPriority::Normal);
    RequestPtr LoadAudioAsync(const std::string& assetName,
        std::function<void(std::shared_ptr<services::AudioClip>)> OnLoaded, Action OnLoadFailed,
        XLoadingRequestPriority priority = XLoadingRequestPriority::Normal);
    RequestPtr LoadLuaAsync(const std::string& assetName, std::function<void(const std::vector<uint8_t>&)> OnLoaded,
        Action OnLoadFailed, XLoadingRequestPriority priority = XLoadingRequestPriority::Normal);
    RequestPtr LoadScriptableObjectAsync(const std::string& assetName,
        std::function<void(std::shared_ptr<services::DataAsset>)> OnLoaded, Action OnLoadFailed,
        XLoadingRequestPriority priority = XLoadingRequestPriority::Normal);

    void CancelLoadingRequest(const RequestPtr& request);
    void CancelAllLoadingRequest(const std::string& assetName);
    void CancelAllLoadingRequest();
    void UnloadAsset(const std::string& assetName);

    engine::Node* Instantiate(engine::Node* original);
    engine::Node* Instantiate(engine::Node* original, engine::Node* parent, bool worldPositionStays);
    engine::Node* RemoveAutoUnload(engine::Node* original);

    void UnloadUnusedAssetsAsync();
    void DisposeImmediate();
    void ResetDownloadError();
    bool CheckNetworkAvailable();
    bool IsLoading() const { return !m_LListLoading.empty() || !m_LListWaitForLoad.empty(); }

    int DisposeWaitTime() const;
    void SetDisposeWaitTime(int seconds);
    bool AutoUnloadAssets() const;
    void SetAutoUnloadAssets(bool on);
    bool DebugEnabled() const { return m_DebugEnabled; }
    void SetDebugEnabled(bool on);
    const Action& OnNetworkNotAvailable() const { return m_OnNetworkNotAvailable; }
    void SetOnNetworkNotAvailable(Action action);

    int MaxLoadingCount() const { return m_MaxLoadingCount; }
    const std::list<RequestPtr>& WaitingRequests() const { return m_LListWaitForLoad; }
    const std::list<RequestPtr>& RunningRequests() const { return m_LListLoading; }
    bool IsRemoteAssets() const { return m_bIsRemoteAssets; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine RemoteSetup(std::string url, Action OnInitialize, Action OnNetworkNotAvailable, bool debugEnabled,
        Action OnInitializeFailed);
    engine::Routine LocalSetup(DataPathType dataPathType, Action OnInitialize, bool debugEnabled);
    engine::Routine Run(RequestPtr request);
    engine::Routine UnloadUnusedAssetsAsyncInternal();
    // The package name in m_StringBuilder: the asset name lower-cased plus the extension; none
    // (logged) for a name that is not a plain asset name.
    std::optional<std::string> PackageName(const std::string& assetName, const char* extension);
    RequestPtr Admit(RequestPtr request, bool nameOk);
    bool TryStartLoad(const RequestPtr& request);
    // Marks the request dirty; its failure action runs on the next frame.
    void Drop(const RequestPtr& request);
    engine::Routine FailNextFrame(RequestPtr request);
    void OnLoadFinish(const RequestPtr& request);
    RequestPtr GetNextLoadingRequest();
    // Starts waiting requests until one is admitted or none is left.
    void StartNextWaiting();
    bool RefuseWhileLoading();

    Action m_OnNetworkNotAvailable;
    bool m_LastNetworkAvailable = true;
    std::list<RequestPtr> m_LListWaitForLoad;
    std::list<RequestPtr> m_LListLoading;
    // Dropped requests whose failure action runs next frame, unless they are cancelled first.
    std::unordered_set<const XLoadingRequest*> m_PendingFailures;
    int m_MaxLoadingCount = 2;
    std::optional<engine::RoutineHandle> m_UnloadOperation;
    std::string m_StringBuilder;
    bool m_DebugEnabled = false;
    float m_StartTime = 0.0f;
    bool m_bIsRemoteAssets = false;
};

} // namespace Trellis::Runtime
