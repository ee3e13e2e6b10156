/*
 * Drives the beam scene through messages, from the opening request to the reply, and checks the
 * manager, the view and the state machine behind it. A typical test sends an event, answers or
 * fails the download it caused, completes model loads and then reads the trace, the replies and
 * the log. The order of these steps matters, because a download can be answered only after the
 * step before it has requested it. Other tests interrupt the opening with resets and bad input,
 * ask for single beds, or send state changes directly.
 */
#include "BIMBeamFixture.h"

#include "bridge/XFSMBIMBeam.h"

#include "framework/UIMgr.h"

#include "app/UI_Loading.h"

using beamtest::BeamFixture;
using beamtest::SampleConfig;
using engine::LogType;

namespace {

// Built before main from a compile-time constant, so it does not depend on the order in which
// other globals are set up.
const std::string kConfigUrl = std::string(BeamFixture::kRoot) + "config_beam_BY01.json";

TEST_F(BeamFixture, OpeningFollowsTheRoadAndRepliesOnceThePanelHasClosed)
{
    Open();
    EXPECT_TRUE(InOrder({ "12000", "GET " + kConfigUrl, "12009", "9042",
        "GET " + std::string(kRoot) + "view_beam.json", "9043", "7006", "12002",
        "GET " + std::string(kRoot) + BIMBeamManager::PIECE_INFO_FILE, "12004",
        "GET " + std::string(kRoot) + BIMBeamManager::FIELD_PIECE_STAT_FILE, "7001", "8001", "12001", "12010",
        "4000#@1220" }))
        << testing::PrintToString(trace);
    // InOrder tolerates extra lines, so the full list is compared as well: exactly one reply,
    // carrying the unit id of the tag.
    EXPECT_EQ(replies, (std::vector<std::string> { "4000#@1220" }));
    EXPECT_EQ(manager->FSM().CurState(), XFSMStateBIMBeam::Roaming);
    EXPECT_TRUE(manager->IsInitialized());
    EXPECT_TRUE(log.Has(LogType::Info, "Change FSM BIMBeam state : Idle -> Roaming"));
    ASSERT_NE(view->Config(), nullptr);
    // The unit data comes from the tag registered in SetUp, not from the downloaded file.
    EXPECT_EQ(view->Config()->projectData->unit_id, 1220);
    EXPECT_EQ(view->Config()->uiData.arrayBeamLocationData.size(), 3u);
}

TEST_F(BeamFixture, NoReplyBeforeTheModelHasLoaded)
{
    OpenToFiles();
    Send(QEventID::OnChangeSceneSuccess, QBody(SceneType::BIMBeam));
    loader->prefabs.erase("BeamYard");
    // The yard's load is taken out of the queue so that Finish completes only the others. The test
    // can then choose when the model arrives.
    auto yard = std::find_if(loader->pending.begin(), loader->pending.end(),
        [](const auto& p) { return p.name == "BeamYard"; });
    ASSERT_NE(yard, loader->pending.end());
    // Copied before the erase, which invalidates the iterator.
    auto load = *yard;
    loader->pending.erase(yard);
    Finish(); // the panel
    for (int i = 0; i < 4; ++i)
        Step(0.5f);
    // Two seconds have passed and the panel's own load is done, yet the missing model must still
    // hold back the reply.
    EXPECT_TRUE(replies.empty());
    // Runs the load's callback by hand. The reply is expected right away, without another step.
    load.loaded(beamtest::BuildYard(world));
    EXPECT_EQ(replies, (std::vector<std::string> { "4000#@1220" }));
}

TEST_F(BeamFixture, FailedModelClosesThePanelAndShowsTheText)
{
    // With no builder under that name the load fails. The single reply then carries command 10001
    // and the error text in place of the unit id.
    loader->prefabs.erase("BeamYard");
    Open();
    EXPECT_TRUE(HasError("Load bim beam model failed! BeamYard"));
    EXPECT_EQ(replies, (std::vector<std::string> { "10001#@Load bim beam model failed! BeamYard" }));
    EXPECT_EQ(UIMgr::GetPanel(UI_Loading::NAME), nullptr);
}

TEST_F(BeamFixture, OtherScenesAndOtherManagersAnswersAreIgnored)
{
    Send(QEventID::InitBIMBeam, std::string("BY01"));
    ASSERT_TRUE(http->Answer("config_beam_BY01.json", SampleConfig("config_beam_BY01.json")));
    // A view configuration meant for another manager builds nothing.
    QMsgCenter::Instance()->SendEvent(QEventID::OnReceivedViewConfig,
        QBody(QViewConfig::FromJson(SampleConfig("view_beam.json"))), 10000);
    EXPECT_EQ(view->ViewModuleCount(), 0u);
    // No 7006 either: the foreign configuration must not start the scene change.
    EXPECT_EQ(IndexOf("7006"), std::string::npos);
    ASSERT_TRUE(http->Answer("view_beam.json", SampleConfig("view_beam.json")));
    // Layout, side panel, picking and steel check.
    EXPECT_EQ(view->ViewModuleCount(), 4u);
    // The success of a different scene must not set the camera or leave Idle.
    Send(QEventID::OnChangeSceneSuccess, QBody(SceneType::BIMBridge));
    EXPECT_EQ(IndexOf("8001"), std::string::npos);
    EXPECT_EQ(manager->FSM().CurState(), XFSMStateBIMBeam::Idle);
}

TEST_F(BeamFixture, ResetDuringTheConfigDownloadOpensNothing)
{
    Send(QEventID::InitBIMBeam, std::string("BY01"));
    Send(QEventID::ResetBIMBeam);
    // Answer returns false because the reset stopped the request. The view had not been opened
    // yet, so no close event is expected either.
    EXPECT_FALSE(http->Answer("config_beam_BY01.json", SampleConfig("config_beam_BY01.json")));
    EXPECT_EQ(IndexOf("12009"), std::string::npos);
    EXPECT_EQ(IndexOf("12017"), std::string::npos);
    EXPECT_FALSE(manager->IsInitialized());
}

TEST_F(BeamFixture, ResetClosesTheViewAndRepliesNothing)
{
    OpenToFiles();
    Send(QEventID::OnChangeSceneSuccess, QBody(SceneType::BIMBeam));
    // Completes the loads queued so far, so the reset hits an opening that is partly done.
    Finish();
    Send(QEventID::ResetBIMBeam);
    EXPECT_TRUE(InOrder({ "12001", "12017" }));
    EXPECT_EQ(manager->FSM().CurState(), XFSMStateBIMBeam::Idle);
    EXPECT_FALSE(manager->IsInitialized());
    EXPECT_EQ(view->Config(), nullptr);
    // Lets the panel's time run out and then completes the remaining loads. Neither may produce a
    // late reply for an opening that was reset.
    for (int i = 0; i < 4; ++i)
        Step(0.5f);
    EXPECT_TRUE(replies.empty());
    Finish();
    EXPECT_TRUE(replies.empty());
}

TEST_F(BeamFixture, OpeningFailuresLogTheirTexts)
{
    // Three points of failure in turn: an empty id, an id without tag data and a failed download.
    // After all of them the view must still not have been opened.
    Send(QEventID::InitBIMBeam, std::string());
    EXPECT_TRUE(HasError("Initialize BIMBeam failed! project_unit_id is null!"));
    Send(QEventID::InitBIMBeam, std::string("BYX"));
    EXPECT_TRUE(HasError("TagData is not found! BYX"));
    Send(QEventID::InitBIMBeam, std::string("BY01"));
    ASSERT_TRUE(http->Fail("config_beam_BY01.json"));
    EXPECT_TRUE(HasError("Load beam config failed!"));
    EXPECT_EQ(IndexOf("12009"), std::string::npos);
}

TEST_F(BeamFixture, ConfigFileNameMustBePlain)
{
    auto tags = std::make_shared<TagDataDict>();
    auto tag = std::make_shared<TagData>();
    // The name leads out of the configuration folder. It must be refused before a request is made,
    // hence the empty call list.
    tag->urlConfig = "../secret.json";
    (*tags)["BY02"] = tag;
    Send(QEventID::SetTagConfigToBIM, QBody(tags));
    Send(QEventID::InitBIMBeam, std::string("BY02"));
    EXPECT_TRUE(HasError("Load beam config failed!"));
    EXPECT_TRUE(http->calls.empty());
}

TEST_F(BeamFixture, EmptyAssetNameLogsAndClosesThePanel)
{
    Send(QEventID::InitBIMBeam, std::string("BY01"));
    std::string config = SampleConfig("config_beam_BY01.json");
    auto json = nlohmann::json::parse(config);
    // Only this array is emptied and the rest of the sample stays valid, so the error can be
    // traced to it. It is logged once the scene has changed, when the model would be loaded.
    json["assetName"] = nlohmann::json::array();
    ASSERT_TRUE(http->Answer("config_beam_BY01.json", json.dump()));
    ASSERT_TRUE(http->Answer("view_beam.json", SampleConfig("view_beam.json")));
    Send(QEventID::OnChangeSceneSuccess, QBody(SceneType::BIMBeam));
    EXPECT_TRUE(HasError("Array assetName in beam config is less than 1!"));
    EXPECT_EQ(replies, (std::vector<std::string> { "10001#@Array assetName in beam config is less than 1!" }));
}

TEST_F(BeamFixture, EmptyHeaderFileLogsItsText)
{
    Send(QEventID::RequestQueryWisdomBeamFieldPieceStat);
    // Well-formed JSON with an empty result must still be reported as an error.
    ASSERT_TRUE(http->Answer(BIMBeamManager::FIELD_PIECE_STAT_FILE, R"({"total_count":0,"result":[]})"));
    EXPECT_TRUE(HasError("queryWisdomBeamFieldPieceStatResponse.result.Length is 0!"));
}

TEST_F(BeamFixture, BadPieceFileFailsTheProgressCondition)
{
    OpenToFiles();
    // Asks for the pieces a second time. Answer picks the newest matching request, so the bad text
    // reaches this one and not the one already answered during the opening.
    Send(QEventID::RequestQueryWisdomBeamPieceInfo);
    ASSERT_TRUE(http->Answer(BIMBeamManager::PIECE_INFO_FILE, "not json"));
    EXPECT_TRUE(HasError("Failed to finish internal condition! BIM_BEAM_PROGRESS_DATA"));
}

// Builds the body of a bed request. Each call makes a new record, so two picks of the same node
// differ as objects although they mean the same bed.
struct BedPick {
    std::shared_ptr<UI_BedInfoData> Make(engine::Node* bed)
    {
        auto data = std::make_shared<UI_BedInfoData>();
        data->unitTransform = engine::Handle<engine::Node>(bed);
        data->bedType = BedType::Normal;
        data->daily_progress_info_lm_num = bed->GetName();
        return data;
    }
};

TEST_F(BeamFixture, SameBedTwiceDownloadsOnceAndAnswersWithTheFirstRecord)
{
    Open();
    std::vector<std::shared_ptr<UI_BedInfoData>> answers;
    QMsgCenter::Instance()->RegisterEvent(QEventID::OnRequestQueryWisdomBedPieceInfoLoaded,
        OnEvent::Make(this, "12007", [&](int, QMsg* msg) { answers.push_back(msg->Body.Share<UI_BedInfoData>()); }));
    engine::Node* bed = world.CreateNode("LM01");
    auto first = BedPick().Make(bed);
    Send(QEventID::RequestQueryWisdomBedPieceInfo, QBody(first));
    // Counted after the first request because the opening has already fetched the same file. Only
    // a rise from here on would mean a second download for the bed.
    const int gets = http->Count(BIMBeamManager::PIECE_INFO_FILE);
    ASSERT_TRUE(http->Answer(BIMBeamManager::PIECE_INFO_FILE, SampleConfig(BIMBeamManager::PIECE_INFO_FILE)));
    auto second = BedPick().Make(bed);
    Send(QEventID::RequestQueryWisdomBedPieceInfo, QBody(second));
    EXPECT_EQ(http->Count(BIMBeamManager::PIECE_INFO_FILE), gets);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0], first);
    // The second request is answered with the first record: the cache goes by the bed, not by the
    // record passed in.
    EXPECT_EQ(answers[1], first);
    // The field id is filled in by the manager from the tag's unit id, as the request did not set
    // it.
    EXPECT_EQ(first->beam_field_id, 1220);
    ASSERT_NE(first->result, nullptr);
    EXPECT_EQ(first->result->result.size(), 11u);
    EXPECT_EQ(manager->CachedBedCount(), 1u);
}

TEST_F(BeamFixture, EmptyPieceFileGivesNoBedPanel)
{
    int answers = 0;
    QMsgCenter::Instance()->RegisterEvent(QEventID::OnRequestQueryWisdomBedPieceInfoLoaded,
        OnEvent::Make(this, "12007", [&](int, QMsg*) { ++answers; }));
    Send(QEventID::RequestQueryWisdomBedPieceInfo, QBody(BedPick().Make(world.CreateNode("LM01"))));
    // The file is valid but holds no pieces, so an error is logged and no 12007 goes out.
    ASSERT_TRUE(http->Answer(BIMBeamManager::PIECE_INFO_FILE, R"({"result":[]})"));
    EXPECT_TRUE(HasError("Beam unit json has not been imported to server!"));
    EXPECT_EQ(answers, 0);
}

TEST_F(BeamFixture, NewBedRequestStopsThePreviousOne)
{
    Send(QEventID::RequestQueryWisdomBedPieceInfo, QBody(BedPick().Make(world.CreateNode("LM01"))));
    Send(QEventID::RequestQueryWisdomBedPieceInfo, QBody(BedPick().Make(world.CreateNode("LM02"))));
    ASSERT_EQ(http->calls.size(), 2u);
    // Only one bed request is kept alive. The older one is stopped, so its answer cannot arrive
    // after the newer one's.
    EXPECT_TRUE(http->calls[0].stopped);
    EXPECT_FALSE(http->calls[1].stopped);
}

TEST_F(BeamFixture, BeamLocationMovesTheCamera)
{
    auto location = std::make_shared<BIMBeamLocationData>();
    location->position = { 1, 2, 3 };
    Send(QEventID::ChangeBeamLocation, QBody(location));
    // A body of another type must be ignored, so the camera moves once for the two messages.
    Send(QEventID::ChangeBeamLocation, QBody(std::string("x")));
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "8005"), 1);
}

TEST_F(BeamFixture, ConfigRootAndHandshake)
{
    EXPECT_TRUE(manager->CheckInternalConditions());
    Send(QEventID::InitManagerConfig, std::string());
    EXPECT_TRUE(HasError("urlConfigPrefix is null or empty"));
    // An empty root does not leave the earlier valid one in force: the check that passed above now
    // fails.
    EXPECT_FALSE(manager->CheckInternalConditions());
}

// ---- state machine -----------------------------------------------------------------------

struct Move {
    // The states requested one after the other, starting from Idle.
    std::vector<XFSMStateBIMBeam> road;
    XFSMStateBIMBeam end;
    const char* error; // nullptr: none
};

class BeamTransitionTest : public BeamFixture, public testing::WithParamInterface<Move> { };

TEST_P(BeamTransitionTest, OnlyFourMovesAreAllowed)
{
    const Move& move = GetParam();
    for (XFSMStateBIMBeam state : move.road)
        ChangeState(state);
    // A refused move leaves the state as it was, so end is the last state that was accepted.
    EXPECT_EQ(manager->FSM().CurState(), move.end);
    if (move.error) {
        EXPECT_TRUE(HasError(move.error)) << log.Dump();
    } else {
        EXPECT_FALSE(log.Has(LogType::Error, "Can not find target state"));
    }
}

using S = XFSMStateBIMBeam;
// The first four rows cover the accepted moves: Idle to Roaming, Roaming to Idle, Roaming to Check
// and Check to Roaming. The last two are refused: Check cannot be entered from Idle or left
// straight to Idle, so Roaming always lies between them.
INSTANTIATE_TEST_SUITE_P(Moves, BeamTransitionTest,
    testing::Values(Move { { S::Roaming }, S::Roaming, nullptr }, Move { { S::Roaming, S::Idle }, S::Idle, nullptr },
        Move { { S::Roaming, S::Check }, S::Check, nullptr },
        Move { { S::Roaming, S::Check, S::Roaming }, S::Roaming, nullptr },
        Move { { S::Check }, S::Idle, "Can not find target state Check in current state Idle translation!" },
        Move { { S::Roaming, S::Check, S::Idle }, S::Check,
            "Can not find target state Idle in current state Check translation!" }));

TEST_F(BeamFixture, CheckStateSendsEnableAndDisableWithItsData)
{
    std::vector<QBody> bodies;
    for (auto id : { QEventID::EnableCheckMode, QEventID::DisableCheckMode })
        QMsgCenter::Instance()->RegisterEvent(
            id, OnEvent::Make(this, id == QEventID::EnableCheckMode ? "e" : "d", [&](int, QMsg* msg) {
                bodies.push_back(msg->Body);
            }));
    auto data = std::make_shared<UI_BedInfoData>();
    ChangeState(S::Roaming);
    ChangeState(S::Check, QBody(data));
    // The data passed with the move out of Check travels with the disable event, just as the data
    // of the move into Check travels with the enable event.
    ChangeState(S::Roaming, QBody(data));
    EXPECT_TRUE(InOrder({ "12013", "12014" }));
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[0].Share<UI_BedInfoData>(), data);
    EXPECT_EQ(bodies[1].Share<UI_BedInfoData>(), data);
}

TEST_F(BeamFixture, LeavingDuringACheckStaysInCheckUntilTheNextOpening)
{
    Open();
    ChangeState(S::Check);
    Send(QEventID::ResetBIMBeam);
    // The reset asks for Idle, which cannot be reached from Check, so the machine stays where it
    // is.
    EXPECT_TRUE(HasError("Can not find target state Idle in current state Check translation!"));
    EXPECT_EQ(manager->FSM().CurState(), S::Check);
    // The first opening already left 7001 and 12001 in the trace; without clearing, the order
    // check could match those.
    trace.clear();
    Open();
    // The next opening requests Roaming, which is allowed from Check, and only this move sends the
    // overdue 12014.
    EXPECT_TRUE(InOrder({ "7001", "12001", "12014" })) << testing::PrintToString(trace);
    EXPECT_EQ(manager->FSM().CurState(), S::Roaming);
}

} // namespace
