#pragma once
// One queued load of one asset from one package, made and run by the resource facade. Each kind's
// routine asks the package cache for the asset, waits for it, gives the reference back when the
// request was cancelled meanwhile or the load failed, and otherwise calls the success callback.

#include "Asset.h"

#include "engine/Routine.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace Trellis::Runtime {

enum class XResourceType { Prefab = 0, Json = 1, Scene = 2, Audio = 3, Lua = 4, ScriptableObject = 5 };
enum class XLoadingRequestState { Dirty = 0, Waiting = 2, Loading = 4 };
enum class XLoadingRequestPriority { Normal = 0, High = 1 };

class XLoadingRequest : public std::enable_shared_from_this<XLoadingRequest> {
public:
    XLoadingRequest(std::string assetName, XResourceType type, XLoadingRequestPriority priority);
    virtual ~XLoadingRequest() = default;

    // The package name; none once disposed.
    const std::optional<std::string>& AssetName() const { return m_AssetName; }
    XResourceType Type() const { return m_Type; }
    XLoadingRequestState State() const { return m_State; }
    XLoadingRequestPriority Priority() const { return m_Priority; }

    virtual engine::Routine LoadingAsync();
    virtual void SetDirty();
    virtual void Dispose();
    virtual bool CheckDirtyAndUnload();
    // The failure callback of a request the facade could not run (no network, unloading).
    virtual void NotifyFailed() = 0;

protected:
    // Gives back the reference the load took, when it took one.
    void ReleaseReference();
    // Asks the cache for the asset and waits; cancelled: gives the reference back and ends;
    // no asset: gives it back and calls the failure action; otherwise hands the asset to deliver.
    engine::Routine LoadAssetRoutine(
        services::AssetType type, std::function<void(const std::shared_ptr<services::Asset>&)> deliver);

    std::optional<std::string> m_AssetName;
    XResourceType m_Type;
    XLoadingRequestState m_State = XLoadingRequestState::Waiting;
    XLoadingRequestPriority m_Priority;
    bool m_ReferenceTaken = false;
};

// The kinds that load one asset of one type and hand it to OnLoaded.
template <class TResult> class XLoadingAssetRequest : public XLoadingRequest {
public:
    using LoadedAction = std::function<void(TResult)>;
    XLoadingAssetRequest(std::string assetName, XResourceType type, LoadedAction onLoaded,
        std::function<void()> onLoadFailed, XLoadingRequestPriority priority)
        : XLoadingRequest(std::move(assetName), type, priority)
        , OnLoaded(std::move(onLoaded))
        , OnLoadFailed(std::move(onLoadFailed))
    {
    }
    void Dispose() override
    {
        XLoadingRequest::Dispose();
        OnLoaded = nullptr;
        OnLoadFailed = nullptr;
    }
    void NotifyFailed() override
    {
        if (auto failed = OnLoadFailed)
            failed();
    }

    LoadedAction OnLoaded;
    std::function<void()> OnLoadFailed;
};

class XLoadingPrefabRequest final : public XLoadingAssetRequest<engine::Node*> {
public:
    XLoadingPrefabRequest(std::string assetName, LoadedAction onLoaded, std::function<void()> onLoadFailed,
        XLoadingRequestPriority priority)
        : XLoadingAssetRequest(
            std::move(assetName), XResourceType::Prefab, std::move(onLoaded), std::move(onLoadFailed), priority)
    {
    }
    engine::Routine LoadingAsync() override;
};

class XLoadingTextRequest final : public XLoadingAssetRequest<const std::string&> {
public:
    XLoadingTextRequest(std::string assetName, LoadedAction onLoaded, std::function<void()> onLoadFailed,
        XLoadingRequestPriority priority)
        : XLoadingAssetRequest(
            std::move(assetName), XResourceType::Json, std::move(onLoaded), std::move(onLoadFailed), priority)
    {
    }
    engine::Routine LoadingAsync() override;
};

class XLoadingAudioRequest final : public XLoadingAssetRequest<std::shared_ptr<services::AudioClip>> {
public:
    XLoadingAudioRequest(std::string assetName, LoadedAction onLoaded, std::function<void()> onLoadFailed,
        XLoadingRequestPriority priority)
        : XLoadingAssetRequest(
            std::move(assetName), XResourceType::Audio, std::move(onLoaded), std::move(onLoadFailed), priority)
    {
    }
    engine::Routine LoadingAsync() override;
};

class XLoadingLuaRequest final : public XLoadingAssetRequest<const std::vector<uint8_t>&> {
public:
    XLoadingLuaRequest(std::string assetName, LoadedAction onLoaded, std::function<void()> onLoadFailed,
        XLoadingRequestPriority priority)
        : XLoadingAssetRequest(
            std::move(assetName), XResourceType::Lua, std::move(onLoaded), std::move(onLoadFailed), priority)
    {
    }
    engine::Routine LoadingAsync() override;
};

class XLoadingScriptableObjectRequest final : public XLoadingAssetRequest<std::shared_ptr<services::DataAsset>> {
public:
    XLoadingScriptableObjectRequest(std::string assetName, LoadedAction onLoaded, std::function<void()> onLoadFailed,
        XLoadingRequestPriority priority)
        : XLoadingAssetRequest(std::move(assetName), XResourceType::ScriptableObject, std::move(onLoaded),
            std::move(onLoadFailed), priority)
    {
    }
    engine::Routine LoadingAsync() override;
};

class XLoadingSceneRequest final : public XLoadingRequest {
public:
    XLoadingSceneRequest(std::string assetName, std::string sceneName, std::function<void()> onLoaded,
        std::function<void()> onLoadFailed, bool isAdditive, XLoadingRequestPriority priority)
        : XLoadingRequest(std::move(assetName), XResourceType::Scene, priority)
        , sceneName(std::move(sceneName))
        , isAdditive(isAdditive)
        , OnLoaded(std::move(onLoaded))
        , OnLoadFailed(std::move(onLoadFailed))
    {
    }
    engine::Routine LoadingAsync() override;
    void Dispose() override;
    void NotifyFailed() override
    {
        if (auto failed = OnLoadFailed)
            failed();
    }

    std::optional<std::string> sceneName;
    bool isAdditive;
    std::function<void()> OnLoaded;
    std::function<void()> OnLoadFailed;
};

} // namespace Trellis::Runtime
