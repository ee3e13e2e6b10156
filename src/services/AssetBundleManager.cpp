/*
 * Loads asset packages by name, counts the references taken on them and unloads them some time
 * after the last one is given back. A load call takes references on the package and its
 * dependencies, starts a fetch where none is running, and returns an operation. Tick then drives
 * the rest: it turns finished fetches into loaded packages or recorded errors, starts retries,
 * polls the operations and at last disposes of idle packages. The manifest has to be loaded
 * through Initialize before other packages, since dependency lists and version hashes come from
 * it. All tables live in one state object per world, reached through S().
 */
#include "AssetBundleManager.h"

#include "AssetBundleUtility.h"
#include "AssetName.h"
#include "HostPlatform.h"
#include "PackageFetch.h"
#include "ServicesClasses.h"

#include "engine/ClassFields.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/net/WebRequest.h"

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

namespace AssetBundles {

using services::AssetType;
using services::PackageFetch;

namespace {
// World time as a float. Disposal timestamps and the time they are compared with both come from
// here, so they share one clock.
float FrameNow()
{
    return float(engine::CurrentWorld().Time().Time());
}

// Replaces the first "{0}" and no later one; text without the mark comes back unchanged. For
// example, "dispose {0}" with "ui" gives "dispose ui".
std::string Format(std::string text, const std::string& a)
{
    size_t at = text.find("{0}");
    if (at != std::string::npos)
        text.replace(at, 3, a);
    return text;
}
} // namespace

// The state is a service of the current world, so a change of current world also changes which
// cache the static methods work on.
AssetBundleManagerState& AssetBundleManager::S()
{
    return engine::CurrentWorld().Service<AssetBundleManagerState>();
}

// Errors are logged in any log mode; the other log types appear only under LogMode::All.
void AssetBundleManager::Log(LogType logType, const std::string& text)
{
    std::string line = "[AssetBundleManager] " + text;
    if (logType == LogType::Error)
        engine::LogError(line);
    else if (S().m_LogMode == LogMode::All)
        engine::LogInfo(line);
}

// Creates the manager's node and component once; later calls find the component and return, so
// Initialize may be called repeatedly.
void AssetBundleManager::EnsureComponent()
{
    engine::World& world = engine::CurrentWorld();
    if (world.FindComponent<AssetBundleManager>(true))
        return;
    services::RegisterServicesClasses();
    engine::Node* node = world.CreateNode("AssetBundleManager");
    // A non-additive level load replaces the scene, and this mark is meant to keep the manager's
    // node through that.
    node->MarkDontDestroyOnLoad();
    node->AddComponent<AssetBundleManager>();
}

namespace {
// A started operation is polled until done; one whose package reference was refused fails at once.
template <class Op>
std::shared_ptr<Op> Track(std::shared_ptr<Op> operation, bool taken)
{
    // Operations never give the reference back themselves. The caller matches a taken reference
    // with one UnloadAssetBundle, also when the load failed, and ReferenceTaken tells it whether
    // there is one to return.
    operation->SetReferenceTaken(taken);
    // A refused operation is not put in the polled list: Refuse gives it an error, so IsDone is
    // true at once and an awaiting routine does not hang.
    if (!taken) {
        operation->Refuse();
        return operation;
    }
    AssetBundleManager::TrackOperation(operation);
    return operation;
}
} // namespace

std::shared_ptr<AssetBundleLoadManifestOperation> AssetBundleManager::Initialize()
{
    // The manifest package bears the platform's name, the same name SetSourceAssetBundleURL
    // appends as a folder.
    return Initialize(Utility::GetPlatformName().value_or(""));
}

std::shared_ptr<AssetBundleLoadManifestOperation> AssetBundleManager::Initialize(
    const std::string& manifestAssetBundleName)
{
    EnsureComponent();
    // Recorded before the load because StartFetch and Tick compare names with it: the manifest
    // package is fetched without hash or CRC, and Tick does not queue it for disposal when it
    // arrives without references.
    S().m_ManifestName = manifestAssetBundleName;
    // Passing true skips the check for a loaded manifest, which could not pass here yet, and the
    // dependency lookup that relies on it.
    bool taken = LoadAssetBundle(manifestAssetBundleName, true);
    auto operation = std::make_shared<AssetBundleLoadManifestOperation>(
        manifestAssetBundleName, services::AssetBundleManifest::kEntryName, AssetType::Manifest);
    return Track(std::move(operation), taken);
}

std::shared_ptr<AssetBundleLoadAssetOperation> AssetBundleManager::LoadAssetAsync(
    const std::string& assetBundleName, const std::string& assetName, AssetType type)
{
    // The references are taken before the operation exists, so the package is already counted and
    // on its way when Tick first polls the operation.
    bool taken = LoadAssetBundle(assetBundleName, false);
    auto operation = std::make_shared<AssetBundleLoadAssetOperationFull>(assetBundleName, assetName, type);
    return Track(std::move(operation), taken);
}

std::shared_ptr<AssetBundleLoadLevelOperation> AssetBundleManager::LoadLevelAsync(
    const std::string& assetBundleName, const std::string& levelName, bool isAdditive)
{
    bool taken = LoadAssetBundle(assetBundleName, false);
    auto operation = std::make_shared<AssetBundleLoadLevelOperation>(assetBundleName, levelName, isAdditive);
    return Track(std::move(operation), taken);
}

// Returns whether references were taken. Both refusals come before any count changes, so after
// false there is nothing to give back.
bool AssetBundleManager::LoadAssetBundle(const std::string& assetBundleName, bool isLoadingAssetBundleManifest)
{
    if (!services::IsPlainAssetName(assetBundleName)) {
        Log(LogType::Error, "Refused asset bundle name: " + assetBundleName);
        return false;
    }
    if (!isLoadingAssetBundleManifest) {
        if (!S().m_AssetBundleManifest) {
            Log(LogType::Error, "Please initialize AssetBundleManifest by calling AssetBundleManager.Initialize()");
            return false;
        }
        // Dependencies are requested ahead of the package, and their list must be on record before
        // an operation asks GetLoadedAssetBundle whether the package is ready.
        LoadDependencies(assetBundleName);
    }
    LoadAssetBundleInternal(assetBundleName, isLoadingAssetBundleManifest);
    return true;
}

void AssetBundleManager::LoadDependencies(const std::string& assetBundleName)
{
    AssetBundleManagerState& s = S();
    if (!s.m_AssetBundleManifest) {
        Log(LogType::Error, "Please initialize AssetBundleManifest by calling AssetBundleManager.Initialize()");
        return;
    }
    std::vector<std::string> dependencies = s.m_AssetBundleManifest->GetAllDependencies(assetBundleName);
    if (dependencies.empty())
        return;
    // The first list recorded for a name stays. A package without dependencies gets no entry,
    // which GetLoadedAssetBundle and UnloadAssetBundle read as nothing further to check or
    // release.
    s.m_Dependencies.try_emplace(assetBundleName, dependencies);
    // One reference per dependency and load: loading a package twice puts two on each of them, and
    // UnloadAssetBundle takes them off again one release at a time. The list is taken as complete,
    // with no recursion into the dependencies' own lists.
    for (const std::string& dependency : dependencies)
        LoadAssetBundleInternal(dependency, false);
}

// Chooses between a local read, a download without hash and CRC, and a download with both.
// withChecks asks for the last kind, but the other conditions can still override it.
std::shared_ptr<PackageFetch> AssetBundleManager::StartFetch(const std::string& assetBundleName, bool withChecks)
{
    AssetBundleManagerState& s = S();
    std::string url = s.m_BaseDownloadingURL + assetBundleName;
    if (s.m_IsLoadingFromLocal)
        return PackageFetch::ReadLocal(assetBundleName, url);
    // The name comparison matters for retries: RetryDownload passes true for whatever package
    // failed, and the manifest package must still go without a hash, which would have to come from
    // the manifest itself.
    bool plain = !withChecks || assetBundleName == s.m_ManifestName
        || services::HostPlatform::Current().Platform() == services::RuntimePlatform::WebGLPlayer;
    if (plain || !s.m_AssetBundleManifest)
        return PackageFetch::Download(assetBundleName, url, {}, 0);
    // A package that is not in the CRC list is fetched with 0, the same value the plain download
    // passes.
    uint32_t crc = 0;
    if (auto it = s.m_DictAssetsCRC.find(assetBundleName); it != s.m_DictAssetsCRC.end())
        crc = it->second;
    return PackageFetch::Download(
        assetBundleName, url, s.m_AssetBundleManifest->GetAssetBundleHash(assetBundleName), crc);
}

// Takes one reference and makes sure the package is loaded or on its way. Returns true when it was
// already one of these and false when this call started the fetch; false is not a failure.
bool AssetBundleManager::LoadAssetBundleInternal(const std::string& assetBundleName, bool isLoadingAssetBundleManifest)
{
    AssetBundleManagerState& s = S();
    if (auto it = s.m_LoadedAssetBundles.find(assetBundleName); it != s.m_LoadedAssetBundles.end()) {
        ++it->second->m_ReferencedCount;
        // A package whose count had dropped to 0 may be waiting for disposal. Taking a reference
        // cancels that, otherwise CheckDispose would unload it while in use.
        s.m_DictDispose.erase(assetBundleName);
        return true;
    }
    // References taken before arrival are counted here and moved to the package by Tick. Three
    // loads in a row start one fetch and leave 3 here, so the package arrives with a count of 3.
    ++s.m_DictReferenceInLoading[assetBundleName];
    auto& table = s.m_IsLoadingFromLocal ? s.m_LocalLoadingRequests : s.m_DownloadingRequests;
    if (table.contains(assetBundleName))
        return true;
    table.insert(assetBundleName, StartFetch(assetBundleName, !isLoadingAssetBundleManifest));
    return false;
}

void AssetBundleManager::UnloadAssetBundle(const std::string& assetBundleName)
{
    AssetBundleManagerState& s = S();
    // When no reference of the package itself could be given back, its dependencies are left
    // alone, so a surplus release does not eat into references held by others.
    if (!UnloadAssetBundleInternal(assetBundleName))
        return;
    // Every load took one reference of each dependency, so every release gives one back.
    if (auto it = s.m_Dependencies.find(assetBundleName); it != s.m_Dependencies.end()) {
        std::vector<std::string> dependencies = it->second;
        for (const std::string& dependency : dependencies)
            UnloadAssetBundleInternal(dependency);
    }
}

// Gives back one reference of this package alone and returns whether there was one to give.
bool AssetBundleManager::UnloadAssetBundleInternal(const std::string& assetBundleName)
{
    AssetBundleManagerState& s = S();
    auto it = s.m_LoadedAssetBundles.find(assetBundleName);
    if (it == s.m_LoadedAssetBundles.end()) {
        // A reference given back before the package arrived (a failed or cancelled load).
        if (auto pending = s.m_DictReferenceInLoading.find(assetBundleName);
            pending != s.m_DictReferenceInLoading.end() && pending->second > 0) {
            // The entry stays even at 0. Tick then still finds it, creates the package with a
            // count of 0 and queues it for disposal.
            --pending->second;
            return true;
        }
        Log(LogType::Error, "Unloading assetbundle is not found! " + assetBundleName);
        return false;
    }
    LoadedAssetBundle& bundle = *it->second;
    if (bundle.m_ReferencedCount <= 0) {
        Log(LogType::Error, "Unloading assetbundle has no reference left! " + assetBundleName);
        return false;
    }
    // Reaching 0 does not unload. It notes the time, and the package stays in memory so that a new
    // load within the waiting time can reuse it without a fetch.
    if (--bundle.m_ReferencedCount == 0) {
        if (s.m_DictDispose.contains(assetBundleName))
            Log(LogType::Error, Format("m_DictDispose has already contains {0}.", assetBundleName));
        else
            s.m_DictDispose[assetBundleName] = FrameNow();
    }
    return true;
}

// Has four outcomes. A package without error is ready. Null without error means the package or a
// dependency is still on its way. Null with an error means the package itself failed, or a
// dependency failed before the package arrived. A package with an error means it is loaded but a
// dependency failed, so callers must look at the error as well as the pointer.
LoadedAssetBundle* AssetBundleManager::GetLoadedAssetBundle(
    const std::string& assetBundleName, std::optional<std::string>& error)
{
    AssetBundleManagerState& s = S();
    error.reset();
    // A recorded error wins even over a package that is in memory, until ResetDownloadError clears
    // it.
    if (auto e = s.m_DownloadingErrors.find(assetBundleName); e != s.m_DownloadingErrors.end()) {
        error = e->second;
        return nullptr;
    }
    auto it = s.m_LoadedAssetBundles.find(assetBundleName);
    LoadedAssetBundle* entry = it == s.m_LoadedAssetBundles.end() ? nullptr : it->second.get();
    auto deps = s.m_Dependencies.find(assetBundleName);
    if (deps == s.m_Dependencies.end())
        return entry;
    // The first dependency that is failed or absent decides. With dependencies a (still loading)
    // and b (failed), the answer is "wait" until a arrives, and b's error shows after that.
    for (const std::string& dependency : deps->second) {
        if (auto e = s.m_DownloadingErrors.find(dependency); e != s.m_DownloadingErrors.end()) {
            error = e->second;
            return entry;
        }
        if (!s.m_LoadedAssetBundles.count(dependency))
            return nullptr;
    }
    return entry;
}

// Starts another fetch unless the name has used up its retries. On false the recorded error
// remains, and that is what ends the waiting operations.
bool AssetBundleManager::RetryDownload(const std::string& assetBundleName)
{
    AssetBundleManagerState& s = S();
    auto count = s.m_DictRetryCount.find(assetBundleName);
    // Allows MAX_RETRY_COUNT retries. With a maximum of 3, the count goes 1, 2, 3 and the next
    // call is refused, which makes four fetches with the first one.
    if (count != s.m_DictRetryCount.end() && count->second > MAX_RETRY_COUNT - 1)
        return false;
    if (count == s.m_DictRetryCount.end())
        s.m_DictRetryCount[assetBundleName] = 1;
    else
        ++count->second;
    Log(LogType::Info, "Retry download " + assetBundleName);
    // Erased so that operations polled later in the same Tick keep waiting. The pending references
    // are untouched and carry over to the new fetch.
    s.m_DownloadingErrors.erase(assetBundleName);
    // The retry keeps the version hash and the CRC: a retried package is checked like the first.
    auto& table = s.m_IsLoadingFromLocal ? s.m_LocalLoadingRequests : s.m_DownloadingRequests;
    table[assetBundleName] = StartFetch(assetBundleName, true);
    return true;
}

// One frame of work, in a fixed order: collect results, retry, poll operations, dispose.
// Operations thus see packages in the frame they arrive and do not see errors that are already
// being retried.
void AssetBundleManager::Tick()
{
    AssetBundleManagerState& s = S();
    bool local = s.m_IsLoadingFromLocal;
    auto& table = local ? s.m_LocalLoadingRequests : s.m_DownloadingRequests;

    // Names are gathered first because the second loop erases from and inserts into the table,
    // which must not happen while it is being walked.
    std::vector<std::string> finished;
    for (auto& [name, fetch] : table) {
        bool failed = local ? !fetch->Error().empty() : fetch->IsNetworkError();
        if (failed) {
            s.m_DownloadingErrors[name]
                = "Failed downloading bundle " + name + " from " + fetch->Url() + ": " + fetch->Error();
            finished.push_back(name);
            continue;
        }
        if (!fetch->IsDone() || fetch->Progress() < 1.0f)
            continue;
        // A fetch that finished without yielding a package is recorded as an error but not
        // retried, since the second loop retries failed transfers only.
        std::shared_ptr<services::AssetPackage> package = fetch->TakePackage();
        if (!package) {
            s.m_DownloadingErrors[name] = local
                ? name + " is not a valid asset bundle."
                : name + " is not a valid asset bundle. Code : " + std::to_string(fetch->ResponseCode());
        } else {
            // The references gathered during the fetch become the package's count, and the pending
            // entry goes away so that later loads count on the package directly.
            int32_t count = 0;
            if (auto pending = s.m_DictReferenceInLoading.find(name); pending != s.m_DictReferenceInLoading.end()) {
                count = pending->second;
                s.m_DictReferenceInLoading.erase(pending);
            } else {
                Log(LogType::Error, "Loading error! m_DictReferenceInLoading is not contains " + name);
            }
            s.m_LoadedAssetBundles[name] = std::make_shared<LoadedAssetBundle>(package, count);
            // An error recorded meanwhile stays until ResetDownloadError. A package whose
            // references were all given back while it was on its way waits for disposal.
            if (count == 0 && name != s.m_ManifestName)
                s.m_DictDispose[name] = FrameNow();
        }
        finished.push_back(name);
    }
    for (const std::string& name : finished) {
        std::shared_ptr<PackageFetch> fetch = *table.get(name);
        // Must precede RetryDownload, which stores the new fetch under the same name; erasing
        // afterwards would drop the retry. The local pointer keeps the old fetch alive until it is
        // disposed of.
        table.erase(name);
        bool failed = local ? !fetch->Error().empty() : fetch->IsNetworkError();
        if (failed)
            RetryDownload(name);
        fetch->Dispose();
    }

    // Walked by index because Update may add operations to the list. The pointer copy keeps the
    // operation alive during its own Update, and the identity check makes sure the slot still
    // holds it before it is erased.
    for (size_t i = 0; i < s.m_InProgressOperations.size();) {
        std::shared_ptr<AssetBundleLoadOperation> operation = s.m_InProgressOperations[i];
        if (operation->Update())
            ++i;
        else if (i < s.m_InProgressOperations.size() && s.m_InProgressOperations[i] == operation)
            s.m_InProgressOperations.erase(s.m_InProgressOperations.begin() + std::ptrdiff_t(i));
    }

    CheckDispose();
}

void AssetBundleManager::CheckDispose()
{
    AssetBundleManagerState& s = S();
    if (!s.m_AutoUnloadAssets || s.m_DictDispose.empty())
        return;
    // Nothing is disposed of while a fetch is running. Packages past their waiting time stay until
    // the table is empty.
    if (!(s.m_IsLoadingFromLocal ? s.m_LocalLoadingRequests : s.m_DownloadingRequests).empty())
        return;
    float now = FrameNow();
    std::vector<std::string> collected, missing;
    for (const auto& [name, time] : s.m_DictDispose) {
        // Strictly greater: with a wait of 5, a package released at time 10 is still kept at 15
        // and goes in a later tick.
        if (now - time > float(s.m_DisposeWaitTime)) {
            if (s.m_LoadedAssetBundles.count(name))
                collected.push_back(name);
            else
                missing.push_back(name);
        }
    }
    // A name that is not in memory is reported once and forgotten.
    for (const std::string& name : missing) {
        Log(LogType::Error, Format("Requesting dispose asset {0}, but it is not found!", name));
        s.m_DictDispose.erase(name);
    }
    for (const std::string& name : collected) {
        s.m_DictDispose.erase(name);
        auto it = s.m_LoadedAssetBundles.find(name);
        // Holds the record past its removal from the table, so that Unload runs when lookups can
        // no longer find the package.
        std::shared_ptr<LoadedAssetBundle> bundle = it->second;
        s.m_LoadedAssetBundles.erase(it);
        bundle->m_AssetBundle->Unload();
    }
}

// Unloads what is queued for disposal at once, regardless of waiting time, running fetches and
// m_AutoUnloadAssets. Packages that still have references are not in the queue and stay.
void AssetBundleManager::DisposeImmediate()
{
    AssetBundleManagerState& s = S();
    for (const auto& [name, time] : s.m_DictDispose) {
        (void)time;
        auto it = s.m_LoadedAssetBundles.find(name);
        if (it == s.m_LoadedAssetBundles.end()) {
            Log(LogType::Error, Format("Requesting dispose asset {0}, but it is not found!", name));
            continue;
        }
        std::shared_ptr<LoadedAssetBundle> bundle = it->second;
        s.m_LoadedAssetBundles.erase(it);
        bundle->m_AssetBundle->Unload();
    }
    // Cleared after the loop, since erasing entries inside it would invalidate the iteration.
    s.m_DictDispose.clear();
}

void AssetBundleManager::ResetDownloadError()
{
    S().m_DownloadingErrors.clear();
}

// Gives -1 for a package not in memory, even if references are pending on its fetch; 0 means
// loaded and without users.
int32_t AssetBundleManager::ReferenceCount(const std::string& assetBundleName)
{
    auto& loaded = S().m_LoadedAssetBundles;
    auto it = loaded.find(assetBundleName);
    return it == loaded.end() ? -1 : it->second->m_ReferencedCount;
}

bool AssetBundleManager::IsFetching(const std::string& assetBundleName)
{
    AssetBundleManagerState& s = S();
    return (s.m_IsLoadingFromLocal ? s.m_LocalLoadingRequests : s.m_DownloadingRequests).contains(assetBundleName);
}

// Fills the CRC table that StartFetch reads, so it has to finish before the downloads that should
// be checked against it. The file name is taken by value because the routine outlives the call
// that started it.
engine::Routine AssetBundleManager::InitializeAssetsUpdating(std::string fileName)
{
    // Cleared before anything can fail, so after a failed update no values of an earlier list
    // remain.
    S().m_DictAssetsCRC.clear();
    std::string url = S().m_BaseDownloadingURL + fileName;
    std::string text, error;
    // File URLs are read directly within one step; other URLs go through a web request, and the
    // routine is suspended until it is answered.
    if (url.starts_with("file://") || url.starts_with("jar:file://")) {
        std::string path = PackageFetch::LocalPath(url);
        std::ifstream in(path, std::ios::binary);
        if (in) {
            std::ostringstream ss;
            ss << in.rdbuf();
            text = ss.str();
        } else {
            error = "Unable to read file " + path;
        }
    } else {
        auto request = engine::net::WebRequest::Get(url);
        request->Send();
        engine::WaitUntil answered { [request] { return request->IsDone(); } };
        co_await answered;
        if (request->IsNetworkError() || request->IsHttpError())
            error = request->Error();
        else
            text = request->Text();
    }
    if (!error.empty()) {
        Log(LogType::Error, "Initialize assets updating failed! " + error);
        co_return;
    }
    // With exceptions turned off, malformed text gives a discarded value, which the next line
    // tests before it looks at the contents.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("arrayAssetsCRC") || !j["arrayAssetsCRC"].is_array()) {
        Log(LogType::Error, "Initialize assets updating failed! " + fileName + " is not a readable CRC list.");
    } else {
        for (const auto& record : j["arrayAssetsCRC"]) {
            std::string pathName;
            unsigned crc = 0;
            // A record without a readable name is skipped and the rest still count. One without
            // "crc" is stored with 0, and a repeated name keeps its last value.
            if (!record.is_object() || !record.contains("pathName")
                || !engine::ReadJsonValue(record["pathName"], pathName))
                continue;
            if (record.contains("crc"))
                engine::ReadJsonValue(record["crc"], crc);
            S().m_DictAssetsCRC[pathName] = crc;
        }
    }
    Log(LogType::Info, "Finish initialize assets updating.");
}

void AssetBundleManager::SetSourceAssetBundleURL(const std::string& absolutePath)
{
    // No separator is put before the platform name, so absolutePath must end in a slash: "base/"
    // on a platform named "Windows" gives "base/Windows/".
    S().m_BaseDownloadingURL = absolutePath + Utility::GetPlatformName().value_or("") + "/";
}

void AssetBundleManager::SetSourceAssetBundleDirectory(const std::string& relativePath)
{
    // Neither this line nor StartFetch adds slashes, so relativePath needs one at both ends, such
    // as "/Bundles/". The platform name is not appended here.
    S().m_BaseDownloadingURL = GetStreamingAssetsPath() + relativePath;
}

void AssetBundleManager::SetDevelopmentAssetBundleServer()
{
    // The built-in text resource of the stand-in platform: a file of the application folder.
    std::ifstream in(services::HostPlatform::Current().dataPath + "/Resources/AssetBundleServerURL.txt");
    std::string url;
    if (in) {
        std::ostringstream ss;
        ss << in.rdbuf();
        url = ss.str();
        // Trims the line break an editor leaves at the end of the file, which would otherwise end
        // up inside package URLs. A file of blanks alone counts as having no URL.
        size_t b = url.find_first_not_of(" \t\r\n");
        size_t e = url.find_last_not_of(" \t\r\n");
        url = b == std::string::npos ? std::string() : url.substr(b, e - b + 1);
    }
    if (url.empty()) {
        Log(LogType::Error, "Development Server URL could not be found.");
        return;
    }
    SetSourceAssetBundleURL(url);
}

std::string AssetBundleManager::GetStreamingAssetsPath()
{
    const services::HostPlatform& host = services::HostPlatform::Current();
    if (host.IsEditor()) {
        std::string cwd = std::filesystem::current_path().string();
        // Windows working directories contain backslashes, while the result is used as a URL.
        for (char& c : cwd)
            if (c == '\\')
                c = '/';
        return "file://" + cwd;
    }
    // Mobile paths are returned without a prefix, so the host's value has to carry any scheme it
    // needs.
    if (host.IsMobile())
        return host.streamingAssetsPath;
    return "file://" + host.streamingAssetsPath;
}

// Picks the variant of a package that ranks highest among the active variants. With "hd" before
// "sd" in m_ActiveVariants, "ui.sd" ranks 1 and "ui.hd" ranks 0, so "ui.hd" is returned. Without a
// manifest, or without variants for that base name, the name comes back unchanged.
std::string AssetBundleManager::RemapVariantName(const std::string& assetBundleName)
{
    AssetBundleManagerState& s = S();
    if (!s.m_AssetBundleManifest)
        return assetBundleName;
    auto baseOf = [](const std::string& name) { return name.substr(0, name.find('.')); };
    std::string base = baseOf(assetBundleName);
    int bestRank = std::numeric_limits<int>::max();
    int bestIndex = -1;
    std::vector<std::string> variants = s.m_AssetBundleManifest->GetAllAssetBundlesWithVariant();
    for (size_t i = 0; i < variants.size(); ++i) {
        const std::string& candidate = variants[i];
        if (baseOf(candidate) != base)
            continue;
        // The variant is the part between the first and second dot: "ui.hd.x" has the base "ui"
        // and the variant "hd".
        size_t first = candidate.find('.');
        std::string variant;
        if (first != std::string::npos) {
            size_t second = candidate.find('.', first + 1);
            variant = candidate.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
        }
        // One below the starting bestRank, so an inactive variant is still accepted when nothing
        // better turns up, yet loses to an active one.
        int rank = 2147483646;
        for (size_t v = 0; v < s.m_ActiveVariants.size(); ++v)
            if (s.m_ActiveVariants[v] == variant) {
                rank = int(v);
                break;
            }
        // Strictly less, so the earlier candidate in the manifest's list wins a tie, including a
        // tie between inactive variants.
        if (rank < bestRank) {
            bestRank = rank;
            bestIndex = int(i);
        }
    }
    if (bestIndex < 0)
        return assetBundleName;
    if (bestRank == 2147483646)
        engine::LogWarning("Ambigious asset bundle variant chosen because there was no matching active variant: "
            + variants[size_t(bestIndex)]);
    return variants[size_t(bestIndex)];
}

// Operations

engine::WaitUntil AssetBundleLoadOperation::Wait()
{
    // The captured pointer keeps the operation alive while a routine waits, even if the caller
    // drops its own. It requires that the operation is owned by a shared pointer.
    return engine::WaitUntil { [self = shared_from_this()] { return self->IsDone(); } };
}

// Waits for the package and its dependencies, then loads the asset in one go. m_Request marks that
// this has happened, so the asset is not loaded twice.
bool AssetBundleLoadAssetOperationFull::Update()
{
    if (m_Request)
        return false;
    LoadedAssetBundle* bundle = AssetBundleManager::GetLoadedAssetBundle(m_AssetBundleName, m_DownloadingError);
    // The package may come together with a dependency's error. The request is made all the same,
    // but GetAssetObject withholds its asset while the error is set.
    if (bundle) {
        m_Request = std::make_shared<AssetLoadRequest>();
        m_Request->asset = bundle->m_AssetBundle->LoadAsset(m_AssetName, m_Type);
        return false;
    }
    // A recorded error lasts (retries are over), so the operation needs no more polling.
    return !m_DownloadingError.has_value();
}

// The error is logged when someone first asks for completion, not when it occurs. Refuse marks its
// error as logged because the cache has already reported the refusal.
bool PackageOperationState::DoneOrFailed()
{
    if (m_DownloadingError) {
        if (!m_ErrorLogged) {
            m_ErrorLogged = true;
            engine::LogError(*m_DownloadingError);
        }
        return true;
    }
    return m_Request && m_Request->isDone;
}

std::shared_ptr<services::Asset> AssetBundleLoadAssetOperationFull::GetAssetObject()
{
    if (m_DownloadingError || !m_Request || !m_Request->isDone)
        return nullptr;
    return m_Request->asset;
}

bool AssetBundleLoadManifestOperation::Update()
{
    bool more = AssetBundleLoadAssetOperationFull::Update();
    if (m_Request && m_Request->isDone) {
        // Until this runs for the first time, LoadAssetBundle refuses ordinary packages. GetAsset
        // yields null if the entry is absent or of another type, and that null is passed on.
        AssetBundleManager::SetAssetBundleManifestObject(GetAsset<services::AssetBundleManifest>());
        return false;
    }
    return more;
}

bool AssetBundleLoadLevelOperation::Update()
{
    if (m_Request)
        return false;
    LoadedAssetBundle* bundle = AssetBundleManager::GetLoadedAssetBundle(m_AssetBundleName, m_DownloadingError);
    if (!bundle)
        return !m_DownloadingError.has_value();
    // Set before the checks below, so that the early exits also count as finished and a further
    // Update does not load the level again.
    m_Request = std::make_shared<AssetLoadRequest>();
    if (m_DownloadingError)
        return false;
    std::shared_ptr<services::SceneAsset> scene = bundle->m_AssetBundle->LoadScene(m_LevelName);
    if (!scene) {
        m_DownloadingError = "Scene " + m_LevelName + " is not in asset bundle " + m_AssetBundleName + ".";
        return false;
    }
    engine::World& world = engine::CurrentWorld();
    // The scene was looked up first, so a missing level leaves the current world as it was. An
    // additive load skips the replacement and adds its trees to what is there.
    if (!m_IsAdditive)
        world.ReplaceScene(m_LevelName);
    // Each tree is built before its mesh sources are resolved, because the resolving walks live
    // nodes; it looks up their meshes and materials in this same package.
    for (const services::NodeDesc& root : scene->Roots())
        services::ResolveMeshSources(*services::BuildNodeTree(world, root, nullptr), bundle->m_AssetBundle);
    m_Request->asset = scene;
    return false;
}

} // namespace AssetBundles
