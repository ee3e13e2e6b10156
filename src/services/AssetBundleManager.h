#pragma once
// The package cache: every asset package downloaded from the asset server or read from a local
// folder. At most one fetch per package, dependencies before the package, reference counts (also
// while downloading), retries after network errors, version hash and CRC checks, and unloading a
// few seconds after the last release. Its state belongs to the current world; the per-frame tick
// runs in the component on the kept-alive node "AssetBundleManager". Main thread only.

#include "AssetBundleLoadOperation.h"
#include "AssetBundleManifest.h"
#include "AssetPackage.h"

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "framework/OrderedMap.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace services {
class PackageFetch;
}

namespace AssetBundles {

enum class LogMode { All = 0, JustErrors = 1 };
using LogType = engine::LogType;

class LoadedAssetBundle {
public:
    LoadedAssetBundle(std::shared_ptr<services::AssetPackage> assetBundle, int32_t count)
        : m_AssetBundle(std::move(assetBundle))
        , m_ReferencedCount(count)
    {
    }
    std::shared_ptr<services::AssetPackage> m_AssetBundle;
    int32_t m_ReferencedCount;
};

// Per-world state of the cache, in declaration order of its fields.
struct AssetBundleManagerState {
    LogMode m_LogMode = LogMode::All;
    std::string m_BaseDownloadingURL;
    std::vector<std::string> m_ActiveVariants;
    std::shared_ptr<services::AssetBundleManifest> m_AssetBundleManifest;
    std::unordered_map<std::string, std::shared_ptr<LoadedAssetBundle>> m_LoadedAssetBundles;
    OrderedMap<std::string, std::shared_ptr<services::PackageFetch>> m_DownloadingRequests;
    std::unordered_map<std::string, std::string> m_DownloadingErrors;
    std::vector<std::shared_ptr<AssetBundleLoadOperation>> m_InProgressOperations;
    std::unordered_map<std::string, std::vector<std::string>> m_Dependencies;
    std::unordered_map<std::string, int> m_DictRetryCount;
    int32_t m_DisposeWaitTime = 3;
    bool m_AutoUnloadAssets = true;
    OrderedMap<std::string, float> m_DictDispose;
    bool m_IsLoadingFromLocal = false;
    OrderedMap<std::string, std::shared_ptr<services::PackageFetch>> m_LocalLoadingRequests;
    std::unordered_map<std::string, int32_t> m_DictReferenceInLoading;
    std::unordered_map<std::string, uint32_t> m_DictAssetsCRC;
    std::string m_ManifestName; // the manifest package, fetched without hash and CRC
};

class AssetBundleManager : public engine::Component {
public:
    static constexpr int MAX_RETRY_COUNT = 3;

    static std::shared_ptr<AssetBundleLoadManifestOperation> Initialize();
    static std::shared_ptr<AssetBundleLoadManifestOperation> Initialize(const std::string& manifestAssetBundleName);
    static std::shared_ptr<AssetBundleLoadAssetOperation> LoadAssetAsync(
        const std::string& assetBundleName, const std::string& assetName, services::AssetType type);
    static std::shared_ptr<AssetBundleLoadLevelOperation> LoadLevelAsync(
        const std::string& assetBundleName, const std::string& levelName, bool isAdditive);
    // True when a reference was taken (false: refused, logged).
    static bool LoadAssetBundle(const std::string& assetBundleName, bool isLoadingAssetBundleManifest = false);
    static void UnloadAssetBundle(const std::string& assetBundleName);
    static LoadedAssetBundle* GetLoadedAssetBundle(
        const std::string& assetBundleName, std::optional<std::string>& error);
    static engine::Routine InitializeAssetsUpdating(std::string fileName);
    static void DisposeImmediate();
    static void ResetDownloadError();
    static void SetSourceAssetBundleURL(const std::string& absolutePath);
    static void SetSourceAssetBundleDirectory(const std::string& relativePath);
    static void SetDevelopmentAssetBundleServer();
    static std::string GetStreamingAssetsPath();
    static std::string RemapVariantName(const std::string& assetBundleName);
    static void Log(LogType logType, const std::string& text);

    // Polls the operation each tick until it is done.
    static void TrackOperation(std::shared_ptr<AssetBundleLoadOperation> operation)
    {
        S().m_InProgressOperations.push_back(std::move(operation));
    }
    static int32_t DisposeWaitTime() { return S().m_DisposeWaitTime; }
    static void SetDisposeWaitTime(int32_t seconds) { S().m_DisposeWaitTime = seconds; }
    static bool AutoUnloadAssets() { return S().m_AutoUnloadAssets; }
    static void SetAutoUnloadAssets(bool on) { S().m_AutoUnloadAssets = on; }
    static bool IsLoadingFromLocal() { return S().m_IsLoadingFromLocal; }
    static void SetIsLoadingFromLocal(bool on) { S().m_IsLoadingFromLocal = on; }
    static LogMode logMode() { return S().m_LogMode; }
    static void SetLogMode(LogMode mode) { S().m_LogMode = mode; }
    static const std::string& BaseDownloadingURL() { return S().m_BaseDownloadingURL; }
    static void SetBaseDownloadingURL(std::string url) { S().m_BaseDownloadingURL = std::move(url); }
    static const std::vector<std::string>& ActiveVariants() { return S().m_ActiveVariants; }
    static void SetActiveVariants(std::vector<std::string> variants) { S().m_ActiveVariants = std::move(variants); }
    static const std::shared_ptr<services::AssetBundleManifest>& AssetBundleManifestObject()
    {
        return S().m_AssetBundleManifest;
    }
    static void SetAssetBundleManifestObject(std::shared_ptr<services::AssetBundleManifest> manifest)
    {
        S().m_AssetBundleManifest = std::move(manifest);
    }

    // Read access for callers and tests: the cache's state in the current world.
    static AssetBundleManagerState& S();
    // The reference count of a package in memory, -1 when it is not in memory.
    static int32_t ReferenceCount(const std::string& assetBundleName);
    static bool IsFetching(const std::string& assetBundleName);

    // The per-frame work (also run by the component's Update).
    static void Tick();

protected:
    void Update() override { Tick(); }

private:
    static void LoadDependencies(const std::string& assetBundleName);
    static bool LoadAssetBundleInternal(const std::string& assetBundleName, bool isLoadingAssetBundleManifest);
    static bool UnloadAssetBundleInternal(const std::string& assetBundleName);
    static bool RetryDownload(const std::string& assetBundleName);
    static void CheckDispose();
    static std::shared_ptr<services::PackageFetch> StartFetch(const std::string& assetBundleName, bool withChecks);
    static void EnsureComponent();
};

} // namespace AssetBundles
