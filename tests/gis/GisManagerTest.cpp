/*
 * Checks the road on which the GIS manager gathers its configuration: the root address and user
 * data start it, a chain of files and posts follows, and it ends in one report and, on success,
 * the events with the merged data. The tests answer each request by hand and compare the trace,
 * the shared objects and the log. Two tables repeat the road with a failure at each step or with
 * the scene opened and closed in between. The later tests start from a finished road and cover
 * transfers, overlay requests and answers that arrive too late.
 */
#include "GisFixture.h"

#include "gis/GISTunnelProgressConfig.h"

#include "app/XFSMStateData.h"

using engine::LogType;
using gistest::GisFixture;
using gistest::ReadText;

namespace {

const std::string kConfigDir = CV_SAMPLE_CONFIG;
const std::string kFixtures = CV_SAMPLE_BACKEND_FIXTURES;

// The operation's name is also the file's name, so QueryUnitUnion reads QueryUnitUnion.json. A
// missing file gives empty text, which then throws when AnswerPost parses it.
std::string Fixture(const std::string& op)
{
    return ReadText(kFixtures + "/" + op + ".json");
}
std::string SampleConfig(const std::string& name)
{
    return ReadText(kConfigDir + "/" + name);
}

// The sample road up to the sub-unit request, answered from the sample content.
struct SampleRoad : GisFixture {
    // Leaves the sub-unit request open, so a caller can answer it, leave it waiting or replace the
    // road. The assertions leave just this function when they fail, and a calling test still runs
    // on.
    void RunUpToSubUnits()
    {
        SendRoot();
        // The request manager reports on each user data; each report starts a road.
        SendUser("config_gis_demo.json");
        ASSERT_TRUE(AnswerGet("config_gis_demo.json", SampleConfig("config_gis_demo.json")));
        ASSERT_TRUE(AnswerGet("config_bridge_unit_state.json", SampleConfig("config_bridge_unit_state.json")));
        ASSERT_TRUE(AnswerGet(
            "config_predict_tunnel_rocklevel_color.json", SampleConfig("config_predict_tunnel_rocklevel_color.json")));
        // Answered before the unit list here and after it in the trace test below, so the road has
        // to accept both orders.
        ASSERT_TRUE(AnswerGet("config_structure_unit_state.json", SampleConfig("config_structure_unit_state.json")));
        ASSERT_TRUE(AnswerPost<QueryUnitUnionResponse>("QueryUnitUnion", Fixture("QueryUnitUnion")));
    }
    void Run()
    {
        RunUpToSubUnits();
        ASSERT_TRUE(AnswerPost<QueryTunnelSubUnitResponse>("QueryTunnelSubUnit", Fixture("QueryTunnelSubUnit")));
    }
};

} // namespace

// The answers are given one at a time, and the full trace is compared at the end. An added,
// missing or moved request or event therefore fails this test.
TEST_F(SampleRoad, RunsAsOneTraceFromUserDataToTheSubUnitList)
{
    SendRoot();
    EXPECT_TRUE(http->calls.empty()) << "the road waits for the request manager";
    // Starts the road: the request manager reports after its first set-up.
    SendUser("config_gis_demo.json");
    std::string golden = ReadText(std::string(CV_GIS_GOLDEN) + "/gis_demo_1307.json");
    // A text file may end with a line break that the reply does not have, so the line ends are cut
    // before the texts are compared.
    while (!golden.empty() && (golden.back() == '\n' || golden.back() == '\r'))
        golden.pop_back();
    ASSERT_TRUE(AnswerGet("config_gis_demo.json", SampleConfig("config_gis_demo.json")));
    ASSERT_TRUE(AnswerGet("config_bridge_unit_state.json", SampleConfig("config_bridge_unit_state.json")))
        << log.Dump() << ::testing::PrintToString(trace);
    ASSERT_TRUE(AnswerGet(
        "config_predict_tunnel_rocklevel_color.json", SampleConfig("config_predict_tunnel_rocklevel_color.json")));
    ASSERT_TRUE(AnswerPost<QueryUnitUnionResponse>("QueryUnitUnion", Fixture("QueryUnitUnion")));
    ASSERT_TRUE(AnswerGet("config_structure_unit_state.json", SampleConfig("config_structure_unit_state.json")));
    ASSERT_TRUE(AnswerPost<QueryTunnelSubUnitResponse>("QueryTunnelSubUnit", Fixture("QueryTunnelSubUnit")));
    // The list pins the order across the answers as well: QueryUnitUnion is posted before 10031
    // goes out, the sub-unit request leaves before 17014, and the 4004 report precedes the data
    // events 9009, 9012 and 9013.
    const std::vector<std::string> expected = {
        "4003",
        "6000",
        // The road starts inside the request manager's report.
        "4004 13000 true -1",
        "GET http://h/Config/config_gis_demo.json",
        "1307#@" + golden,
        "GET http://h/Config/config_predict_tunnel_rocklevel_color.json",
        "GET http://h/Config/config_bridge_unit_state.json",
        "GET http://h/Config/config_structure_unit_state.json",
        R"(POST ?op=QueryUnitUnion {"page":-1,"organ_node":3})",
        "10031",
        "POST ?op=QueryTunnelSubUnit",
        "17014",
        "4004 9000 true 4000",
        "9009",
        "9012",
        "9013",
    };
    EXPECT_EQ(trace, expected) << log.Dump();
    EXPECT_EQ(gis->OrganNode(), 3);
    EXPECT_EQ(gis->AccountID(), 41);

    auto dict = bodies9009.at(0).Share<TagDataDict>();
    ASSERT_TRUE(dict);
    EXPECT_EQ(dict.get(), gis->DictTagConfig().get()) << "the map itself, not a copy";
    // Six tags but five entries: PLAN01 has no unit in the backend's list, so it stays in the
    // array and is left out of the map.
    EXPECT_EQ(dict->size(), 5u);
    EXPECT_FALSE(dict->count("PLAN01"));
    EXPECT_EQ(dict->at("TN01")->projectData->unit_id, 1205);
    EXPECT_EQ(dict->at("TN01")->cameraAutoTrackProgress, 0.3f);
    auto tags = bodies9012.at(0).Share<TagDataArray>();
    ASSERT_TRUE(tags);
    // The event's body points at the array inside the configuration, so its receivers see the
    // manager's own tags and not a copy.
    EXPECT_EQ(tags.get(), &gis->GetGisConfig()->arrayTagData);
    ASSERT_EQ(tags->size(), 6u);
    EXPECT_EQ(dict->at("TN01").get(), &(*tags)[0]) << "entries share the array's tags";
    auto subUnits = bodies9013.at(0).Share<QueryTunnelSubUnitResponse>();
    ASSERT_TRUE(subUnits);
    ASSERT_EQ(subUnits->result.size(), 2u);
    EXPECT_EQ(subUnits->result[1].sub_unit_tag, "TN01-R");
    EXPECT_TRUE(log.Has(LogType::Warning, "QueryUnitUnionResult is not found! PLAN01"));
    auto config = gis->GetGisConfig();
    EXPECT_EQ(config->dictRockLevelColor->at("V"), "#C62828");
    EXPECT_EQ(config->dictBridgeUnitStateData->at(2).color.g, 175);
    EXPECT_EQ(config->projectGroupData->result.size(), 5u);
}

// The road needs both the root and the user data, and whichever comes last starts it. Here the
// request manager has reported before the root is known, so the first GET follows 4003.
TEST_F(GisFixture, UserDataBeforeTheRootStartsTheRoadWithTheRoot)
{
    SendUser("g.json");
    SendRoot();
    EXPECT_EQ(trace, (std::vector<std::string> { "6000", "4004 13000 true -1", "4003", "GET http://h/Config/g.json" }));
}

TEST_F(SampleRoad, ASecondRoadRefillsTheSameMapAndSendsNewArrays)
{
    Run();
    ASSERT_EQ(bodies9009.size(), 1u);
    // These handles are kept over the second road. They show that the first road's array and tag
    // live on for those who still hold them.
    auto firstTags = bodies9012[0].Share<TagDataArray>();
    auto firstTag = bodies9009[0].Share<TagDataDict>()->at("TN01");
    Run();
    ASSERT_EQ(bodies9009.size(), 2u);
    // Compares the handles, not the contents: both events carry the same map object, refilled by
    // the second road.
    EXPECT_EQ(bodies9009[0].Share<TagDataDict>(), bodies9009[1].Share<TagDataDict>());
    // The array belongs to the road's own configuration and the sub-units to its own answer, so
    // the second road brings new objects for both.
    EXPECT_NE(bodies9012[1].Share<TagDataArray>(), firstTags);
    EXPECT_NE(bodies9013[1].Share<QueryTunnelSubUnitResponse>(), bodies9013[0].Share<QueryTunnelSubUnitResponse>());
    // The holders of the first road's objects still read them.
    EXPECT_EQ(firstTags->at(0).name, "TN01");
    EXPECT_EQ(firstTag->projectData->unit_id, 1205);
    EXPECT_EQ(Reports(true), 2);
}

// Feeds doubled and incomplete records into each list to pin which of them survives. The rule is
// not the same throughout: for units, map entries and rock colours the first one wins, for the two
// state lists the last.
TEST_F(GisFixture, MergeKeepsTheFirstUnitOfATagAndTheFirstTagOfAName)
{
    SendRoot();
    SendUser("g.json");
    // Tag A appears twice and PLAN01 has no unit. All three stay in the array, but the map gets
    // the single entry A.
    ASSERT_TRUE(AnswerGet("g.json", R"({"arrayTagData":[
        {"name":"A","description":"first"},{"name":"A","description":""},{"name":"PLAN01"}]})"));
    // Three records become one colour: the one without a level is dropped, and the second IV does
    // not replace the first.
    ASSERT_TRUE(AnswerGet("config_predict_tunnel_rocklevel_color.json",
        R"({"RockLevelColor":[{"rockLevel":"IV","color":"#111111"},{"color":"#000000"},{"rockLevel":"IV","color":"#222222"}]})"));
    ASSERT_TRUE(AnswerGet("config_bridge_unit_state.json",
        R"({"arrayBridgeUnitStateData":[{"state":1,"stateName":"a"},{"state":1,"stateName":"b"}]})"));
    ASSERT_TRUE(AnswerGet("config_structure_unit_state.json",
        R"({"arrayBIMUnitStateData":[{"state":2,"stateName":"x"},{"state":2,"stateName":"y"}]})"));
    // Unit 7 repeats the tag A and unit 8 has an empty tag. Both are logged and dropped, which
    // leaves unit 1 alone in the list.
    ASSERT_TRUE(AnswerPost<QueryUnitUnionResponse>("QueryUnitUnion", R"({"result":[
        {"unit_id":1,"unit_name":"First","unit_project_tag":"A"},
        {"unit_id":7,"unit_name":"Second","unit_project_tag":"A"},
        {"unit_id":8,"unit_name":"Third","unit_project_tag":""}]})"));
    ASSERT_TRUE(AnswerPost<QueryTunnelSubUnitResponse>("QueryTunnelSubUnit", R"({"result":[{"sub_unit_id":1}]})"));

    EXPECT_TRUE(log.Has(LogType::Error, "QueryAllUnitProjectInfoResult.unit_project_tag is exists already! 7 Second"));
    EXPECT_TRUE(log.Has(LogType::Error, "QueryAllUnitProjectInfoResult.unit_project_tag is null! 8 Third"));
    EXPECT_TRUE(log.Has(LogType::Warning, "QueryUnitUnionResult is not found! PLAN01"));
    auto config = gis->GetGisConfig();
    ASSERT_EQ(config->projectGroupData->result.size(), 1u);
    EXPECT_EQ(config->projectGroupData->result[0].unit_id, 1);
    auto tags = bodies9012.at(0).Share<TagDataArray>();
    auto dict = bodies9009.at(0).Share<TagDataDict>();
    ASSERT_EQ(tags->size(), 3u);
    EXPECT_EQ(dict->size(), 1u);
    EXPECT_EQ(dict->at("A").get(), &(*tags)[0]) << "the first tag of the name";
    EXPECT_EQ((*tags)[0].projectData->unit_id, 1);
    EXPECT_EQ((*tags)[1].projectData->unit_id, 1) << "both tags of the name get the unit";
    EXPECT_FALSE((*tags)[2].projectData);
    EXPECT_EQ(config->dictRockLevelColor->size(), 1u);
    EXPECT_EQ(config->dictRockLevelColor->at("IV"), "#111111") << "the first colour of a level wins";
    EXPECT_EQ(config->dictBridgeUnitStateData->at(1).stateName, "b") << "the last state record wins";
    EXPECT_EQ(config->dictStructureUnitStateData->at(2).stateName, "y");
    // The tag with an empty description stays out of the host's copy.
    auto replyLine = std::find_if(
        trace.begin(), trace.end(), [](const std::string& line) { return line.rfind("1307#@", 0) == 0; });
    ASSERT_NE(replyLine, trace.end());
    const std::string reply = *replyLine;
    // The host is sent the tag that has a description. PLAN01 was given none, so it is missing
    // from the reply although it is still in the array.
    EXPECT_NE(reply.find("\"first\""), std::string::npos);
    EXPECT_EQ(reply.find("PLAN01"), std::string::npos);
    EXPECT_EQ(reply.rfind("1307#@", 0), 0u);
    EXPECT_EQ(Reports(true), 1);

    // A flight or transfer to the unlisted tag finds nothing.
    log.Clear();
    // The flight and the transfer each log the same error, hence the count of two. The log was
    // emptied before them so that nothing earlier is counted.
    Send(QEventID::MoveCameraToUnitProject, std::string("PLAN01"));
    Send(QEventID::SceneTransfer, std::string("PLAN01"));
    EXPECT_EQ(log.Count(LogType::Error, "TagData is not found! PLAN01"), 2u);
}

TEST_F(GisFixture, AConfigurationWithoutTagsMergesToAnEmptyMapAndArray)
{
    SendRoot();
    SendUser("g.json");
    // An empty object is a valid configuration without tags. Text that cannot be parsed is another
    // matter and fails the road, as the table below shows.
    ASSERT_TRUE(AnswerGet("g.json", "{}"));
    ASSERT_TRUE(AnswerGet("config_predict_tunnel_rocklevel_color.json", "{}"));
    ASSERT_TRUE(
        AnswerPost<QueryUnitUnionResponse>("QueryUnitUnion", R"({"result":[{"unit_id":1,"unit_project_tag":"A"}]})"));
    ASSERT_TRUE(AnswerPost<QueryTunnelSubUnitResponse>("QueryTunnelSubUnit", R"({"result":[]})"));
    // An empty sub-unit list is logged as an error, but the 9013 event is still sent and the road
    // still succeeds.
    EXPECT_TRUE(log.Has(LogType::Error, "QueryTunnelSubUnitResponse.result.Length is 0!"));
    EXPECT_TRUE(bodies9009.at(0).Share<TagDataDict>()->empty());
    EXPECT_TRUE(bodies9012.at(0).Share<TagDataArray>()->empty());
    EXPECT_EQ(bodies9013.size(), 1u);
    // The bridge and structure state files are not answered in this test, so the report evidently
    // does not wait for them.
    EXPECT_EQ(Reports(true), 1) << "an empty colour list and an empty sub-unit list succeed";
}

namespace {

// One way for the road to fail. The name becomes part of the test's name, so it must be unique and
// made of letters and digits. The action runs after the user data was sent, and the last field is
// the error expected in the log.
struct FailureCase {
    const char* name;
    std::string configGis;
    // Receives the fixture as an argument, so the lambdas capture nothing and can live in a static
    // table shared by all the tests.
    std::function<void(GisFixture&)> act;
    const char* logged;
};

// Takes the road to the open unit-list request. A failed assertion returns from here alone, so the
// calling case goes on and fails at its own next step.
void ToUnits(GisFixture& f)
{
    ASSERT_TRUE(f.AnswerGet("g.json", R"({"arrayTagData":[{"name":"A"}]})"));
    ASSERT_TRUE(f.AnswerGet("config_predict_tunnel_rocklevel_color.json", "{}"));
}

// Built at the first call, so the table is ready whenever the parameter range or the naming
// function asks for it.
const std::vector<FailureCase>& FailureCases()
{
    static const std::vector<FailureCase> cases = {
        { "ConfigNotFound", "g.json", [](GisFixture& f) { ASSERT_TRUE(f.FailCall("g.json")); },
            "Load gis config failed!" },
        { "ConfigUnreadable", "g.json", [](GisFixture& f) { ASSERT_TRUE(f.AnswerGet("g.json", "x")); },
            "GIS config is null! Initialize GIS failed!" },
        { "ColourFileNotFound", "g.json",
            [](GisFixture& f) {
                // The configuration is answered first; the colour file is not requested before
                // that, and the failure would find no call.
                ASSERT_TRUE(f.AnswerGet("g.json", "{}"));
                ASSERT_TRUE(f.FailCall("config_predict_tunnel_rocklevel_color.json"));
            },
            "Download predict tunnel rocklevel failed !" },
        { "ColourFileUnreadable", "g.json",
            [](GisFixture& f) {
                ASSERT_TRUE(f.AnswerGet("g.json", "{}"));
                ASSERT_TRUE(f.AnswerGet("config_predict_tunnel_rocklevel_color.json", "x"));
            },
            "QueryPredicRockLevelColorResponse is null!" },
        { "UnitListFailed", "g.json",
            [](GisFixture& f) {
                ToUnits(f);
                ASSERT_TRUE(f.FailCall("?op=QueryUnitUnion"));
            },
            "Failed to finish internal condition! QUERY_ALL_UNIT_PROJECT_INFO" },
        { "SubUnitsFailed", "g.json",
            [](GisFixture& f) {
                // The unit list and the sub-units fail with the same error text, so this case
                // differs from UnitListFailed just in the request that fails.
                ToUnits(f);
                ASSERT_TRUE(f.AnswerPost<QueryUnitUnionResponse>("QueryUnitUnion", "{}"));
                ASSERT_TRUE(f.FailCall("?op=QueryTunnelSubUnit"));
            },
            "Failed to finish internal condition! QUERY_ALL_UNIT_PROJECT_INFO" },
        { "SubUnitAnswerMissing", "g.json",
            [](GisFixture& f) {
                ToUnits(f);
                ASSERT_TRUE(f.AnswerPost<QueryUnitUnionResponse>("QueryUnitUnion", "{}"));
                // AnswerPost would always pass a record. To deliver an answer with no record in
                // it, the stored callback is called directly with an empty body.
                auto ok = f.http->Find("?op=QueryTunnelSubUnit")->ok;
                ok(QBody());
            },
            "QueryTunnelSubUnitResponse is null!" },
        { "EmptyConfigName", "", [](GisFixture&) {},
            "SetUserData config_gis is null or empty, GIS has not been initialized!" },
        { "ConfigNameWithAPath", "../x.json", [](GisFixture&) {},
            "SetUserData config_gis is not a plain file name, GIS has not been initialized!" },
    };
    return cases;
}

// The parameter is an index into the table and not the case itself, so the same number serves the
// test and its name.
struct RoadFailure : GisFixture, ::testing::WithParamInterface<size_t> { };

} // namespace

TEST_P(RoadFailure, IsLoggedAndReportedOnce)
{
    const FailureCase& c = FailureCases()[GetParam()];
    SendRoot();
    SendUser(c.configGis);
    // For the empty name and the name with a path this does nothing: the road has already failed
    // inside SendUser.
    c.act(*this);
    EXPECT_TRUE(log.Has(LogType::Error, c.logged)) << log.Dump();
    // A failure is reported exactly once. Whoever waits for the manager is neither left without an
    // answer nor told twice.
    EXPECT_EQ(Reports(false), 1) << log.Dump();
    EXPECT_EQ(Reports(true), 0);
    // After a failure no merged tags are sent.
    EXPECT_TRUE(bodies9009.empty());
    // A configuration name with a path must be refused before a request is built from it, so no
    // address may contain "..".
    for (const gistest::FakeHttp::Call& call : http->calls)
        EXPECT_EQ(call.url.find(".."), std::string::npos) << call.url;
    EXPECT_FALSE(log.Has(LogType::Error, "u1")) << "user data is never logged";
}

// The range follows the table's size, so a new case is run without any change here.
INSTANTIATE_TEST_SUITE_P(Table, RoadFailure, ::testing::Range(size_t(0), FailureCases().size()),
    [](const ::testing::TestParamInfo<size_t>& info) { return std::string(FailureCases()[info.param].name); });

namespace {

// The GIS scene opened or closed at some step of the road.
struct SceneCase {
    const char* name;
    size_t before; // the road step before which the scene events are sent
    std::vector<QEventID> scene;
    // When set, the unit list is failed instead of answered, and the road is expected to end in a
    // failure report.
    bool unitListFails = false;
};

const std::vector<SceneCase>& SceneCases()
{
    // The number is an index into the steps of the test below: 0 is the configuration, 1 the
    // colour file, 2 the unit list and 3 the sub-units. A case with 2 sends its scene events after
    // the colour file and before the unit list is answered.
    static const std::vector<SceneCase> cases = {
        { "OpenedBeforeTheColourFile", 1, { QEventID::InitGIS } },
        { "ClosedBeforeTheColourFile", 1, { QEventID::ResetGIS } },
        { "OpenedAndClosedBeforeTheUnits", 2, { QEventID::InitGIS, QEventID::ResetGIS } },
        { "OpenedBeforeTheSubUnits", 3, { QEventID::InitGIS } },
        { "OpenedAndClosedBeforeTheSubUnits", 3, { QEventID::InitGIS, QEventID::ResetGIS } },
        { "ClosedBeforeAFailedUnitList", 2, { QEventID::InitGIS, QEventID::ResetGIS }, true },
    };
    return cases;
}

struct SceneDuringTheRoad : GisFixture, ::testing::WithParamInterface<size_t> { };

} // namespace

// The road and the scene share one manager but must not disturb each other. Opening or closing the
// scene may neither cancel the road nor make it report twice.
TEST_P(SceneDuringTheRoad, LeavesTheRoadItsOneReport)
{
    const SceneCase& c = SceneCases()[GetParam()];
    SendRoot();
    SendUser("g.json");
    // The steps are run in order by the loop below and capture by reference, which is fine because
    // they do not outlive this function.
    const std::vector<std::function<bool()>> steps = {
        [&] { return AnswerGet("g.json", R"({"arrayTagData":[{"name":"A"}]})"); },
        [&] { return AnswerGet("config_predict_tunnel_rocklevel_color.json", "{}"); },
        [&] {
            return c.unitListFails ? FailCall("?op=QueryUnitUnion")
                                   : AnswerPost<QueryUnitUnionResponse>(
                                       "QueryUnitUnion", R"({"result":[{"unit_id":1,"unit_project_tag":"A"}]})");
        },
        [&] {
            // After a failed unit list the sub-units are not requested, so there is nothing to
            // answer and the step counts as done.
            return c.unitListFails
                || AnswerPost<QueryTunnelSubUnitResponse>("QueryTunnelSubUnit", R"({"result":[{"sub_unit_id":1}]})");
        },
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        // The events go out just before the answer, while the request is still open. InitGIS
        // carries true, and ResetGIS needs no body.
        if (i == c.before)
            for (QEventID id : c.scene)
                Send(id, id == QEventID::InitGIS ? QBody(true) : QBody());
        ASSERT_TRUE(steps[i]()) << "step " << i << " " << log.Dump();
    }
    // The pair of checks demands one report of the expected kind and none of the other: with a
    // failed unit list that is one failure and no success.
    EXPECT_EQ(Reports(!c.unitListFails), 1) << log.Dump();
    EXPECT_EQ(Reports(c.unitListFails), 0);
    EXPECT_EQ(bodies9009.size(), c.unitListFails ? 0u : 1u);
    // The last scene event decides. A lone reset of a scene that was never opened leaves it closed
    // as well.
    EXPECT_EQ(gis->IsInit(), c.scene.back() == QEventID::InitGIS);
}

INSTANTIATE_TEST_SUITE_P(Table, SceneDuringTheRoad, ::testing::Range(size_t(0), SceneCases().size()),
    [](const ::testing::TestParamInfo<size_t>& info) { return std::string(SceneCases()[info.param].name); });

TEST_F(SampleRoad, TransfersFlightsAndTheTunnelEntry)
{
    Run();
    struct Case {
        std::string tag;
        XFSMState state;
    };
    for (const Case& c : { Case { "BR01", XFSMState::BIMBridge }, Case { "TN01", XFSMState::BIMTunnel },
             Case { "BY01", XFSMState::BIMBeam }, Case { "ST01", XFSMState::BIMStructure } }) {
        // Start is none of the four expected states, so a transfer that sends no state change
        // cannot pass by chance.
        XFSMState heard = XFSMState::Start;
        std::string text;
        QMsgCenter::Instance()->RegisterEvent(
            QEventID::ChangeFSMState, OnEvent::Make(this, "state", [&](int, QMsg* msg) {
                auto* data = msg->Body.As<XFSMStateData>();
                heard = data->state;
                text = *data->data.As<std::string>();
            }));
        trace.clear();
        Send(QEventID::SceneTransfer, c.tag);
        EXPECT_EQ(heard, c.state) << c.tag;
        EXPECT_EQ(text, c.tag);
        // The camera's position is saved before the state changes, since the change leaves the
        // place that is to be returned to.
        EXPECT_EQ(trace, (std::vector<std::string> { "8018", "4001" })) << c.tag;
        // The handler writes to heard and text, which live for one turn of the loop, so it has to
        // be removed before they are gone.
        QMsgCenter::Instance()->UnRegisterEvent(QEventID::ChangeFSMState, OnEvent::Make(this, "state", nullptr));
    }
    // A road tag: the camera position is saved, the state stays.
    trace.clear();
    log.Clear();
    auto config = gis->GetGisConfig();
    config->arrayTagData[4].urlConfig = "config_road.json";
    // The scene type of this tag has no matching state. The transfer therefore ends with an error
    // and without 4001, but 8018 has gone out all the same.
    Send(QEventID::SceneTransfer, std::string("RD01"));
    EXPECT_EQ(trace, (std::vector<std::string> { "8018" }));
    EXPECT_TRUE(log.Has(LogType::Error, "SceneTransfer can not find scene type : BIMRoad"));

    trace.clear();
    Send(QEventID::MoveCameraToUnitProject, std::string("TN01"));
    Send(QEventID::MoveCameraToTempBuilding, std::string("TB01"));
    // No building has this name, so three sends lead to just two camera moves.
    Send(QEventID::MoveCameraToTempBuilding, std::string("TB09"));
    EXPECT_EQ(trace, (std::vector<std::string> { "8005", "8005" }));

    trace.clear();
    auto record = std::make_shared<QueryTunnelDailyRecordDetailProcessRecentResult>();
    record->unit_proj_id_union = 1205;
    record->sub_unit_id = 31;
    Send(QEventID::APIEnterToBimTunnel, record);
    // The entry is sent to the host as the unit's id followed by the sub-unit's id.
    EXPECT_EQ(trace, (std::vector<std::string> { "3008#@1205#@31" }));
    // Unit 1201 belongs to no tag of the configuration, and the entry is refused with an error.
    record->unit_proj_id_union = 1201;
    Send(QEventID::APIEnterToBimTunnel, record);
    EXPECT_TRUE(log.Has(LogType::Error, "Can not find TagData! 1201"));

    // Open, then reset twice: the second reset finds the machine idle, logs, and closes all the same.
    trace.clear();
    Send(QEventID::InitGIS, QBody(true));
    EXPECT_TRUE(gis->IsInit());
    // The true sent with InitGIS ends up as this switch of the configuration.
    EXPECT_TRUE(config->moveToLastCameraPosition);
    Send(QEventID::ChangeFSMStateGIS, XFSMStateDataGIS::Allocate(XFSMStateGIS::Roaming, QBody()));
    EXPECT_EQ(gis->FSMGIS().CurState(), XFSMStateGIS::Roaming);
    EXPECT_TRUE(log.Has(LogType::Info, "Change FSM GIS state : Idle -> Roaming"));
    Send(QEventID::ResetGIS);
    EXPECT_EQ(gis->FSMGIS().CurState(), XFSMStateGIS::Idle);
    // Emptied so that the error found next must come from the second reset.
    log.Clear();
    Send(QEventID::ResetGIS);
    EXPECT_TRUE(log.Has(LogType::Error, "Can not find target state Idle in current state Idle translation!"));
    // One opening and two closings: the second reset sends 9035 even though the state machine
    // refuses the change from Idle to Idle.
    EXPECT_EQ(trace, (std::vector<std::string> { "9034", "9035", "9035" }));
    EXPECT_FALSE(gis->IsInit());
}

TEST_F(SampleRoad, OverlayChainsJoinAndDropTheirStaleAnswers)
{
    Run();
    Send(QEventID::InitGIS, QBody(false));
    // Two requests before the answer: the first chain's answers are dropped.
    Send(QEventID::RequestGisTunnelProgress);
    // Taken before the second request, because Find would return the newer call afterwards. With
    // the copy in hand the first chain can be answered late.
    auto firstOk = http->Find("?op=QueryTunnelDailyRecordDetailProcessRecent")->ok;
    Send(QEventID::RequestGisTunnelProgress);
    firstOk(QBody(std::make_shared<QueryTunnelDailyRecordDetailProcessRecentResponse>()));
    // The outdated answer must not lead to the chain's second request.
    EXPECT_FALSE(http->Find("?op=QueryTunnelRockAndLiningWithSubUnit"));
    std::shared_ptr<GISTunnelProgressConfig> joined; // receivers keep the handle
    int loaded = 0;
    QMsgCenter::Instance()->RegisterEvent(
        QEventID::OnGisTunnelProgressLoaded, OnEvent::Make(this, "joined", [&](int, QMsg* msg) {
            ++loaded;
            joined = msg->Body.Share<GISTunnelProgressConfig>();
        }));
    // Three records with one empty tag make two entries. The empty one is dropped, while TN01-R
    // stays although it will have no rock record.
    ASSERT_TRUE(AnswerPost<QueryTunnelDailyRecordDetailProcessRecentResponse>(
        "QueryTunnelDailyRecordDetailProcessRecent",
        R"({"result":[{"sub_unit_tag":"TN01-L","sub_unit_id":31},{"sub_unit_tag":""},{"sub_unit_tag":"TN01-R"}]})"));
    // The body is compared as text, so the order of its keys counts as well.
    EXPECT_EQ(http->Find("?op=QueryTunnelRockAndLiningWithSubUnit")->body.dump(),
        R"({"page":-1,"organ_node":3,"sub_unit_id":0,"unit_proj_id_union":0})");
    // Both records belong to TN01-L and the later one is kept. None names TN01-R, so the rock data
    // of that entry stays null.
    ASSERT_TRUE(AnswerPost<QueryTunnelRockAndLiningWithSubUnitResponse>("QueryTunnelRockAndLiningWithSubUnit",
        R"({"result":[{"sub_unit_tag":"TN01-L","sub_unit_name":"old"},{"sub_unit_tag":"TN01-L","sub_unit_name":"new"}]})"));
    ASSERT_EQ(loaded, 1);
    ASSERT_EQ(joined->arrayData.size(), 2u);
    EXPECT_EQ(joined->arrayData[0].rockData->sub_unit_name, "new") << "the last rock record of a tag";
    EXPECT_FALSE(joined->arrayData[1].rockData);

    // Warnings: posted with the warning switch, the answer sent unchanged.
    Send(QEventID::RequestGisException);
    EXPECT_EQ(http->Find("?op=QueryTunnelGeologyPredictSituationInfo")->body.dump(),
        R"({"page":-1,"organ_node":3,"predict_situation_warn_switch":1})");
    ASSERT_TRUE(AnswerPost<QueryTunnelGeologyPredictSituationInfoResponse>(
        "QueryTunnelGeologyPredictSituationInfo", Fixture("QueryTunnelGeologyPredictSituationInfo")));

    // Cameras: the first of a tag and only tagged ones; an unlisted location keeps its record.
    Send(QEventID::RequestGisVideo);
    ASSERT_TRUE(AnswerPost<QueryYsyVideoListResponse>("QueryYsyVideoList", Fixture("QueryYsyVideoList")));
    auto config = gis->GetGisConfig();
    EXPECT_EQ(config->arrayVideoData[1].result->video_id, 2);
    Send(QEventID::RequestGisVideo);
    // Camera 5 has no tag and camera 9 repeats CAM01, so both are logged and skipped, and 6 takes
    // the first place. The second place is not in this answer and keeps camera 2 from the answer
    // before.
    ASSERT_TRUE(AnswerPost<QueryYsyVideoListResponse>("QueryYsyVideoList", R"({"result":[
        {"video_id":5,"camera":"untagged"},{"video_id":6,"video_tag_bim":"CAM01"},{"video_id":9,"video_tag_bim":"CAM01"}]})"));
    EXPECT_TRUE(log.Has(LogType::Error, "QueryYsyVideoListResult.video_tag_bim is null! 5 untagged"));
    EXPECT_TRUE(log.Has(LogType::Error, "QueryYsyVideoListResult.video_tag_bim is exists already! 9 CAM01"));
    EXPECT_EQ(config->arrayVideoData[0].result->video_id, 6);
    EXPECT_EQ(config->arrayVideoData[1].result->video_id, 2);

    // After the reset a camera answer changes nothing.
    Send(QEventID::RequestGisVideo);
    // The callback is saved before the reset so that an answer can still be delivered after the
    // request was stopped.
    auto lateOk = http->Find("?op=QueryYsyVideoList")->ok;
    Send(QEventID::ResetGIS);
    EXPECT_TRUE(http->Find("?op=QueryYsyVideoList")->stopped) << "the reset stops the overlay requests";
    trace.clear();
    // Built by hand because AnswerPost refuses a stopped call. Its tag CAM01 would replace camera
    // 6 if the late answer were taken.
    auto late = std::make_shared<QueryYsyVideoListResponse>();
    late->result.push_back({});
    late->result.back().video_id = 77;
    late->result.back().video_tag_bim = "CAM01";
    lateOk(QBody(late));
    EXPECT_EQ(config->arrayVideoData[0].result->video_id, 6);
    EXPECT_TRUE(trace.empty());
}

TEST_F(SampleRoad, OnlyTheRequestManagersReportStartsARoadAndNewUserDataDropsTheOld)
{
    Run();
    // The number of calls shows whether a road has begun, since starting one sends at least the
    // GET for the configuration.
    const int posts = int(http->calls.size());
    // A late report to all (the prediction manager's, say) starts nothing.
    auto report = WaitingManagerData::Allocate(16000, true, -1);
    // The report that starts a road comes from 13000. This one is also a success sent to -1 and
    // differs in its sender, 16000.
    Send(QEventID::OnInitAnotherManager, report);
    EXPECT_EQ(int(http->calls.size()), posts);
    EXPECT_EQ(Reports(true), 1);

    // New user data starts a road; the old road's late answers are dropped.
    RunUpToSubUnits();
    // Each road raises the generation by one: Run made it 1 and the second road 2, and the new
    // user data below makes it 3.
    ASSERT_EQ(gis->RoadGeneration(), 2u);
    const std::uint32_t road = gis->RoadGeneration();
    // This callback belongs to generation 2 and is taken while that road still waits for its
    // sub-units.
    auto staleOk = http->Find("?op=QueryTunnelSubUnit")->ok;
    SendUser("config_gis_demo.json");
    EXPECT_EQ(gis->RoadGeneration(), road + 1);
    // Emptied after the new road has begun, as the request of that road is traced too. What
    // follows can come from the old answer alone.
    trace.clear();
    staleOk(QBody(std::make_shared<QueryTunnelSubUnitResponse>()));
    EXPECT_TRUE(trace.empty()) << "the earlier road's answer is dropped";
}

// The unit is a record nested inside the tag and held by a pointer, so reading has to create it
// and writing has to cope with its absence.
TEST(TagDataRecord, ReadsAndWritesItsUnitRecord)
{
    TagData tag;
    ASSERT_TRUE(ParseJsonRecord(R"({"name":"A","projectData":{"unit_id":4,"unit_project_tag":"A"}})", tag));
    ASSERT_TRUE(tag.projectData);
    EXPECT_EQ(tag.projectData->unit_id, 4);
    EXPECT_EQ(WriteJsonRecord(tag)["projectData"]["unit_project_tag"], "A");
    tag.projectData.reset();
    EXPECT_TRUE(WriteJsonRecord(tag)["projectData"].is_null());
}
