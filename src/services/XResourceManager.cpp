/*
 * Puts a load queue in front of the package cache. A load call checks the name, builds a request
 * and then starts it, queues it or fails it on the next frame; each finished load makes room for a
 * waiting one. Setup points the cache at a remote or local source and waits for the manifest
 * before reporting success. Cancelling only marks requests, and the queue discards marked ones
 * when it reaches them. An unload of unused assets blocks new starts until it ends.
 */
#include "XResourceManager.h"

#include "AssetBundleManager.h"
#include "AssetBundleUtility.h"
#include "AssetName.h"
#include "AssetPackage.h"
#include "HostPlatform.h"
#include "ServicesClasses.h"
#include "XAutoUnload.h"

#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/net/NetworkReachability.h"
#include "framework/XCommonUtility.h"

#include <algorithm>
#include <charconv>

namespace Trellis::Runtime {

using AssetBundles::AssetBundleManager;
using AssetBundles::Utility;

namespace {

// Kept as a service of the world, so each world has its own current facade instead of one per
// process.
struct FacadeInstance {
    engine::Handle<XResourceManager> handle;
};

std::string FloatText(float value)
{
    char buffer[32];
    // Writes the shortest text that reads back as the same float, such as 0.5, whatever the
    // locale. It adds no terminator, hence the string built from two pointers.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

float RealNow()
{
    return float(engine::CurrentWorld().Time().RealTime());
}

} // namespace

// Null without a current world, before a facade has awoken in it, or after that facade was
// destroyed, so callers must test the result.
XResourceManager* XResourceManager::Instance()
{
    engine::World* world = engine::World::Current();
    if (!world)
        return nullptr;
    FacadeInstance* instance = world->FindService<FacadeInstance>();
    return instance ? instance->handle.Get() : nullptr;
}

void XResourceManager::Awake()
{
    GetWorld().Service<FacadeInstance>().handle = this;
    // Half the processors, held between 2 and 4: 2 processors give 2, 6 give 3 and 16 give 4.
    m_MaxLoadingCount = std::clamp(services::HostPlatform::Of(GetWorld()).processorCount / 2, 2, 4);
    m_StringBuilder.reserve(1024);
}

void XResourceManager::OnDestroy()
{
    // A facade clears the handle only while it is the current one; if a later one has taken over
    // in Awake, destroying the older leaves the handle alone.
    if (FacadeInstance* instance = GetWorld().FindService<FacadeInstance>(); instance && instance->handle.Key() == this)
        instance->handle.Reset();
}

// Returns before setup is finished. The outcome arrives through one of the three actions, so loads
// should wait for OnInitialize.
XResourceManager* XResourceManager::Initialize(const std::string& url, Action OnInitialize,
    Action OnNetworkNotAvailable, bool debugEnabled, Action OnInitializeFailed)
{
    services::RegisterServicesClasses();
    XResourceManager* facade = XCommonUtility::GetComponentSingleton<XResourceManager>();
    facade->StartRoutine(facade->RemoteSetup(
        url, std::move(OnInitialize), std::move(OnNetworkNotAvailable), debugEnabled, std::move(OnInitializeFailed)));
    return facade;
}

// There is no failure action here: a refused setup or a missing manifest is only logged, and
// OnInitialize is then not called.
XResourceManager* XResourceManager::Initialize(DataPathType dataPathType, Action OnInitialize, bool debugEnabled)
{
    services::RegisterServicesClasses();
    XResourceManager* facade = XCommonUtility::GetComponentSingleton<XResourceManager>();
    facade->StartRoutine(facade->LocalSetup(dataPathType, std::move(OnInitialize), debugEnabled));
    return facade;
}

bool XResourceManager::RefuseWhileLoading()
{
    if (!IsLoading())
        return false;
    engine::LogError(std::to_string(m_LListLoading.size()) + " assets is loading...");
    return true;
}

// The text and actions are taken by value because the coroutine outlives the caller's arguments.
// An empty URL or running loads end in OnInitializeFailed, while a missing network ends in
// OnNetworkNotAvailable alone.
engine::Routine XResourceManager::RemoteSetup(
    std::string url, Action OnInitialize, Action OnNetworkNotAvailable, bool debugEnabled, Action OnInitializeFailed)
{
    if (url.empty()) {
        engine::LogError("URL is null or empty.");
        if (OnInitializeFailed)
            OnInitializeFailed();
        co_return;
    }
    if (RefuseWhileLoading()) {
        if (OnInitializeFailed)
            OnInitializeFailed();
        co_return;
    }
    if (!CheckNetworkAvailable()) {
        if (OnNetworkNotAvailable)
            OnNetworkNotAvailable();
        co_return;
    }
    m_DebugEnabled = debugEnabled;
    GetNode()->MarkDontDestroyOnLoad();
    // The source and the local flag are set before Initialize, which starts the manifest load.
    AssetBundleManager::SetSourceAssetBundleURL(url + "/" + Utility::AssetBundlesOutputPath + "/");
    AssetBundleManager::SetIsLoadingFromLocal(false);
    auto manifest = AssetBundleManager::Initialize();
    engine::WaitUntil manifestDone = manifest->Wait();
    co_await manifestDone;
    // From here on TryStartLoad checks the network before it admits a request.
    m_bIsRemoteAssets = true;
    SetOnNetworkNotAvailable(OnNetworkNotAvailable);
    co_await AssetBundleManager::InitializeAssetsUpdating(FILE_NAME_CRC);
    // Success is judged by whether a manifest object exists, not by the waits having ended.
    if (AssetBundleManager::AssetBundleManifestObject()) {
        if (OnInitialize)
            OnInitialize();
    } else {
        engine::LogError("Load AssetBundleManifest failed!");
        if (OnInitializeFailed)
            OnInitializeFailed();
    }
}

engine::Routine XResourceManager::LocalSetup(DataPathType dataPathType, Action OnInitialize, bool debugEnabled)
{
    if (RefuseWhileLoading())
        co_return;
    m_DebugEnabled = debugEnabled;
    GetNode()->MarkDontDestroyOnLoad();
    std::string root;
    if (dataPathType == DataPathType::PersistentDataPath)
        root = Utility::AppendFileProtocal(Utility::GetPersistentDataPath(), false);
    else if (dataPathType == DataPathType::StreamingAssetsPath)
        root = Utility::AppendFileProtocal(Utility::GetStreamingAssetsPath(), true);
    AssetBundleManager::SetSourceAssetBundleURL(root);
    AssetBundleManager::SetIsLoadingFromLocal(true);
    auto manifest = AssetBundleManager::Initialize();
    engine::WaitUntil manifestDone = manifest->Wait();
    co_await manifestDone;
    co_await AssetBundleManager::InitializeAssetsUpdating(FILE_NAME_CRC);
    // Turns off the network check that an earlier remote setup may have switched on.
    m_bIsRemoteAssets = false;
    if (AssetBundleManager::AssetBundleManifestObject()) {
        if (OnInitialize)
            OnInitialize();
    } else {
        engine::LogError("Load AssetBundleManifest failed!");
    }
}

// Lower-cases the name and then adds the extension unchanged: "Door" with ".x" gives "door.x". The
// result is a copy, so the shared buffer can be reused by the next call.
std::optional<std::string> XResourceManager::PackageName(const std::string& assetName, const char* extension)
{
    if (!services::IsPlainAssetName(assetName)) {
        engine::LogError("Refused asset name: " + assetName);
        return std::nullopt;
    }
    m_StringBuilder.clear();
    m_StringBuilder.append(assetName);
    Utility::ToLower(m_StringBuilder);
    m_StringBuilder.append(extension);
    return m_StringBuilder;
}

// A refused name still yields a request, so the caller gets a non-null pointer and hears of the
// failure through the usual action.
XResourceManager::RequestPtr XResourceManager::Admit(RequestPtr request, bool nameOk)
{
    if (!nameOk)
        Drop(request);
    else
        TryStartLoad(request);
    return request;
}

XResourceManager::RequestPtr XResourceManager::LoadPrefabAsync(const std::string& assetName,
    std::function<void(engine::Node*)> OnLoaded, Action OnLoadFailed, XLoadingRequestPriority priority)
{
    auto name = PackageName(assetName, EXTENSION_PREFAB);
    // The empty text merely fills the constructor for a refused name; has_value tells Admit to
    // drop that request before anything loads it.
    return Admit(std::make_shared<XLoadingPrefabRequest>(
                     name.value_or(""), std::move(OnLoaded), std::move(OnLoadFailed), priority),
        name.has_value());
}

XResourceManager::RequestPtr XResourceManager::LoadJsonAsync(const std::string& assetName,
    std::function<void(const std::string&)> OnLoaded, Action OnLoadFailed, XLoadingRequestPriority priority)
{
    auto name = PackageName(assetName, EXTENSION_JSON);
    return Admit(std::make_shared<XLoadingTextRequest>(
                     name.value_or(""), std::move(OnLoaded), std::move(OnLoadFailed), priority),
        name.has_value());
}

XResourceManager::RequestPtr XResourceManager::LoadSceneAsync(const std::string& sceneName, Action OnLoaded,
    Action OnLoadFailed, bool isAdditive, XLoadingRequestPriority priority)
{
    auto name = PackageName(sceneName, EXTENSION_SCENE);
    // Carries two names: the lower-case package name with its extension, and the scene name
    // exactly as the caller wrote it.
    return Admit(std::make_shared<XLoadingSceneRequest>(
                     name.value_or(""), sceneName, std::move(OnLoaded), std::move(OnLoadFailed), isAdditive, priority),
        name.has_value());
}

XResourceManager::RequestPtr XResourceManager::LoadAudioAsync(const std::string& assetName,
    std::function<void(std::shared_ptr<services::AudioClip>)> OnLoaded, Action OnLoadFailed,
    XLoadingRequestPriority priority)
{
    // Audio packages get no extension, so the package name is just the asset name in lower case.
    auto name = PackageName(assetName, "");
    return Admit(std::make_shared<XLoadingAudioRequest>(
                     name.value_or(""), std::move(OnLoaded), std::move(OnLoadFailed), priority),
        name.has_value());
}

XResourceManager::RequestPtr XResourceManager::LoadLuaAsync(const std::string& assetName,
    std::function<void(const std::vector<uint8_t>&)> OnLoaded, Action OnLoadFailed, XLoadingRequestPriority priority)
{
    auto name = PackageName(assetName, EXTENSION_LUA);
    return Admit(
        std::make_shared<XLoadingLuaRequest>(name.value_or(""), std::move(OnLoaded), std::move(OnLoadFailed), priority),
        name.has_value());
}

XResourceManager::RequestPtr XResourceManager::LoadScriptableObjectAsync(const std::string& assetName,
    std::function<void(std::shared_ptr<services::DataAsset>)> OnLoaded, Action OnLoadFailed,
    XLoadingRequestPriority priority)
{
    auto name = PackageName(assetName, EXTENSION_SCRIPTABLE_OBJECT);
    return Admit(std::make_shared<XLoadingScriptableObjectRequest>(
                     name.value_or(""), std::move(OnLoaded), std::move(OnLoadFailed), priority),
        name.has_value());
}

void XResourceManager::Drop(const RequestPtr& request)
{
    // A request that cannot run ends with its failure action, so no caller waits forever; on the
    // next frame, so the caller holds the request first and a retry from the action cannot recurse.
    request->SetDirty();
    // The set holds raw pointers. They stay valid because FailNextFrame owns the request until it
    // has removed the entry.
    m_PendingFailures.insert(request.get());
    StartRoutine(FailNextFrame(request));
}

engine::Routine XResourceManager::FailNextFrame(RequestPtr request)
{
    engine::NextFrame next;
    co_await next;
    // A request cancelled in the meantime calls neither action.
    if (m_PendingFailures.erase(request.get()))
        request->NotifyFailed();
    request->Dispose();
}

// True means started or queued, false means dropped. StartNextWaiting relies on this to know
// whether to try another request.
bool XResourceManager::TryStartLoad(const RequestPtr& request)
{
    if (m_DebugEnabled) {
        engine::LogInfo("TryStartLoad : " + request->AssetName().value_or(""));
        // Zero means no batch is being timed, so the first request of a batch starts the clock and
        // later ones leave it alone.
        if (m_StartTime == 0.0f)
            m_StartTime = RealNow();
    }
    if (m_UnloadOperation) {
        engine::LogWarning("Can not load assets while unloading unused assets!");
        Drop(request);
        return false;
    }
    if (m_bIsRemoteAssets && !CheckNetworkAvailable()) {
        // This action runs at once; the request's own failure action follows a frame later.
        if (auto notify = m_OnNetworkNotAvailable)
            notify();
        Drop(request);
        return false;
    }
    if (int(m_LListLoading.size()) < m_MaxLoadingCount) {
        // Listed first: a routine that ends at once finds itself in the running list.
        m_LListLoading.push_back(request);
        StartRoutine(Run(request));
        return true;
    }
    // High requests go to the front, so the newest runs first: A normal, then B and C high, gives
    // C, B, A.
    if (request->Priority() == XLoadingRequestPriority::High)
        m_LListWaitForLoad.push_front(request);
    else
        m_LListWaitForLoad.push_back(request);
    return true;
}

// Holds the request by value for the whole load. LoadingAsync ends normally on success, failure
// and cancel alike, so the slot is freed in each case.
engine::Routine XResourceManager::Run(RequestPtr request)
{
    co_await request->LoadingAsync();
    OnLoadFinish(request);
}

XResourceManager::RequestPtr XResourceManager::GetNextLoadingRequest()
{
    while (!m_LListWaitForLoad.empty()) {
        RequestPtr next = m_LListWaitForLoad.front();
        m_LListWaitForLoad.pop_front();
        // Requests cancelled while waiting are disposed here without either action being called;
        // they took no reference, so none is owed.
        if (next->State() != XLoadingRequestState::Dirty)
            return next;
        next->Dispose();
    }
    return nullptr;
}

void XResourceManager::StartNextWaiting()
{
    // A request dropped at admission makes way for the next one, so the queue never stalls.
    while (RequestPtr next = GetNextLoadingRequest())
        if (TryStartLoad(next))
            return;
}

void XResourceManager::OnLoadFinish(const RequestPtr& request)
{
    // Disposing before the next start frees the callbacks and their captures, even if the caller
    // keeps the request.
    request->Dispose();
    m_LListLoading.remove(request);
    if (!m_LListWaitForLoad.empty()) {
        StartNextWaiting();
        // The batch goes on while anything runs or waits. If all the waiting requests were
        // cancelled or dropped, both lists are empty and the time is reported below.
        if (!m_LListLoading.empty() || !m_LListWaitForLoad.empty())
            return;
    }
    if (m_DebugEnabled && m_LListLoading.empty() && m_LListWaitForLoad.empty()) {
        engine::LogInfo("Loading assets cost " + FloatText(RealNow() - m_StartTime) + " seconds.");
        m_StartTime = 0.0f;
    }
}

void XResourceManager::CancelLoadingRequest(const RequestPtr& request)
{
    if (request) {
        request->SetDirty();
        // Removing the entry keeps a request that was already dropped from calling its failure
        // action on the next frame.
        m_PendingFailures.erase(request.get());
    }
}

// An empty name cancels everything. Otherwise the text must equal the stored package name, lower
// case with extension: "door.x" matches where "Door" does not.
void XResourceManager::CancelAllLoadingRequest(const std::string& assetName)
{
    if (assetName.empty()) {
        CancelAllLoadingRequest();
        return;
    }
    std::erase_if(m_PendingFailures, [&](const XLoadingRequest* r) { return r->AssetName() == assetName; });
    for (const RequestPtr& r : m_LListWaitForLoad)
        if (r->AssetName() == assetName)
            r->SetDirty();
    for (const RequestPtr& r : m_LListLoading)
        if (r->AssetName() == assetName)
            r->SetDirty();
}

// The lists themselves are not emptied: running requests leave when their routines end, waiting
// ones when the queue reaches them.
void XResourceManager::CancelAllLoadingRequest()
{
    m_PendingFailures.clear();
    for (const RequestPtr& r : m_LListWaitForLoad)
        r->SetDirty();
    for (const RequestPtr& r : m_LListLoading)
        r->SetDirty();
}

// Expects the full package name, as XAutoUnload passes it; the case is adjusted but no extension
// is added. Each call gives back one reference.
void XResourceManager::UnloadAsset(const std::string& assetName)
{
    if (!services::IsPlainAssetName(assetName)) {
        engine::LogError("Refused asset name: " + assetName);
        return;
    }
    std::string name = assetName;
    Utility::ToLower(name);
    AssetBundleManager::UnloadAssetBundle(name);
}

engine::Node* XResourceManager::Instantiate(engine::Node* original)
{
    if (!original)
        return nullptr;
    // The copy took no package reference of its own, so it should not carry the component that
    // returns one.
    return RemoveAutoUnload(engine::Instantiate(*original));
}

engine::Node* XResourceManager::Instantiate(engine::Node* original, engine::Node* parent, bool worldPositionStays)
{
    if (!original)
        return nullptr;
    return RemoveAutoUnload(engine::Instantiate(*original, parent, worldPositionStays));
}

// Looks at the given node only, not its children. On a fresh copy the component is uninitialised
// and its removal releases nothing; on a node straight from LoadPrefabAsync it would give the
// package reference back at once.
engine::Node* XResourceManager::RemoveAutoUnload(engine::Node* original)
{
    if (original)
        if (XAutoUnload* autoUnload = original->GetComponent<XAutoUnload>())
            original->GetWorld().DestroyImmediate(autoUnload);
    return original;
}

void XResourceManager::UnloadUnusedAssetsAsync()
{
    if (m_UnloadOperation) {
        engine::LogError("Can not start other unload operation while unloading assets.");
        return;
    }
    // An empty handle is stored first, so a check made while the routine is starting already sees
    // an unload under way. The reset comes a frame later, after the real handle has been stored.
    m_UnloadOperation = engine::RoutineHandle();
    m_UnloadOperation = StartRoutine(UnloadUnusedAssetsAsyncInternal());
}

engine::Routine XResourceManager::UnloadUnusedAssetsAsyncInternal()
{
    if (m_DebugEnabled)
        engine::LogInfo("Start UnloadUnusedAssetsAsyncInternal");
    for (auto& [name, bundle] : AssetBundleManager::S().m_LoadedAssetBundles) {
        (void)name;
        bundle->m_AssetBundle->UnloadUnusedAssets();
    }
    engine::NextFrame next;
    co_await next;
    // Must come before StartNextWaiting, or TryStartLoad would still see an unload and drop the
    // waiting requests.
    m_UnloadOperation.reset();
    if (m_DebugEnabled)
        engine::LogInfo("Finish UnloadUnusedAssetsAsyncInternal, WaitForLoad Count is "
            + std::to_string(m_LListWaitForLoad.size()));
    StartNextWaiting();
}

void XResourceManager::DisposeImmediate()
{
    // Packages are not torn down under running loads; the call is logged and ignored, and the
    // caller has to try again later.
    if (RefuseWhileLoading())
        return;
    AssetBundleManager::DisposeImmediate();
}

void XResourceManager::ResetDownloadError()
{
    AssetBundleManager::ResetDownloadError();
}

bool XResourceManager::CheckNetworkAvailable()
{
    bool available = engine::net::NetworkReachability::IsInternetReachable();
    // Logging and the error reset happen only when the state changes, so a check on every load
    // does not repeat them.
    if (available == m_LastNetworkAvailable)
        return available;
    if (available) {
        engine::LogInfo("Network is available now!");
        // Clears recorded download errors once the network is back, before the caller goes on to
        // load.
        ResetDownloadError();
    } else {
        engine::LogError("Network is not available!");
    }
    m_LastNetworkAvailable = available;
    return available;
}

int XResourceManager::DisposeWaitTime() const
{
    return AssetBundleManager::DisposeWaitTime();
}

void XResourceManager::SetDisposeWaitTime(int seconds)
{
    // Negative times become 0, so -5 is stored as 0.
    AssetBundleManager::SetDisposeWaitTime(std::max(seconds, 0));
}

bool XResourceManager::AutoUnloadAssets() const
{
    return AssetBundleManager::AutoUnloadAssets();
}

void XResourceManager::SetAutoUnloadAssets(bool on)
{
    AssetBundleManager::SetAutoUnloadAssets(on);
}

void XResourceManager::SetDebugEnabled(bool on)
{
    // The flag cannot change here during a load, because TryStartLoad starts the timer and
    // OnLoadFinish reports it under the same flag.
    if (RefuseWhileLoading())
        return;
    m_DebugEnabled = on;
}

void XResourceManager::SetOnNetworkNotAvailable(Action action)
{
    // The message does not stop the replacement. It also appears when a second remote setup runs
    // or when an empty action clears the old one.
    if (m_OnNetworkNotAvailable)
        engine::LogError("OnNetworkNotAvailable has been replaced but it's not null!");
    m_OnNetworkNotAvailable = std::move(action);
}

} // namespace Trellis::Runtime
