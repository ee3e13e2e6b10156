/*
 * Runs the scene manager against packages served over loopback and checks what the host and the
 * views are told. Requests go in as events or through ChangeScene; replies to the host and the
 * events 7001 and 7002 are gathered in one sequence, so their relative order is tested too.
 * Loading takes several frames, so each test pumps the world until it is idle before it compares.
 */
#include "AppFixture.h"

#include "../services/TestSupport.h"

#include "app/SceneManager.h"
#include "app/SceneType.h"

#include "services/HostPlatform.h"
#include "services/XResourceManager.h"
#include "services/bridge/XResourceLoaderBridge.h"

namespace {

using Trellis::Runtime::XResourceManager;

class SceneManagerTest : public AppFixture {
protected:
    SceneManagerTest()
        : server(testsupport::SamplePacked().parent_path())
    {
    }
    void SetUp() override
    {
        ASSERT_TRUE(server.Start());
        AppFixture::SetUp();
        // A package cache of its own: no package loads from an earlier run.
        services::HostPlatform::Of(world).persistentDataPath = cache.Path().string();
        Trellis::Runtime::XResourceLoaderBridge::Install();
        int initialized = 0;
        facade = XResourceManager::Initialize(server.Url(""), [&] { ++initialized; }, nullptr, false);
        // Initialization ends in a callback, so the world is pumped until it has run; the scene
        // manager is created only afterwards.
        ASSERT_TRUE(testsupport::Pump(world, [&] { return initialized > 0; }));
        scenes = root->CreateManager<SceneManager>();
        for (int id : { 7001, 7002 })
            recorder->RegisterEvent(id, OnEvent::Make(this, "scene", [this](int eventId, QMsg* msg) {
                // The body names the scene, loaded for 7001 and failed for 7002; a missing or
                // different body is written as "?".
                const SceneType* type = msg ? msg->Body.As<SceneType>() : nullptr;
                sequence.push_back(std::to_string(eventId) + " " + (type ? std::string(ToString(*type)) : "?"));
            }));
        // Events and replies in one sequence.
        HostActivity::SetMethod(world, "_ExecuteCommand", [this](const std::string& text) {
            replies.push_back(text);
            sequence.push_back("<- " + text);
        });
    }
    bool PumpIdle()
    {
        // Neither the manager nor the facade may have a load under way, so a late callback would
        // already be in the sequence.
        return testsupport::Pump(world, [this] { return !scenes->IsLoading() && !facade->IsLoading(); });
    }
    void Send(int eventId, QBody body = {}) { root->SendEvent(eventId, std::move(body)); }

    assetserver::LoopbackAssetServer server;
    testsupport::TempDir cache;
    XResourceManager* facade = nullptr;
    SceneManager* scenes = nullptr;
    std::vector<std::string> sequence;
};

TEST_F(SceneManagerTest, EmptySceneRepliesSevenThenRunsItsActionThenRepliesTwo)
{
    Send(7000, QBody(std::function<void()>([this] { sequence.push_back("completion"); })));
    ASSERT_TRUE(PumpIdle());
    // The number after 7#@ is the scene: 0 for Empty here, 1 for GIS and 8 for TunnelPrediction in
    // the tests below.
    EXPECT_EQ(sequence, (std::vector<std::string> { "<- 7#@0", "7001 Empty", "completion", "<- 2" }));
    EXPECT_EQ(world.SceneName(), "Empty");
}

TEST_F(SceneManagerTest, EmptySceneWithAnotherBodyStillRepliesTwo)
{
    // A bool is no completion function, so nothing runs between 7001 and reply 2.
    Send(7000, QBody(true));
    ASSERT_TRUE(PumpIdle());
    EXPECT_EQ(sequence, (std::vector<std::string> { "<- 7#@0", "7001 Empty", "<- 2" }));
}

TEST_F(SceneManagerTest, SceneRequestLoadsItsSceneAndTellsTheViews)
{
    Send(7003, QBody(std::string("ignored")));
    ASSERT_TRUE(PumpIdle());
    // Reply 2 belongs to the empty scene; GIS ends with 7001.
    EXPECT_EQ(sequence, (std::vector<std::string> { "<- 7#@1", "7001 GIS" }));
    EXPECT_EQ(world.SceneName(), "GIS");
}

TEST_F(SceneManagerTest, TwoRequestsInOneFrameReportOnlyTheSecond)
{
    Send(7003);
    Send(7000);
    ASSERT_TRUE(PumpIdle());
    EXPECT_EQ(log.Count(engine::LogType::Error, "Cancel loading scene : gis.scenic"), 1u) << log.Dump();
    // Both requests are answered with 7 at once, but the replaced GIS load never reaches 7001.
    EXPECT_EQ(sequence, (std::vector<std::string> { "<- 7#@1", "<- 7#@0", "7001 Empty", "<- 2" }));
}

TEST_F(SceneManagerTest, FailingSceneGivesReplySevenEventErrorAndMessage)
{
    // The prediction scene's package is not found.
    server.SetFault("tunnelprediction.scenic", assetserver::Fault::NotFound);
    Send(7010);
    ASSERT_TRUE(PumpIdle());
    EXPECT_EQ(sequence,
        (std::vector<std::string> { "<- 7#@8", "7002 TunnelPrediction", "<- 10001#@Load scene failed! TunnelPrediction" }));
    EXPECT_TRUE(HasError("Load scene failed! TunnelPrediction"));
    EXPECT_FALSE(scenes->IsLoading());
}

TEST_F(SceneManagerTest, ReplacedStartupLoadStillRunsItsCompletionButNotReplyTwo)
{
    Send(7000, QBody(std::function<void()>([this] { sequence.push_back("completion"); })));
    Send(7003);
    ASSERT_TRUE(PumpIdle());
    // The completion stands between the two 7 replies: replacing the load runs it, before GIS is
    // even announced.
    EXPECT_EQ(sequence, (std::vector<std::string> { "<- 7#@0", "completion", "<- 7#@1", "7001 GIS" }));
}

TEST_F(SceneManagerTest, CancelledLoadNeverCallsBack)
{
    int loaded = 0, failed = 0;
    // The second load is made to fail so that a failure callback wrongly kept from the first would
    // be counted.
    server.SetFault("tunnelprediction.scenic", assetserver::Fault::NotFound);
    scenes->ChangeScene(SceneType::GIS, [&] { ++loaded; }, [&](SceneType) { ++failed; });
    scenes->ChangeScene(SceneType::TunnelPrediction, nullptr, nullptr);
    ASSERT_TRUE(PumpIdle());
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(failed, 0);
    // With null callbacks event 7002 is still sent, but not the 10001 message that follows a
    // failed event 7010.
    EXPECT_EQ(sequence, (std::vector<std::string> { "<- 7#@1", "<- 7#@8", "7002 TunnelPrediction" }));
}

} // namespace
