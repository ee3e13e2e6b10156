// The tunnel manager on its own: host texts, the configuration it completes, the requests it
// posts and the answers it sends, against an HTTP client the test answers by hand.

#include "../gis/GisFixture.h"

#include "tunnel/BIMTunnelManager.h"
#include "tunnel/TunnelClasses.h"

#include "app/PostUrlResponses.h"

#include <gtest/gtest.h>

using engine::LogType;
using gistest::FakeHttp;

namespace {

QueryUnitUnionResult Unit(int id, const std::string& tag, float start, float end)
{
    QueryUnitUnionResult unit;
    unit.unit_id = id;
    unit.unit_project_tag = tag;
    unit.unit_name = "Hill Tunnel";
    unit.pile_start = start;
    unit.pile_end = end;
    return unit;
}

// Plays the host, the listeners and the server around one manager. SetUp starts the managers and
// records what they send: trace holds event numbers in order, answers the bodies of the traced
// answers, and opened the configurations of opened views. Tests then drive the manager through
// Send and complete its requests by calling the stored callbacks.
struct TunnelManagerTest : ::testing::Test {
    engine::World world;
    engine::LogCapture log;
    FakeHttp* http = nullptr;
    BIMTunnelManager* manager = nullptr;
    std::vector<std::string> trace;
    std::vector<std::shared_ptr<BIMTunnelConfig>> opened;
    std::vector<QBody> answers;

    void SetUp() override
    {
        RegisterTunnelClasses();
        http = world.CreateNode("Http")->AddComponent<FakeHttp>();
        http->trace = &trace;
        // The fake becomes the current client before the managers are made, so their requests land
        // in its call list.
        IXHttpClient::SetCurrent(http);
        Keystone* root = Keystone::Instance();
        manager = root->CreateManager<BIMTunnelManager>();
        root->CreateManager<RequestManager>();
        // The request manager builds its operation table from the user data.
        Send(QEventID::SetUserData, std::string(R"({"userid":"u1","organ_node":3,"config_gis":""})"));
        auto* centre = QMsgCenter::Instance();
        centre->RegisterEvent(QEventID::OnInitAnotherManager, OnEvent::Make(this, "4004", [this](int, QMsg* msg) {
            auto* data = msg->Body.As<WaitingManagerData>();
            trace.push_back("4004 " + std::to_string(data->senderMgrID) + " " + (data->bSuccess ? "true" : "false")
                + " " + std::to_string(data->receiverMgrID));
        }));
        // Share keeps the configuration alive after the message has gone, so tests can read it and
        // compare the pointer with the manager's.
        centre->RegisterEvent(QEventID::OpenBIMTunnelView, OnEvent::Make(this, "11006", [this](int, QMsg* msg) {
            opened.push_back(msg->Body.Share<BIMTunnelConfig>());
        }));
        for (auto [id, name] : { std::pair { QEventID::CloseBIMTunnelView, "11007" },
                 std::pair { QEventID::OnTunnelProgressLoad, "11008" },
                 std::pair { QEventID::TunnelSubUnitInfoResultCallback, "11023" },
                 std::pair { QEventID::OnTunnelRockLeveLoad, "11025" }, std::pair { QEventID::OnTunnelProcess, "11033" },
                 std::pair { QEventID::OnTunnelRockAndLining, "11037" } })
            centre->RegisterEvent(id, OnEvent::Make(this, name, [this, name](int, QMsg* msg) {
                trace.push_back(name);
                answers.push_back(msg->Body);
            }));
        // The configuration root goes out last, once the listeners stand; sent earlier, the
        // manager's 4004 report would be missing from the trace.
        Send(QEventID::InitManagerConfig, std::string("http://h/Config/"));
    }

    void Send(QEventID id, QBody body = {}) { QMsgCenter::Instance()->SendEvent(id, std::move(body), 0); }

    // Unit 1205 ("TN01") 12+000 to 12+500 with sub-units 31 and 32, and unit 1300 without tag.
    void GiveTagsAndSubUnits(std::vector<TagData> extraTags = {})
    {
        auto tags = std::make_shared<TagDataArray>();
        TagData tag;
        tag.name = "TN01";
        tag.urlConfig = "config_tunnel_TN01.json";
        tag.projectData = std::make_shared<const QueryUnitUnionResult>(Unit(1205, "TN01", 12000, 12500));
        tags->push_back(tag);
        for (TagData& extra : extraTags)
            tags->push_back(extra);
        auto dict = std::make_shared<TagDataDict>();
        // Each entry shares ownership of the whole array while pointing at one element. The array
        // must have its final size by now, since growing it could move the elements from under
        // these pointers.
        for (TagData& t : *tags)
            dict->emplace(t.name, std::shared_ptr<TagData>(tags, &t));
        Send(QEventID::SetTagConfigToBIM, dict);
        Send(QEventID::SetAllTagDataToBIM, tags);
        auto subUnits = std::make_shared<QueryTunnelSubUnitResponse>();
        // Sub-unit 31 comes first and so is the one opened when a host text names none. The types
        // matter later: 31 and 33 are type 4, 32 is type 3.
        for (auto [unit, id, type] : { std::tuple { 1205, 31, 4 }, std::tuple { 1205, 32, 3 }, std::tuple { 1205, 33, 4 } }) {
            QuerySubUnitResult sub;
            sub.unit_proj_id = unit;
            sub.sub_unit_id = id;
            sub.unit_proj_type = type;
            subUnits->result.push_back(sub);
        }
        Send(QEventID::SetSubUnitInfo, subUnits);
    }
    // Completes the pending configuration request, which is what lets the tunnel open. Returns
    // false when no such request is waiting.
    bool AnswerConfig(const std::string& text = R"({"viewConfig":"view_tunnel.json","assetName":["tunnel_demo"]})")
    {
        FakeHttp::Call* call = http->Find("config_tunnel_TN01.json");
        if (!call)
            return false;
        // The callback is copied out because call points into the list that is cleared next.
        // Clearing comes before the answer, so requests posted while it is handled stay in the
        // list.
        auto ok = call->ok;
        http->calls.clear();
        ok(QBody(text));
        return true;
    }
};

} // namespace

TEST_F(TunnelManagerTest, ReportsOnTheConfigRootAndAnEmptyRootReportsFailure)
{
    // SetUp has already sent a usable root, so the success report is in the trace before the test
    // does anything.
    EXPECT_EQ(trace, (std::vector<std::string> { "4004 11000 true -1" }));
    trace.clear();
    Send(QEventID::InitManagerConfig, std::string());
    EXPECT_TRUE(log.Has(LogType::Error, "urlConfigPrefix is null or empty"));
    EXPECT_EQ(trace, (std::vector<std::string> { "4004 11000 false -1" }));
}

TEST_F(TunnelManagerTest, HostTextsOpenTheirSubUnitOrLogWhy)
{
    struct Case {
        const char* text;
        int subUnit; // -1: nothing opens
        int cameraViewType;
        const char* error;
    };
    // A text holds up to three fields split by "#@": unit id or tag, sub-unit id, camera view
    // type. Left out, the sub-unit is the unit's first and the camera view type is 1. After a
    // numeric unit a bad sub-unit is reported as such, but after a tag it turns into -1 and fails
    // in the lookup. A fourth field makes the whole text fail like an unknown unit.
    const Case cases[] = {
        { "1205", 31, 1, nullptr },
        { "1205#@32#@2", 32, 2, nullptr },
        { "1205#@32", 32, 1, nullptr },
        { "TN01", 31, 1, nullptr },
        { "1205#@99", -1, 0, "Do not find the Sub Unit unitTag(config.json) file!1205 99" },
        { "1205#@abc", -1, 0, "Please check subUnitID abc" },
        { "TN01#@abc", -1, 0, "Do not find the Sub Unit unitTag(config.json) file!1205 -1" },
        { "XX", -1, 0, "Do not find the  Unit ID ,Check the Data!0 -1" },
        { "1205#@31#@1#@0", -1, 0, "Do not find the  Unit ID ,Check the Data!0 -1" },
        { "", -1, 0, "Initialize BIMTunnel failed! BIM tag or Unit ID is null!" },
        { "1205#@31#@x", -1, 0, "CameraViewType can not parse to int. x" },
    };
    GiveTagsAndSubUnits();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Only the records are cleared. The manager carries its state from case to case, so most
        // texts arrive with a tunnel already open.
        log.Clear();
        opened.clear();
        http->calls.clear();
        Send(QEventID::InitBIMTunnel, std::string(c.text));
        // The result is not checked, because a refused text may leave no request to answer.
        AnswerConfig();
        if (c.subUnit < 0) {
            EXPECT_TRUE(opened.empty());
            EXPECT_TRUE(log.Has(LogType::Error, c.error)) << log.Dump();
            continue;
        }
        ASSERT_EQ(opened.size(), 1u) << log.Dump();
        EXPECT_EQ(opened[0]->UnitID, 1205);
        EXPECT_EQ(opened[0]->SubUnitID, c.subUnit);
        EXPECT_EQ(opened[0]->CameraViewType, c.cameraViewType);
        // The unit runs from 12000 to 12500, and a drawn length of 2000 over those 500 m gives 4.
        EXPECT_FLOAT_EQ(opened[0]->TunnelScale, 4.0f);
        ASSERT_NE(opened[0]->projectData, nullptr);
        EXPECT_EQ(opened[0]->projectData->unit_id, 1205);
        EXPECT_TRUE(manager->IsInit());
        EXPECT_EQ(manager->GetConfig(), opened[0]);
    }
}

TEST_F(TunnelManagerTest, TheLaterTagOfAUnitGivesTheConfigurationAndNamesMustBePlain)
{
    // Both tags name unit 1205. This one is added after TN01, so its file is the one requested.
    TagData later;
    later.name = "TN01B";
    later.urlConfig = "config_tunnel_TN01B.json";
    later.projectData = std::make_shared<const QueryUnitUnionResult>(Unit(1205, "TN01", 12000, 12500));
    GiveTagsAndSubUnits({ later });
    Send(QEventID::InitBIMTunnel, std::string("1205"));
    EXPECT_NE(http->Find("config_tunnel_TN01B.json"), nullptr);
    EXPECT_EQ(http->Find("config_tunnel_TN01.json"), nullptr);

    TagData unsafe = later;
    // The name holds a path and not just a file name, so the opening stops before a request is
    // posted.
    unsafe.urlConfig = "../secret.json";
    http->calls.clear();
    GiveTagsAndSubUnits({ unsafe });
    Send(QEventID::InitBIMTunnel, std::string("1205"));
    EXPECT_TRUE(http->calls.empty());
    EXPECT_TRUE(log.Has(LogType::Error, "tagConfigUrl is invalid!"));
}

TEST_F(TunnelManagerTest, ANonPlainViewConfigurationOrModelNameIsDropped)
{
    GiveTagsAndSubUnits();
    Send(QEventID::InitBIMTunnel, std::string("1205"));
    ASSERT_TRUE(AnswerConfig(R"({"viewConfig":"../v.json","assetName":["a/b"],"tunnel_progress_anim_config":"x/../y"})"));
    ASSERT_EQ(opened.size(), 1u);
    // Bad names are emptied one by one and the tunnel still opens. The model list keeps its entry
    // as an empty text, so the positions in it do not shift.
    EXPECT_EQ(opened[0]->viewConfig, "");
    EXPECT_EQ((*opened[0]->assetName)[0], "");
    EXPECT_EQ(opened[0]->tunnel_progress_anim_config, "");
}

TEST(TunnelScale, IsTheDrawnLengthOverTheUnitLengthOrOne)
{
    engine::LogCapture log;
    QueryUnitUnionResult unit;
    unit.unit_project_tag = "TN01";
    unit.pile_start = 12000;
    unit.pile_end = 12500;
    EXPECT_FLOAT_EQ(BIMTunnelManager::TunnelScaleOf(&unit, "TN01"), 4.0f);
    // Equal ends give a length of 0, which cannot be divided by, so the scale falls back to 1 and
    // the tag goes into the log.
    unit.pile_end = 12000;
    EXPECT_FLOAT_EQ(BIMTunnelManager::TunnelScaleOf(&unit, "TN01"), 1.0f);
    EXPECT_TRUE(log.Has(LogType::Error, "Tunnel unit project length is 0, set tunnel scale to 1! TN01"));
}

TEST_F(TunnelManagerTest, RequestsArePostedInFieldOrderAndAnsweredAsTheTableSays)
{
    GiveTagsAndSubUnits();
    Send(QEventID::InitBIMTunnel, std::string("1205"));
    ASSERT_TRUE(AnswerConfig());
    trace.clear();
    Send(QEventID::RequestTunnelProgress, 1205);
    Send(QEventID::RequestTunnelProcess, 1205);
    Send(QEventID::RequestTunnelRockAndLining, 1205);
    Send(QEventID::RequestRockLevel, 1205);
    ASSERT_EQ(http->calls.size(), 4u);
    // The bodies are compared as text, so the order of the keys counts as well as their values.
    // Ids that the request does not set are sent as 0 and not left out.
    EXPECT_EQ(http->calls[0].body.dump(), R"({"sub_unit_id":0,"organ_node":0,"unit_proj_id":1205})");
    EXPECT_EQ(http->calls[1].body.dump(), R"({"unit_proj_id_union":1205,"configuration_sub_unit_id_un":0})");
    EXPECT_EQ(http->calls[2].body.dump(), R"({"unit_proj_id":1205})");

    // An empty process answer: a default per type-4 sub-unit, in order.
    trace.clear();
    // The test keeps its own pointer to the answer, so it can see the entries the manager adds to
    // that same object before sending it on.
    auto process = std::make_shared<QueryAutoProcessCycleRoundsSubUnitInfoResponse>();
    http->calls[1].ok(QBody(process));
    ASSERT_EQ(trace, (std::vector<std::string> { "11033" }));
    // Two defaults for three sub-units: 32 is type 3 and gets none.
    ASSERT_EQ(process->result.size(), 2u);
    EXPECT_EQ(process->result[0].sub_unit.sub_unit_id, 31);
    EXPECT_EQ(process->result[1].sub_unit.sub_unit_id, 33);
    EXPECT_EQ(process->result[1].cycle_now.now_cycle_state, 2);
    EXPECT_EQ(process->result[1].cycle_now.now_cycle_type, 10);
    EXPECT_EQ(process->result[1].cycle_now.now_cycle_step, 10);

    // Empty progress: logged, nothing sent; a failed rock-level request still answers, empty.
    trace.clear();
    http->calls[0].ok(QBody(std::make_shared<QueryTunnelSubUnitDurationProgressStatResponse>()));
    EXPECT_TRUE(log.Has(LogType::Error, "Tunnel Progress QueryTunnelSubUnitDurationProgressStat.result.Length is 0!"));
    http->calls[3].failed();
    // The trace was cleared before the progress answer, so a single 11025 also shows that the
    // empty progress sent nothing.
    ASSERT_EQ(trace, (std::vector<std::string> { "11025" }));
    auto* rock = answers.back().As<QueryTunnelRockAndLiningWithSubUnitResponse>();
    ASSERT_NE(rock, nullptr);
    EXPECT_TRUE(rock->result.empty());

    trace.clear();
    Send(QEventID::RequsetTunnelSubUnitInfo, 1205);
    ASSERT_EQ(trace, (std::vector<std::string> { "11023" }));
    // The answer comes while Send runs and carries the manager's own dictionary, not a copy, as
    // the equal pointers show.
    EXPECT_EQ(answers.back().As<TunnelSubInfoDict>(), manager->SubInfoDic().get());
}

TEST_F(TunnelManagerTest, ResetClosesTheViewOnlyWhenOpenAndAlwaysStopsRequests)
{
    GiveTagsAndSubUnits();
    Send(QEventID::InitBIMTunnel, std::string("1205"));
    trace.clear();
    // The configuration request is still unanswered here, so no view is open and no 11007 may go
    // out. The request itself must be dropped from the tracked ones all the same.
    Send(QEventID::ResetBIMTunnel);
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(manager->TrackedHttpRequests().empty());
    // Rock requests wait for an open tunnel.
    http->calls.clear();
    Send(QEventID::RequestRockLevel, 1205);
    Send(QEventID::RequestTunnelRockAndLining, 1205);
    EXPECT_TRUE(http->calls.empty());

    // The same opening again, this time with its configuration answered, so the reset finds an
    // open view to close and a configuration to let go.
    Send(QEventID::InitBIMTunnel, std::string("1205"));
    ASSERT_TRUE(AnswerConfig());
    trace.clear();
    Send(QEventID::ResetBIMTunnel);
    EXPECT_EQ(trace, (std::vector<std::string> { "11007" }));
    EXPECT_FALSE(manager->IsInit());
    EXPECT_EQ(manager->GetConfig(), nullptr);
}
