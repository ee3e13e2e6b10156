// The structure scene: its opening road, the static answer files, the location requests, the
// two-state display-mode machine and the reset.

#include "../bridgescene/BridgeFixture.h"

#include "bridge/structure/BIMStructureManager.h"
#include "bridge/structure/BIMStructureView.h"
#include "bridge/structure/StructureClasses.h"

#include <fstream>
#include <sstream>

namespace structuretest {
namespace {

using bridgetest::FakeHttp;
using S = XFSMStateBIMStructure;

// Ends in a slash because file names follow it directly, as the GET lines in the expected traces
// show.
const char* kRoot = "http://h/Config/";
// Its viewConfig names the next file to be requested, and its assetName must match the prefab key
// registered in SetUp.
const char* kConfig = R"({"viewConfig":"view_structure.json","assetName":["BIMStructure_ST01"],"loadingTime":1,
  "cameraConfig":{"cameraObjName":""},
  "uiData":{"arrayStructureLocationData":[{"name":"B1","distance":30},{"name":"B2","distance":40}]}})";
const char* kViewConfig = R"({"arrayViewModuleConfig":[{"view":"BIMStructureView","arrayViewModulePlatformData":[
  {"arrayPlatform":[11],"arrayViewModuleData":[]}]}]})";
// Two results of bim id B1 (the view keeps the first) and two of project 31 (the manager keeps
// the first); a wall without its unit gets the structure's.
const char* kScheme = R"({"total_count":3,"result":[
  {"bridge_project_id":31,"bridge_project_name":"站房","bridge_project_bim_id":"B1",
   "details":[{"bridge_component_type":8,"rate_daily_progress_detail_unit":"",
     "bridge_component_number_process":[{"bridge_component_number":"W-1","bridge_component_state":2}]}]},
  {"bridge_project_id":32,"bridge_project_name":"收费岛","bridge_project_bim_id":"B1","details":[]},
  {"bridge_project_id":31,"bridge_project_name":"重复","bridge_project_bim_id":"B2","details":[]},
  {"bridge_project_id":33,"bridge_project_name":"无模型","bridge_project_bim_id":"","details":[]}]})";
// The dates are out of order and 20240205 comes twice, so the lower bound can't be taken from the
// first entry and four results make three snapshots.
const char* kRange = R"({"result":[
  {"time":20240205,"detail_sub_project":[]},{"time":20240110,"detail_sub_project":[]},
  {"time":20240205,"detail_sub_project":[{"bridge_project_bim_id":"second"}]},{"time":20240301,"detail_sub_project":[]}]})";
// The second entry carries nothing but its number; the answer as a whole must still be read.
const char* kDetail = R"({"result":[{"bridge_component_number":"W-1","finish_num":2.5,"bridge_component_state":2},
  {"bridge_component_number":"W-2"}]})";

// Runs the manager and the view against a fake HTTP client and a hand-built model. Requests and
// events go into the one trace, so a test can check their order relative to each other. The raw
// pointers are only borrowed from the nodes and the root that created the objects.
struct StructureFixture : uitest::UIFixture {
    FakeHttp* http = nullptr;
    BIMStructureManager* manager = nullptr;
    BIMStructureView* view = nullptr;
    std::vector<std::string> trace;

    void SetUp() override
    {
        UIFixture::SetUp();
        RegisterStructureClasses();
        SystemManager::URL_PREFIX_CONFIG = kRoot;
        http = world.CreateNode("Http")->AddComponent<FakeHttp>();
        http->trace = &trace;
        // Requests now end up in the fake, where they wait until a test answers or fails them.
        IXHttpClient::SetCurrent(http);
        // Stands in for the model asset. The node names matter: the tests look up
        // Model/Structures/B1/wall/W-1, and B1 is also the bim id used in the scheme.
        loader->prefabs["BIMStructure_ST01"] = [](engine::World& w) {
            engine::Node* top = w.CreateNode("BIMStructure_ST01(Clone)");
            engine::Node* b1 = w.CreateNode("B1", w.CreateNode("Structures", w.CreateNode("Model", top)));
            auto concrete = engine::Material::Create("Pipeline/Lit");
            concrete->name = "Concrete";
            // A separate object with the same name as the first material, so a comparison of
            // addresses can tell which of the two was kept.
            auto twin = engine::Material::Create("Pipeline/Lit");
            twin->name = "Concrete";
            engine::Node* wall = w.CreateNode("wall", b1);
            w.CreateNode("W-1", wall)->AddComponent<engine::MeshRenderer>()->sharedMaterials = { concrete };
            engine::Node* hidden = w.CreateNode("W-2", wall);
            hidden->AddComponent<engine::MeshRenderer>()->sharedMaterials = { twin };
            hidden->SetActive(false);
            return top;
        };
        auto* centre = QMsgCenter::Instance();
        // The handler copies the name because it runs long after this call has returned. An int
        // body is added to the label, as in 17015(1); with any other body, or none, the bare label
        // is recorded.
        auto note = [&](auto id, std::string name) {
            centre->RegisterEvent(id, OnEvent::Make(this, name, [this, name](int, QMsg* msg) {
                if (const int* value = msg ? msg->Body.As<int>() : nullptr)
                    trace.push_back(name + "(" + std::to_string(*value) + ")");
                else
                    trace.push_back(name);
            }));
        };
        for (auto [id, name] : { std::pair { QEventID::OpenBIMStructureView, "17010" },
                 std::pair { QEventID::RequestViewConfig, "9042" }, std::pair { QEventID::OnReceivedViewConfig, "9043" },
                 std::pair { QEventID::ChangeSceneToBIMStructure, "7007" },
                 std::pair { QEventID::CloseBIMStructureView, "17011" },
                 std::pair { QEventID::ShowStructureProgress, "17015" },
                 std::pair { QEventID::OnStructureBimDetailSchemeLoaded, "17009" },
                 std::pair { QEventID::OnTimeDataLoaded, "5007" } })
            note(id, name);
        centre->RegisterEvent(QEventIDCamera::SetCameraConfig,
            OnEvent::Make(this, "8001", [this](int, QMsg*) { trace.push_back("8001"); }));
        // A missing body or one of another type is traced as "?", so it shows up as a mismatch in
        // the expected trace.
        centre->RegisterEvent(QEventID::ChangeStructureLocation, OnEvent::Make(this, "17013", [this](int, QMsg* msg) {
            auto* location = msg ? msg->Body.As<BIMStructureLocationData>() : nullptr;
            trace.push_back("17013 " + (location ? location->name : std::string("?")));
        }));
        // Also records the state changes that a test sends itself through ChangeState.
        centre->RegisterEvent(QEventID::ChangeFSMStateBIMStructure, OnEvent::Make(this, "17001", [this](int, QMsg* msg) {
            auto* data = msg ? msg->Body.As<XFSMStateDataBIMStructure>() : nullptr;
            trace.push_back("17001 " + (data ? std::string(ToString(data->state)) : std::string("?")));
        }));
        // Replies are written as the command number, then "#@" and the text if the data is a
        // string, for example "reply 7000#@1230".
        centre->RegisterEvent(QEventID::SendCommand, OnEvent::Make(this, "5000", [this](int, QMsg* msg) {
            auto* reply = msg->Body.As<APICommandData>();
            const std::string* text = reply ? reply->data.As<std::string>() : nullptr;
            trace.push_back("reply " + std::to_string(int(reply->command)) + (text ? "#@" + *text : std::string()));
        }));
        manager = root->CreateManager<BIMStructureManager>();
        root->CreateManager<RequestManager>();
        view = root->CreateView<BIMStructureView>();
        // A fatal failure in SetUp makes the test framework skip the test body, which would
        // otherwise use these pointers.
        ASSERT_NE(manager, nullptr);
        ASSERT_NE(view, nullptr);
        Send(QEventID::SetUserData, std::string(R"({"userid":"u1","organ_node":1,"config_gis":"g.json"})"));
        Send(QEventID::InitManagerConfig, std::string(kRoot));
        auto tags = std::make_shared<TagDataDict>();
        // Opening looks a unit up by its tag name, so the tags must be sent before any
        // InitBIMStructure. BAD points outside the config folder and serves the test of refused
        // file names.
        for (auto [name, file] : { std::pair { "ST01", "ST01.json" }, std::pair { "BAD", "../ST01.json" } }) {
            auto tag = std::make_shared<TagData>();
            tag->name = name;
            tag->urlConfig = file;
            QueryUnitUnionResult unit;
            // Comes back as the text of the 7000 reply and as project_unit_id in the posted
            // inspection request.
            unit.unit_id = 1230;
            unit.unit_name = "收费站";
            unit.unit_project_tag = name;
            tag->projectData = std::make_shared<const QueryUnitUnionResult>(unit);
            (*tags)[name] = tag;
        }
        Send(QEventID::SetTagConfigToBIM, QBody(tags));
    }
    // The prefix is shared by the whole program and outlives the fixture, so it is emptied for the
    // tests that follow.
    void TearDown() override { SystemManager::URL_PREFIX_CONFIG.clear(); }

    void Send(QEventID id, QBody body = {}) { QMsgCenter::Instance()->SendEvent(id, std::move(body), 0); }
    // Returns false if no matching request was made, so an ASSERT_TRUE around it also proves that
    // the GET was sent.
    bool AnswerGet(const std::string& end, const std::string& text)
    {
        FakeHttp::Call* call = http->Find(end);
        if (!call)
            return false;
        // The callback is copied first because running it can start another request: the answer to
        // ST01.json leads to the GET of view_structure.json. The copy does not depend on the call
        // record staying as it is.
        auto ok = call->ok;
        ok(QBody(text));
        return true;
    }
    void ChangeState(S state) { Send(QEventID::ChangeFSMStateBIMStructure, QBody(XFSMStateDataBIMStructure::Allocate(state, {}))); }
    // The road up to the loaded model and the scheme.
    void Open(const char* scheme = kScheme)
    {
        // Every step waits for the one before it: the config names the view file, the view file
        // leads to the scene change, and the test then reports that change as done. A failed
        // ASSERT here leaves only Open, not the test that called it.
        Send(QEventID::InitBIMStructure, std::string("ST01"));
        ASSERT_TRUE(AnswerGet("ST01.json", kConfig));
        ASSERT_TRUE(AnswerGet("view_structure.json", kViewConfig));
        Send(QEventID::OnChangeSceneSuccess, QBody(SceneType::BIMStructure));
        Finish();
        ASSERT_TRUE(AnswerGet(BIMStructureManager::SCHEME_FILE, scheme));
    }
    // Looks through what has been logged so far in the test, so it tells that a message appeared
    // but not at which step.
    bool HasError(const std::string& text) const { return log.Has(engine::LogType::Error, text); }
    bool HasInfo(const std::string& text) const { return log.Has(engine::LogType::Info, text); }
};

TEST_F(StructureFixture, OpeningRoadRunsInOrderAndRepliesOnceThePanelHasClosed)
{
    Open();
    const std::vector<std::string> expected { "GET http://h/Config/ST01.json", "17010", "9042",
        "GET http://h/Config/view_structure.json", "9043", "7007",
        "GET http://h/Config/QueryStructureBimSchemeResponse.json", "8001", "17001 Progress", "17015(1)" };
    // The whole trace is compared, so an extra, missing or reordered event fails as well. No reply
    // is in it yet.
    EXPECT_EQ(trace, expected);
    EXPECT_EQ(loader->started.front(), "UI_Loading");
    EXPECT_TRUE(manager->IsInit());
    EXPECT_TRUE(view->IsInit()) << log.Dump();
    EXPECT_EQ(manager->FSMBIMStructure().CurState(), S::Progress);
    EXPECT_TRUE(HasInfo("Change FSM BIMStructure state : Idle -> Progress"));
    // The structure materials, inactive ones included, the first of a name kept.
    ASSERT_EQ(view->DictMaterials()->dictMaterials.size(), 1u);
    // Compares addresses, since both materials are called Concrete and their names could not tell
    // them apart.
    EXPECT_EQ(view->DictMaterials()->dictMaterials.get("Concrete")->get(),
        view->ModelRoot()->Find("Model/Structures/B1/wall/W-1")->GetComponent<engine::MeshRenderer>()->sharedMaterials[0].get());
    // Only the closing of the loading panel releases the reply, which carries the unit id 1230.
    view->OnLoadingPanelClosed();
    EXPECT_EQ(trace.back(), "reply 7000#@1230");
}

TEST_F(StructureFixture, RepeatedIdsKeepTheFirstResult)
{
    Open();
    EXPECT_TRUE(HasError("Structure sub project is exists! 重复"));
    // The four results have the project ids 31, 32, 31 and 33, so three entries remain.
    ASSERT_EQ(manager->DictStructureBimSchemeResult().size(), 3u);
    EXPECT_EQ(manager->DictStructureBimSchemeResult().at(31).bridge_project_name, "站房");
    // Units are filled by type from the structure table.
    EXPECT_EQ(manager->DictStructureBimSchemeResult().at(31).details[0].rate_daily_progress_detail_unit, "个");
    EXPECT_TRUE(HasError("bridge_project_bim_id is null! 33"));
    const auto& results = view->DictQueryProgressRateSummaryResult()->results;
    // The view keys by bim id and drops other entries than the manager: 32 repeats B1 and goes,
    // while the second 31 brings the new id B2 and stays. Project 33 is reported above and not
    // stored.
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results.get("B1")->bridge_project_id, 31);
}

TEST_F(StructureFixture, ALocationAskedForEarlyIsAppliedOnceTheViewIsReady)
{
    // The request is logged as failed but also remembered; Open then ends with the location event
    // for project 31.
    Send(QEventID::APIChangeStructureLocation, QBody(31));
    EXPECT_TRUE(HasError("Change bridge location failed! Structure view has not been initialized. 31"));
    Open();
    EXPECT_EQ(trace.back(), "17013 B1");
    // Project 32 shares bim id B1, whose first result (31) the view kept.
    Send(QEventID::APIChangeStructureLocation, QBody(32));
    EXPECT_TRUE(HasInfo("ChangeStructureLocation failed! Can not find bridge id : 32"));
    // Unlike 32, this id is not in the scheme at all; both cases end in the same message and send
    // no location event.
    Send(QEventID::APIChangeStructureLocation, QBody(99));
    EXPECT_TRUE(HasInfo("ChangeStructureLocation failed! Can not find bridge id : 99"));
    EXPECT_EQ(trace.back(), "17013 B1");
}

TEST_F(StructureFixture, TheMachineHasIdleAndProgressOnly)
{
    // Before the module is open, a change is refused whatever the target state is.
    ChangeState(S::Progress);
    EXPECT_TRUE(HasError("Can not change state while BIMStructure module is not initialized!"));
    Open();
    // Timeline is a valid state value, but the machine has no transition to it, so the current
    // state must stay as it was.
    ChangeState(S::Timeline); // host 7100
    EXPECT_TRUE(HasError("Can not find target state Timeline in current state Progress translation!"));
    EXPECT_EQ(manager->FSMBIMStructure().CurState(), S::Progress);
    ChangeState(S::Idle);
    // Leaving Progress switches the progress display off, the counterpart of the 17015(1) sent on
    // entering it.
    EXPECT_EQ(trace.back(), "17015(0)");
    EXPECT_EQ(manager->FSMBIMStructure().CurState(), S::Idle);
}

TEST_F(StructureFixture, TheRangeFileAnswersTheTimelineWithItsBounds)
{
    Open();
    // A bound of 0 means not set and is filled from the earliest or latest snapshot; any other
    // value is kept. In the second case the start stays 20240101, although the first snapshot is
    // from 20240110, and the end becomes 20240301. The last case has no result list at all, which
    // counts as a failure, unlike an empty list.
    struct Case {
        const char* answer;
        int start, end;
        int expectedStart, expectedEnd;
        size_t snapshots;
        bool answered;
    };
    const Case cases[] = {
        { kRange, 0, 0, 20240110, 20240301, 3, true },
        { kRange, 20240101, 0, 20240101, 20240301, 3, true },
        // An empty answer keeps the bounds and has no snapshots.
        { R"({"result":[]})", 0, 20240401, 0, 20240401, 0, true },
        { R"({"total_count":0})", 0, 0, 0, 0, 0, false },
    };
    for (const Case& c : cases) {
        auto data = std::make_shared<UI_TimelineData>();
        data->totalStartTime = c.start;
        data->totalEndTime = c.end;
        const size_t before = trace.size();
        // The manager fills the same object that the test holds, so the results are read from data
        // after the answer.
        Send(QEventID::RequestStructureBimSchemeRange, QBody(data));
        ASSERT_TRUE(AnswerGet(BIMStructureManager::SCHEME_RANGE_FILE, c.answer));
        // The size check keeps a 5007 left by an earlier case from counting as this one's answer.
        EXPECT_EQ(trace.size() > before && trace.back() == "5007", c.answered) << c.answer;
        EXPECT_EQ(data->totalStartTime, c.expectedStart) << c.answer;
        EXPECT_EQ(data->totalEndTime, c.expectedEnd) << c.answer;
        // Three rather than four, because the repeated date shares one entry.
        EXPECT_EQ(data->dictTimeData.size(), c.snapshots) << c.answer;
    }
    EXPECT_TRUE(HasError("QueryStructureBimSchemeRangeResponse is null!"));
}

TEST_F(StructureFixture, TheFirstSnapshotOfADateWins)
{
    Open();
    auto data = std::make_shared<UI_TimelineData>();
    Send(QEventID::RequestStructureBimSchemeRange, QBody(data));
    ASSERT_TRUE(AnswerGet(BIMStructureManager::SCHEME_RANGE_FILE, kRange));
    // The dictionary holds its snapshots through a base type, so the cast also checks that the
    // right record type was stored.
    auto* snapshot = dynamic_cast<QueryStructureBimSchemeRangeResult*>(data->dictTimeData.get(20240205)->get());
    ASSERT_NE(snapshot, nullptr);
    // The later entry of this date has one sub project, so an empty list proves that it did not
    // replace the first.
    EXPECT_TRUE(snapshot->detail_sub_project.empty());
}

TEST_F(StructureFixture, AComponentsDetailIsDownloadedOnce)
{
    Open();
    engine::Node* wall = view->ModelRoot()->Find("Model/Structures/B1/wall/W-1");
    // Each pick sends a new data object for the same component, so a result can't simply be left
    // over from the pick before.
    auto pick = [&] {
        auto data = std::make_shared<UI_StructureInfoData>();
        data->unitTransform = wall;
        data->structure_component_number = "W-1";
        Send(QEventID::RequestStructureBimDetailScheme, QBody(data));
        return data;
    };
    auto first = pick();
    ASSERT_TRUE(AnswerGet(BIMStructureManager::DETAIL_SCHEME_FILE, kDetail));
    ASSERT_NE(first->result, nullptr);
    EXPECT_EQ(first->result->finish_num, 2.5f);
    // No answer is given this time: the result has to come from the cache. The count of GETs stays
    // at 1 while the loaded event 17009 is sent a second time.
    pick();
    EXPECT_EQ(http->Count(BIMStructureManager::DETAIL_SCHEME_FILE), 1u);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "17009"), 2);
    EXPECT_EQ(manager->CachedInfoCount(), 1u);

    // Names no component, so the cached W-1 does not serve it; an answer without entries is then
    // reported as an error.
    auto other = std::make_shared<UI_StructureInfoData>();
    Send(QEventID::RequestStructureBimDetailScheme, QBody(other));
    ASSERT_TRUE(AnswerGet(BIMStructureManager::DETAIL_SCHEME_FILE, R"({"result":[]})"));
    EXPECT_TRUE(HasError("Structure unit json has not been imported to server!"));
}

TEST_F(StructureFixture, ResetStopsTheDownloadRepliesNothingAndClosesTheView)
{
    Send(QEventID::InitBIMStructure, std::string("ST01"));
    Send(QEventID::ResetBIMStructure);
    // The return value is ignored on purpose: whether or not the call can still be found after the
    // reset, a late answer must not carry the opening any further.
    AnswerGet("ST01.json", kConfig);
    EXPECT_EQ(trace, std::vector<std::string> { "GET http://h/Config/ST01.json" });
    EXPECT_FALSE(manager->IsInit());

    // A reset in the middle of a download must leave the manager able to open again.
    Open();
    trace.clear();
    Send(QEventID::ResetBIMStructure);
    // The machine goes back to Idle first, which switches the progress display off, and only then
    // is the view closed.
    EXPECT_EQ(trace, (std::vector<std::string> { "17001 Idle", "17015(0)", "17011" }));
    EXPECT_FALSE(manager->IsInit());
    EXPECT_FALSE(view->IsInit());
    EXPECT_TRUE(manager->DictStructureBimSchemeResult().empty());
    // The reply was still waiting for the panel when the reset came, so closing the panel now must
    // not send it.
    view->OnLoadingPanelClosed();
    EXPECT_EQ(trace.back(), "17011") << "no 7000 after a reset";
}

TEST_F(StructureFixture, BadTagsAndFailuresOpenNothing)
{
    Send(QEventID::InitBIMStructure, std::string());
    EXPECT_TRUE(HasError("Initialize BIMStructure failed! project_unit_id is null!"));
    Send(QEventID::InitBIMStructure, std::string("STX"));
    EXPECT_TRUE(HasError("TagData is not found! STX"));
    Send(QEventID::InitBIMStructure, std::string("BAD"));
    EXPECT_TRUE(HasError("Load bim structure config failed! urlConfig is not a plain file name."));
    // All three openings are refused before any request goes out, and none of them sends a reply.
    EXPECT_TRUE(trace.empty());

    Send(QEventID::InitBIMStructure, std::string("ST01"));
    // Here the request does go out and fails. The next opening with the same tag shows that the
    // failure does not block a new try.
    http->Find("ST01.json")->failed();
    EXPECT_TRUE(HasError("Load bim structure config failed!"));

    // Without the prefab both config files still load, and the opening fails only at the model,
    // after the scene change. This failure is answered with a reply that names the asset.
    loader->prefabs.clear();
    Send(QEventID::InitBIMStructure, std::string("ST01"));
    ASSERT_TRUE(AnswerGet("ST01.json", kConfig));
    ASSERT_TRUE(AnswerGet("view_structure.json", kViewConfig));
    Send(QEventID::OnChangeSceneSuccess, QBody(SceneType::BIMStructure));
    Finish();
    EXPECT_EQ(trace.back(), "reply 10001#@Load bim structure model failed! BIMStructure_ST01");
}

TEST_F(StructureFixture, InspectionsArePostedForTheOpenUnitAndTheStateColoursKept)
{
    // With no unit open there is no id to ask for, so nothing may be posted.
    Send(QEventID::RequestInspection);
    EXPECT_EQ(http->Count("?op=QueryInspectionRectificationUnit"), 0u);
    auto colours = std::make_shared<BIMUnitStateDict>();
    (*colours)[1].stateName = "Processing";
    // Sent before opening. The config downloaded by Open has no state colours of its own, so the
    // ones set earlier must be carried over into it.
    Send(QEventID::SetStructureUnitStateConfig, QBody(colours));
    Open();
    EXPECT_EQ(manager->Config()->dictBIMUnitStateData.at(1).stateName, "Processing");
    Send(QEventID::RequestInspection);
    EXPECT_EQ(trace.back(), R"(POST QueryInspectionRectificationUnit {"project_unit_id":1230,"tunnel_id":0})");
}

// The sample's three static files read into their records.
TEST(StructureSampleTest, TheStaticAnswerFilesRead)
{
    // A missing file gives an empty text, on which the JSON parser throws, so the test fails
    // instead of going on without data.
    auto read = [](const char* name) {
        std::ifstream file(std::string(CV_SAMPLE_CONFIG) + "/" + name);
        std::stringstream text;
        text << file.rdbuf();
        return nlohmann::json::parse(text.str());
    };
    QueryStructureBimSchemeResponse scheme;
    ASSERT_TRUE(scheme.ReadJson(read(BIMStructureManager::SCHEME_FILE)));
    // Fatal, because the lines below index into the list.
    ASSERT_EQ(scheme.result.size(), 2u);
    EXPECT_EQ(scheme.result[0].details[1].bridge_component_type, StructureUnitType::wall);
    EXPECT_EQ(scheme.result[0].details[1].bridge_component_number_process[3].bridge_component_number, "W-4");
    QueryStructureBimDetailSchemeResponse detail;
    ASSERT_TRUE(detail.ReadJson(read(BIMStructureManager::DETAIL_SCHEME_FILE)));
    EXPECT_EQ(detail.result.at(0).bridge_component_number, "W-1");
    QueryStructureBimSchemeRangeResponse range;
    ASSERT_TRUE(range.ReadJson(read(BIMStructureManager::SCHEME_RANGE_FILE)));
    // The list may be absent, which is different from being empty, so its presence is checked
    // before it is used.
    ASSERT_TRUE(range.result);
    EXPECT_EQ(range.result->at(2).time, 20240301);
    EXPECT_EQ(ToString(StructureUnitType::elevator_machine_room), "elevator_machine_room");
    // The cast goes through the number, so both enums must keep the same numbering or the Chinese
    // names will belong to the wrong types.
    EXPECT_EQ(ToString(StructureUnitType_CN(int(StructureUnitType::enclosing_wall))), "外墙");
}

} // namespace
} // namespace structuretest
