/*
 * Checks how a behaviour keeps track of the loads and HTTP requests it started, against a real
 * resource manager and a test server. A load enters its owner's list when it starts and leaves it
 * before the callback runs; cancelling works through the owner, and destroying the owner cancels
 * what is still pending. Slow faults hold answers back so that a test can act in between, and are
 * cleared before pumping to the end.
 */
#include "../services/TestSupport.h"

#include "sample/backend/SampleBackend.h"
#include "services/XResourceManager.h"
#include "services/bridge/XResourceLoaderBridge.h"
#include "services/http/XHttpManager.h"

#include "framework/Keystone.h"
#include "framework/QMgrBehaviour.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/net/WebTransport.h"

#include <gtest/gtest.h>

using namespace Trellis::Runtime;
using assetserver::Fault;
using engine::LogType;

namespace {

// Adds nothing but an id, so what the tests see is the tracking of the base class.
class LoadingManager : public QMgrBehaviour {
public:
    int ManagerId() const override { return 6000; }
};

class TrackedLoadTest : public testsupport::ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        RegisterFrameworkClasses();
        XResourceLoaderBridge::Install();
        services::HostPlatform::Of(world).processorCount = 8;
        facade = XResourceManager::Initialize(
            Root(), [this] { ++initialized; }, nullptr, false);
        ASSERT_TRUE(testsupport::Pump(world, [this] { return initialized > 0; }));
        owner = world.CreateNode("Owner")->AddComponent<LoadingManager>();
        other = world.CreateNode("Other")->AddComponent<LoadingManager>();
    }
    bool PumpUntilIdle()
    {
        return testsupport::Pump(world, [this] { return !facade->IsLoading(); });
    }

    engine::LogCapture log;
    XResourceManager* facade = nullptr;
    LoadingManager* owner = nullptr;
    LoadingManager* other = nullptr;
    int initialized = 0;
};

TEST_F(TrackedLoadTest, FinishedLoadLeavesTheListBeforeTheCallerHearsOfIt)
{
    std::vector<int> trackedInCallback;
    // Declared before the loads because the callbacks read them by reference; they run in a later
    // frame, when the handles have been assigned.
    QNodalBehaviour::LoadingRequest json, missing;
    auto count = [&](const QNodalBehaviour::LoadingRequest& r) {
        const auto& list = owner->TrackedLoadingRequests();
        trackedInCallback.push_back(int(std::count(list.begin(), list.end(), r)));
        owner->CancelLoadingRequest(r); // from inside its own callback: nothing
    };
    std::string text;
    // The comma runs both parts: the text is stored first, then the list is counted.
    json = owner->LoadJsonAsync(
        "Config", [&](const std::string& t) { text = t, count(json); }, nullptr);
    missing = owner->LoadPrefabAsync("Nothing", nullptr, [&] { count(missing); });
    EXPECT_EQ(owner->TrackedLoadingRequests().size(), 2u);
    ASSERT_TRUE(PumpUntilIdle());
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(trackedInCallback, (std::vector<int> { 0, 0 }));
    EXPECT_TRUE(owner->TrackedLoadingRequests().empty());
}

TEST_F(TrackedLoadTest, LoadRefusedAtOnceIsNotTracked)
{
    int failed = 0;
    // The path climbs out of the resource folder and is refused at once. The caller still hears of
    // it through the failure callback, by the next frame.
    auto request = owner->LoadPrefabAsync("../etc/passwd", nullptr, [&] { ++failed; });
    EXPECT_TRUE(owner->TrackedLoadingRequests().empty());
    world.Step(0.02f);
    EXPECT_EQ(failed, 1);
}

TEST_F(TrackedLoadTest, CancellingAnotherBehavioursLoadDoesNothing)
{
    server.SetFault("config.json", Fault::Slow);
    int loaded = 0;
    auto request = other->LoadJsonAsync(
        "Config", [&](const std::string&) { ++loaded; }, nullptr);
    // The handle belongs to the other behaviour, so the owner finds it missing from its list and
    // leaves it running; null is ignored the same way.
    owner->CancelLoadingRequest(request);
    owner->CancelLoadingRequest(nullptr);
    EXPECT_NE(request->State(), XLoadingRequestState::Dirty);
    server.ClearFaults();
    ASSERT_TRUE(PumpUntilIdle());
    EXPECT_EQ(loaded, 1);
}

TEST_F(TrackedLoadTest, LoadDroppedByTheLoaderLeavesTheListAtTheNextTrackedLoad)
{
    server.SetFault("config.json", Fault::Slow);
    auto dropped = owner->LoadJsonAsync("Config", nullptr, nullptr);
    // Cancelling at the facade bypasses the owner, whose list is then tidied when it starts its
    // next load.
    facade->CancelLoadingRequest(dropped);
    auto kept = owner->LoadJsonAsync("Config", nullptr, nullptr);
    EXPECT_EQ(owner->TrackedLoadingRequests(), (std::vector<QNodalBehaviour::LoadingRequest> { kept }));
    owner->CancelAllLoadingRequest();
    server.ClearFaults();
    ASSERT_TRUE(PumpUntilIdle());
}

TEST_F(TrackedLoadTest, DestroyedBehaviourCancelsItsPendingLoadsAndStopsItsRequests)
{
    sample::KeyPair keys = sample::GenerateKeyPair(1024);
    sample::SampleBackend backend(CV_SAMPLE_BACKEND_FIXTURES, keys.privatePem);
    backend.SetFault(sample::BackendFault::Slow);
    XHttpManager* http = XHttpManager::Initialize(nullptr);
    http->RSAPublicKey(keys.publicPem);
    http->RegisterHeader("userid", "u1");

    server.SetFault("truck.prefab", Fault::Slow);
    server.SetFault("config.json", Fault::Slow);
    int calls = 0;
    auto prefab = owner->LoadPrefabAsync(
        "Truck", [&](engine::Node*) { ++calls; }, [&] { ++calls; });
    auto json = owner->LoadJsonAsync(
        "Config", [&](const std::string&) { ++calls; }, [&] { ++calls; });
    auto post = owner->Post(
        backend.Url() + "?op=Ping", nullptr, [&](const QBody&) { ++calls; }, [&] { ++calls; });
    // Lets a frame pass so that the three requests are under way when their owner goes.
    world.Step(0.02f);
    ASSERT_EQ(owner->TrackedLoadingRequests().size(), 2u);
    ASSERT_EQ(owner->TrackedHttpRequests().size(), 1u);

    world.Destroy(owner->GetNode());
    world.Step(0.02f);
    EXPECT_EQ(prefab->State(), XLoadingRequestState::Dirty);
    EXPECT_EQ(json->State(), XLoadingRequestState::Dirty);
    EXPECT_EQ(post->State(), XHttpRequestState::Dirty);
    server.ClearFaults();
    backend.ReleaseSlow();
    ASSERT_TRUE(PumpUntilIdle());
    // The pump above waits for the resource loads alone, so these extra frames give a late HTTP
    // answer time to arrive.
    for (int i = 0; i < 10; ++i)
        world.Step(0.02f);
    // Success and failure callbacks share this counter: a destroyed owner must hear neither.
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(world.FindRoot("Truck"));
    EXPECT_EQ(http->RequestingCount(), 0u);
}

TEST_F(TrackedLoadTest, WithoutLoaderNothingIsTracked)
{
    IXResourceLoader::SetCurrent(nullptr);
    EXPECT_EQ(owner->LoadSceneAsync("GIS", nullptr, nullptr, false), nullptr);
    EXPECT_TRUE(log.Has(LogType::Error, "XResourceManager is null! Asset is not loaded : GIS"));
}

} // namespace
