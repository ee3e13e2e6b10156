/*
 * Exercises the XResourceManager facade from set-up through loading, queuing, cancelling and
 * unloading, with the reference counts of AssetBundleManager as evidence. A load hands back a
 * request that takes a running slot or waits for one, and frames stepped through the world carry
 * it to its success or failure action. Results are read from those actions, the captured log, the
 * reference counts and the number of requests the server saw. Loads need a facade that has
 * reported ready, so most tests begin with Init. Loads take asset names such as "Config", while
 * counts and server faults use lower-case package names such as "config.json".
 */
#include "TestSupport.h"

#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/net/NetworkReachability.h"
#include "framework/XCommonUtility.h"
#include "services/AssetBundleManager.h"
#include "services/MeshSource.h"
#include "services/XAutoUnload.h"
#include "services/XResourceManager.h"

#include <algorithm>

using namespace Trellis::Runtime;
using AssetBundles::AssetBundleManager;
using assetserver::Fault;
using engine::LogCapture;
using engine::LogType;
namespace fs = std::filesystem;

namespace {

// The counters and the facade pointer are members because the set-up actions capture this and may
// run in a later frame, after the call that passed them in has returned.
class XResourceManagerTest : public testsupport::ServerTest {
protected:
    XResourceManager* Init(int processors = 8)
    {
        // The running limit follows from this number (8 gives four slots), so it is set before
        // Initialize brings the facade into being.
        services::HostPlatform::Of(world).processorCount = processors;
        facade = XResourceManager::Initialize(
            Root(), [this] { ++initialized; }, [this] { ++noNetwork; }, false);
        // EXPECT and not ASSERT, since a fatal GoogleTest assertion cannot be used in a function
        // that returns a value. After a failed set-up the test therefore runs on with the facade
        // it was given.
        EXPECT_TRUE(testsupport::Pump(world, [this] { return initialized > 0; }));
        return facade;
    }
    bool PumpUntil(const std::function<bool()>& done) { return testsupport::Pump(world, done); }
    void Wait(float seconds)
    {
        // Advances world time only, without waiting on sockets. Wait(3.5f) makes seven steps of
        // 0.5 seconds, which costs almost no real time.
        for (float t = 0; t < seconds; t += 0.5f)
            world.Step(0.5f);
    }
    void SetReachable(bool on) { engine::net::NetworkReachability::Of(world).SetReachable(on); }

    // Four running requests that stay running while the server is slow.
    std::vector<XResourceManager::RequestPtr> FillSlots()
    {
        // The slots are full only if the limit is four, so callers run Init with 8 processors
        // first. Keeping the returned requests lets a test check their states later.
        std::vector<XResourceManager::RequestPtr> running;
        for (const char* name : { "config.json", "startup.lua.txt", "road.asset", "horn" })
            server.SetFault(name, Fault::Slow);
        // Null actions are allowed: the request still runs and its package still gains a
        // reference.
        running.push_back(facade->LoadJsonAsync("Config", nullptr, nullptr));
        running.push_back(facade->LoadLuaAsync("Startup", nullptr, nullptr));
        running.push_back(facade->LoadScriptableObjectAsync("Road", nullptr, nullptr));
        running.push_back(facade->LoadAudioAsync("Horn", nullptr, nullptr));
        return running;
    }

    XResourceManager* facade = nullptr;
    int initialized = 0;
    int noNetwork = 0;
};

TEST_F(XResourceManagerTest, RemoteSetUpFetchesManifestAndCrcListThenReportsReady)
{
    LogCapture log;
    Init();
    EXPECT_EQ(initialized, 1);
    EXPECT_EQ(XResourceManager::Instance(), facade);
    EXPECT_TRUE(facade->IsRemoteAssets());
    EXPECT_EQ(facade->GetNode()->GetName(), "XResourceManager");
    EXPECT_TRUE(facade->GetNode()->IsDontDestroyOnLoad());
    // The caller passes the bare root; the "AssetBundles" folder and the platform folder are
    // appended during set-up.
    EXPECT_EQ(AssetBundleManager::BaseDownloadingURL(), Root() + "/AssetBundles/Android/");
    // The expected number is read from the packed CRC list itself, so adding a sample package does
    // not break this check.
    EXPECT_EQ(AssetBundleManager::S().m_DictAssetsCRC.size(), testsupport::SamplePackageCount());
    EXPECT_TRUE(log.Has(LogType::Info, "[AssetBundleManager] Finish initialize assets updating.")) << log.Dump();
    EXPECT_EQ(facade->MaxLoadingCount(), 4);
}

TEST_F(XResourceManagerTest, RemoteSetUpFailuresNeverReportReady)
{
    LogCapture log;
    // Three set-ups in a row, each failing at a later stage: an empty URL, no network, and a root
    // without packages. They share one counter, which must still be 0 at the end.
    XResourceManager::Initialize(
        "", [this] { ++initialized; }, nullptr, false);
    EXPECT_TRUE(log.Has(LogType::Error, "URL is null or empty."));

    SetReachable(false);
    XResourceManager::Initialize(
        Root(), [this] { ++initialized; }, [this] { ++noNetwork; }, false);
    // Checked without stepping a frame, so the no-network action has to run inside Initialize.
    EXPECT_EQ(noNetwork, 1);
    SetReachable(true);

    auto* f = XResourceManager::Initialize(
        Root() + "/nowhere", [this] { ++initialized; }, nullptr, false);
    // This failure comes from the server's answer, so it takes frames to arrive, unlike the two
    // before it.
    EXPECT_TRUE(PumpUntil([&] { return log.Has(LogType::Error, "Load AssetBundleManifest failed!"); })) << log.Dump();
    EXPECT_TRUE(log.Has(LogType::Error, "[AssetBundleManager] Initialize assets updating failed! HTTP/1.1 404"));
    EXPECT_EQ(initialized, 0);
    EXPECT_EQ(f, XResourceManager::Instance());
}

// Follows one reference through its life. The count is 1 while the copy exists, 0 once the copy is
// destroyed, and -1 after the package has been dropped. The "materials" package, which the prefab
// depends on, goes through the same values.
TEST_F(XResourceManagerTest, PrefabCopyIsNamedLikeTheModelAndItsDestructionReleasesOneReference)
{
    Init();
    engine::Node* truck = nullptr;
    facade->LoadPrefabAsync(
        "Truck", [&](engine::Node* node) { truck = node; }, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return truck != nullptr; }));
    EXPECT_EQ(truck->GetName(), "Truck");
    auto* autoUnload = truck->GetComponent<XAutoUnload>();
    ASSERT_TRUE(autoUnload);
    EXPECT_EQ(autoUnload->AssetName(), "truck.prefab");
    EXPECT_EQ(AssetBundleManager::ReferenceCount("truck.prefab"), 1);
    EXPECT_EQ(AssetBundleManager::ReferenceCount("materials"), 1);
    EXPECT_EQ(server.RequestCount("truck.prefab"), 1);

    LogCapture log;
    // A second Initialize is refused and the first name stays. Were it replaced, destroying the
    // copy would release "other" and leave "truck.prefab" referenced.
    autoUnload->Initialize("other");
    EXPECT_TRUE(log.Has(LogType::Error, "XAutoDispose on other has been initialized."));
    EXPECT_EQ(autoUnload->AssetName(), "truck.prefab");

    // A platform copy carries an uninitialised XAutoUnload; the facade's copy carries none.
    engine::Node* copyOfCopy = engine::Instantiate(*truck);
    // Only the copy made by the load owns a reference. The component is copied without its
    // initialised state, so destroying this node must not lower the count.
    ASSERT_TRUE(copyOfCopy->GetComponent<XAutoUnload>());
    EXPECT_FALSE(copyOfCopy->GetComponent<XAutoUnload>()->IsInitialized());
    engine::Node* facadeCopy = facade->Instantiate(truck);
    EXPECT_EQ(facadeCopy->GetName(), "Truck(Clone)");
    EXPECT_FALSE(facadeCopy->GetComponent<XAutoUnload>());
    world.Destroy(copyOfCopy);
    world.Destroy(facadeCopy);
    world.Step(0.02f);
    // Both extra copies are gone by now, and the count is still 1 because neither held a reference
    // of its own.
    EXPECT_EQ(AssetBundleManager::ReferenceCount("truck.prefab"), 1);

    world.Destroy(truck);
    world.Step(0.02f);
    EXPECT_EQ(AssetBundleManager::ReferenceCount("truck.prefab"), 0);
    EXPECT_EQ(AssetBundleManager::ReferenceCount("materials"), 0);
    // At 0 the package is still kept for a while; 3.5 simulated seconds are enough for it to be
    // dropped, after which the count reads -1.
    Wait(3.5f);
    EXPECT_EQ(AssetBundleManager::ReferenceCount("truck.prefab"), -1);
    EXPECT_EQ(AssetBundleManager::ReferenceCount("materials"), -1);
}

TEST_F(XResourceManagerTest, CopyDestroyedBeforeItWasEverActiveStillGivesItsReferenceBack)
{
    Init();
    bool loaded = false;
    facade->LoadJsonAsync(
        "Config", [&](const std::string&) { loaded = true; }, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return loaded; }));
    engine::Node* hidden = world.CreateNode("Hidden");
    hidden->SetActive(false);
    // The JSON load left one reference on "config.json", and this component takes over giving it
    // back. The node is inactive before the component is added, so the component is never active.
    hidden->AddComponent<XAutoUnload>()->Initialize("config.json");
    world.Destroy(hidden);
    world.Step(0.02f);
    EXPECT_EQ(AssetBundleManager::ReferenceCount("config.json"), 0);
}

TEST_F(XResourceManagerTest, EveryKindDeliversItsAssetAndKeepsItsReferenceUntilUnloaded)
{
    Init();
    std::string text;
    std::vector<uint8_t> bytes;
    std::shared_ptr<services::AudioClip> clip;
    std::shared_ptr<services::DataAsset> data;
    facade->LoadJsonAsync(
        "Config", [&](const std::string& t) { text = t; }, nullptr);
    facade->LoadLuaAsync(
        "Startup", [&](const std::vector<uint8_t>& b) { bytes = b; }, nullptr);
    facade->LoadAudioAsync(
        "Horn", [&](std::shared_ptr<services::AudioClip> c) { clip = c; }, nullptr);
    facade->LoadScriptableObjectAsync(
        "Road", [&](std::shared_ptr<services::DataAsset> d) { data = d; }, nullptr);
    // Waits for the whole facade to be idle instead of one action, because the four loads may
    // finish in any order.
    ASSERT_TRUE(PumpUntil([&] { return !facade->IsLoading(); }));
    EXPECT_NE(text.find("\"version\": 3"), std::string::npos);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "print(\"startup\")\n");
    ASSERT_TRUE(clip && data);
    EXPECT_EQ(clip->Format(), "wav");
    EXPECT_EQ(clip->Data().size(), 1644u);
    EXPECT_EQ(data->TypeName(), "RoadSettings");
    EXPECT_EQ(data->Data()["lanes"], 4);
    // Text, bytes, audio and data have no scene node whose destruction could release them, so each
    // reference stays until UnloadAsset is called.
    for (const char* name : { "config.json", "startup.lua.txt", "horn", "road.asset" })
        EXPECT_EQ(AssetBundleManager::ReferenceCount(name), 1) << name;
    // The name is given with a capital letter and still matches the lower-case package.
    facade->UnloadAsset("Config.json");
    EXPECT_EQ(AssetBundleManager::ReferenceCount("config.json"), 0);
}

TEST_F(XResourceManagerTest, SceneLoadOpensTheNamedSceneAndAFailedOneGivesItsReferenceBack)
{
    Init();
    int loaded = 0, failed = 0;
    auto request = facade->LoadSceneAsync(
        "GIS", [&] { ++loaded; }, [&] { ++failed; }, false);
    EXPECT_EQ(request->AssetName().value_or(""), "gis.scenic");
    ASSERT_TRUE(PumpUntil([&] { return loaded + failed > 0; }));
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(world.SceneName(), "GIS");
    EXPECT_TRUE(world.FindRoot("Terrain"));
    // The facade's node has to survive the scene change, or no further load could be made; it is
    // marked as not destroyed on load.
    EXPECT_TRUE(world.FindRoot("XResourceManager"));
    EXPECT_EQ(AssetBundleManager::ReferenceCount("gis.scenic"), 1);

    facade->LoadSceneAsync(
        "Tunnel", [&] { ++loaded; }, [&] { ++failed; }, true);
    // The counters are shared by both loads, so loaded staying at 1 proves that the second scene
    // took the failure path alone.
    ASSERT_TRUE(PumpUntil([&] { return failed > 0; }));
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(AssetBundleManager::S().m_DictReferenceInLoading["tunnel.scenic"], 0);
}

TEST_F(XResourceManagerTest, FailedLoadsCallTheFailureActionAndGiveTheirReferenceBack)
{
    Init();
    // The fault is on the dependency, not on the prefab's own package. That must be enough to fail
    // the prefab, with no copy made and the reference on "truck.prefab" given back.
    server.SetFault("materials", Fault::NotFound);
    int failed = 0;
    engine::Node* copy = nullptr;
    facade->LoadPrefabAsync(
        "Truck", [&](engine::Node* n) { copy = n; }, [&] { ++failed; });
    facade->LoadJsonAsync("Missing", nullptr, [&] { ++failed; });
    // Two failures of different kinds are awaited: a missing dependency, and an asset whose own
    // package does not exist.
    ASSERT_TRUE(PumpUntil([&] { return failed == 2; }));
    EXPECT_FALSE(copy);
    EXPECT_FALSE(world.FindRoot("Truck"));
    EXPECT_EQ(AssetBundleManager::ReferenceCount("truck.prefab"), 0);
    EXPECT_EQ(AssetBundleManager::S().m_DictReferenceInLoading["materials"], 0);
    EXPECT_EQ(AssetBundleManager::S().m_DictReferenceInLoading["missing.json"], 0);
    EXPECT_TRUE(PumpUntil([&] { return !facade->IsLoading(); }));
}

// The limit is half the processor count, rounded down and held between 2 and 4: 5 gives 2, 7 gives
// 3, and 32 would give 16 but is cut to 4.
TEST_F(XResourceManagerTest, RunningLimitFollowsTheProcessorCount)
{
    const std::pair<int, int> cases[] = { { 1, 2 }, { 5, 2 }, { 6, 3 }, { 7, 3 }, { 8, 4 }, { 32, 4 } };
    for (auto [processors, limit] : cases) {
        // A new world for each row, because the singleton lookup takes no world argument and a
        // facade from the previous row would keep its old limit.
        engine::World inner;
        services::HostPlatform::Of(inner).processorCount = processors;
        EXPECT_EQ(XCommonUtility::GetComponentSingleton<XResourceManager>()->MaxLoadingCount(), limit) << processors;
    }
}

TEST_F(XResourceManagerTest, WaitingHighRequestsStartBeforeNormalOnesTheLatestFirst)
{
    Init(8);
    auto running = FillSlots();
    EXPECT_EQ(facade->RunningRequests().size(), 4u);
    // "Config" is already being loaded, yet a further request for it waits for a slot of its own
    // like any other.
    auto normal = facade->LoadJsonAsync("Config", nullptr, nullptr);
    auto high1 = facade->LoadJsonAsync("Config", nullptr, nullptr, XLoadingRequestPriority::High);
    auto high2 = facade->LoadAudioAsync("Horn", nullptr, nullptr, XLoadingRequestPriority::High);
    ASSERT_EQ(facade->WaitingRequests().size(), 3u);
    // A high request goes to the front of the waiting list and a normal one to the back. After
    // normal, high1, high2 the list therefore reads high2, high1, normal, and requests are taken
    // from the front.
    EXPECT_EQ(facade->WaitingRequests().front(), high2);
    EXPECT_EQ(facade->WaitingRequests().back(), normal);
    for (const auto& r : { normal, high1, high2 })
        EXPECT_EQ(r->State(), XLoadingRequestState::Waiting);

    server.ClearFaults();
    // Start order: frames first, then the order in the running list within a frame.
    std::vector<XLoadingRequest*> order;
    // Pump calls this before each frame, so it doubles as a probe: it notes each of the three
    // requests when first seen running and checks that the limit of four holds throughout.
    ASSERT_TRUE(PumpUntil([&] {
        for (const auto& r : facade->RunningRequests())
            for (const auto& w : { normal, high1, high2 })
                if (r == w && std::find(order.begin(), order.end(), w.get()) == order.end())
                    order.push_back(w.get());
        EXPECT_LE(facade->RunningRequests().size(), 4u);
        return !facade->IsLoading();
    }));
    EXPECT_EQ(order, (std::vector<XLoadingRequest*> { high2.get(), high1.get(), normal.get() }));
    // A finished request reads Dirty with no name; cancelling it then changes nothing.
    EXPECT_EQ(normal->State(), XLoadingRequestState::Dirty);
    EXPECT_FALSE(normal->AssetName());
    facade->CancelLoadingRequest(normal);
    EXPECT_EQ(normal->State(), XLoadingRequestState::Dirty);
}

// Covers cancelling one waiting request, then cancelling a mix of waiting and running ones. In
// both cases the state turns Dirty inside the call and no action runs afterwards.
TEST_F(XResourceManagerTest, RequestCancelledWhileWaitingNeverCallsBackNorAsksForItsPackage)
{
    Init(8);
    auto running = FillSlots();
    int calls = 0;
    auto waiting = facade->LoadPrefabAsync(
        "Truck", [&](engine::Node*) { ++calls; }, [&] { ++calls; });
    EXPECT_EQ(waiting->State(), XLoadingRequestState::Waiting);
    facade->CancelLoadingRequest(waiting);
    // Cancelling null is accepted and does nothing.
    facade->CancelLoadingRequest(nullptr);
    EXPECT_EQ(waiting->State(), XLoadingRequestState::Dirty);
    server.ClearFaults();
    ASSERT_TRUE(PumpUntil([&] { return !facade->IsLoading(); }));
    EXPECT_EQ(calls, 0);
    // The server count shows that the request left the waiting list; silencing its actions alone
    // would still have fetched the package.
    EXPECT_EQ(server.RequestCount("truck.prefab"), 0);
    EXPECT_FALSE(waiting->AssetName());

    // Cancelling everything reaches waiting and running requests alike.
    running = FillSlots();
    auto more = facade->LoadPrefabAsync(
        "Truck", [&](engine::Node*) { ++calls; }, nullptr);
    // No frame is stepped between filling the slots and this call, so the running requests cannot
    // finish first, although their packages were loaded in the first round.
    facade->CancelAllLoadingRequest();
    for (const auto& r : running)
        EXPECT_EQ(r->State(), XLoadingRequestState::Dirty);
    EXPECT_EQ(more->State(), XLoadingRequestState::Dirty);
    server.ClearFaults();
    ASSERT_TRUE(PumpUntil([&] { return !facade->IsLoading(); }));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(AssetBundleManager::ReferenceCount("config.json"), 1); // the first, finished load keeps its own
}

TEST_F(XResourceManagerTest, RequestCancelledWhileRunningMakesNoCopyAndGivesItsReferenceBack)
{
    Init(8);
    server.SetFault("truck.prefab", Fault::Slow);
    int calls = 0;
    auto request = facade->LoadPrefabAsync(
        "Truck", [&](engine::Node*) { ++calls; }, [&] { ++calls; });
    // One frame gets the request under way, and the slow answer keeps it in Loading so that the
    // cancel hits a running load.
    world.Step(0.02f);
    EXPECT_EQ(request->State(), XLoadingRequestState::Loading);
    // With a name, the call cancels the requests for that package; without one, it cancels them
    // all.
    facade->CancelAllLoadingRequest("truck.prefab");
    // The facade can still be busy after the cancel, so the reference counts are read only once it
    // is idle.
    ASSERT_TRUE(PumpUntil([&] { return !facade->IsLoading(); }));
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(world.FindRoot("Truck"));
    EXPECT_EQ(AssetBundleManager::ReferenceCount("truck.prefab"), 0);
    EXPECT_EQ(AssetBundleManager::ReferenceCount("materials"), 0);
    Wait(3.5f);
    EXPECT_EQ(AssetBundleManager::ReferenceCount("truck.prefab"), -1);
}

TEST_F(XResourceManagerTest, WithoutNetworkLoadsFailOnTheNextFrameAndTheChangeIsLoggedOnce)
{
    Init();
    SetReachable(false);
    LogCapture log;
    int failed = 0;
    auto first = facade->LoadJsonAsync("Config", nullptr, [&] { ++failed; });
    auto second = facade->LoadPrefabAsync("Truck", nullptr, [&] { ++failed; });
    // The failure action must not run inside the load call, since the caller would not yet hold
    // the returned request.
    EXPECT_EQ(failed, 0);
    world.Step(0.02f);
    EXPECT_EQ(failed, 2);
    // The no-network action runs for each of the two dropped loads, whereas the error is logged
    // just once, when the change is noticed.
    EXPECT_EQ(noNetwork, 2);
    EXPECT_EQ(log.Count(LogType::Error, "Network is not available!"), 1u);
    EXPECT_EQ(first->State(), XLoadingRequestState::Dirty);
    EXPECT_FALSE(facade->IsLoading());
    EXPECT_EQ(server.RequestCount("config.json"), 0);

    // Plants a leftover download error for the package. The load below must succeed in spite of
    // it, so a retry is not failed by an earlier error.
    AssetBundleManager::S().m_DownloadingErrors["config.json"] = "old error";
    SetReachable(true);
    std::string text;
    facade->LoadJsonAsync(
        "Config", [&](const std::string& t) { text = t; }, nullptr);
    EXPECT_TRUE(log.Has(LogType::Info, "Network is available now!"));
    ASSERT_TRUE(PumpUntil([&] { return !text.empty(); }));
}

TEST_F(XResourceManagerTest, RequestsTakenFromTheWaitingListAndDroppedStillFailSoNoneWaitsForever)
{
    Init(8);
    auto running = FillSlots();
    int failed = 0;
    // These two are accepted while the network is up and wait behind the four slow loads. The
    // network goes away before a slot is free, so they are dropped when taken from the list and
    // not when requested.
    facade->LoadPrefabAsync("Truck", nullptr, [&] { ++failed; });
    facade->LoadSceneAsync(
        "GIS", nullptr, [&] { ++failed; }, true);
    ASSERT_EQ(facade->WaitingRequests().size(), 2u);
    SetReachable(false);
    server.ClearFaults();
    ASSERT_TRUE(PumpUntil([&] { return !facade->IsLoading(); }));
    EXPECT_EQ(failed, 2);
    EXPECT_EQ(server.RequestCount("truck.prefab"), 0);
}

TEST_F(XResourceManagerTest, ADroppedRequestFailsOnTheNextFrameSoARetryFromItsActionNeverRecurses)
{
    Init();
    SetReachable(false);
    int failures = 0;
    // Retries from within the failure action, and stops issuing loads once the third failure has
    // been counted.
    std::function<void()> retry = [&] {
        ++failures;
        if (failures < 3)
            facade->LoadJsonAsync("Config", nullptr, retry);
    };
    auto first = facade->LoadJsonAsync("Config", nullptr, retry);
    ASSERT_TRUE(first);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(first->State(), XLoadingRequestState::Dirty);
    // One failure per frame: the first step runs the action, whose new load is dropped and fails
    // in the second step, and so on. The fourth step adds nothing because no retry followed the
    // third failure.
    for (int expected : { 1, 2, 3, 3 }) {
        world.Step(0.02f);
        EXPECT_EQ(failures, expected);
    }
    EXPECT_FALSE(first->AssetName());
}

TEST_F(XResourceManagerTest, LoadsWhileUnloadingUnusedAssetsAreRefused)
{
    Init();
    LogCapture log;
    facade->UnloadUnusedAssetsAsync();
    // The first call is still in progress, as no frame has passed, so this second one is refused
    // with an error.
    facade->UnloadUnusedAssetsAsync();
    EXPECT_TRUE(log.Has(LogType::Error, "Can not start other unload operation while unloading assets."));
    int failed = 0;
    facade->LoadJsonAsync("Config", nullptr, [&] { ++failed; });
    EXPECT_TRUE(log.Has(LogType::Warning, "Can not load assets while unloading unused assets!"));
    // This single step delivers the failure and also lets the unloading end, which is why the same
    // load is accepted below.
    world.Step(0.02f);
    EXPECT_EQ(failed, 1);
    std::string text;
    facade->LoadJsonAsync(
        "Config", [&](const std::string& t) { text = t; }, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return !text.empty(); }));
}

TEST_F(XResourceManagerTest, SettingsAndRefusalsWhileLoading)
{
    Init();
    LogCapture log;
    facade->SetDisposeWaitTime(-5);
    EXPECT_EQ(facade->DisposeWaitTime(), 0);
    facade->SetDisposeWaitTime(3);
    // Init already installed an action, so putting another in its place is reported.
    facade->SetOnNetworkNotAvailable([] {});
    EXPECT_TRUE(log.Has(LogType::Error, "OnNetworkNotAvailable has been replaced but it's not null!"));

    facade->LoadJsonAsync("Config", nullptr, nullptr);
    facade->SetDebugEnabled(true);
    facade->DisposeImmediate();
    // One load is in flight, and the debug switch and the immediate disposal each log one refusal,
    // hence 2. The Initialize call below brings it to 3.
    EXPECT_EQ(log.Count(LogType::Error, "1 assets is loading..."), 2u);
    EXPECT_FALSE(facade->DebugEnabled());
    XResourceManager::Initialize(
        Root(), [this] { ++initialized; }, nullptr, false);
    EXPECT_EQ(log.Count(LogType::Error, "1 assets is loading..."), 3u);

    bool failed = false;
    facade->LoadPrefabAsync("../../etc/passwd", nullptr, [&] { failed = true; });
    // The refusal is logged within the call, but the failure action still arrives later, as for
    // other dropped loads.
    EXPECT_TRUE(log.Has(LogType::Error, "Refused asset name: ../../etc/passwd"));
    ASSERT_TRUE(PumpUntil([&] { return failed && !facade->IsLoading(); }));
    EXPECT_EQ(initialized, 1);
}

TEST_F(XResourceManagerTest, DebugTracesAdmissionsAndTimesTheLoadingRun)
{
    Init();
    facade->SetDebugEnabled(true);
    LogCapture log;
    facade->LoadJsonAsync("Config", nullptr, nullptr);
    facade->LoadAudioAsync("Horn", nullptr, nullptr);
    EXPECT_TRUE(log.Has(LogType::Info, "TryStartLoad : config.json"));
    EXPECT_TRUE(log.Has(LogType::Info, "TryStartLoad : horn"));
    ASSERT_TRUE(PumpUntil([&] { return !facade->IsLoading(); }));
    size_t timing = 0;
    // The duration varies, so only the fixed beginning and end of the text are compared. Two loads
    // that overlap form one run and give one timing line.
    for (const auto& e : log.Entries())
        if (e.text.rfind("Loading assets cost ", 0) == 0 && e.text.ends_with(" seconds."))
            ++timing;
    EXPECT_EQ(timing, 1u) << log.Dump();
}

TEST(XResourceManagerLocalTest, LocalSetUpReadsThePersistentFolder)
{
    // Declared before the world so that it is destroyed after it; the packages are read from this
    // folder.
    testsupport::TempDir persistent;
    fs::copy(testsupport::SamplePacked(), persistent.Path() / "AssetBundles", fs::copy_options::recursive);
    engine::World world;
    // The path has to be set, and the packages copied, before Initialize, which builds its base
    // URL from this folder.
    services::HostPlatform::Of(world).persistentDataPath = persistent.Path().string();
    int initialized = 0;
    auto* facade = XResourceManager::Initialize(
        DataPathType::PersistentDataPath, [&] { ++initialized; }, false);
    ASSERT_TRUE(testsupport::Pump(world, [&] { return initialized > 0; }));
    EXPECT_EQ(
        AssetBundleManager::BaseDownloadingURL(), "file://" + persistent.Path().string() + "/AssetBundles/Android/");
    EXPECT_FALSE(facade->IsRemoteAssets());
    EXPECT_EQ(AssetBundleManager::S().m_DictAssetsCRC.size(), testsupport::SamplePackageCount());
    engine::Node* truck = nullptr;
    facade->LoadPrefabAsync(
        "Truck", [&](engine::Node* n) { truck = n; }, nullptr);
    ASSERT_TRUE(testsupport::Pump(world, [&] { return truck != nullptr; }));
    // 36 indices are 12 triangles, two for each of a box's six sides, so the mesh data itself came
    // through.
    EXPECT_EQ(truck->FindChild("Body")->GetComponent<services::MeshSource>()->Mesh()->indices.size(), 36u);
}

} // namespace

// A dropped request can still be cancelled between the load call and the frame that delivers its
// failure. One is cancelled by its handle and one by package name, which leaves the third to fail.
TEST_F(XResourceManagerTest, ADroppedRequestCancelledBeforeItsFailureRunsCallsNothing)
{
    Init();
    SetReachable(false);
    int calls = 0;
    auto one = facade->LoadJsonAsync("Config", [&](const std::string&) { ++calls; }, [&] { ++calls; });
    facade->LoadPrefabAsync("Truck", [&](engine::Node*) { ++calls; }, [&] { ++calls; });
    auto three = facade->LoadJsonAsync("Other", [&](const std::string&) { ++calls; }, [&] { ++calls; });
    facade->CancelLoadingRequest(one);
    facade->CancelAllLoadingRequest("truck.prefab");
    world.Step(0.02f);
    EXPECT_EQ(calls, 1) << "only the request nobody cancelled fails";
    // The remaining failure has already been delivered, so cancelling everything now must not run
    // it again.
    facade->CancelAllLoadingRequest();
    world.Step(0.02f);
    EXPECT_EQ(calls, 1);
}
