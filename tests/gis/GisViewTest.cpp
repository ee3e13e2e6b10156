/*
 * Runs the GIS view through opening, failure, height changes, overview, closing and reopening, and
 * judges it by the order of the trace, the view's conditions and the nodes that exist afterwards.
 * Tests that need another configuration edit config before they open, because the manager holds
 * the same object. Whatever depends on loaded assets is waited for with Pump, while answers to
 * events are checked directly after Send. Checks that nothing happens run a fixed number of frames
 * instead, as there is no event to wait for.
 */
#include "GisViewFixture.h"

#include "gis/GISOverviewPresent.h"
#include "gis/TerrainColliderPresent.h"

#include "services/streaming/DynamicSceneManager.h"

#include <algorithm>

using namespace gistest;

namespace {

// The scale event 9015 comes from the stepping of the world, so how often it appears depends on
// how many frames the loads take. Exact comparisons of the trace leave it out.
std::vector<std::string> Without9015(const std::vector<std::string>& trace)
{
    std::vector<std::string> out;
    for (const std::string& line : trace)
        if (line != "9015")
            out.push_back(line);
    return out;
}

// Gives null when the view has no such module or its present is of another type, so tests assert
// on the result before using it.
template <class T> T* PresentOf(GisView* view, const std::string& module)
{
    QViewModuleBase* m = view->GetViewModule(module);
    return m ? dynamic_cast<T*>(m->ViewModulePresent()) : nullptr;
}

} // namespace

TEST_F(GisViewFixture, OpensInOrderOnASteppedClock)
{
    Open();
    // The test sends 7001(1) itself; the rest follows from the request and that event. The host
    // gets its "1000" once the terrain is there and roaming has begun, before the streamed scene
    // has finished loading, and 8003 closes the list.
    const std::vector<std::string> expected = { "9034", "9042", "9043", "7003", "7001(1)", "8001", "8017",
        "TERRAIN_MODEL_LOAD_SUCCESS", "9001 Roaming", "\"1000\"", "DYNAMIC_SCENE_LOADED", "8003" };
    EXPECT_EQ(Without9015(trace), expected) << log.Dump();
    EXPECT_EQ(view->ViewModuleNames(),
        (std::vector<std::string> { "StaticTerrainModule", "TerrainColliderModule", "GISOverviewModule",
            "ProbeTerrainModule", "ProbeStreamingModule" }));
    EXPECT_TRUE(log.Has(engine::LogType::Info, "Change FSM GIS state : Idle -> Roaming"));
    ASSERT_NE(view->DynamicSceneManagerNow(), nullptr);
    EXPECT_EQ(view->DynamicSceneManagerNow()->GetNode()->GetName(), "DynamicSceneManager");
    EXPECT_EQ(view->DynamicSceneManagerNow()->EachBlockRange(), 2000);
    EXPECT_EQ(State(), XFSMStateGIS::Roaming);
}

TEST_F(GisViewFixture, WithoutReturnToTheSavedPositionNo8017IsSent)
{
    Open(false);
    EXPECT_FALSE(Has("8017"));
    EXPECT_TRUE(Has("8001"));
}

TEST_F(GisViewFixture, OtherScenesOtherViewsAndALateSceneEventDoNothing)
{
    OpenUpToScene();
    Send(QEventID::OnChangeSceneSuccess, QBody(SceneType::BIMTunnel));
    EXPECT_FALSE(Has("8001"));
    size_t modules = view->ViewModuleCount();
    // The same configuration, but with 11000 as the last argument where Send gives 0. It must add
    // no modules and ask for no second scene change.
    QMsgCenter::Instance()->SendEvent(QEventID::OnReceivedViewConfig, QBody(QViewConfig::FromJson(kViewConfig)), 11000);
    EXPECT_EQ(view->ViewModuleCount(), modules);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "7003"), 1);
    // The view is closed between the request for the scene and its arrival, so the late event must
    // neither set up the camera nor report to the host.
    Send(QEventID::ResetGIS);
    SceneLoaded(); // closed meanwhile
    EXPECT_FALSE(Has("8001"));
    EXPECT_FALSE(Has("\"1000\""));
}

TEST_F(GisViewFixture, AMissingViewConfigurationFailsTheConfigurationAndSendsNo1000)
{
    Send(QEventID::InitGIS, QBody(true));
    FakeHttp::Call* call = http->Find("config_view_gis.json");
    ASSERT_NE(call, nullptr);
    auto failed = call->failed;
    failed();
    // The condition has to be present with a false status: a failed download counts as finished
    // without success, not as still pending.
    const InternalConditionData* condition = view->GetInternalCondition(InternalConditionType::BIM_CONFIG_LOADED);
    ASSERT_NE(condition, nullptr);
    EXPECT_FALSE(condition->status);
    EXPECT_TRUE(log.Has(engine::LogType::Error, "QViewConfig is null!"));
    EXPECT_FALSE(Has("7003"));
}

TEST_F(GisViewFixture, AStreamingFailureAfter1000IsLoggedAndReportedWith10001)
{
    config->assetName = std::vector<std::string> { "NoSuchStreaming" };
    OpenUpToScene();
    SceneLoaded();
    ASSERT_TRUE(Pump([&] {
        // rfind with position 0 tests whether the line starts with this prefix. The message after
        // "#@" is left open.
        return std::any_of(
            trace.begin(), trace.end(), [](const std::string& l) { return l.rfind("\"10001#@", 0) == 0; });
    })) << log.Dump();
    EXPECT_TRUE(Has("\"1000\""));
    EXPECT_FALSE(Has("8003"));
    const InternalConditionData* condition = view->GetInternalCondition(InternalConditionType::DYNAMIC_SCENE_LOADED);
    ASSERT_NE(condition, nullptr);
    EXPECT_FALSE(condition->status);
}

struct HeightRow {
    float height;
    XFSMStateGIS state;
};

TEST_F(GisViewFixture, OneThresholdSwitchesBothWaysWithinTheFrame)
{
    Open();
    // The rows run in order on one view, each starting from the state the last one left. 3000
    // itself already belongs to the overview, 3500 changes nothing, and 2999.9 is enough to go
    // back, so there is no band between the two limits.
    const std::vector<HeightRow> rows = { { 2999.0f, XFSMStateGIS::Roaming }, { 3000.0f, XFSMStateGIS::Overview },
        { 3500.0f, XFSMStateGIS::Overview }, { 2999.9f, XFSMStateGIS::Roaming } };
    for (const HeightRow& row : rows) {
        SetHeight(row.height);
        // Cleared for each row, so after the loop the trace holds the events of the last row
        // alone.
        trace.clear();
        world.Step(0.02f);
        EXPECT_EQ(State(), row.state) << row.height;
    }
    // The last row came back down: 9015, then the change with 9033 0.
    EXPECT_EQ(Without9015(trace), (std::vector<std::string> { "9001 Roaming", "9033 0" }));
    SetHeight(3000.0f);
    trace.clear();
    world.Step(0.02f);
    ASSERT_GE(trace.size(), 3u);
    EXPECT_EQ(trace[0], "9015");
    EXPECT_EQ(trace[1], "9001 Overview");
    EXPECT_EQ(trace[2], "9033 1");
}

TEST_F(GisViewFixture, OverviewHeightZeroGivesOverviewOnTheFirstFrame)
{
    // The limit itself counts as overview, so with 0 a camera at any height from 0 upwards is in
    // overview from the start.
    config->overviewPosY = 0.0f;
    Open();
    EXPECT_EQ(State(), XFSMStateGIS::Overview);
    EXPECT_TRUE(Has("9033 1"));
}

TEST_F(GisViewFixture, OverviewRequestedBeforeTheModelArrivesShowsItOnArrivalWithItsTerrainSwitch)
{
    OpenUpToScene();
    // Both switches are sent before the scene is reported loaded, so no overview model exists yet.
    // The present has to remember them and apply them when the model arrives.
    Send(QEventID::ShowGisOverviewModel, QBody(1));
    Send(QEventID::ShowTerrain, QBody(0));
    SceneLoaded();
    auto* overview = PresentOf<GISOverviewPresent>(view, "GISOverviewModule");
    ASSERT_NE(overview, nullptr);
    ASSERT_TRUE(Pump([&] { return overview->bInit(); })) << log.Dump();
    engine::Node* model = overview->OverviewModelRootObj();
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->ActiveSelf());
    ASSERT_NE(model->Find("Model/Terrains"), nullptr);
    EXPECT_FALSE(model->Find("Model/Terrains")->ActiveSelf());
    ASSERT_NE(overview->ModelRootObj(), nullptr);
    // The overview model and the detailed model root take turns: while one is shown, the other is
    // switched off.
    EXPECT_FALSE(overview->ModelRootObj()->ActiveSelf());
    Send(QEventID::ShowTerrain, QBody(1));
    EXPECT_TRUE(model->Find("Model/Terrains")->ActiveSelf());
    Send(QEventID::ShowGisOverviewModel, QBody(0));
    EXPECT_FALSE(model->ActiveSelf());
    EXPECT_TRUE(overview->ModelRootObj()->ActiveSelf());
}

TEST_F(GisViewFixture, WithoutAnOverviewAssetTheOverviewChangesNothing)
{
    config->assetNameOverview.clear();
    Open();
    auto* overview = PresentOf<GISOverviewPresent>(view, "GISOverviewModule");
    ASSERT_NE(overview, nullptr);
    Send(QEventID::ShowGisOverviewModel, QBody(1));
    EXPECT_FALSE(overview->bInit());
    EXPECT_EQ(overview->OverviewModelRootObj(), nullptr);
}

TEST_F(GisViewFixture, CloseDestroysOverviewAndColliderAndReopeningMakesANewStreamingObject)
{
    Open();
    auto* overview = PresentOf<GISOverviewPresent>(view, "GISOverviewModule");
    auto* collider = PresentOf<TerrainColliderPresent>(view, "TerrainColliderModule");
    ASSERT_NE(overview, nullptr);
    ASSERT_NE(collider, nullptr);
    ASSERT_TRUE(Pump([&] { return overview->bInit() && collider->bInit(); })) << log.Dump();
    engine::Handle<engine::Node> overviewModel(overview->OverviewModelRootObj());
    engine::Handle<engine::Node> colliderModel(collider->ColliderObj());
    ASSERT_TRUE(colliderModel->ActiveSelf());
    // A node that the view did not create; closing must leave it alone.
    engine::Handle<engine::Node> terrain(world.CreateNode("Terrain"));
    engine::Handle<Trellis::Runtime::DynamicSceneManager> first(view->DynamicSceneManagerNow());
    Send(QEventID::ResetGIS);
    world.Step(0.02f);
    EXPECT_EQ(overviewModel.Get(), nullptr);
    EXPECT_EQ(colliderModel.Get(), nullptr);
    EXPECT_NE(terrain.Get(), nullptr);
    EXPECT_EQ(State(), XFSMStateGIS::Idle);
    EXPECT_EQ(view->Config(), nullptr);
    // a scene change takes the streaming object with it
    world.Destroy(first->GetNode());
    world.Step(0.02f);
    // Open looks for 7003 and 8003 in the trace, and the lines of the first opening would satisfy
    // it at once.
    trace.clear();
    Open();
    ASSERT_NE(view->DynamicSceneManagerNow(), nullptr);
    EXPECT_NE(view->DynamicSceneManagerNow(), first.Get());
}

TEST_F(GisViewFixture, TheColliderLoadsActiveAndAConfigurationWithoutOneLoadsNothing)
{
    config->collider.clear();
    Open();
    auto* collider = PresentOf<TerrainColliderPresent>(view, "TerrainColliderModule");
    ASSERT_NE(collider, nullptr);
    // Twenty frames give a load started by mistake the time to show itself.
    for (int i = 0; i < 20; ++i)
        world.Step(0.02f);
    EXPECT_FALSE(collider->bInit());
    EXPECT_EQ(collider->ColliderObj(), nullptr);
}

TEST_F(GisViewFixture, ConfiguredAssetNamesArePlainNames)
{
    // One name climbs out of its folder, the other is a full address. Both must be refused as
    // asset names, which shows as an error in the log.
    config->collider = "../GIS_TerrainCollider";
    config->assetNameOverview = "http://x/GIS_Overview";
    Open();
    for (int i = 0; i < 10; ++i)
        world.Step(0.02f);
    EXPECT_TRUE(log.Has(engine::LogType::Error, "Refused asset name: ../GIS_TerrainCollider"));
    EXPECT_TRUE(log.Has(engine::LogType::Error, "Refused asset name: http://x/GIS_Overview"));
}
