/*
 * Runs the traffic assurance view against a loopback asset server and a fake HTTP client, from the
 * config download to streamed models and drawn paths. The manager loads the plans and asks for its
 * scene; the view then opens the panel, applies the plan's camera and streaming settings and draws
 * lines for the chosen path. Messages are noted in a trace and camera configs in a list, so that
 * order and number can be checked. Loading takes several frames, hence the pumping between steps.
 */
#include "../app/PanelFixture.h"
#include "../services/TestSupport.h"
#include "GisFixture.h"

#include "gis/ProjectViewClasses.h"
#include "gis/TrafficAssuranceManager.h"
#include "gis/TrafficAssuranceView.h"
#include "gis/UI_TrafficAssurance.h"

#include "app/SceneType.h"
#include "app/UI_Loading.h"

#include "assetserver/LoopbackAssetServer.h"
#include "services/HostPlatform.h"
#include "services/ServicesClasses.h"
#include "services/XResourceManager.h"
#include "services/camera/CameraConfig.h"
#include "services/camera/CameraControllerData.h"

#include "engine/render/LineRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using Trellis::Runtime::DynamicSceneManager;

const std::string kConfigFile = std::string(CV_SAMPLE_CONFIG) + "/config_traffic_assurance.json";
// Paths are given below the plan's root object, so the name of the plan itself is not part of
// them.
const std::string kPathA = "Models/Roads/TrafficRoadA/TrafficRoadA/Paths/东线保通";
const std::string kPathA2 = "Models/Roads/TrafficRoadA/TrafficRoadA/Paths/北口绕行";

struct TrafficAssuranceTest : paneltest::PanelFixture {
    testsupport::TempDir persistent;
    std::unique_ptr<assetserver::LoopbackAssetServer> server;
    gistest::FakeHttp* http = nullptr;
    TrafficAssuranceManager* manager = nullptr;
    TrafficAssuranceView* view = nullptr;
    std::vector<std::string> trace;
    std::vector<std::shared_ptr<CameraConfig>> cameras;

    void SetUp() override
    {
        paneltest::PanelFixture::SetUp();
        services::RegisterServicesClasses();
        RegisterProjectViewClasses();
        loader->prefabs["UI_TrafficAssurance"]
            = [](engine::World& w) { return paneltest::BuildSamplePrefab(w, "UI_TrafficAssurance"); };
        server = std::make_unique<assetserver::LoopbackAssetServer>(testsupport::SamplePacked().parent_path());
        ASSERT_TRUE(server->Start());
        // Set before the resource manager is initialised, so that it sees this test's own
        // temporary directory from the start.
        services::HostPlatform::Of(world).persistentDataPath = persistent.Path().string();
        int ready = 0;
        Trellis::Runtime::XResourceManager::Initialize(
            server->Url(""), [&] { ++ready; }, nullptr, false);
        // Initialisation finishes through a callback some frames later; nothing below can stream
        // before that.
        ASSERT_TRUE(Pump([&] { return ready > 0; }));
        http = world.CreateNode("Http")->AddComponent<gistest::FakeHttp>();
        // The fake becomes the current client before the manager exists, so the config request
        // cannot reach a real network.
        IXHttpClient::SetCurrent(http);
        manager = root->CreateManager<TrafficAssuranceManager>();
        view = root->CreateView<TrafficAssuranceView>();
        ASSERT_NE(manager, nullptr);
        ASSERT_NE(view, nullptr);
        auto* centre = QMsgCenter::Instance();
        centre->RegisterEvent(QEventID::SendCommand, OnEvent::Make(this, "5000", [this](int, QMsg* msg) {
            auto* reply = msg->Body.As<APICommandData>();
            trace.push_back(std::to_string(int(reply->command)));
        }));
        centre->RegisterEvent(QEventID::OnInitAnotherManager, OnEvent::Make(this, "4004", [this](int, QMsg* msg) {
            auto* data = msg->Body.As<WaitingManagerData>();
            // A report reads "4004 sender result receiver", for example "4004 15000 true 4000".
            trace.push_back("4004 " + std::to_string(data->senderMgrID) + " " + (data->bSuccess ? "true" : "false")
                + " " + std::to_string(data->receiverMgrID));
        }));
        centre->RegisterEvent(QEventID::ChangeSceneToTrafficAssurance,
            OnEvent::Make(this, "7008", [this](int, QMsg*) { trace.push_back("7008"); }));
        centre->RegisterEvent(QEventIDCamera::SetCameraConfig, OnEvent::Make(this, "8001", [this](int, QMsg* msg) {
            // Share keeps the config alive beyond the message, so tests can read it after the
            // event has been handled.
            cameras.push_back(msg->Body.Share<CameraConfig>());
        }));
        centre->RegisterEvent(
            QEventIDCamera::BindDynamicSceneManager, OnEvent::Make(this, "8003", [this](int, QMsg* msg) {
                auto* data = msg->Body.As<DynamicSceneManagerData>();
                // An event without a manager gets its own text, so a search for plain "8003" fails
                // in that case.
                trace.push_back(data && data->dsm ? "8003" : "8003 without manager");
            }));
    }
    void TearDown() override
    {
        // The view is closed while the world and the asset server still exist, and one more frame
        // lets the closing take effect.
        Send(QEventID::CloseTrafficAssuranceView);
        world.Step(0.02f);
    }
    bool Pump(const std::function<bool()>& done, int maxFrames = 600)
    {
        // The result tells whether the condition came true within the allowed frames, so callers
        // have to check it.
        return testsupport::Pump(world, done, maxFrames);
    }
    void Send(QEventID id, QBody body = {}) { QMsgCenter::Instance()->SendEvent(id, std::move(body), 0); }
    void MakeScene(bool withNow = true)
    {
        // The view finds its line templates in the scene by these names. Leaving out the "Now" one
        // produces the failing scene of a later test.
        for (const char* name : { "LineRenderer_Original", "LineRenderer_Now", "LineRenderer_Block" }) {
            if (!withNow && std::string(name) == "LineRenderer_Now")
                continue;
            world.CreateNode(name)->AddComponent<engine::LineRenderer>();
        }
        world.CreateNode("UI_PathBlock3D");
    }
    void LoadConfig()
    {
        Send(QEventID::InitManagerConfig, std::string("http://h/Config/"));
        ASSERT_TRUE(http->Find("config_traffic_assurance.json"));
        // The fake does not answer by itself; the test plays the server by calling the stored
        // callback. It is copied first, so the call does not depend on the entry staying in the
        // list.
        auto ok = http->Find("config_traffic_assurance.json")->ok;
        ok(QBody(gistest::ReadText(kConfigFile)));
        ASSERT_NE(manager->Config(), nullptr);
    }
    // 6000 up to the first plan's streamed model with its paths.
    void Open(bool withNow = true)
    {
        // Templates and config have to be in place before the scene success, because the view
        // needs both when it opens.
        MakeScene(withNow);
        LoadConfig();
        Send(QEventID::InitTrafficAssurance, std::string());
        Finish();
        Send(QEventID::OnChangeSceneSuccess, QBody(SceneType::TrafficAssurance));
        Finish();
        // Without the template no panel opens, so the waits below would fail; the caller checks
        // the outcome itself.
        if (!withNow)
            return;
        ASSERT_NE(view->Panel(), nullptr) << log.Dump();
        // The root object appears before its models do, so LoadModels still has to stream the
        // content that path lookups depend on.
        ASSERT_TRUE(Pump([&] { return view->ModelRoot() != nullptr; })) << log.Dump();
        LoadModels();
    }
    void LoadModels()
    {
        // Refreshing around the origin starts the loading of the blocks near it. The pump then
        // waits until nothing is in flight.
        view->StreamingManager()->Refresh(glm::vec3(0.0f));
        ASSERT_TRUE(Pump([&] { return !view->StreamingManager()->bIsLoading(); })) << log.Dump();
    }
};

} // namespace

TEST_F(TrafficAssuranceTest, ManagerReportsOncePerHandshakeAndLogsEmptyRootsAndFailedDownloads)
{
    LoadConfig();
    EXPECT_EQ(manager->Config()->arrayData.size(), 2u);
    // a later finish of the same handshake does not report again
    Send(QEventID::InitManagerConfig, std::string());
    EXPECT_TRUE(HasError("urlConfigPrefix is null or empty"));
    Send(QEventID::InitManagerConfig, std::string("http://h/Config/"));
    // The newest request is the one just sent, and its failure callback is run by hand.
    auto failed = http->calls.back().failed;
    failed();
    EXPECT_TRUE(HasError("Load traffic assurance config failed!"));
    // Three inits, one of them successful, leave a single report: neither the empty prefix nor the
    // failed download adds a second.
    EXPECT_EQ(trace, std::vector<std::string> { "4004 15000 true 4000" });
    EXPECT_EQ(http->calls.front().url, "http://h/Config/config_traffic_assurance.json");
}

TEST_F(TrafficAssuranceTest, OpensWithTheFirstPlansSceneCameraAndList)
{
    Open();
    EXPECT_EQ(trace.front(), "4004 15000 true 4000");
    EXPECT_NE(std::find(trace.begin(), trace.end(), "7008"), trace.end());
    EXPECT_NE(std::find(trace.begin(), trace.end(), "8003"), trace.end());
    ASSERT_EQ(cameras.size(), 1u);
    // The distance and the two streaming values below belong to the first plan; the next test
    // expects different ones for the second plan, 600, 400 and 2.
    EXPECT_EQ(cameras[0]->originalDistance, 700.0f);
    EXPECT_EQ(view->StreamingManager()->EachBlockRange(), 500);
    EXPECT_EQ(view->StreamingManager()->InsideOffset(), 1);
    // The view's root is the very object that the streaming manager keeps under the plan's name.
    EXPECT_EQ(view->ModelRoot(), view->StreamingManager()->GetRootObject("TrafficPlanA"));
    UI_TrafficAssurance* panel = view->Panel();
    ASSERT_EQ(panel->PathToggles().size(), 2u);
    EXPECT_EQ(panel->Dropdown_Scene->options().size(), 2u);
    auto* loading = UIMgr::GetPanel<UI_Loading>();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->Text_Content->text(), "国庆保通方案");
}

TEST_F(TrafficAssuranceTest, ChoosingTheSecondPlanReloadsWithItsSettingsAndListsItsPathsOff)
{
    Open();
    UI_TrafficAssurance* panel = view->Panel();
    // A path is drawn first, so that the check after the plan change has something to clear.
    panel->PathToggles()[0]->SetIsOn(true);
    ASSERT_EQ(view->Lines().size(), 3u);
    // Choosing entry 1 acts like a user's pick in the dropdown and takes effect at once for lines,
    // camera and streaming settings. The new root follows some frames later.
    panel->Dropdown_Scene->SetValue(1);
    EXPECT_TRUE(view->Lines().empty()) << "showing a plan clears the drawing";
    ASSERT_EQ(cameras.size(), 2u);
    EXPECT_EQ(cameras[1]->originalDistance, 600.0f);
    EXPECT_EQ(view->StreamingManager()->EachBlockRange(), 400);
    EXPECT_EQ(view->StreamingManager()->InsideOffset(), 2);
    ASSERT_TRUE(Pump([&] { return view->ModelRoot() != nullptr; }));
    EXPECT_EQ(view->ModelRoot()->GetName(), "TrafficPlanB");
    world.Step(0.02f);
    // The toggles are fetched again because the list now belongs to the second plan. No choice
    // carries over from the first.
    auto toggles = panel->PathToggles();
    ASSERT_EQ(toggles.size(), 2u);
    for (auto* toggle : toggles)
        EXPECT_FALSE(toggle->isOn());
}

TEST_F(TrafficAssuranceTest, DrawsThreeLinesAndMarkersAtTheBlocksEnds)
{
    Open();
    Send(QEventID::ChangeTrafficAssurancePath, kPathA);
    ASSERT_EQ(view->Lines().size(), 3u) << log.Dump();
    ASSERT_EQ(view->PathBlocks().size(), 2u);
    engine::Node* block = TrafficAssuranceView::FindPath(view->ModelRoot(), kPathA + "/Segment_2/Block");
    ASSERT_NE(block, nullptr);
    // The block has five points, so the markers stand at children 0 and 4, its first and last.
    EXPECT_EQ(view->PathBlocks()[0]->GetPosition(), block->GetChild(0)->GetPosition());
    EXPECT_EQ(view->PathBlocks()[1]->GetPosition(), block->GetChild(4)->GetPosition());
    EXPECT_EQ(view->Lines()[2]->positions.size(), 5u);
    EXPECT_TRUE(view->Lines()[0]->GetNode()->ActiveSelf());
    // a one-point block: its line, no markers
    Send(QEventID::ChangeTrafficAssurancePath, kPathA2);
    ASSERT_EQ(view->Lines().size(), 3u);
    // With a single point, start and end would coincide, so no pair of markers is placed and those
    // of the previous path are gone.
    EXPECT_EQ(view->Lines()[2]->positions.size(), 1u);
    EXPECT_TRUE(view->PathBlocks().empty());
}

TEST_F(TrafficAssuranceTest, RefusesPathsThatLeaveTheModelRootAndKeepsTheDrawing)
{
    Open();
    // A valid path is drawn first; each refused one must leave its three lines in place.
    Send(QEventID::ChangeTrafficAssurancePath, kPathA);
    // The first entry would lead back to an existing folder if ".." were resolved, yet it is
    // refused like the empty segment, the step out of the root and the missing name.
    for (const std::string& bad : { std::string("Models/../Models/Roads"), std::string("Models//Roads"),
             std::string("../TrafficPlanB"), std::string("Models/Nothing") }) {
        Send(QEventID::ChangeTrafficAssurancePath, bad);
        EXPECT_TRUE(HasError("Path is not found! TrafficPlanA/" + bad)) << bad;
        EXPECT_EQ(view->Lines().size(), 3u);
    }
}

TEST_F(TrafficAssuranceTest, TheSecondToggleSwitchesTheFirstOff)
{
    Open();
    auto toggles = view->Panel()->PathToggles();
    ASSERT_EQ(toggles.size(), 2u);
    // The entry's height shows its state: taller than 80 while its text is shown, exactly 80 when
    // folded.
    auto height = [](engine::ui::Toggle* t) { return engine::ui::RectTransform::Of(t->GetNode())->sizeDelta().y; };
    toggles[0]->SetIsOn(true);
    EXPECT_GT(height(toggles[0]), 80.0f);
    EXPECT_TRUE(toggles[0]->GetNode()->Find("Image_Selected/Text_Content")->ActiveSelf());
    toggles[1]->SetIsOn(true);
    // Nothing switches the first toggle off directly; turning on the second has to do it.
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_EQ(height(toggles[0]), 80.0f);
    EXPECT_FALSE(toggles[0]->GetNode()->Find("Image_Selected/Text_Content")->ActiveSelf());
    // The second path's block has one point against five on the first, so the count tells which
    // one was drawn.
    EXPECT_EQ(view->Lines()[2]->positions.size(), 1u) << "the second path is drawn";
}

TEST_F(TrafficAssuranceTest, NowTextureMovesBackOneLengthPerSecondAndStaysInsideOne)
{
    Open();
    Send(QEventID::ChangeTrafficAssurancePath, kPathA);
    // The running animation has already moved the texture, so the offset is set to zero for a
    // known start.
    view->MaterialNow()->SetTextureOffset("_BaseMap", { 0.0f, 0.0f });
    for (int i = 0; i < 5; ++i)
        world.Step(0.05f);
    // Five frames of 0.05 s make 0.25 s, so the offset is -0.25. The z component of _BaseMap_ST
    // holds the x offset.
    EXPECT_NEAR(view->MaterialNow()->GetVector("_BaseMap_ST").z, -0.25f, 1e-5f);
    // Another 3 s would bring an unwrapped offset to -3.25, so staying between -1 and 1 requires
    // wrapping.
    for (int i = 0; i < 60; ++i) {
        world.Step(0.05f);
        const float x = view->MaterialNow()->GetVector("_BaseMap_ST").z;
        ASSERT_TRUE(x > -1.0f && x < 1.0f) << x;
    }
}

TEST_F(TrafficAssuranceTest, SceneWithoutTheNowTemplateOpensNoPanel)
{
    Open(false);
    EXPECT_TRUE(HasError("LineRenderer_Now is not found!"));
    EXPECT_EQ(view->Panel(), nullptr);
    EXPECT_FALSE(view->IsDrawing());
}

TEST_F(TrafficAssuranceTest, BackRepliesAndChangesNothing)
{
    Open();
    Send(QEventID::ChangeTrafficAssurancePath, kPathA);
    // Messages from opening are dropped, so the trace shows what the button alone caused.
    trace.clear();
    view->Panel()->Button_Back->Press();
    EXPECT_EQ(trace, std::vector<std::string> { "6001" });
    // The button just tells the host. Drawing goes on until the host answers with a reset.
    EXPECT_EQ(view->Lines().size(), 3u);
    EXPECT_TRUE(view->IsDrawing());
    Send(QEventID::ResetTrafficAssurance);
    EXPECT_FALSE(view->IsDrawing());
    EXPECT_TRUE(view->Lines().empty());
}

TEST_F(TrafficAssuranceTest, PlanWithoutStreamedObjectsTakesItsConfigurationsRoot)
{
    MakeScene();
    // The plan is handed straight to the view, without the manager's download, so it can name a
    // scene that has no streamed objects.
    auto config = std::make_shared<TrafficAssuranceConfig>();
    TrafficAssuranceData plan;
    plan.name = "empty";
    plan.arraySceneConfig = { "TrafficPlanEmpty" };
    plan.EachBlockRange = 100;
    config->arrayData = { plan };
    Send(QEventID::OpenTrafficAssuranceView, QBody(config));
    Send(QEventID::OnChangeSceneSuccess, QBody(SceneType::TrafficAssurance));
    Finish();
    // No streamed object will ever bring a root along, so it has to come from the scene
    // configuration's name. Without that the wait would run out of frames.
    ASSERT_TRUE(Pump([&] { return view->ModelRoot() != nullptr; })) << log.Dump();
    EXPECT_EQ(view->ModelRoot(), view->StreamingManager()->GetRootObject("TrafficPlanEmpty"));
}
