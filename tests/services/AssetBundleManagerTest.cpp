/*
 * Drives the bundle manager through whole loads: a package is fetched, kept in memory with a
 * reference count, released, and unloaded after a wait. The tests pump the world until a condition
 * holds, and the server's request counts show whether a package was fetched again. A count of -1
 * means not in memory, 0 means released but still held, and more means in use. References asked
 * for during a fetch are counted apart until the package arrives. Download errors stay with a
 * package's name until they are reset, so tests that fail on purpose have to clear them.
 */
#include "TestSupport.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "services/AssetBundleManager.h"
#include "services/AssetBundleUtility.h"
#include "services/AssetPackage.h"
#include "services/MeshSource.h"
#include "services/PackageFetch.h"
#include "services/ServicesClasses.h"

#include <fstream>

using namespace AssetBundles;
using assetserver::Fault;
using engine::LogCapture;
using engine::LogType;
using services::AssetType;
namespace fs = std::filesystem;

namespace {

class AssetBundleManagerTest : public testsupport::ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        services::RegisterServicesClasses();
        // The address must be set before initialising, because that call starts the fetch of the
        // manifest. The tests go on only once the manifest has arrived: names are checked,
        // dependencies found and hashes read with its help, and loads made without it are refused.
        AssetBundleManager::SetSourceAssetBundleURL(Root() + "/AssetBundles/");
        auto manifest = AssetBundleManager::Initialize();
        ASSERT_TRUE(testsupport::Pump(world, [&] { return manifest->IsDone(); }));
        ASSERT_TRUE(AssetBundleManager::AssetBundleManifestObject());
        // Routines need a component to run on; this one serves no other purpose.
        runner = world.CreateNode("Runner")->AddComponent<engine::Component>();
    }

    // Not part of the common set-up, so packages are fetched without a checksum unless a test
    // calls this first. Tests that expect a damaged package to be noticed depend on it.
    void LoadCrcList()
    {
        auto routine = runner->StartRoutine(AssetBundleManager::InitializeAssetsUpdating("AssetsBundleCRC.json"));
        ASSERT_TRUE(testsupport::Pump(world, [&] { return routine.IsDone(); }));
        ASSERT_FALSE(AssetBundleManager::S().m_DictAssetsCRC.empty());
    }

    bool Loaded(const std::string& name)
    {
        // Waits for the package to be in memory, not for it to be in use: a count of 0 is enough.
        // A load that failed leaves the count at -1 and makes this return false once the pump
        // gives up.
        return testsupport::Pump(world, [&] { return AssetBundleManager::ReferenceCount(name) >= 0; });
    }

    void Wait(float seconds)
    {
        // Moves world time in steps of half a second without sleeping, so Wait(3.5f) is 7 frames
        // that take hardly any real time. Real transfers can therefore be overtaken by it.
        for (float t = 0; t < seconds; t += 0.5f)
            world.Step(0.5f);
    }

    std::string Url(const std::string& name) const { return Root() + "/AssetBundles/Android/" + name; }

    engine::Component* runner = nullptr;
};

TEST_F(AssetBundleManagerTest, TwoLoadsDuringOneDownloadStartOneDownloadAndArriveWithCountTwo)
{
    AssetBundleManager::LoadAssetBundle("config.json");
    AssetBundleManager::LoadAssetBundle("config.json");
    EXPECT_TRUE(AssetBundleManager::IsFetching("config.json"));
    // The second load finds the fetch under way and only raises the pending count to 2. On arrival
    // this becomes the reference count and the pending entry goes away, so each of the two callers
    // has a reference to give back.
    EXPECT_EQ(AssetBundleManager::S().m_DictReferenceInLoading["config.json"], 2);
    ASSERT_TRUE(Loaded("config.json"));
    EXPECT_EQ(AssetBundleManager::ReferenceCount("config.json"), 2);
    EXPECT_EQ(server.RequestCount("config.json"), 1);
    EXPECT_FALSE(AssetBundleManager::S().m_DictReferenceInLoading.count("config.json"));
}

TEST_F(AssetBundleManagerTest, PackageArrivingWithoutPendingCountIsKeptForDisposal)
{
    AssetBundleManager::LoadAssetBundle("config.json");
    // Removing the pending entry imitates a package that nobody waits for any more. It must not be
    // dropped or kept for ever: it enters memory with count 0 and goes the way of a released
    // package, so it is gone 3.5 seconds later.
    AssetBundleManager::S().m_DictReferenceInLoading.erase("config.json");
    LogCapture log;
    ASSERT_TRUE(Loaded("config.json"));
    EXPECT_TRUE(log.Has(
        LogType::Error, "[AssetBundleManager] Loading error! m_DictReferenceInLoading is not contains config.json"));
    EXPECT_EQ(AssetBundleManager::ReferenceCount("config.json"), 0);
    Wait(3.5f);
    EXPECT_EQ(AssetBundleManager::ReferenceCount("config.json"), -1);
}

TEST_F(AssetBundleManagerTest, ReleasedPackageLoadedAgainWithinTheWaitIsKept)
{
    AssetBundleManager::LoadAssetBundle("config.json");
    ASSERT_TRUE(Loaded("config.json"));
    AssetBundleManager::UnloadAssetBundle("config.json");
    EXPECT_EQ(AssetBundleManager::ReferenceCount("config.json"), 0);
    EXPECT_TRUE(AssetBundleManager::S().m_DictDispose.contains("config.json"));
    // After 2.5 seconds the released package is still in memory, so loading it again raises the
    // count from 0 to 1 at once, without a fetch. It must also leave the disposal table, or the
    // old release time would unload it during the next 5 seconds while it is in use.
    Wait(2.5f);
    AssetBundleManager::LoadAssetBundle("config.json");
    EXPECT_EQ(AssetBundleManager::ReferenceCount("config.json"), 1);
    EXPECT_FALSE(AssetBundleManager::S().m_DictDispose.contains("config.json"));
    Wait(5.0f);
    EXPECT_EQ(AssetBundleManager::ReferenceCount("config.json"), 1);
    EXPECT_EQ(server.RequestCount("config.json"), 1);
}

TEST_F(AssetBundleManagerTest, ReleasedPackageIsUnloadedAfterTheWaitButNotWhileAFetchIsInFlight)
{
    AssetBundleManager::LoadAssetBundle("config.json");
    ASSERT_TRUE(Loaded("config.json"));
    size_t held = services::AssetPackage::HeldBytes();
    AssetBundleManager::UnloadAssetBundle("config.json");
    server.SetFault("horn", Fault::Slow);
    AssetBundleManager::LoadAssetBundle("horn");
    // World time passes the release wait while the slow answer is still on its way. Disposal
    // pauses as long as a fetch is in flight, so the released package stays at 0. When the fetch
    // ends, the next frame unloads it, as its wait was over long before.
    Wait(4.0f); // frames run faster than the slow answer
    ASSERT_TRUE(AssetBundleManager::IsFetching("horn"));
    EXPECT_EQ(AssetBundleManager::ReferenceCount("config.json"), 0);
    ASSERT_TRUE(Loaded("horn"));
    world.Step(0.02f);
    EXPECT_EQ(AssetBundleManager::ReferenceCount("config.json"), -1);
    EXPECT_FALSE(AssetBundleManager::S().m_DictDispose.contains("config.json"));
    // The second package has added bytes of its own meanwhile, so the total is held against a
    // bound and not compared with the earlier value.
    EXPECT_LT(services::AssetPackage::HeldBytes(), held + 169u);
}

TEST_F(AssetBundleManagerTest, DependencyReferencesAreTakenAndGivenBackOnEveryLoadAndRelease)
{
    // The truck package depends on the materials package, which nobody loads by name here. Both
    // loads add a reference to each, giving 2 and 2, and each release takes one from each. If only
    // the first load counted for the dependency, the first release would free materials that are
    // still needed.
    AssetBundleManager::LoadAssetBundle("truck.prefab");
    AssetBundleManager::LoadAssetBundle("truck.prefab");
    ASSERT_TRUE(Loaded("truck.prefab"));
    ASSERT_TRUE(Loaded("materials"));
    EXPECT_EQ(AssetBundleManager::ReferenceCount("truck.prefab"), 2);
    EXPECT_EQ(AssetBundleManager::ReferenceCount("materials"), 2);
    AssetBundleManager::UnloadAssetBundle("truck.prefab");
    EXPECT_EQ(AssetBundleManager::ReferenceCount("materials"), 1);
    AssetBundleManager::UnloadAssetBundle("truck.prefab");
    EXPECT_EQ(AssetBundleManager::ReferenceCount("truck.prefab"), 0);
    EXPECT_EQ(AssetBundleManager::ReferenceCount("materials"), 0);

    LogCapture log;
    // One release too many. It is reported and must stop before it reaches the dependency, so
    // neither count drops below 0. A name that was never loaded gets a message of its own.
    AssetBundleManager::UnloadAssetBundle("truck.prefab");
    AssetBundleManager::UnloadAssetBundle("nothing");
    EXPECT_EQ(AssetBundleManager::ReferenceCount("truck.prefab"), 0);
    EXPECT_EQ(AssetBundleManager::ReferenceCount("materials"), 0);
    EXPECT_TRUE(
        log.Has(LogType::Error, "[AssetBundleManager] Unloading assetbundle has no reference left! truck.prefab"))
        << log.Dump();
    EXPECT_TRUE(log.Has(LogType::Error, "[AssetBundleManager] Unloading assetbundle is not found! nothing"));
    Wait(4.0f);
    EXPECT_EQ(AssetBundleManager::ReferenceCount("truck.prefab"), -1);
    EXPECT_EQ(AssetBundleManager::ReferenceCount("materials"), -1);
}

TEST_F(AssetBundleManagerTest, FourNetworkFailuresGiveThreeRetriesAndThenALastingError)
{
    // Every attempt is dropped without an answer, which counts as a network error and is tried
    // again. The first request and three retries make 4 requests; after the last one the error is
    // stored under the package's name.
    server.SetFault("config.json", Fault::Drop);
    LogCapture log;
    auto operation = AssetBundleManager::LoadAssetAsync("config.json", "config.json", AssetType::TextAsset);
    ASSERT_TRUE(testsupport::Pump(world, [&] { return operation->IsDone(); }));
    EXPECT_EQ(log.Count(LogType::Info, "[AssetBundleManager] Retry download config.json"), 3u) << log.Dump();
    EXPECT_EQ(server.RequestCount("config.json"), 4);
    ASSERT_TRUE(operation->DownloadingError());
    std::string prefix = "Failed downloading bundle config.json from " + Url("config.json") + ": ";
    // Searching backwards from position 0 tests whether the text starts with the prefix. What
    // follows is the reason given by the network layer, which may be worded differently from one
    // platform to another.
    EXPECT_EQ(operation->DownloadingError()->rfind(prefix, 0), 0u) << *operation->DownloadingError();
    EXPECT_EQ(log.Count(LogType::Error, *operation->DownloadingError()), 1u);
    EXPECT_FALSE(operation->GetAsset<services::TextAsset>());
    // The operation is no longer polled, and its error is logged once however often it is asked.
    world.Step(0.02f);
    operation->IsDone();
    EXPECT_EQ(log.Count(LogType::Error, *operation->DownloadingError()), 1u);
    EXPECT_TRUE(AssetBundleManager::S().m_InProgressOperations.empty());

    // A later load fails again without another retry.
    auto again = AssetBundleManager::LoadAssetAsync("config.json", "config.json", AssetType::TextAsset);
    ASSERT_TRUE(testsupport::Pump(world, [&] { return again->IsDone(); }));
    EXPECT_EQ(log.Count(LogType::Info, "[AssetBundleManager] Retry download config.json"), 3u);
    EXPECT_TRUE(again->DownloadingError());

    // Even a later fetch that succeeds keeps the error until it is reset.
    server.ClearFaults();
    // The fetch now succeeds and the package is in memory, yet operations on it go on reporting
    // the stored error. Only the reset clears it, and a load made after that returns the asset.
    // Code that wants to try again after a failure has to reset first.
    auto later = AssetBundleManager::LoadAssetAsync("config.json", "config.json", AssetType::TextAsset);
    ASSERT_TRUE(testsupport::Pump(world, [&] { return AssetBundleManager::ReferenceCount("config.json") >= 0; }));
    EXPECT_TRUE(later->DownloadingError());
    auto still = AssetBundleManager::LoadAssetAsync("config.json", "config.json", AssetType::TextAsset);
    ASSERT_TRUE(testsupport::Pump(world, [&] { return still->IsDone(); }));
    EXPECT_EQ(still->DownloadingError(), operation->DownloadingError());
    AssetBundleManager::ResetDownloadError();
    auto reset = AssetBundleManager::LoadAssetAsync("config.json", "config.json", AssetType::TextAsset);
    ASSERT_TRUE(testsupport::Pump(world, [&] { return reset->IsDone(); }));
    EXPECT_FALSE(reset->DownloadingError());
    EXPECT_TRUE(reset->GetAsset<services::TextAsset>());
}

TEST_F(AssetBundleManagerTest, UnreadableCrcListIsLoggedAndLeavesTheTableEmpty)
{
    // A list that cannot be read does not block the start: the routine reports the error, finishes
    // as usual and leaves the table empty. Later fetches then run without a checksum.
    server.SetFault("AssetsBundleCRC.json", Fault::BadJson);
    LogCapture log;
    auto routine = runner->StartRoutine(AssetBundleManager::InitializeAssetsUpdating("AssetsBundleCRC.json"));
    ASSERT_TRUE(testsupport::Pump(world, [&] { return routine.IsDone(); }));
    EXPECT_TRUE(log.Has(LogType::Error,
        "[AssetBundleManager] Initialize assets updating failed! AssetsBundleCRC.json is not a readable CRC list."))
        << log.Dump();
    EXPECT_TRUE(log.Has(LogType::Info, "[AssetBundleManager] Finish initialize assets updating."));
    EXPECT_TRUE(AssetBundleManager::S().m_DictAssetsCRC.empty());
}

TEST_F(AssetBundleManagerTest, PackagesInTheCrcListAreFetchedWithTheirCrcAndHashOthersWithoutCrc)
{
    LoadCrcList();
    auto& s = AssetBundleManager::S();
    // Removing this entry makes a package that the manifest knows but the list does not. It is
    // still fetched with its hash, and its checksum is 0.
    s.m_DictAssetsCRC.erase("road.asset");
    // Reading a missing entry with the index operator would add it with the value 0, so this also
    // fails when the list does not name the package.
    ASSERT_NE(s.m_DictAssetsCRC["config.json"], 0u);
    AssetBundleManager::LoadAssetBundle("config.json");
    AssetBundleManager::LoadAssetBundle("road.asset");
    ASSERT_TRUE(s.m_DownloadingRequests.contains("config.json"));
    ASSERT_TRUE(s.m_DownloadingRequests.contains("road.asset"));
    // The table gives a pointer to the stored handle, hence the two dereferences. Both fetches are
    // looked at before the world is stepped again, while they are still in the table.
    const services::PackageFetch& named = **s.m_DownloadingRequests.get("config.json");
    const services::PackageFetch& unnamed = **s.m_DownloadingRequests.get("road.asset");
    EXPECT_EQ(named.Crc(), s.m_DictAssetsCRC["config.json"]);
    EXPECT_EQ(named.Hash(), AssetBundleManager::AssetBundleManifestObject()->GetAssetBundleHash("config.json"));
    EXPECT_FALSE(named.Hash().empty());
    EXPECT_EQ(unnamed.Crc(), 0u);
    EXPECT_EQ(unnamed.Hash(), AssetBundleManager::AssetBundleManifestObject()->GetAssetBundleHash("road.asset"));
    EXPECT_TRUE(Loaded("config.json"));
    EXPECT_TRUE(Loaded("road.asset"));
}

TEST_F(AssetBundleManagerTest, ReleaseOfAPackageAlreadyWaitingForDisposalKeepsItsReleaseTime)
{
    AssetBundleManager::LoadAssetBundle("config.json");
    ASSERT_TRUE(Loaded("config.json"));
    auto& s = AssetBundleManager::S();
    // Puts a release time in place by hand, as if the package were already waiting while it still
    // has a reference. The release then brings the count to 0 and reports the clash but keeps 0.5,
    // so a repeated release cannot put off the unloading.
    s.m_DictDispose["config.json"] = 0.5f;
    LogCapture log;
    AssetBundleManager::UnloadAssetBundle("config.json");
    EXPECT_TRUE(log.Has(LogType::Error, "[AssetBundleManager] m_DictDispose has already contains config.json."))
        << log.Dump();
    EXPECT_EQ(*s.m_DictDispose.get("config.json"), 0.5f);
    EXPECT_EQ(AssetBundleManager::ReferenceCount("config.json"), 0);
}

TEST_F(AssetBundleManagerTest, AnswersWithoutAPackageAreRefusedWithoutRetry)
{
    // The checksum list is needed for the first case: that answer arrives with status 200, and
    // only the comparison with the list shows that its content is wrong.
    LoadCrcList();
    struct Case {
        Fault fault;
        std::string expected;
    };
    const Case cases[] = {
        { Fault::BadCrc, "config.json is not a valid asset bundle. Code : 200" },
        { Fault::NotFound, "config.json is not a valid asset bundle. Code : 404" },
        { Fault::ServerError, "config.json is not a valid asset bundle. Code : 500" },
    };
    for (const Case& c : cases) {
        // The error of the previous case is stored under the same package name and would otherwise
        // be reported again in place of the new one.
        AssetBundleManager::ResetDownloadError();
        server.SetFault("config.json", c.fault);
        // The server counts across all cases, so only the difference tells how often this one
        // asked. It must be 1: the server did answer, and an answer without a usable package is
        // not tried again, unlike a lost connection.
        int before = server.RequestCount("config.json");
        LogCapture log;
        auto operation = AssetBundleManager::LoadAssetAsync("config.json", "config.json", AssetType::TextAsset);
        ASSERT_TRUE(testsupport::Pump(world, [&] { return operation->IsDone(); }));
        EXPECT_EQ(operation->DownloadingError().value_or(""), c.expected);
        EXPECT_TRUE(log.Has(LogType::Error, c.expected));
        EXPECT_EQ(log.Count(LogType::Info, "[AssetBundleManager] Retry download config.json"), 0u);
        EXPECT_EQ(server.RequestCount("config.json"), before + 1);
        EXPECT_EQ(AssetBundleManager::ReferenceCount("config.json"), -1);
    }
}

TEST_F(AssetBundleManagerTest, RetryAfterANetworkErrorStillChecksTheCrc)
{
    LoadCrcList();
    // The first attempt is dropped and leads to a retry; the second is answered with the wrong
    // content. The retry has to carry the checksum of the first attempt along, or the damaged
    // package would be accepted.
    server.QueueFaults("config.json", { Fault::Drop, Fault::BadCrc });
    LogCapture log;
    auto operation = AssetBundleManager::LoadAssetAsync("config.json", "config.json", AssetType::TextAsset);
    ASSERT_TRUE(testsupport::Pump(world, [&] { return operation->IsDone(); }));
    EXPECT_EQ(log.Count(LogType::Info, "[AssetBundleManager] Retry download config.json"), 1u);
    EXPECT_EQ(operation->DownloadingError().value_or(""), "config.json is not a valid asset bundle. Code : 200");
    EXPECT_EQ(AssetBundleManager::ReferenceCount("config.json"), -1);
}

TEST_F(AssetBundleManagerTest, OperationsOnAPackageSeeItsDependencysError)
{
    // Only the dependency fails, while the package asked for is available. The operation takes
    // over the error with the dependency's name in it and gives no asset, so the caller never gets
    // a truck without its materials.
    server.SetFault("materials", Fault::NotFound);
    auto operation = AssetBundleManager::LoadAssetAsync("truck.prefab", "truck.prefab", AssetType::Prefab);
    ASSERT_TRUE(testsupport::Pump(world, [&] { return operation->IsDone(); }));
    EXPECT_EQ(operation->DownloadingError().value_or(""), "materials is not a valid asset bundle. Code : 404");
    EXPECT_FALSE(operation->GetAsset<services::PrefabAsset>());
}

TEST_F(AssetBundleManagerTest, LoadedAssetComesFromThePackageInMemory)
{
    auto operation = AssetBundleManager::LoadAssetAsync("truck.prefab", "truck.prefab", AssetType::Prefab);
    ASSERT_TRUE(testsupport::Pump(world, [&] { return operation->IsDone(); }));
    EXPECT_FALSE(operation->DownloadingError());
    auto prefab = operation->GetAsset<services::PrefabAsset>();
    ASSERT_TRUE(prefab);
    EXPECT_EQ(prefab->Root().name, "Truck");
    // The operation took one reference for the caller. It stays after the asset has been handed
    // out, so the caller has to release the package.
    EXPECT_EQ(AssetBundleManager::ReferenceCount("truck.prefab"), 1);
}

TEST_F(AssetBundleManagerTest, DisposeImmediateUnloadsReleasedPackagesOnly)
{
    AssetBundleManager::LoadAssetBundle("config.json");
    AssetBundleManager::LoadAssetBundle("horn");
    ASSERT_TRUE(Loaded("config.json") && Loaded("horn"));
    AssetBundleManager::UnloadAssetBundle("config.json");
    // A name waiting for disposal that is not in memory. It is reported and removed like the
    // others, so the table ends up empty. The horn package still has its reference and is not
    // touched.
    AssetBundleManager::S().m_DictDispose["ghost"] = 0.0f;
    LogCapture log;
    AssetBundleManager::DisposeImmediate();
    EXPECT_EQ(AssetBundleManager::ReferenceCount("config.json"), -1);
    EXPECT_EQ(AssetBundleManager::ReferenceCount("horn"), 1);
    EXPECT_TRUE(AssetBundleManager::S().m_DictDispose.empty());
    EXPECT_TRUE(log.Has(LogType::Error, "[AssetBundleManager] Requesting dispose asset ghost, but it is not found!"));
}

TEST_F(AssetBundleManagerTest, DisposalOfANameNotInMemoryIsReportedOnce)
{
    AssetBundleManager::S().m_DictDispose["ghost"] = 0.0f;
    LogCapture log;
    // Ten seconds are well past the release wait. The entry has to leave the table when it is
    // first reported, or the message would come back in later frames.
    Wait(10.0f);
    EXPECT_EQ(
        log.Count(LogType::Error, "[AssetBundleManager] Requesting dispose asset ghost, but it is not found!"), 1u);
}

TEST_F(AssetBundleManagerTest, DownloadedVersionIsServedFromTheDeviceCacheNextTime)
{
    AssetBundleManager::LoadAssetBundle("config.json");
    ASSERT_TRUE(Loaded("config.json"));
    std::string hash = AssetBundleManager::AssetBundleManifestObject()->GetAssetBundleHash("config.json");
    // The cache files each version under its package name and hash. A new version gets another
    // hash and so another path, which keeps an outdated copy from being used in its place.
    EXPECT_TRUE(fs::exists(persistent.Path() / "PackageCache" / "config.json" / hash));
    {
        // The second world starts with nothing in memory and shares only the folder on disk with
        // the first. It loads the package under the same hash, and the server's count stays at 1,
        // so the package came from the cache.
        engine::World second;
        services::HostPlatform::Of(second).persistentDataPath = persistent.Path().string();
        AssetBundleManager::SetSourceAssetBundleURL(Root() + "/AssetBundles/");
        auto manifest = AssetBundleManager::Initialize();
        ASSERT_TRUE(testsupport::Pump(second, [&] { return manifest->IsDone(); }));
        AssetBundleManager::LoadAssetBundle("config.json");
        ASSERT_TRUE(testsupport::Pump(second, [&] { return AssetBundleManager::ReferenceCount("config.json") >= 0; }));
    }
    EXPECT_EQ(server.RequestCount("config.json"), 1);
}

TEST_F(AssetBundleManagerTest, ScenesOpenReplacingOrAddedToTheOpenOnes)
{
    // The replacing load further down destroys this node, so the test looks it up by name from
    // then on and never uses the pointer.
    engine::Node* old = world.CreateNode("OldRoot");
    // With true the scene's roots join those already open, so the old root is still there. The
    // next load passes false and closes them all, except the manager's own node, which has to
    // survive because it is carrying out the load.
    auto additive = AssetBundleManager::LoadLevelAsync("gis.scenic", "GIS", true);
    ASSERT_TRUE(testsupport::Pump(world, [&] { return additive->IsDone(); }));
    EXPECT_FALSE(additive->DownloadingError());
    EXPECT_TRUE(world.FindRoot("Terrain"));
    EXPECT_TRUE(world.FindRoot("OldRoot"));
    EXPECT_TRUE(world.Find("Lights/Sun"));

    auto replace = AssetBundleManager::LoadLevelAsync("gis.scenic", "GIS", false);
    ASSERT_TRUE(testsupport::Pump(world, [&] { return replace->IsDone(); }));
    EXPECT_EQ(world.SceneName(), "GIS");
    EXPECT_FALSE(world.FindRoot("OldRoot"));
    EXPECT_TRUE(world.FindRoot("AssetBundleManager")); // kept across scene loads
    // Exactly one mesh source is left although the same scene was opened twice, so the copy from
    // the first load went away with the rest.
    ASSERT_EQ(world.FindComponents<services::MeshSource>().size(), 1u);
    EXPECT_TRUE(world.FindComponents<services::MeshSource>()[0]->Mesh()); // resolved like a prefab's
    (void)old;

    LogCapture log;
    // The package itself loads, but it holds no scene of this name. The operation still finishes,
    // with the reason in its error.
    auto missing = AssetBundleManager::LoadLevelAsync("gis.scenic", "Tunnel", false);
    ASSERT_TRUE(testsupport::Pump(world, [&] { return missing->IsDone(); }));
    EXPECT_EQ(missing->DownloadingError().value_or(""), "Scene Tunnel is not in asset bundle gis.scenic.");
}

TEST_F(AssetBundleManagerTest, RefusedNamesAndLoadsBeforeTheManifestTakeNoReference)
{
    LogCapture log;
    auto bad = AssetBundleManager::LoadAssetAsync("../etc/passwd", "x", AssetType::Any);
    // Done straight away, without a frame: the name with its parent folders is refused before a
    // request is made. No reference was taken, so the caller has none to give back.
    EXPECT_TRUE(bad->IsDone());
    EXPECT_FALSE(bad->ReferenceTaken());
    EXPECT_TRUE(log.Has(LogType::Error, "[AssetBundleManager] Refused asset bundle name: ../etc/passwd"));

    // Without a manifest the dependencies of a package are unknown, so the load ends at once. It
    // must leave neither a fetch nor a pending count behind, or a later arrival would be credited
    // with a reference that nobody holds.
    AssetBundleManager::SetAssetBundleManifestObject(nullptr);
    auto early = AssetBundleManager::LoadAssetAsync("config.json", "config.json", AssetType::TextAsset);
    EXPECT_TRUE(early->IsDone());
    EXPECT_TRUE(log.Has(LogType::Error,
        "[AssetBundleManager] Please initialize AssetBundleManifest by calling AssetBundleManager.Initialize()"));
    EXPECT_FALSE(AssetBundleManager::IsFetching("config.json"));
    EXPECT_FALSE(AssetBundleManager::S().m_DictReferenceInLoading.count("config.json"));
}

TEST(AssetBundleLocalTest, PackagesReadFromALocalFolderAndMissingOnesFail)
{
    engine::World world;
    services::RegisterServicesClasses();
    // No server is involved: the packages are read from the sample folder through a file address,
    // and the manager adds the platform's folder name itself.
    AssetBundleManager::SetSourceAssetBundleURL("file://" + testsupport::SamplePacked().string() + "/");
    AssetBundleManager::SetIsLoadingFromLocal(true);
    auto manifest = AssetBundleManager::Initialize();
    ASSERT_TRUE(testsupport::Pump(world, [&] { return manifest->IsDone(); }));
    ASSERT_TRUE(AssetBundleManager::AssetBundleManifestObject());
    auto text = AssetBundleManager::LoadAssetAsync("config.json", "config.json", AssetType::TextAsset);
    ASSERT_TRUE(testsupport::Pump(world, [&] { return text->IsDone(); }));
    ASSERT_TRUE(text->GetAsset<services::TextAsset>());
    EXPECT_NE(text->GetAsset<services::TextAsset>()->Text().find("Sample configuration"), std::string::npos);

    LogCapture log;
    auto missing = AssetBundleManager::LoadAssetAsync("nothere", "nothere", AssetType::Any);
    ASSERT_TRUE(testsupport::Pump(world, [&] { return missing->IsDone(); }));
    std::string path = testsupport::SamplePacked().string() + "/Android/nothere";
    EXPECT_EQ(missing->DownloadingError().value_or(""),
        "Failed downloading bundle nothere from file://" + path + ": Unable to read file " + path);
    // A file that cannot be read is treated like a lost connection and tried three more times
    // before the error is final.
    EXPECT_EQ(log.Count(LogType::Info, "[AssetBundleManager] Retry download nothere"), 3u);
}

TEST(AssetBundleUtilityTest, PlatformFoldersAndAddresses)
{
    engine::World world;
    auto& host = services::HostPlatform::Of(world);
    host.dataPath = "/data/app/view.apk";
    host.persistentDataPath = "/data/files";
    EXPECT_EQ(Utility::GetPlatformName().value_or(""), "Android");
    EXPECT_EQ(Utility::GetStreamingAssetsPath(), "/data/app/view.apk!/assets/AssetBundles/");
    EXPECT_EQ(Utility::GetPersistentDataPath(), "/data/files/AssetBundles/");
    // With true the first argument is not used and the address leads into the app archive; with
    // false the given path only gets the file scheme in front.
    EXPECT_EQ(Utility::AppendFileProtocal("/x/", true), "jar:file:///data/app/view.apk!/assets/AssetBundles/");
    EXPECT_EQ(Utility::AppendFileProtocal("/x/", false), "file:///x/");
    // Turns an address inside the archive into a path: the scheme goes away, and so does the
    // exclamation mark between the archive and its content, so b.apk!/assets becomes b.apk/assets.
    EXPECT_EQ(services::PackageFetch::LocalPath("jar:file:///a/b.apk!/assets/AssetBundles/Android/x"),
        "/a/b.apk/assets/AssetBundles/Android/x");
    // A platform without a bundle folder gives an empty optional, not a default name, so the
    // caller has to handle that case.
    EXPECT_FALSE(Utility::GetPlatformForAssetBundles(services::RuntimePlatform::LinuxPlayer));
    EXPECT_EQ(Utility::GetPlatformForAssetBundles(services::RuntimePlatform::WindowsEditor).value_or(""), "Windows");
    std::string name = "Truck.PreFab";
    Utility::ToLower(name);
    EXPECT_EQ(name, "truck.prefab");
}

TEST(AssetBundleUtilityTest, DevelopmentServerAddressAndLogMode)
{
    engine::World world;
    testsupport::TempDir app;
    auto& host = services::HostPlatform::Of(world);
    host.dataPath = app.Path().string();
    host.SetPlatform(services::RuntimePlatform::WindowsPlayer);
    host.streamingAssetsPath = "/opt/view/streaming";
    LogCapture log;
    // The server address is read from a text file in the app's Resources folder. That file does
    // not exist yet, so the first call only logs an error.
    AssetBundleManager::SetDevelopmentAssetBundleServer();
    EXPECT_TRUE(log.Has(LogType::Error, "[AssetBundleManager] Development Server URL could not be found."));
    EXPECT_EQ(AssetBundleManager::BaseDownloadingURL(), "");
    fs::create_directories(app.Path() / "Resources");
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before it is read. The blanks and the line break around the address have to be trimmed, or
    // the platform folder added to it would give an unusable address.
    std::ofstream(app.Path() / "Resources" / "AssetBundleServerURL.txt") << "  http://127.0.0.1:8000/\n";
    AssetBundleManager::SetDevelopmentAssetBundleServer();
    EXPECT_EQ(AssetBundleManager::BaseDownloadingURL(), "http://127.0.0.1:8000/Windows/");
    // Unlike the server address, this one gets no platform folder: it is the streaming path
    // followed by the given directory.
    AssetBundleManager::SetSourceAssetBundleDirectory("/Bundles/");
    EXPECT_EQ(AssetBundleManager::BaseDownloadingURL(), "file:///opt/view/streaming/Bundles/");

    // The missing address file has already logged an error, so the list is emptied first. In this
    // mode the information and the warning are dropped, and the one entry left carries the
    // manager's prefix.
    log.Clear();
    AssetBundleManager::SetLogMode(LogMode::JustErrors);
    AssetBundleManager::Log(LogType::Info, "quiet");
    AssetBundleManager::Log(LogType::Warning, "quiet too");
    AssetBundleManager::Log(LogType::Error, "loud");
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].text, "[AssetBundleManager] loud");
}

TEST(AssetBundleVariantTest, PicksTheBestActiveVariant)
{
    engine::World world;
    auto manifest = std::make_shared<services::AssetBundleManifest>();
    manifest->SetVariants({ "ui.sd", "ui.hd", "icons.hd" });
    AssetBundleManager::SetAssetBundleManifestObject(manifest);
    // The order of the active variants is their rank. For ui.xx only the part before the dot
    // counts, so ui.sd and ui.hd are the candidates, and ui.hd wins because hd comes first.
    // icons.hd has another base name and does not take part, and a name without variants comes
    // back unchanged.
    AssetBundleManager::SetActiveVariants({ "hd", "sd" });
    EXPECT_EQ(AssetBundleManager::RemapVariantName("ui.xx"), "ui.hd");
    EXPECT_EQ(AssetBundleManager::RemapVariantName("other"), "other");
    // With no active variant none of the candidates matches. The first one in the manifest's
    // order, ui.sd, is taken with a warning, so a package can still be loaded.
    AssetBundleManager::SetActiveVariants({});
    LogCapture log;
    EXPECT_EQ(AssetBundleManager::RemapVariantName("ui"), "ui.sd");
    EXPECT_TRUE(log.Has(LogType::Warning,
        "Ambigious asset bundle variant chosen because there was no matching "
        "active variant: ui.sd"));
}

} // namespace
