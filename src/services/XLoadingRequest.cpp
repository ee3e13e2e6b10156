/*
 * Runs single loads as coroutines and settles who gives the package reference back. The asset
 * kinds share one routine that starts the load, waits, checks for a cancel and passes the asset
 * on; the scene kind follows the same steps with a level load. Dirty is the cancel signal, set
 * from outside during the wait and checked after it.
 */
#include "XLoadingRequest.h"

#include "AssetBundleManager.h"
#include "XAutoUnload.h"

#include "engine/Node.h"
#include "engine/World.h"

namespace Trellis::Runtime {

using AssetBundles::AssetBundleManager;
using services::AssetType;

XLoadingRequest::XLoadingRequest(std::string assetName, XResourceType type, XLoadingRequestPriority priority)
    : m_AssetName(std::move(assetName))
    , m_Type(type)
    , m_Priority(priority)
{
}

engine::Routine XLoadingRequest::LoadingAsync()
{
    auto self = shared_from_this();
    m_State = XLoadingRequestState::Loading;
    engine::NextFrame next;
    co_await next;
}

// Only marks the request. A load under way runs on until its wait ends, then gives its reference
// back and calls neither action.
void XLoadingRequest::SetDirty()
{
    m_State = XLoadingRequestState::Dirty;
}

void XLoadingRequest::Dispose()
{
    m_State = XLoadingRequestState::Dirty;
    // Without a name ReleaseReference does nothing, so a reference still owed must be given back
    // or handed on before this.
    m_AssetName.reset();
}

void XLoadingRequest::ReleaseReference()
{
    if (!m_ReferenceTaken || !m_AssetName)
        return;
    // Cleared first, so a second call cannot give the same reference back again.
    m_ReferenceTaken = false;
    AssetBundleManager::UnloadAssetBundle(*m_AssetName);
}

bool XLoadingRequest::CheckDirtyAndUnload()
{
    if (m_State != XLoadingRequestState::Dirty)
        return false;
    ReleaseReference();
    return true;
}

engine::Routine XLoadingRequest::LoadAssetRoutine(
    AssetType type, std::function<void(const std::shared_ptr<services::Asset>&)> deliver)
{
    auto self = shared_from_this(); // alive until the routine ends
    auto operation = AssetBundleManager::LoadAssetAsync(*m_AssetName, *m_AssetName, type);
    // Recorded before the wait, so a cancel during it knows whether a reference is owed.
    m_ReferenceTaken = operation->ReferenceTaken();
    m_State = XLoadingRequestState::Loading;
    engine::WaitUntil done = operation->Wait(); // a named awaiter: GCC 12 mishandles temporaries here
    co_await done;
    if (CheckDirtyAndUnload())
        co_return;
    std::shared_ptr<services::Asset> asset = operation->GetAssetObject();
    if (!asset) {
        // A failed load gives its reference back.
        ReleaseReference();
        NotifyFailed();
        co_return;
    }
    deliver(asset);
}

engine::Routine XLoadingPrefabRequest::LoadingAsync()
{
    return LoadAssetRoutine(AssetType::Prefab, [this](const std::shared_ptr<services::Asset>& asset) {
        const auto& prefab = static_cast<const services::PrefabAsset&>(*asset);
        engine::Node* copy = prefab.Instantiate(engine::CurrentWorld());
        std::string name = copy->GetName();
        // Cuts at the last marker, so "Door(Clone)" becomes "Door" and "A(Clone)B(Clone)" becomes
        // "A(Clone)B".
        if (size_t at = name.rfind("(Clone)"); at != std::string::npos)
            copy->SetName(name.substr(0, at));
        // Done before the callback, so a callback that destroys the copy at once still gives the
        // reference back.
        copy->AddComponent<XAutoUnload>()->Initialize(*m_AssetName);
        m_ReferenceTaken = false; // the copy gives it back when destroyed
        if (auto loaded = OnLoaded)
            loaded(copy);
    });
}

// On success the reference stays taken; a later UnloadAsset with the package name returns it. The
// same holds for the Lua, audio and data kinds.
engine::Routine XLoadingTextRequest::LoadingAsync()
{
    return LoadAssetRoutine(AssetType::TextAsset, [this](const std::shared_ptr<services::Asset>& asset) {
        // Calls a local copy, so a Dispose from inside the callback cannot destroy the function
        // being run.
        if (auto loaded = OnLoaded)
            loaded(static_cast<const services::TextAsset&>(*asset).Text());
    });
}

engine::Routine XLoadingLuaRequest::LoadingAsync()
{
    return LoadAssetRoutine(AssetType::TextAsset, [this](const std::shared_ptr<services::Asset>& asset) {
        if (auto loaded = OnLoaded)
            loaded(static_cast<const services::TextAsset&>(*asset).Bytes());
    });
}

engine::Routine XLoadingAudioRequest::LoadingAsync()
{
    return LoadAssetRoutine(AssetType::AudioClip, [this](const std::shared_ptr<services::Asset>& asset) {
        if (auto loaded = OnLoaded)
            loaded(std::static_pointer_cast<services::AudioClip>(asset));
    });
}

engine::Routine XLoadingScriptableObjectRequest::LoadingAsync()
{
    return LoadAssetRoutine(AssetType::DataAsset, [this](const std::shared_ptr<services::Asset>& asset) {
        if (auto loaded = OnLoaded)
            loaded(std::static_pointer_cast<services::DataAsset>(asset));
    });
}

engine::Routine XLoadingSceneRequest::LoadingAsync()
{
    auto self = shared_from_this();
    auto operation = AssetBundleManager::LoadLevelAsync(*m_AssetName, sceneName.value_or(""), isAdditive);
    m_ReferenceTaken = operation->ReferenceTaken();
    m_State = XLoadingRequestState::Loading;
    engine::WaitUntil done = operation->Wait(); // a named awaiter: GCC 12 mishandles temporaries here
    co_await done;
    if (CheckDirtyAndUnload())
        co_return;
    const auto& error = operation->DownloadingError();
    // A level load yields no asset to test, so an absent or empty error text counts as success.
    if (!error || error->empty()) {
        if (auto loaded = OnLoaded)
            loaded();
        co_return;
    }
    ReleaseReference();
    NotifyFailed();
}

// This kind does not derive from XLoadingAssetRequest, so it drops its own callbacks and whatever
// they captured.
void XLoadingSceneRequest::Dispose()
{
    XLoadingRequest::Dispose();
    sceneName.reset();
    OnLoaded = nullptr;
    OnLoadFailed = nullptr;
}

} // namespace Trellis::Runtime
