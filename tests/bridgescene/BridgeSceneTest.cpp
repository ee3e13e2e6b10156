/*
 * Drives the bridge scene with messages and prepared server answers, from the tag to the coloured
 * model, and checks what it sends, logs and paints. Open runs the whole opening road, while tests
 * of a broken road send InitBIMBridge and answer the downloads themselves. The trace keeps
 * requests, messages and replies in one list, so a changed order fails just like a missing step.
 * The manager holds the state machine and the sub-projects by id; the view holds the
 * configuration, the materials and the results by BIM id. The transition tests build a state
 * machine of their own and record or drop what it sends.
 */
#include "BridgeFixture.h"

#include "bridge/BridgeUnitTypeNames.h"

namespace bridgetest {
namespace {

using S = XFSMStateBIMBridge;

TEST_F(BridgeFixture, OpeningRoadRunsInOrderAndRepliesOnceThePanelHasClosed)
{
    Open();
    // The order matters as much as the content. The view configuration is requested after the
    // bridge configuration has arrived, the scheme query follows later, and the move to Timeline
    // with 10023(1) comes last.
    const std::vector<std::string> expected { "GET http://h/Config/BR01.json", "10015", "9042",
        "GET http://h/Config/view_bridge.json", "9043", "7004", R"(POST QueryBridgeBimScheme {"project_unit_id":7})",
        "8001", "10001 Timeline", "10023(1)" };
    EXPECT_EQ(trace, expected);
    EXPECT_EQ(loader->started.front(), "UI_Loading");
    EXPECT_TRUE(manager->IsInit());
    EXPECT_TRUE(view->IsInit()) << log.Dump();
    EXPECT_EQ(manager->FSMBIMBridge().CurState(), S::Timeline);
    // The success reply 2000 waits for the loading panel to close and carries the project unit id
    // 7, the same id that the scheme query sent.
    view->OnLoadingPanelClosed();
    EXPECT_EQ(trace.back(), "reply 2000#@7");
}

// The two inputs fail in different places: BRX is looked up and not found, while an empty text is
// refused as a missing project id. Neither gets as far as a download.
TEST_F(BridgeFixture, UnknownTagOrEmptyTextOpensNothing)
{
    Send(QEventID::InitBIMBridge, std::string("BRX"));
    Send(QEventID::InitBIMBridge, std::string());
    EXPECT_TRUE(HasError("TagData is not found! BRX"));
    EXPECT_TRUE(HasError("Initialize BIMBridge failed! project_unit_id is null!"));
    EXPECT_TRUE(trace.empty());
    EXPECT_FALSE(manager->IsInit());
}

TEST_F(BridgeFixture, ResetDuringTheConfigurationDownloadOpensNothing)
{
    Send(QEventID::InitBIMBridge, std::string("BR01"));
    Send(QEventID::ResetBIMBridge);
    // The answer arrives after the reset and must be dropped. Otherwise the scene would open
    // although it has been closed, and the trace would hold more than the first request.
    AnswerGet("BR01.json", kConfig);
    EXPECT_EQ(trace, std::vector<std::string> { "GET http://h/Config/BR01.json" });
    EXPECT_FALSE(manager->IsInit());
}

TEST_F(BridgeFixture, UrlConfigThatIsNoPlainFileNameIsRefused)
{
    auto tags = std::make_shared<TagDataDict>();
    auto tag = std::make_shared<TagData>();
    // The name becomes the last part of the download address, as in Config/BR01.json. A name with
    // a path in it would point outside that folder, so it is refused before any request is made.
    tag->urlConfig = "../secret.json";
    (*tags)["BAD"] = tag;
    Send(QEventID::SetTagConfigToBIM, QBody(tags));
    Send(QEventID::InitBIMBridge, std::string("BAD"));
    EXPECT_TRUE(HasError("Load bim bridge config failed! urlConfig is not a plain file name."));
    EXPECT_TRUE(trace.empty());
}

TEST_F(BridgeFixture, MissingViewConfigurationOrModelClosesThePanelAndReplies10001)
{
    Send(QEventID::InitBIMBridge, std::string("BR01"));
    AnswerGet("BR01.json", kConfig);
    // The first half fails at the view configuration and the second at the model. Both reply with
    // 10001 and the reason, without waiting for OnLoadingPanelClosed.
    http->Find("view_bridge.json")->failed();
    EXPECT_EQ(trace.back(), "reply 10001#@QViewConfig is null!");
    view->OnLoadingPanelClosed();
    EXPECT_EQ(trace.back(), "reply 10001#@QViewConfig is null!") << "no 2000 after a failure";

    // The failed opening has to be reset before the same tag is opened again.
    Send(QEventID::ResetBIMBridge);
    // With no prefabs left, both downloads succeed and the road fails only when the model is
    // loaded, after the scene message.
    loader->prefabs.clear();
    Send(QEventID::InitBIMBridge, std::string("BR01"));
    AnswerGet("BR01.json", kConfig);
    AnswerGet("view_bridge.json", kViewConfig);
    Send(QEventID::OnChangeSceneSuccess, QBody(SceneType::BIMBridge));
    Finish();
    EXPECT_EQ(trace.back(), "reply 10001#@Load bim bridge model failed! BIMBridge_BR01");
}

TEST_F(BridgeFixture, ResetRepliesNothingAndDisposesTheView)
{
    Open();
    Send(QEventID::ResetBIMBridge);
    // Closing the panel after a reset must add no 2000 reply, which would also push the expected
    // three entries out of the tail.
    view->OnLoadingPanelClosed();
    const std::vector<std::string> tail(trace.end() - 3, trace.end());
    // The state machine goes to Idle first, 10023(0) takes back the 10023(1) of the opening, and
    // 10016 comes last.
    EXPECT_EQ(tail, (std::vector<std::string> { "10001 Idle", "10023(0)", "10016" }));
    EXPECT_FALSE(manager->IsInit());
    EXPECT_FALSE(view->IsInit());
    EXPECT_EQ(view->BridgeConfig(), nullptr);
    EXPECT_EQ(manager->FSMBIMBridge().CurState(), S::Idle);
}

TEST_F(BridgeFixture, ClosingInIdleLogsTheTransitionErrorAndStillDisposes)
{
    // Only the bridge configuration has been answered, so the state machine has not left Idle. The
    // reset asks for a move from Idle to Idle, which is refused and logged, and then still runs to
    // its end.
    Send(QEventID::InitBIMBridge, std::string("BR01"));
    AnswerGet("BR01.json", kConfig);
    Send(QEventID::ResetBIMBridge);
    EXPECT_TRUE(HasError("Can not find target state Idle in current state Idle translation!"));
    EXPECT_EQ(trace.back(), "10016");
}

// The allowed moves: rows from, columns to, in the order Idle, Progress, Timeline, Material, Check.
TEST_F(BridgeFixture, TransitionTableAllowsExactlyTheListedMoves)
{
    // The order of the states must match the rows and columns of the table. Row 0 ends in 0
    // because Idle may not go straight to Check, and the diagonal is 0 because no state may move
    // to itself.
    const S states[] = { S::Idle, S::Progress, S::Timeline, S::Material, S::Check };
    const bool allowed[5][5] = { { 0, 1, 1, 1, 0 }, { 1, 0, 1, 1, 1 }, { 1, 1, 0, 1, 1 }, { 1, 1, 1, 0, 1 },
        { 1, 1, 1, 1, 0 } };
    for (int from = 0; from < 5; ++from)
        for (int to = 0; to < 5; ++to) {
            // Each pair gets a new machine, so a refused or completed move cannot affect the next
            // pair. The sender does nothing, since only states and log lines count here.
            XFSMBIMBridge fsm([](QEventID, QBody) { });
            if (from != 0) {
                // Check cannot be reached from Idle, so the start state is reached through
                // Progress, which may move to each of the others.
                fsm.ChangeState(S::Progress);
                if (states[from] != S::Progress)
                    fsm.ChangeState(states[from]);
            }
            ASSERT_EQ(fsm.CurState(), states[from]);
            // The capture starts after the set-up moves, so their log lines cannot be taken for
            // the result of the move under test.
            engine::LogCapture capture;
            fsm.ChangeState(states[to]);
            // A refused move leaves the state as it was.
            EXPECT_EQ(fsm.CurState(), allowed[from][to] ? states[to] : states[from]) << from << " " << to;
            if (!allowed[from][to])
                EXPECT_TRUE(capture.Has(engine::LogType::Error,
                    "Can not find target state " + std::string(ToString(states[to])) + " in current state "
                        + std::string(ToString(states[from])) + " translation!"));
            else
                EXPECT_TRUE(capture.Has(engine::LogType::Info,
                    "Change FSM BIMBridge state : " + std::string(ToString(states[from])) + " -> "
                        + std::string(ToString(states[to]))));
        }
}

// A machine of its own with a recording sender shows the messages themselves. 12013 goes out on
// entering Check and 12014 on leaving it, before the 10023 that belongs to Timeline.
TEST_F(BridgeFixture, CheckCarriesThePickedComponentBothWays)
{
    std::vector<std::pair<int, QBody>> sent;
    XFSMBIMBridge fsm([&](QEventID id, QBody body) { sent.emplace_back(int(id), body); });
    auto picked = std::make_shared<UI_BridgeInfoData>();
    fsm.ChangeState(S::Progress);
    fsm.ChangeState(S::Check, QBody(picked));
    fsm.ChangeState(S::Timeline, QBody(picked));
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_EQ(sent[2].first, 12013);
    // The pointers are compared, so the body must hold the very record that was picked and not a
    // copy of it.
    EXPECT_EQ(sent[2].second.As<UI_BridgeInfoData>(), picked.get());
    EXPECT_EQ(sent[3].first, 12014);
    EXPECT_EQ(sent[4].first, 10023);
}

// Changing the state and requesting the scheme are refused separately, each with an error of its
// own.
TEST_F(BridgeFixture, StateChangesBeforeOpeningAreRefused)
{
    ChangeState(S::Progress);
    Send(QEventID::RequestBridgeBimScheme);
    EXPECT_TRUE(HasError("Can not change state while BIMBridge module is not initialized!"));
    EXPECT_TRUE(HasError("BIMBridgeManager has not been initialized!"));
}

// The answer holds the same project id and the same BIM id twice, and the two stores settle this
// differently. The manager's dictionary by project id keeps the first record, while the view's
// results by BIM id take the later one.
TEST_F(BridgeFixture, DuplicateSubProjectsAreLoggedAndTheLaterBimIdWins)
{
    Open(R"({"result":[{"bridge_project_id":11,"bridge_project_name":"一号","bridge_project_bim_id":"SP1"},
        {"bridge_project_id":11,"bridge_project_name":"一号乙","bridge_project_bim_id":"SP1","bridge_unit_pile_length":"9"}]})");
    EXPECT_TRUE(HasError("Bridge sub project is exists! 一号乙"));
    EXPECT_EQ(manager->DictBridgeBimSchemeResult().at(11).bridge_project_name, "一号");
    const auto& results = view->DictQueryProgressRateSummaryResult()->results;
    ASSERT_EQ(results.size(), 1u);
    // The length 9 is given only in the second record, so it shows which one the view kept.
    EXPECT_EQ(results.begin()->second.bridge_unit_pile_length, "9");
}

// A new answer is merged into the results. SP2 is replaced, SP1 is not in the answer and stays,
// and project 13 has no BIM id to be stored under, so it is logged and left out.
TEST_F(BridgeFixture, RefetchKeepsSubProjectsMissingFromTheNewAnswer)
{
    Open();
    Send(QEventID::RequestBridgeBimScheme, 1);
    ASSERT_TRUE(AnswerPost<QueryBridgeBimSchemeResponse>("QueryBridgeBimScheme",
        R"({"result":[{"bridge_project_id":12,"bridge_project_name":"二号新","bridge_project_bim_id":"SP2"},
        {"bridge_project_id":13,"bridge_project_bim_id":""}]})"));
    EXPECT_TRUE(HasError("bridge_project_bim_id is null! 13"));
    const auto& results = view->DictQueryProgressRateSummaryResult()->results;
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results.get(std::string("SP2"))->bridge_project_name, "二号新");
    EXPECT_TRUE(results.contains(std::string("SP1")));
}

TEST_F(BridgeFixture, PickingTheSameComponentTwicePostsOnceAndAMissingDetailIsLogged)
{
    Open();
    std::vector<std::shared_ptr<UI_BridgeInfoData>> answers;
    QMsgCenter::Instance()->RegisterEvent(QEventID::OnBridgeBimDetailSchemeLoaded,
        OnEvent::Make(this, "10007", [&](int, QMsg* msg) { answers.push_back(msg->Body.Share<UI_BridgeInfoData>()); }));
    // Builds a new record for each pick, so the test can tell whether an answer returns the new
    // record or the cached one.
    auto pick = [&](const char* path, BridgeUnitType type, const char* number) {
        auto data = std::make_shared<UI_BridgeInfoData>();
        data->unitTransform = Unit(path);
        data->bridge_component_project_id_union = 11;
        data->bridge_component_type = type;
        data->bridge_component_number = number;
        Send(QEventID::RequestBridgeBimDetailScheme, QBody(data));
        return data;
    };
    auto first = pick("SP1/ZJ/ZJ-1", BridgeUnitType::ZJ, "ZJ-1");
    EXPECT_EQ(trace.back(), R"(POST QueryBridgeBimDetailScheme {"sub_unit_id":11,"build_type":1,"build_number":"ZJ-1","page":-1})");
    AnswerPost<QueryBridgeBimDetailSchemeResponse>("QueryBridgeBimDetailScheme",
        R"({"result":[{"bridge_component_number":"ZJ-1","finish_num":3}]})");
    pick("SP1/ZJ/ZJ-1", BridgeUnitType::ZJ, "ZJ-1");
    EXPECT_EQ(http->Count("?op=QueryBridgeBimDetailScheme"), 1u);
    ASSERT_EQ(answers.size(), 2u);
    // The second answer is the record of the first pick itself; the record made for the second
    // pick is not sent back.
    EXPECT_EQ(answers[1], first) << "the cached record answers";
    EXPECT_EQ(answers[0]->result->finish_num, 3.0f);
    // The number differs from the node's name on purpose: the server is asked for ZJ-9, and its
    // empty result is logged with the id, type and number of the request.
    pick("SP1/ZJ/ZJ-2", BridgeUnitType::ZJ, "ZJ-9");
    AnswerPost<QueryBridgeBimDetailSchemeResponse>("QueryBridgeBimDetailScheme", R"({"result":[]})");
    EXPECT_TRUE(HasError("Bridge unit json has not been imported to server! id:11, type:ZJ, number:ZJ-9"));
}

TEST_F(BridgeFixture, RangeWithOpenBoundsTakesTheEarliestAndLatestAndTheFirstOfADate)
{
    Open();
    auto timeline = std::make_shared<UI_TimelineData>();
    // The request carries the timeline record, and the answer is written into that same record.
    // That is why the test reads the results from its own pointer.
    Send(QEventID::RequestBridgeBimSchemeRange, QBody(timeline));
    EXPECT_EQ(trace.back(), R"(POST QueryBridgeBimSchemeRange {"project_unit_id":7,"time_start":0,"time_end":0})");
    // The dates arrive unsorted and one comes twice. The bounds were 0, so they become the
    // smallest date, 20240101, and the largest, 20240305. Of the two entries for 20240305 the
    // first is kept, the one with project 1.
    AnswerPost<QueryBridgeBimSchemeRangeResponse>("QueryBridgeBimSchemeRange",
        R"({"result":[{"time":20240305,"detail_sub_project":[{"bridge_project_id":1}]},{"time":20240101},
        {"time":20240305,"detail_sub_project":[{"bridge_project_id":2}]}]})");
    EXPECT_EQ(trace.back(), "5007");
    EXPECT_EQ(timeline->totalStartTime, 20240101);
    EXPECT_EQ(timeline->totalEndTime, 20240305);
    ASSERT_EQ(timeline->dictTimeData.size(), 2u);
    // The dictionary stores its values under a more general type, so the cast also checks that a
    // range result was put in.
    auto* first = dynamic_cast<QueryBridgeBimSchemeRangeResult*>(timeline->dictTimeData.get(20240305)->get());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->detail_sub_project[0].bridge_project_id, 1);
}

// An empty list is a valid answer: 5007 is still sent, and the bounds keep what the caller had
// set, here 0 and 20241231.
TEST_F(BridgeFixture, EmptyRangeKeepsTheBoundsAndSendsNoSnapshots)
{
    Open();
    auto timeline = std::make_shared<UI_TimelineData>();
    timeline->totalEndTime = 20241231;
    Send(QEventID::RequestBridgeBimSchemeRange, QBody(timeline));
    AnswerPost<QueryBridgeBimSchemeRangeResponse>("QueryBridgeBimSchemeRange", R"({"result":[]})");
    EXPECT_EQ(trace.back(), "5007");
    EXPECT_EQ(timeline->totalStartTime, 0);
    EXPECT_EQ(timeline->totalEndTime, 20241231);
    EXPECT_TRUE(timeline->dictTimeData.empty());
    // An answer without a result field is not the same as an empty list. It counts as missing and
    // is logged as an error.
    AnswerPost<QueryBridgeBimSchemeRangeResponse>("QueryBridgeBimSchemeRange", R"({"page":1})");
    EXPECT_TRUE(HasError("QueryBridgeBimSchemeRangeResponse is null!"));
}

TEST_F(BridgeFixture, LocationAskedEarlyIsLoggedThenAppliedOnceReady)
{
    // The early request is logged as failed, but its id is remembered. Once the scene is open it
    // is applied, which is why 10017 ends the trace below.
    Send(QEventID::APIChangeBridgeLocation, 11);
    EXPECT_TRUE(HasError("Change bridge location failed! Bridge view has not been initialized. 11"));
    Open();
    EXPECT_EQ(trace.back(), "10017");
    Send(QEventID::APIChangeBridgeLocation, 99);
    // An unknown id is logged as information here and not as an error.
    EXPECT_TRUE(log.Has(engine::LogType::Info, "ChangeBridgeLocation failed! Can not find bridge id : 99"));
}

// ---- state colouring ------------------------------------------------------------------------

TEST_F(BridgeFixture, ProgressModeColoursEveryComponentByItsState)
{
    Open();
    ChangeState(S::Progress);
    // A copy is named after its source with the state number added, so Concrete2 is the copy of
    // Concrete for state 2. A source whose name ends in a digit reads the same way: Steel10 is the
    // copy of Steel1 for state 0.
    EXPECT_EQ(Slot("SP1/ZJ/ZJ-1"), "Concrete2");
    EXPECT_EQ(Slot("SP1/ZJ/ZJ-2"), "Concrete1") << "a second material of a name follows the first";
    EXPECT_EQ(Slot("SP1/DZ/DZ-1", 0), "Concrete1");
    EXPECT_EQ(Slot("SP1/DZ/DZ-1", 1), "Steel1") << "both slots of a renderer";
    EXPECT_EQ(Slot("SP1/YZL-L/B-1"), "State") << "the _huanse source is its own Finished copy";
    EXPECT_EQ(Slot("SP1/YZL-R/B-1"), "Steel0") << "the first YZL node with the number wins";
    EXPECT_EQ(Slot("SP1/YZL-R/B-2"), "Steel10") << "Steel1 is a source of its own";
    EXPECT_EQ(Slot("SP1/JL/J-1"), "Steel0") << "JL is never coloured one by one";
    EXPECT_EQ(Slot("SP1/QM/Q-1"), "Concrete1") << "QM takes its first component's state";
    EXPECT_EQ(Slot("SP1/OTHER/O-1"), "Concrete0") << "unfinished components leave OTHER None";
    EXPECT_EQ(Slot("SP2/OTHER/O-1"), "Steel10") << "no component records: OTHER None";
    // The source that has the _huanse property gets no coloured copy for Finished. It carries the
    // value 2 itself.
    EXPECT_EQ(state->GetFloat("_huanse"), 2.0f);
}

TEST_F(BridgeFixture, BuiltinPairsWithoutStateMapAndAnEntryWithSurfaceTypeOne)
{
    BridgeUnitStateData processing;
    processing.state = 1;
    processing.surfaceType = 1;
    processing.color = { 10, 20, 30, 40 };
    processing.emission = { 1, 2, 3, 255 };
    // The state map has to be sent before opening. It holds an entry for state 1 alone, so the
    // other states fall back to the built-in colours checked below.
    Send(QEventID::SetBridgeUnitStateConfig, QBody(std::make_shared<BridgeUnitStateDict>(BridgeUnitStateDict { { 1, processing } })));
    Open();
    ChangeState(S::Progress);
    const BIMBridgeMaterialRegistry& registry = view->DictMaterials()->registry;
    // Copies are looked up by source material and state number, so 0 is the copy for None and 1
    // the one for Processing.
    const auto& none = *registry.CopyOf(concrete.get(), 0);
    const auto& proc = *registry.CopyOf(concrete.get(), 1);
    EXPECT_EQ(none->GetColor("_Color"), glm::vec4(1, 1, 1, 96 / 255.0f));
    EXPECT_EQ(none->GetColor("_EmissionColor"), glm::vec4(100 / 255.0f, 0, 0, 1));
    EXPECT_TRUE(none->IsKeywordEnabled("_EMISSION"));
    // 2000 is the queue for opaque geometry and 3000 the one for transparent surfaces. The
    // built-in entry stays in the first although its alpha is 96 of 255, because the surface type
    // decides and not the colour.
    EXPECT_EQ(none->GetRenderQueue(), 2000);
    EXPECT_EQ(proc->GetColor("_Color"), glm::vec4(10 / 255.0f, 20 / 255.0f, 30 / 255.0f, 40 / 255.0f));
    EXPECT_EQ(proc->GetRenderQueue(), 3000) << "surfaceType 1 makes the copy transparent";
    EXPECT_EQ(proc->GetTag("RenderType"), "Transparent");
    const auto& huanse = *registry.CopyOf(state.get(), 1);
    EXPECT_EQ(huanse->name, "State1");
    // For this source the state is passed to the shader as a number, so the copy for state 1 holds
    // 1.
    EXPECT_EQ(huanse->GetFloat("_huanse"), 1.0f);
}

TEST_F(BridgeFixture, OnlyUnfinishedQmLeavesOtherFinishedAndNoQmRecordLeavesQmNone)
{
    Open(R"({"result":[{"bridge_project_id":11,"bridge_project_bim_id":"SP1","details":[
        {"bridge_component_type":20,"bridge_component_number_process":[{"bridge_component_number":"Q","bridge_component_state":1}]}]},
        {"bridge_project_id":12,"bridge_project_bim_id":"SP2","details":[{"bridge_component_type":1}]}]})");
    ChangeState(S::Progress);
    // The only component record of SP1 is an unfinished QM, and QM does not count against OTHER,
    // which therefore shows Finished. SP2 has a detail but no component records, so its OTHER
    // stays at None.
    EXPECT_EQ(Slot("SP1/OTHER/O-1"), "Concrete2");
    EXPECT_EQ(Slot("SP1/QM/Q-1"), "Concrete1");
    EXPECT_EQ(Slot("SP2/OTHER/O-1"), "Steel10");
}

TEST_F(BridgeFixture, DuplicateAndMissingComponentsAreLoggedAndANumberWithASlashFindsNothing)
{
    // SP1 lists ZJ-1 twice, ZJ-3 has no node, and SPX has no model in this fixture. Each of these
    // is logged and skipped, and the rest is still coloured.
    Open(R"({"result":[{"bridge_project_id":11,"bridge_project_bim_id":"SP1","details":[
        {"bridge_component_type":1,"bridge_component_number_process":[{"bridge_component_number":"ZJ-1","bridge_component_state":2},
         {"bridge_component_number":"ZJ-1","bridge_component_state":1},{"bridge_component_number":"ZJ-1/x","bridge_component_state":1},
         {"bridge_component_number":"ZJ-3","bridge_component_state":1}]},
        {"bridge_component_type":14,"bridge_component_number_process":[{"bridge_component_number":"ZJ-2"}]}]},
        {"bridge_project_id":19,"bridge_project_bim_id":"SPX"}]})");
    ChangeState(S::Progress);
    EXPECT_TRUE(HasError("SP1/ZJ/ZJ-1 has been added already!"));
    EXPECT_TRUE(HasError("Can not find child SP1/ZJ/ZJ-3"));
    // The slash is not followed as a path below ZJ-1; the whole number is reported as a child that
    // was not found.
    EXPECT_TRUE(HasError("Can not find child SP1/ZJ/ZJ-1/x"));
    EXPECT_TRUE(HasError("Can not find bridge model! SPX"));
    // The first record has state 2 and the repeated one state 1, so Concrete2 shows that the first
    // one counts.
    EXPECT_EQ(Slot("SP1/ZJ/ZJ-1"), "Concrete2");
}

TEST_F(BridgeFixture, SecondAnswerRecoloursWithoutNewCopiesAndTimelineCopiesAreRecognised)
{
    Open();
    ChangeState(S::Progress);
    // Taken after the first colouring, when the copies already exist. The second answer has to
    // reuse them, or the count would grow with each refresh.
    const size_t materials = view->DictMaterials()->registry.MaterialCount();
    Send(QEventID::RequestBridgeBimScheme, 1);
    AnswerPost<QueryBridgeBimSchemeResponse>("QueryBridgeBimScheme",
        R"({"result":[{"bridge_project_id":11,"bridge_project_bim_id":"SP1","details":[{"bridge_component_type":1,
        "bridge_component_number_process":[{"bridge_component_number":"ZJ-1","bridge_component_state":0}]}]}]})");
    EXPECT_EQ(Slot("SP1/ZJ/ZJ-1"), "Concrete0");
    EXPECT_EQ(view->DictMaterials()->registry.MaterialCount(), materials);
    // By now the renderers hold copies and not their sources. Each copy must still lead back to
    // its source, or the next state could not be chosen.
    EXPECT_FALSE(HasError("Can not find source material!"));
}

TEST_F(BridgeFixture, MaterialMapKeepsTheFirstMaterialOfAName)
{
    Open();
    const BIMBridgeModelMaterials& materials = *view->DictMaterials();
    // The model has a second material named Concrete. The pointer shows that the first one was
    // stored, and the size of four counts each name once.
    EXPECT_EQ(*materials.Find("Concrete"), concrete);
    EXPECT_EQ(materials.dictMaterials.size(), 4u);
}

TEST_F(BridgeFixture, DisablingLeavesTheColours)
{
    Open();
    ChangeState(S::Progress);
    // Leaving Progress does not put the source materials back, so the pile keeps its copy for
    // state 2.
    ChangeState(S::Material);
    EXPECT_EQ(Slot("SP1/ZJ/ZJ-1"), "Concrete2");
}

} // namespace
} // namespace bridgetest
