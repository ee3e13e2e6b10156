#include "HttpFixture.h"

#include "framework/Keystone.h"
#include "framework/QMgrBehaviour.h"

#include <gtest/gtest.h>

namespace {

class PostingManager : public QMgrBehaviour {
public:
    int ManagerId() const override { return 13000; }
};

struct TrackedRequestTest : HttpFixture {
    PostingManager* manager = nullptr;
    void SetUp() override
    {
        HttpFixture::SetUp();
        RegisterFrameworkClasses();
        manager = world.CreateNode("Managers")->AddComponent<PostingManager>();
    }
};

TEST_F(TrackedRequestTest, FinishedRequestLeavesTheListBeforeTheCallerHearsOfIt)
{
    std::vector<XHttpManager::Request> handles(2);
    std::vector<int> trackedInCallback;
    auto tracked = [&](size_t i) {
        const auto& list = manager->TrackedHttpRequests();
        trackedInCallback.push_back(int(std::count(list.begin(), list.end(), handles[i])));
        // Stopping it from inside its own callback does nothing more.
        manager->StopHttpRequest(handles[i]);
    };
    handles[0] = manager->Post(
        Op("Ping"), nullptr, [&](const QBody&) { tracked(0); }, nullptr, true);
    handles[1] = manager->GetText(backend.FileUrl("missing.json"), nullptr, [&] { tracked(1); });
    ASSERT_EQ(manager->TrackedHttpRequests().size(), 2u);
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(trackedInCallback, (std::vector<int> { 0, 0 }));
    EXPECT_TRUE(manager->TrackedHttpRequests().empty());
}

TEST_F(TrackedRequestTest, StopHttpRequestStopsOnlyTrackedRequests)
{
    backend.SetFault(sample::BackendFault::Slow);
    auto foreign = http->Post(Op("Ping"), nullptr, nullptr, nullptr, true);
    auto own = manager->Post(Op("Ping"), nullptr, nullptr, nullptr, true);
    manager->StopHttpRequest(foreign);
    EXPECT_EQ(foreign->State(), XHttpRequestState::Requesting);
    manager->StopHttpRequest(own);
    EXPECT_EQ(own->State(), XHttpRequestState::Dirty);
    EXPECT_TRUE(manager->TrackedHttpRequests().empty());

    // Dropped by the client without a callback: gone from the list at the next tracked start.
    auto dropped = manager->Post(Op("Ping"), nullptr, nullptr, nullptr, true);
    http->StopRequest(dropped);
    manager->Post(Op("Ping"), nullptr, nullptr, nullptr, true);
    EXPECT_EQ(manager->TrackedHttpRequests().size(), 1u);
    manager->StopAllHttpRequest();
    EXPECT_TRUE(manager->TrackedHttpRequests().empty());
    EXPECT_EQ(http->RequestingCount(), 1u); // the foreign one
}

TEST_F(TrackedRequestTest, DestroyedManagerStopsItsRequestsAndHearsNothing)
{
    backend.SetFault(sample::BackendFault::Slow);
    backend.SetSlowMilliseconds(300);
    int calls = 0;
    auto running = manager->Post(
        Op("Ping"), nullptr, [&](const QBody&) { ++calls; }, [&] { ++calls; }, true);
    http->MaxRequestingCount(1);
    auto waiting = manager->GetText(
        backend.FileUrl("Ping.json"), [&](const QBody&) { ++calls; }, [&] { ++calls; });
    world.Destroy(manager);
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(running->State(), XHttpRequestState::Dirty);
    EXPECT_EQ(waiting->State(), XHttpRequestState::Dirty);
    backend.ReleaseSlow();
    for (int i = 0; i < 20; ++i)
        world.Step(1.0f / 60.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(http->RequestingCount() + http->WaitingCount(), 0u);
}

TEST_F(TrackedRequestTest, WithoutClientNothingIsTracked)
{
    world.Destroy(http->GetNode());
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(manager->Post(Op("Ping"), nullptr, nullptr, nullptr, true), nullptr);
    EXPECT_TRUE(HasError("XHttpManager is null! Request is not sent : " + Op("Ping")));
    EXPECT_TRUE(manager->TrackedHttpRequests().empty());
}

} // namespace
