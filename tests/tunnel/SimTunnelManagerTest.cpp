// The simulation tunnel manager on its own: opening texts with the unit record as JSON, the
// configuration it completes, the host's data texts and the requests it shares with the BIM
// tunnel manager, against an HTTP client the test answers by hand.

#include "../gis/GisFixture.h"

#include "tunnel/BIMTunnelProgressStateModule.h"
#include "tunnel/simtunnel/SimTunnelClasses.h"
#include "tunnel/simtunnel/SimTunnelManager.h"

#include "app/PostUrlResponses.h"

#include <gtest/gtest.h>

using engine::LogType;
using gistest::FakeHttp;

namespace {

// The piles lie 600 - 100 = 500 apart, and the opening test expects a TunnelScale of 4 for that
// length. A change to either pile, or to unit_id 1205, has to be carried into the expectations
// below.
const std::string kUnit = R"({"unit_id":1205,"unit_name":"Hill Tunnel","unit_project_tag":"TN01","pile_start":100,"pile_end":600})";
constexpr const char* kConfigFile = "config_sim_tunnel_common.json";

// World stands first among the members, so it is built before the log and the lists and destroyed
// after them. A test starts with the manager already told its configuration root and with the
// handlers that feed trace, opened and answers in place.
struct SimTunnelManagerTest : ::testing::Test {
    engine::World world;
    engine::LogCapture log;
    // The fake client and the manager are borrowed pointers: one comes from a node of world, the
    // other from Keystone, and the fixture deletes neither.
    FakeHttp* http = nullptr;
    SimTunnelManager* manager = nullptr;
    // Events in order of arrival, so comparing the whole vector checks the order and also that
    // nothing extra was sent. A 4004 report is written with its fields, the other events as their
    // bare number.
    std::vector<std::string> trace;
    std::vector<std::shared_ptr<BIMTunnelConfig>> opened;
    // Bodies of the events named in the loop of SetUp. A 4004 report adds to trace but not here,
    // so equal indexes belong together only after both lists were cleared.
    std::vector<QBody> answers;

    void SetUp() override
    {
        RegisterSimTunnelClasses();
        http = world.CreateNode("Http")->AddComponent<FakeHttp>();
        // The fake becomes the current client before the manager is created and before any message
        // is sent, so the requests the tests look for end up in its call list.
        IXHttpClient::SetCurrent(http);
        manager = Keystone::Instance()->CreateManager<SimTunnelManager>();
        auto* centre = QMsgCenter::Instance();
        // Flattens the report to "4004 sender result receiver", for example "4004 20000 true -1",
        // which lets a plain string comparison cover all three fields.
        centre->RegisterEvent(QEventID::OnInitAnotherManager, OnEvent::Make(this, "4004", [this](int, QMsg* msg) {
            auto* data = msg->Body.As<WaitingManagerData>();
            trace.push_back("4004 " + std::to_string(data->senderMgrID) + " " + (data->bSuccess ? "true" : "false")
                + " " + std::to_string(data->receiverMgrID));
        }));
        // The view event is kept apart from trace: the opening test needs the configuration it
        // carries, and a comparison of the whole trace is not disturbed by an opening.
        centre->RegisterEvent(QEventID::OpenSimTunnelView, OnEvent::Make(this, "19065", [this](int, QMsg* msg) {
            opened.push_back(msg->Body.Share<BIMTunnelConfig>());
        }));
        for (const std::pair<QEventID, const char*>& entry : { std::pair { QEventID::CloseSimTunnelView, "19066" },
                 std::pair { QEventID::OnSimTunnelDetailProgressLoaded, "19068" },
                 std::pair { QEventID::OnSimTunnelProcessLoaded, "19073" },
                 std::pair { QEventID::OnSimTunnelRockLevelLoaded, "19075" },
                 std::pair { QEventID::TunnelSubUnitInfoResultCallback, "11023" },
                 std::pair { QEventID::OnTunnelRockColorConfig, "11039" },
                 std::pair { QEventID::OnTunnelAniamtionConfig, "11055" } }) {
            // The pointer is copied out because entry refers into a list that ends with the loop,
            // while the handler lives on. The string literal it points to lasts for the whole
            // program.
            const char* name = entry.second;
            centre->RegisterEvent(entry.first, OnEvent::Make(this, name, [this, name](int, QMsg* msg) {
                trace.push_back(name);
                answers.push_back(msg->Body);
            }));
        }
        // Sent after the handlers are registered, so its 4004 report is caught. Each test body
        // therefore starts with one line in trace, and has to count it or clear it.
        Send(QEventID::InitManagerConfig, std::string("http://h/Config/"));
    }

    void Send(QEventID id, QBody body = {}) { QMsgCenter::Instance()->SendEvent(id, std::move(body), 0); }
    // Plays the server for one pending request and gives false if no request names the file. All
    // other recorded calls are dropped as well, so a test that sends several requests must answer
    // or check each before answering the next.
    bool Answer(const std::string& file, const std::string& text)
    {
        FakeHttp::Call* call = http->Find(file);
        if (!call)
            return false;
        // The callback is copied first, because clearing the list destroys the call that holds it.
        // Clearing before invoking also means that requests made inside the callback stay in the
        // list for the test to find.
        auto ok = call->ok;
        http->calls.clear();
        ok(QBody(text));
        return true;
    }
    // The result matters where a test goes on to use the open tunnel. The opening test ignores it,
    // since several of its texts never ask for the configuration.
    bool AnswerConfig() { return Answer(kConfigFile, R"({"viewConfig":"view_sim_tunnel.json","assetName":["tunnel_demo"]})"); }
};

} // namespace

TEST_F(SimTunnelManagerTest, ReportsOnTheConfigRootAsTheBimTunnelManagerDoes)
{
    // This first report was caused by SetUp, which sent a root that is not empty. The empty root
    // below gives the same report with false.
    EXPECT_EQ(trace, (std::vector<std::string> { "4004 20000 true -1" }));
    trace.clear();
    Send(QEventID::InitManagerConfig, std::string());
    EXPECT_EQ(trace, (std::vector<std::string> { "4004 20000 false -1" }));
}

// Runs every text against one manager. A case that opens a view is reset at the end of its pass,
// so the next text starts from a closed tunnel.
TEST_F(SimTunnelManagerTest, OpeningTextsOpenTheirSubUnitOrStopWhereTheySay)
{
    // Fetching and opening are separate expectations because one text does the first without the
    // second: "#@7#@x" has a readable sub-unit, so the configuration is requested, but its camera
    // view type cannot be parsed and no view follows.
    struct Case {
        std::string text;
        bool downloads; // the configuration is fetched
        int subUnit; // -1: no view
        int cameraViewType;
        const char* error;
    };
    // Here 500 - 500 = 0, so no scale can be derived from the length. The tunnel still opens, at
    // scale 1, and the logged message ends with the project tag.
    const std::string equalPiles = R"({"unit_id":1300,"unit_project_tag":"TN09","pile_start":500,"pile_end":500})";
    // The name contains the separator itself. A plain split would cut the record in two, yet the
    // case expects sub-unit 7 to be found behind it.
    const std::string hashName = R"({"unit_id":1205,"unit_name":"A#@B","pile_start":100,"pile_end":600})";
    // The camera view type is 1 when the text names none, and 2 when the third part is 2. A fourth
    // part of 0 brings it back to 1, as "#@7#@2#@0" shows. A missing sub-unit and an unreadable
    // one log the same message, the latter followed by the offending text.
    const Case cases[] = {
        { kUnit + "#@7", true, 7, 1, nullptr },
        { kUnit + "#@7#@2", true, 7, 2, nullptr },
        { kUnit + "#@7#@2#@0", true, 7, 1, nullptr },
        { hashName + "#@7", true, 7, 1, nullptr },
        { equalPiles + "#@3", true, 3, 1, "Tunnel unit project length is 0, set tunnel scale to 1! TN09" },
        { kUnit, false, -1, 0, "Please check subUnitID " },
        { kUnit + "#@x", false, -1, 0, "Please check subUnitID x" },
        { "{bad}#@7", false, -1, 0, "QueryUnitUnionResult is null!" },
        { "7", false, -1, 0, "QueryUnitUnionResult is null!" },
        { "", false, -1, 0, "Initialize SimTunnel failed! SimTunnelUnitProjectData is null!" },
        { kUnit + "#@7#@x", true, -1, 0, "CameraViewType can not parse to int. x" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        log.Clear();
        opened.clear();
        http->calls.clear();
        Send(QEventID::InitializeSimTunnel, c.text);
        // Checked before the answer is given, because AnswerConfig empties the call list.
        EXPECT_EQ(http->Find(kConfigFile) != nullptr, c.downloads);
        AnswerConfig();
        if (c.error) {
            EXPECT_TRUE(log.Has(LogType::Error, c.error)) << log.Dump();
        }
        if (c.subUnit < 0) {
            EXPECT_TRUE(opened.empty());
            continue;
        }
        ASSERT_EQ(opened.size(), 1u) << log.Dump();
        ASSERT_NE(opened[0]->projectData, nullptr);
        EXPECT_EQ(opened[0]->UnitID, opened[0]->projectData->unit_id);
        EXPECT_EQ(opened[0]->SubUnitID, c.subUnit);
        EXPECT_EQ(opened[0]->CameraViewType, c.cameraViewType);
        // A start pile of 500 occurs in the equal-pile record alone, so this picks scale 1 for it
        // and 4 for the records running from 100 to 600.
        EXPECT_FLOAT_EQ(opened[0]->TunnelScale, opened[0]->projectData->pile_start == 500 ? 1.0f : 4.0f);
        EXPECT_TRUE(manager->IsInit());
        Send(QEventID::ResetSimTunnel);
    }
    // The record of a text that stops is kept all the same.
    Send(QEventID::InitializeSimTunnel, kUnit + "#@x");
    // Asserted rather than expected, because the next line dereferences the optional.
    ASSERT_TRUE(manager->Result().has_value());
    EXPECT_EQ(manager->Result()->unit_id, 1205);
}

// Splitting has to respect the JSON object at the start, as a separator inside one of its strings
// is part of the record.
TEST_F(SimTunnelManagerTest, AUnitNameHoldingTheSeparatorStaysInTheRecord)
{
    // Three traps in one text: a separator inside a name, a closing brace inside a string, and an
    // escaped quote that does not end that string. The object ends at its own last brace, and the
    // blank before it stays in the first part.
    EXPECT_EQ(SimTunnelManager::SplitOpeningText(R"( {"n":"A#@B","m":{"k":"}\"#@"}}#@7#@2)"),
        (std::vector<std::string> { R"( {"n":"A#@B","m":{"k":"}\"#@"}})", "7", "2" }));
    EXPECT_EQ(SimTunnelManager::SplitOpeningText(R"({"n":"A"})"), (std::vector<std::string> { R"({"n":"A"})" }));
    // Not an object at the start: every separator splits.
    EXPECT_EQ(SimTunnelManager::SplitOpeningText(R"({"n":"A#@B"x#@7)"),
        (std::vector<std::string> { R"({"n":"A)", R"(B"x)", "7" }));
    EXPECT_EQ(SimTunnelManager::SplitOpeningText("7#@8"), (std::vector<std::string> { "7", "8" }));
}

TEST_F(SimTunnelManagerTest, HostDataGoesOnAsItsAnswerEventOrIsRefusedWithItsMessage)
{
    // A null answer with an error means refused with a message. Both null means dropped in
    // silence, which is what an empty text gets for the detail progress and the process animation.
    struct Case {
        QEventID event;
        std::string text;
        const char* answer; // nullptr: nothing goes on
        const char* error;
    };
    // The object, its result array and 2000 further arrays make 2002 levels, well past the 1024
    // named in the expected message.
    const std::string deep = R"({"result":[)" + std::string(2000, '[') + std::string(2000, ']') + "]}";
    const Case cases[] = {
        { QEventID::APIRefreshSimTunnelDetailProgress, R"({"result":[{"sub_unit_id":31}]})", "19068", nullptr },
        { QEventID::APIRefreshSimTunnelDetailProgress, "", nullptr, nullptr },
        { QEventID::APIRefreshSimTunnelDetailProgress, R"({"result":[]})", nullptr,
            "Tunnel Progress QueryTunnelSubUnitDurationProgressStat.result.Length is 0!" },
        { QEventID::APIRefreshSimTunnelDetailProgress, "[1]", nullptr,
            "QueryTunnelSubUnitDurationProgressStatResponse is null!" },
        { QEventID::APIRefreshSimTunnelDetailProgress, deep, nullptr,
            "QueryTunnelSubUnitDurationProgressStatResponse is nested deeper than 1024 levels." },
        { QEventID::APIRefreshSimTunnelProcessAnim, R"({"result":[{"sub_unit":{"sub_unit_id":31}}]})", "19073", nullptr },
        { QEventID::APIRefreshSimTunnelProcessAnim, "", nullptr, nullptr },
        { QEventID::APIRefreshSimTunnelProcessAnim, R"({"result":[]})", nullptr,
            "Tunnel QueryAutoProcessCycleRoundsSubUnitInfoResponse data is 0 !!" },
        { QEventID::APIRefreshSimTunnelProcessAnim, "nope", nullptr,
            "Tunnel QueryAutoProcessCycleRoundsSubUnitInfoResponse data is null. " },
        { QEventID::APIRefreshSimTunnelRockLevel, R"({"result":[{"rock_id":4}]})", "19075", nullptr },
        { QEventID::APIRefreshSimTunnelRockLevel, R"({"result":[]})", nullptr, "Tunnel QueryTunnelRockResponse data is 0 !!" },
        { QEventID::APIRefreshSimTunnelRockLevel, "{", nullptr, "QueryTunnelRockResponse is null!" },
    };
    // Host data goes on whether or not a tunnel is open.
    for (const Case& c : cases) {
        // Shortened because the deeply nested text is over 4000 characters long and would swamp a
        // failure report.
        SCOPED_TRACE(c.text.substr(0, 60));
        log.Clear();
        trace.clear();
        answers.clear();
        Send(c.event, c.text);
        if (!c.answer) {
            EXPECT_TRUE(trace.empty());
            if (c.error) {
                EXPECT_TRUE(log.Has(LogType::Error, c.error)) << log.Dump();
            } else {
                EXPECT_EQ(log.CountType(LogType::Error), 0u) << log.Dump();
            }
            continue;
        }
        // Exactly one event is required, which also guarantees that answers[0] on the next line
        // exists.
        ASSERT_EQ(trace, (std::vector<std::string> { c.answer }));
        EXPECT_TRUE(answers[0].HasValue());
    }
    // No default results stand in for an empty process text (the BIM manager makes them).
    EXPECT_TRUE(http->calls.empty());
}

TEST_F(SimTunnelManagerTest, SharedRequestsAreAnsweredAndTheRockColoursOnlyWhileOpen)
{
    // With no tunnel open the colour request must not reach the HTTP client. The same request
    // after the opening does.
    Send(QEventID::RequestTunnelRockColorConfig);
    EXPECT_EQ(http->Find("config_predict_tunnel_rocklevel_color.json"), nullptr);
    Send(QEventID::InitializeSimTunnel, kUnit + "#@31");
    ASSERT_TRUE(AnswerConfig());

    // Each request is answered before the next is sent, because Answer clears the whole call list.
    Send(QEventID::RequestTunnelRockColorConfig);
    ASSERT_TRUE(Answer("config_predict_tunnel_rocklevel_color.json", R"({"RockLevelColor":[{"rockLevel":"IV","color":"#ff0000"}]})"));
    Send(QEventID::RequestTunnelAniamtionConfig, std::string("config_tunnel_anim.json"));
    ASSERT_TRUE(Answer("config_tunnel_anim.json", R"({"tunnel_progress_anim_array":[{"animation_step_index":1}]})"));
    // Its event 11023 shows up in the trace below although the test answers no HTTP call for it.
    // The two requests that follow are checked by their pending downloads instead.
    Send(QEventID::RequsetTunnelSubUnitInfo, 1205);
    Send(QEventID::RequestTunnelSchemesShow, 31);
    Send(QEventID::RequestTunnelSecurityDistance);
    EXPECT_NE(http->Find("QueryTunnelSchemesShow.json"), nullptr);
    EXPECT_NE(http->Find("config_tunnel_security_distance.json"), nullptr);
    EXPECT_EQ(trace, (std::vector<std::string> { "4004 20000 true -1", "11039", "11055", "11023" }));
    // Nothing of the sim tunnel is posted to the back end.
    for (const FakeHttp::Call& call : http->calls)
        EXPECT_FALSE(call.post) << call.url;
}

TEST_F(SimTunnelManagerTest, ResetClosesTheViewOnlyWhenOpenAndClearsTheRecord)
{
    // The configuration is left unanswered, so the tunnel is still opening when the reset arrives.
    // No close event may follow, and the pending request must no longer be tracked.
    Send(QEventID::InitializeSimTunnel, kUnit + "#@31");
    trace.clear();
    Send(QEventID::ResetSimTunnel);
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(manager->TrackedHttpRequests().empty());

    Send(QEventID::InitializeSimTunnel, kUnit + "#@31");
    ASSERT_TRUE(AnswerConfig());
    Send(QEventID::ResetSimTunnel);
    // After a completed opening the reset sends the close event once, and the configuration and
    // the unit record are gone with it.
    EXPECT_EQ(trace, (std::vector<std::string> { "19066" }));
    EXPECT_FALSE(manager->IsInit());
    EXPECT_EQ(manager->GetConfig(), nullptr);
    EXPECT_FALSE(manager->Result().has_value());
}

// Feeds hand-made records to Summarise and reads back the dig method alone. An empty date and
// "0000-00-00" both count as undated, so they leave the method as it was.
TEST(SimTunnelProgress, TheLastRecordDatedAfterTheZeroDateGivesTheDigMethod)
{
    engine::LogCapture log;
    struct Record {
        int subUnit;
        const char* date;
        int method;
    };
    struct Case {
        std::vector<Record> records; // in answer order
        int digMethod;
    };
    const Case cases[] = {
        { { { 31, "2024-03-01", 1 } }, 1 },
        { { { 31, "0000-00-00", 1 } }, 2 },
        { { { 31, "", 1 } }, 2 },
        { {}, 2 },
        { { { 31, "2024-03-01", 1 }, { 31, "0000-00-00", 3 } }, 1 },
        // Over all sub-units in map order: the later sub-unit's record wins, whatever its date.
        { { { 31, "2024-05-01", 1 }, { 32, "2024-03-01", 2 } }, 2 },
    };
    for (const Case& c : cases) {
        OrderedMap<int, TunnelBuildSummaryResult> records;
        for (const Record& r : c.records) {
            // The entry is created on first use, so two records of one sub-unit are appended to
            // the same duration list in answer order.
            TunnelBuildSummaryResult& result = records[r.subUnit];
            result.sub_unit_id = r.subUnit;
            result.sub_unit_pile_end = 100.0f;
            DurationList period;
            period.build_part_date = r.date;
            period.build_part_dig_method = r.method;
            result.duration_list.push_back(period);
        }
        // The starting value is what remains when no record has a usable date. That is why the
        // undated and empty cases expect 2 even though their records say 1.
        int digMethod = 2;
        BIMTunnelProgressStateModule::Summarise(records, 1.0, nullptr, &digMethod);
        EXPECT_EQ(digMethod, c.digMethod) << "case " << (&c - cases);
    }
}
