/*
 * Checks the simulation manager from the outside: a test sends events, answers the recorded
 * requests by hand and then compares urls, log lines, traced events and the manager's state. The
 * tests cover opening, loading and saving the document, mode switches, path editing, tunnel
 * progress and building data. Those that need an initialised manager start with Open, while those
 * about early or refused input send just the events they need. Tables of cases handle the texts
 * that are split into a number or file name and further parts.
 */
#include "SimFixture.h"

#include "sim/QuerySimStructureResponse.h"
#include "sim/SimTunnelProgressGroup.h"

#include "app/InternalConditionType.h"
#include "app/LayoutEditorRecords.h"
#include "app/PostUrlResponses.h"
#include "app/XFSMStateData.h"

#include "engine/editing/MoveGizmo.h"
#include "engine/editing/RuntimeSelection.h"

using engine::LogType;
using simtest::SimFixture;

namespace {

const std::string kSample = CV_SAMPLE_CONFIG;

struct OpeningCase {
    const char* text;
    const char* expectedGet; // "" = nothing downloaded
    const char* error;       // "" = none
};

class SimOpening : public SimFixture, public ::testing::WithParamInterface<OpeningCase> { };

} // namespace

TEST_P(SimOpening, ParsesTheHostText)
{
    const OpeningCase& row = GetParam();
    SendRoot();
    Send(QEventID::InitializeSim, std::string(row.text));
    if (*row.expectedGet) {
        ASSERT_FALSE(http->calls.empty());
        EXPECT_EQ(http->calls.back().url, std::string(kRoot) + row.expectedGet);
    } else {
        EXPECT_TRUE(http->calls.empty());
    }
    if (*row.error) {
        EXPECT_TRUE(log.Has(LogType::Error, row.error)) << log.Dump();
    }
}

// The text is split at "#@" into a number and an optional file name. "12#@b.json" downloads
// b.json, while "12" and "12#@" fall back to the common file. A bad number, an empty text or a
// name with a path stops before any request.
INSTANTIATE_TEST_SUITE_P(Table, SimOpening,
    ::testing::Values(OpeningCase { "12", "config_sim_common.json", "" },
        OpeningCase { "12#@b.json", "b.json", "" }, OpeningCase { "12#@", "config_sim_common.json", "" },
        OpeningCase { "abc", "", "InitializeSim can not parse to int. abc" },
        OpeningCase { "", "", "InitializeSim dataStr is null or empty!" },
        OpeningCase { "12#@../x.json", "", "InitializeSim config name is not a plain file name!" }));

TEST_F(SimFixture, OpensWithTheFirstColourOfARockLevelAndTheEventSequence)
{
    Open();
    auto config = sim->Config();
    ASSERT_TRUE(config);
    // Open lists V first with #111111 and then with #222222; the first entry has to win.
    EXPECT_EQ(*config->dictRockLevelColor->get(std::string("V")), "#111111");
    // Open's configuration does not name a template, so this is the default.
    EXPECT_EQ(config->fileNameSceneTemplate, "config_sim_scene_template.json");
    // The colours complete the initialisation; the view's own file is still unanswered here.
    EXPECT_TRUE(sim->IsInit());
    ASSERT_TRUE(AnswerGet("view_sim.json", R"({"arrayViewModuleConfig":[]})"));
    // Two scene changes are reported, yet no event occurs twice in the expected list, so the pair
    // must not start the sequence again.
    Send(QEventID::OnChangeSceneSuccess, QBody(SceneType::BIMStructure));
    Send(QEventID::OnChangeSceneSuccess, QBody(SceneType::Sim));
    // An empty list of saved documents makes the manager download the scene template, which is
    // answered next.
    ASSERT_TRUE(AnswerPost<QueryNavigationSimBimConfigListResponse>("QueryNavigationSimBimConfigList", R"({"result":[]})"));
    ASSERT_TRUE(AnswerGet("config_sim_scene_template.json", simtest::ReadText(kSample + "/config_sim_scene_template.json")));
    std::vector<std::string> events;
    // Requests share the trace with the events; they are left out here, so their position among
    // the events is not checked.
    for (const std::string& line : trace)
        if (line.rfind("GET", 0) != 0 && line.rfind("POST", 0) != 0)
            events.push_back(line);
    // 9042 goes out inside the dispatch of 19007, so a listener registered after the view hears it first.
    const std::vector<std::string> expected = { "9042", "19007", "7011", "9079", "9044 b.json@Site", "9062 r.json",
        "9061", "9073", "8001", "19002", "19003" };
    EXPECT_EQ(events, expected);
    EXPECT_TRUE(log.Has(LogType::Info,
        "No QueryNavigationSimBimConfigListResult responsed, Create new template : http://h/Config/config_sim_scene_template.json"));
    ASSERT_TRUE(sim->Result());
    EXPECT_TRUE(sim->Result()->simPlacingBuildingData && sim->Result()->simPlacingBuildingData->empty());
    const InternalConditionData* data = view->GetInternalCondition(InternalConditionType::SIM_SCENE_DATA_LOADED);
    ASSERT_TRUE(data && data->status);
}

TEST_F(SimFixture, ASavedDocumentComesFromItsHttpAddressOnly)
{
    Open();
    Send(QEventID::RequestSimStructure);
    ASSERT_TRUE(AnswerPost<QueryNavigationSimBimConfigListResponse>(
        "QueryNavigationSimBimConfigList", R"({"result":[{"config_url":"file:///etc/passwd"}]})"));
    EXPECT_TRUE(log.Has(LogType::Error, "QueryNavigationSimBimConfigList config_url is not an http(s) address!"));
    // The refused address leaves the manager able to try again; AnswerPost then answers this newer
    // request, because Find searches from the end.
    Send(QEventID::RequestSimStructure);
    ASSERT_TRUE(AnswerPost<QueryNavigationSimBimConfigListResponse>(
        "QueryNavigationSimBimConfigList", R"({"result":[{"config_url":"http://d/doc.json"}]})"));
    // The address is used as it stands, without the config root in front.
    EXPECT_EQ(http->calls.back().url, "http://d/doc.json");
    ASSERT_TRUE(AnswerGet("doc.json", R"({"result":[]})"));
    EXPECT_TRUE(log.Has(LogType::Error, "QuerySimStructureResponse.result is empty!"));
    EXPECT_FALSE(sim->Result());
}

TEST_F(SimFixture, TheDocumentRoundTripsByteForByteAndSavesOnceToHostAndBackEnd)
{
    // The comparison is on bytes, so key order, number format and unescaped Chinese text all
    // count. 12.0 must keep its decimal, and 0.1 and 30.15, which have no exact binary value, must
    // come out as short as they went in. The text in extensionParams holds quotes, which tests the
    // escaping.
    const std::string golden = R"({"total_count":0,"total_pages":0,"page":0,"page_size":0,"result":[{"project_id":7,"globalScale":10.5,"pathHeight":12.0,"maxRangeSqr":2500.0,"simStructureData":[{"unit_project_id":3,"unit_project_tag":"TN01","unit_project_name":"隧道","type":1,"subType":3,"listSavedGridCell":[{"x":1,"y":2,"cellType":1}],"extensionParams":"{\"span\":2}","startPile":100.0,"endPile":130.25,"length":30.25,"isReachLength":false,"listPathLengthSplit":[0.1,30.15],"listTunnelRockLevel":[3,4]}],"simBuildingData":[{"unit_project_id":901,"unit_project_tag":"TB901","unit_project_name":"","type":101,"subType":0,"listSavedGridCell":[{"x":4,"y":5,"cellType":4}],"extensionParams":"","yaw":90.0,"sim_building_project_id_un":12,"sim_building_mod_id_un":2,"sim_building_time_usage":"3","sim_building_money":"1.5","sim_building_area":"20"}],"simPrefabBuildingData":[]}]})";
    auto document = QuerySimStructureResponse::Read(golden);
    ASSERT_TRUE(document && document->result.size() == 1);
    EXPECT_EQ(QuerySimStructureResponse::Write(document->result[0]), golden);

    Open();
    Send(QEventID::RequestSimStructure);
    ASSERT_TRUE(AnswerPost<QueryNavigationSimBimConfigListResponse>("QueryNavigationSimBimConfigList", R"({"result":[]})"));
    ASSERT_TRUE(AnswerGet("config_sim_scene_template.json", golden));
    // A structure with run-time cells saves them; one without keeps its saved cells.
    sim->Result()->simStructureData[0]->listGridCell = std::vector<GridCell> { { 8, 9, CellType::Tunnel } };
    Send(QEventID::SimSaveScene);
    ASSERT_EQ(replies.size(), 1u);
    const std::string text = replies[0].substr(std::string("11007#@").size());
    EXPECT_EQ(text.find("simPlacingBuildingData"), std::string::npos);
    // The run-time cell (8, 9) replaces the saved cell (1, 2) in the output.
    EXPECT_NE(text.find(R"("listSavedGridCell":[{"x":8,"y":9,"cellType":1}])"), std::string::npos);
    auto* client = http;
    auto* upload = client->Find("?op=UploadNavigationSimBimConfig");
    ASSERT_TRUE(upload);
    // The host and the back end must receive the identical text.
    EXPECT_EQ(upload->body["bim_config"], text);
    EXPECT_EQ(upload->body["sim_bim_config_type"], 99);
    EXPECT_EQ(upload->body["sim_bim_config_main_id_un"], 12);
    ASSERT_TRUE(AnswerPost<UploadNavigationSimBimConfigResponse>("UploadNavigationSimBimConfig", R"({"result":[]})"));
    // The same recorded upload is answered a second time, now as a failure, so both dialogs appear
    // in one test.
    ASSERT_TRUE(FailCall("?op=UploadNavigationSimBimConfig"));
    EXPECT_EQ(dialogs, (std::vector<std::string> { "场景保存成功！", "场景保存失败！" }));
    // Reloaded, the saved text reads back as the same document.
    auto again = QuerySimStructureResponse::Read(text);
    ASSERT_TRUE(again);
    EXPECT_EQ(QuerySimStructureResponse::Write(again->result[0]), text);
}

TEST_F(SimFixture, HandshakesOfTheRequestManagerReportButKeepTheSceneReady)
{
    Open();
    ASSERT_TRUE(sim->IsInit());
    // A report from another manager arrives after the opening; it must not reset the
    // initialisation, or the mode change below would be refused.
    Send(QEventID::OnInitAnotherManager, QBody(WaitingManagerData::Allocate(13000, true, 19000)));
    EXPECT_TRUE(sim->IsInit());
    log.Clear();
    Send(QEventID::ChangeFSMStateSim, QBody(XFSMStateDataSim::Allocate(XFSMStateSim::Roaming, QBody())));
    EXPECT_EQ(sim->FSMSim().CurState(), XFSMStateSim::Roaming);
    EXPECT_FALSE(log.Has(LogType::Error, "Can not change state while Sim module is not initialized!"));
}

TEST_F(SimFixture, AnEmptyConfigRootReportsFailureToStartUp)
{
    int failures = 0;
    QMsgCenter::Instance()->RegisterEvent(QEventID::OnInitAnotherManager, OnEvent::Make(this, "r", [&](int, QMsg* msg) {
        auto* data = msg->Body.As<WaitingManagerData>();
        // Adds 1 only when sender, failure and receiver all match, so other reports under this
        // event count as 0.
        failures += data->senderMgrID == 19000 && !data->bSuccess && data->receiverMgrID == 4000;
    }));
    Send(QEventID::InitManagerConfig, std::string());
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(log.Has(LogType::Error, "urlConfigPrefix is null or empty"));
}

TEST_F(SimFixture, ChangingStateBeforeTheColoursArriveIsRefused)
{
    // No configuration was loaded, so the change is refused with an error and the state machine
    // remains in Idle.
    Send(QEventID::ChangeFSMStateSim, QBody(XFSMStateDataSim::Allocate(XFSMStateSim::AddPath, QBody())));
    EXPECT_TRUE(log.Has(LogType::Error, "Can not change state while Sim module is not initialized!"));
    EXPECT_EQ(sim->FSMSim().CurState(), XFSMStateSim::Idle);
}

TEST_F(SimFixture, ReloadReopensWithTheHostsOpeningText)
{
    Open("12#@b.json");
    Send(QEventID::SimResetScene);
    EXPECT_EQ(dialogs, (std::vector<std::string> { "重置场景成功！" }));
    // Share has to find the asked type, so this also shows that the last recorded event carried a
    // state change.
    auto state = bodies.back().Share<XFSMStateData>();
    ASSERT_TRUE(state);
    EXPECT_EQ(state->state, XFSMState::Sim);
    // The whole opening text comes back, file name included; the number alone would reopen with
    // the common file.
    EXPECT_EQ(*state->data.As<std::string>(), "12#@b.json");
}

TEST_F(SimFixture, ModeSwitchEventsPerTransition)
{
    Open();
    auto change = [&](XFSMStateSim state) {
        // Dropping the earlier lines makes the returned copy hold the events of this one
        // transition.
        trace.clear();
        Send(QEventID::ChangeFSMStateSim, QBody(XFSMStateDataSim::Allocate(state, QBody())));
        return trace;
    };
    change(XFSMStateSim::EditPath);
    EXPECT_EQ(change(XFSMStateSim::Idle), (std::vector<std::string> { "19028 1" }));
    change(XFSMStateSim::AddPath);
    // Entering the current mode again is not skipped: it leaves AddPath and enters it anew, hence
    // 19027 with 0 and then with 1.
    EXPECT_EQ(change(XFSMStateSim::AddPath), (std::vector<std::string> { "19027 0", "19027 1", "19032 1" }));
    EXPECT_TRUE(engine::MoveGizmo::Of(world).IsEnabled());
    EXPECT_TRUE(log.Has(LogType::Info, "Change FSM SimNav state : AddPath -> AddPath"));
}

TEST_F(SimFixture, GizmoDragsInEditPathSendTheSelection)
{
    Open();
    Send(QEventID::ChangeFSMStateSim, QBody(XFSMStateDataSim::Allocate(XFSMStateSim::EditPath, QBody())));
    engine::Node* point = world.CreateNode("P0");
    auto& selection = engine::RuntimeSelection::Of(world);
    ASSERT_TRUE(selection.IsEnabled());
    selection.Select(point);
    auto& gizmo = engine::MoveGizmo::Of(world);
    // Snapping goes to the nearest multiple of 10, so a drag to (14, 0, 6) ends at (10, 0, 10).
    gizmo.snapStep = 10.0f;
    trace.clear();
    ASSERT_TRUE(gizmo.BeginDrag());
    gizmo.DragTo({ 14.0f, 0.0f, 6.0f });
    gizmo.EndDrag();
    EXPECT_EQ(trace, (std::vector<std::string> { "19035", "19035" }));
    EXPECT_EQ(point->GetPosition(), glm::vec3(10.0f, 0.0f, 10.0f));
    Send(QEventID::ChangeFSMStateSim, QBody(XFSMStateDataSim::Allocate(XFSMStateSim::Roaming, QBody())));
    // Leaving EditPath for Roaming empties the selection, and a new drag can no longer begin.
    EXPECT_TRUE(selection.Selected().empty());
    EXPECT_FALSE(gizmo.BeginDrag());
}

TEST_F(SimFixture, ABuildingWithoutCellsIsNotUploaded)
{
    Open();
    // The default record has no grid cells. The upload is then skipped, yet the mode still ends in
    // Roaming.
    auto building = std::make_shared<QuerySimBuildingData>();
    Send(QEventID::UploadNavigationSimBuilding, QBody(building));
    EXPECT_EQ(http->Find("?op=UploadNavigationSimBuilding"), nullptr);
    EXPECT_EQ(sim->FSMSim().CurState(), XFSMStateSim::Roaming);
}

TEST_F(SimFixture, TunnelProgressTakesTheFaceChainageAlongTheSubUnit)
{
    Open();
    Send(QEventID::RequestSimTunnelProgress);
    ASSERT_TRUE(AnswerPost<QueryNavigationSimTunnelWithSubResponse>("QueryNavigationSimTunnelWithSub",
        simtest::ReadText(std::string(CV_SAMPLE_BACKEND_FIXTURES) + "/QueryNavigationSimTunnelWithSub.json")));
    // Though the unit TN02 has no sub units and is reported as an error, the group is still sent,
    // with two entries.
    auto group = bodies.back().Share<SimTunnelProgressGroup>();
    ASSERT_TRUE(group);
    ASSERT_EQ(group->listSimTunnelProgressData.size(), 2u);
    EXPECT_EQ(group->listSimTunnelProgressData[0].progressData->process_pile, 90.0f);
    EXPECT_EQ(group->listSimTunnelProgressData[1].progressData->process_pile, 60.0f);
    EXPECT_TRUE(log.Has(LogType::Error, "Tunnel unit project has no sub unit projects! TN02"));
}

struct BuildConfigCase {
    const char* body;
    const char* error; // "" = downloads
    const char* expectedName; // of the entry sent; "" = none
};

class SimBuildConfig : public SimFixture, public ::testing::WithParamInterface<BuildConfigCase> { };

TEST_P(SimBuildConfig, SplitsAtEveryAt)
{
    const BuildConfigCase& row = GetParam();
    SendRoot();
    Send(QEventID::RequestBuildConfigData, std::string(row.body));
    if (*row.error) {
        EXPECT_TRUE(log.Has(LogType::Error, row.error)) << log.Dump();
        EXPECT_TRUE(http->calls.empty());
        return;
    }
    // The list holds an unnamed entry and two named a, to show which is picked: "f.json@" asks for
    // the empty name and must not get x, and for a the first of the duplicates wins.
    ASSERT_TRUE(AnswerGet("f.json", R"({"gisInfoList":[{"gisConfigName":"x"},{"gisConfigName":""},
        {"gisConfigName":"a","arrayRoadData":[{"road_name":"first"}]},{"gisConfigName":"a","arrayRoadData":[{"road_name":"second"}]}]})"));
    auto info = bodies.back().Share<GisBuildInfo>();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->gisConfigName, row.expectedName);
    if (std::string(row.expectedName) == "a") {
        ASSERT_TRUE(info->arrayRoadData);
        EXPECT_EQ(info->arrayRoadData->at(0).road_name, "first");
    }
}

// At least one '@' is required. Only the part after the first one names the entry, so "f.json@a@b"
// looks for a and ignores b.
INSTANTIATE_TEST_SUITE_P(Table, SimBuildConfig,
    ::testing::Values(BuildConfigCase { "f.json@", "", "" }, BuildConfigCase { "f.json@a@b", "", "a" },
        BuildConfigCase { "f.json", "gis build data conteng is error!", "" },
        BuildConfigCase { "", "gis build data is null or empty!", "" },
        BuildConfigCase { "../f.json@a", "gis build data file is not a plain file name!", "" }));

TEST_F(SimFixture, EmptyFilesFinishOnlyTheProposedStructuresCondition)
{
    Open();
    ASSERT_TRUE(AnswerGet("view_sim.json", R"({"arrayViewModuleConfig":[]})"));
    ASSERT_TRUE(AnswerGet("QueryBuildingExceptionResponse.json", R"({"result":[]})"));
    ASSERT_TRUE(AnswerGet("QueryProjectLibraryProposedStructuresResponse.json", R"({"result":[]})"));
    ASSERT_TRUE(AnswerGet("config_sim_building_step.json", R"({"result":[]})"));
    // An empty file finishes the condition for proposed structures, while empty exceptions or step
    // definitions leave theirs unfinished, the latter with an error.
    EXPECT_FALSE(view->GetInternalCondition(InternalConditionType::GIS_BUILDING_EXCEPTION_DATA)->status);
    EXPECT_TRUE(view->GetInternalCondition(InternalConditionType::GIS_BUILDINGS_DATA)->status);
    EXPECT_FALSE(view->GetInternalCondition(InternalConditionType::GIS_BUILDINGS_STEP_DEFINE)->status);
    EXPECT_TRUE(log.Has(LogType::Error, "QueryBuildingTypeDefineResponse.result.Length is 0!"));
}

TEST_F(SimFixture, ProposedStructuresAreSentOnceEscapedWithTheirStatus)
{
    SendRoot();
    Send(QEventID::SetUserData, std::string(R"({"organ_node":5,"account_id":7})"));
    auto data = std::make_shared<BuildingData>();
    BuildingItem placed;
    placed.BuildingID = 1;
    placed.StructuresID = 31;
    // The quote must be escaped inside the item's JSON, which is itself a string in the request;
    // parsing it back below shows that the tag survives.
    placed.BuildBIMTag = "A\"1";
    placed.IsBuild = true;
    BuildingItem notPlaced;
    notPlaced.BuildingID = 2;
    data->BuildingItemDataList = { placed, notPlaced };
    Send(QEventID::SaveBuildingsData, QBody(data));
    auto* call = http->Find("?op=UploadProjectLibraryProposedStructures");
    ASSERT_TRUE(call);
    const auto& list = call->body["upload_list"];
    // IsBuild decides the status: 1 for a placed item, sent with its JSON, and 2 for one that is
    // not placed, sent with empty JSON. The organ id 5 comes from organ_node in the user data.
    EXPECT_EQ(list[0]["proposed_structures_status"], 1);
    EXPECT_EQ(list[0]["proposed_structures_organ_id_un"], 5);
    EXPECT_EQ(list[1]["proposed_structures_status"], 2);
    EXPECT_EQ(list[1]["proposed_structures_json"], "");
    BuildingItem back;
    ASSERT_TRUE(ParseJsonRecord(list[0]["proposed_structures_json"].get<std::string>(), back));
    EXPECT_EQ(back.BuildBIMTag, "A\"1");
}
