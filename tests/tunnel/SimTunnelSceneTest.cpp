// The simulation tunnel from the host's point of view: the sample view started up against the
// sample back end, the unit record and the data texts sent as the host sends them, and what the
// scene builds from them.

#include "TunnelSceneFixture.h"

#include "tunnel/BIMTunnelProgressStateModule.h"
#include "tunnel/simtunnel/SimTunnelManager.h"
#include "tunnel/simtunnel/SimTunnelProductionProcessesPresent.h"
#include "tunnel/simtunnel/SimTunnelRockAndLiningPresent.h"
#include "tunnel/simtunnel/SimTunnelSpwanFinishedData.h"
#include "tunnel/simtunnel/UI_SimTunnel3D.h"

#include "app/UI_LoadingSim.h"

#include "framework/Keystone.h"
#include "framework/UIMgr.h"

#include <fstream>
#include <sstream>

namespace {

using engine::LogType;

// Reads a whole sample file and strips the newlines at its end, since the text is pasted into a
// host command. A file that cannot be opened gives an empty string, not an error.
std::string SampleText(const std::string& name)
{
    std::ifstream in(std::string(CV_SAMPLE_SCRIPTS) + "/" + name);
    std::ostringstream text;
    text << in.rdbuf();
    std::string out = text.str();
    while (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

// Adds the host's sample texts and counters for the shared answers to the tunnel scene. Commands
// go in through view, and the results are read from the replies, the builds and the node tree.
struct SimTunnelSceneTest : TunnelSceneTest {
    const std::string unit = SampleText("simtunnel_unit.json");
    const std::string progress = SampleText("simtunnel_progress.json");
    const std::string further = SampleText("simtunnel_progress_next.json");
    const std::string process = SampleText("simtunnel_process.json");
    int colourAnswers = 0;
    int animationAnswers = 0;
    std::vector<std::string> sent;

    void SetUp() override
    {
        // The base is set up first, since the handlers below are added to the message centre on
        // top of what it prepares.
        TunnelSceneTest::SetUp();
        auto* centre = QMsgCenter::Instance();
        centre->RegisterEvent(QEventID::OnTunnelRockColorConfig,
            OnEvent::Make(this, "11039", [this](int, QMsg*) { ++colourAnswers; }));
        centre->RegisterEvent(QEventID::OnTunnelAniamtionConfig,
            OnEvent::Make(this, "11055", [this](int, QMsg*) { ++animationAnswers; }));
        // One handler serves the three requests and records the key it is called with, so sent
        // shows the order in which they were raised and any repeat.
        for (int id : { 7012, 11038, 11054 })
            centre->RegisterEvent(
                id, OnEvent::Make(this, "sent" + std::to_string(id), [this](int key, QMsg*) { sent.push_back(std::to_string(key)); }));
    }
    // Plays the host's opening command: the unit record, then sub-unit 31 and a third part of 1
    // unless a test passes another tail.
    void Open(const std::string& tail = "#@31#@1") { view->ExecuteCommand("13000#@" + unit + tail); }
    // Loads done and the frame's deferred destroys with them.
    bool Settled()
    {
        // False if the view is still loading when the step limit runs out, so callers assert on
        // the result.
        const bool idle = StepUntil([&] { return !view->IsLoading(); });
        // A condition that is never true makes StepUntil run its full count. The tests use this to
        // let frames pass, here two of them for the deferred destroys.
        StepUntil([] { return false; }, 2);
        return idle;
    }
    // Null until the sub-unit has been built, which the tests use as a sign that its face exists.
    engine::Node* FacePivot(int subUnit) { return At("Tunnel3DPiovt/" + std::to_string(subUnit) + "/AnimationPivot/ProjectPivot"); }
    // The labels of a sub-unit: the panel copies under its anchor.
    std::vector<UI_SimTunnel3D*> Labels(int subUnit)
    {
        std::vector<UI_SimTunnel3D*> labels;
        // A rebuild may leave old copies waiting for their deferred destroy. They are skipped, so
        // the count covers the labels of the current build.
        if (engine::Node* anchor = At("Tunnel3DPiovt/" + std::to_string(subUnit) + "/3DUIPivotPoint"))
            for (engine::Node* child : anchor->Children())
                if (auto* label = child->GetComponent<UI_SimTunnel3D>(); label && !child->IsDestroyPending())
                    labels.push_back(label);
        return labels;
    }
    // A total over the whole model tree, 0 without a model. Comparing it before and after a change
    // reveals nodes left behind or added.
    size_t ModelNodes()
    {
        size_t n = 0;
        if (engine::Node* model = Model())
            model->Walk([&](engine::Node&) { ++n; });
        return n;
    }
};

} // namespace

// The host may send its data while the view configuration is still loading. Both orders must lead
// to the same build, so both cases share the checks after the wait.
TEST_F(SimTunnelSceneTest, DataReachesTheModulesWhetherSentBeforeOrAfterTheyExist)
{
    struct Case {
        const char* name;
        bool before; // sent right after the opening text, before the view configuration is in
    };
    for (const Case& c : { Case { "before", true }, Case { "after", false } }) {
        SCOPED_TRACE(c.name);
        // Both cases run in one scene. Without clearing, the waits of the second would be
        // satisfied at once by the replies and builds of the first.
        replies.clear();
        builds.clear();
        sent.clear();
        log.Clear();
        Open();
        if (c.before) {
            view->ExecuteCommand("13002#@" + process);
            view->ExecuteCommand("13001#@" + progress);
        }
        ASSERT_TRUE(StepUntil([&] { return Has("13000#@1205#@31"); })) << log.Dump();
        // One opening raises each of the three requests once, in this order.
        EXPECT_EQ(sent, (std::vector<std::string> { "7012", "11038", "11054" }));
        if (!c.before) {
            // In the late case nothing may be built yet, which shows that the build below comes
            // from the data and not from the opening alone.
            EXPECT_TRUE(builds.empty());
            view->ExecuteCommand("13002#@" + process);
            view->ExecuteCommand("13001#@" + progress);
        }
        ASSERT_TRUE(StepUntil([&] { return !builds.empty(); })) << log.Dump();
        ASSERT_TRUE(StepUntil([&] { return Has("3001#@1"); }));
        // The latest dated record of the host's data is a full-section round: dig method 1, so the
        // step's own machinery stands at the face.
        ASSERT_NE(dynamic_cast<SimTunnelSpwanFinishedData*>(builds.back().get()), nullptr);
        // The method comes out of the progress text and decides which machinery is logged below:
        // with 1 the step's own entry, mach_full, is used.
        EXPECT_EQ(builds.back()->CurrentDigMethod, 1);
        EXPECT_TRUE(log.Has(LogType::Info, "workState :2 processType 10")) << log.Dump();
        EXPECT_TRUE(log.Has(LogType::Info, "state.animation_name :mach_full"));
        EXPECT_NE(FacePivot(31), nullptr);
        // The simulation build does not log its zero-length segments.
        EXPECT_EQ(log.Count(LogType::Info, "当前构件YGHT长度为0，不在场景中展示!"), 0u);
    }
}

// A request goes to the BIM tunnel manager and the simulation manager alike. While the simulation
// is open, one colour request and one animation request therefore bring two answers each.
TEST_F(SimTunnelSceneTest, SharedRequestsAreAnsweredByBothManagersOnlyWhileTheSimTunnelIsOpen)
{
    Open();
    ASSERT_TRUE(StepUntil([&] { return Has("13000#@1205#@31"); })) << log.Dump();
    ASSERT_TRUE(StepUntil([&] { return colourAnswers == 2 && animationAnswers == 2; }));
    // Thirty further frames give a surplus answer time to arrive. The wait above stops as soon as
    // both counts reach two, so it could not notice a third.
    StepUntil([] { return false; }, 30);
    EXPECT_EQ(colourAnswers, 2);
    EXPECT_EQ(animationAnswers, 2);

    colourAnswers = animationAnswers = 0;
    // The BIM tunnel takes over here. The simulation manager answers colours only while its tunnel
    // is open, so one colour answer is left, whereas the animation configuration still gets two.
    view->ExecuteCommand("3000#@1205");
    ASSERT_TRUE(StepUntil([&] { return Has("3000#@1205#@31"); })) << log.Dump();
    StepUntil([] { return false; }, 30);
    EXPECT_EQ(colourAnswers, 1);
    EXPECT_EQ(animationAnswers, 2);
}

TEST_F(SimTunnelSceneTest, RockDataReachesNoModuleAndOnlyChainageMarksAreDrawn)
{
    Open();
    view->ExecuteCommand("13001#@" + progress);
    ASSERT_TRUE(StepUntil([&] { return Has("13000#@1205#@31") && !builds.empty(); })) << log.Dump();
    ASSERT_TRUE(Settled());
    // Both managers answer the colours; the marks are made once.
    EXPECT_EQ(CountNamed(Model(), "0_12+000"), 1);
    engine::Node* marks = At("RockLiningPivot/RockLevelPivot/RockLevelPivot");
    ASSERT_NE(marks, nullptr);
    EXPECT_EQ(marks->ChildCount(), 11u);
    EXPECT_EQ(At("RockLiningPivot/LiningPivot/LiningPivot"), nullptr);
    auto* present = engine::World::Current()->FindComponent<SimTunnelRockAndLiningPresent>();
    ASSERT_NE(present, nullptr);
    EXPECT_EQ(present->Texture(), nullptr);

    // Node and build counts are taken before the rock data is sent. Equal counts afterwards show
    // that the text caused neither a build nor new nodes.
    const size_t nodes = ModelNodes();
    const size_t buildCount = builds.size();
    log.Clear();
    view->ExecuteCommand(R"(13003#@{"result":[{"rock_id":4,"rock_pile_start":12000,"rock_pile_end":12200,"rock":"IV"}]})");
    // The wait comes before the comparison, so that a late build or a node still loading would be
    // seen.
    ASSERT_TRUE(Settled());
    EXPECT_EQ(builds.size(), buildCount);
    EXPECT_EQ(ModelNodes(), nodes);
    EXPECT_EQ(log.CountType(LogType::Error), 0u) << log.Dump();
}

TEST_F(SimTunnelSceneTest, RebuildsInPlaceAndFollowsTheLatestReach)
{
    Open();
    view->ExecuteCommand("13002#@" + process);
    view->ExecuteCommand("13001#@" + progress);
    ASSERT_TRUE(StepUntil([&] { return Has("13000#@1205#@31") && !builds.empty(); })) << log.Dump();
    ASSERT_TRUE(Settled());
    const size_t nodes = ModelNodes();
    ASSERT_NE(FacePivot(31), nullptr);
    // The face position along z is the reference for the loop: the further text must move it by 20
    // * 4 = 80 units, and the first text must bring it back.
    const float face = FacePivot(31)->GetLocalPosition().z;
    const float furtherFace = face + 20.0f * 4.0f; // 20 m at 4 model units per metre

    const size_t labels = Labels(31).size();
    ASSERT_GT(labels, 0u);

    for (int i = 0; i < 10; ++i) {
        // True for i = 0, 2, 4, 6 and 8, so the loop begins with the further text and ends, at i =
        // 9, on the first one. The node total can then be compared with the one taken before the
        // loop.
        const bool odd = i % 2 == 0;
        view->ExecuteCommand("13001#@" + (odd ? further : progress));
        ASSERT_TRUE(Settled());
        // A second node of this name would mean that a rebuild had been placed beside the old
        // tunnel instead of replacing it.
        EXPECT_EQ(CountNamed(Model(), "Tunnel3DPiovt"), 1);
        ASSERT_NE(FacePivot(31), nullptr);
        EXPECT_FLOAT_EQ(FacePivot(31)->GetLocalPosition().z, odd ? furtherFace : face);
        // The further text has one more round, so one more label.
        EXPECT_EQ(Labels(31).size(), odd ? labels + 1 : labels);
    }
    // One build from the opening plus ten from the loop.
    EXPECT_EQ(builds.size(), 11u);
    EXPECT_EQ(ModelNodes(), nodes);
    // One pair of maps serves every announcement of the opening.
    EXPECT_EQ(builds.front()->FaceAreaDistanceDic, builds.back()->FaceAreaDistanceDic);
    auto* machinery = engine::World::Current()->FindComponent<SimTunnelProductionProcessesPresent>();
    ASSERT_NE(machinery, nullptr);
    EXPECT_EQ(machinery->Machinery().size(), 2u);
}

TEST_F(SimTunnelSceneTest, LabelsShowNoDateLineAndEverySectionMakesOneUnchecked)
{
    // A period without dates and a part whose end chainage carries a letter.
    const std::string text = R"({"result":[{"sub_unit_id":31,"unit_proj_id_union":1205,)"
                             R"("sub_unit_pile_start_string":"12+000","sub_unit_pile_end_string":"12+300",)"
                             R"("sub_unit_pile_start":12000,"sub_unit_pile_end":12300,"duration_list":[)"
                             R"({"build_part_id":9,"type_list":[{"build_part_type":2,"build_part":"上台阶",)"
                             R"("d_r_d_start_string":"12+000","d_r_d_end_string":"K12+300","d_r_d_length":"300"}]}]}]})";
    Open();
    view->ExecuteCommand("13001#@" + text);
    ASSERT_TRUE(StepUntil([&] { return Has("13000#@1205#@31") && !builds.empty(); })) << log.Dump();
    ASSERT_TRUE(Settled());
    ASSERT_NE(UIMgr::GetPanel<UI_SimTunnel3D>(), nullptr);
    std::vector<UI_SimTunnel3D*> labels = Labels(31);
    // The sole part yields a label although its end chainage "K12+300" is not purely numeric. The
    // letter costs a warning, not the label.
    ASSERT_EQ(labels.size(), 1u) << log.Dump();
    ASSERT_NE(labels[0]->Text_Time.Get(), nullptr);
    // The period has no dates, so the time line is hidden while the dig line next to it stays
    // visible.
    EXPECT_FALSE(labels[0]->Text_Time->GetNode()->ActiveInHierarchy());
    EXPECT_TRUE(labels[0]->Text_Dig->GetNode()->ActiveInHierarchy());
    EXPECT_TRUE(log.Has(LogType::Warning, "Piles1 is not correct!K12"));
    // This is the message for a label refused because of its dates. It must be absent, since the
    // simulation makes the label without checking them.
    EXPECT_FALSE(log.Has(LogType::Error, "开始挖掘日期异常！，故不生成标牌！ 起始日期：终止日期 ："));

    // Leaving the scene closes the template through the switchable present's close.
    view->ExecuteCommand("3000#@1205");
    ASSERT_TRUE(StepUntil([&] { return Has("3000#@1205#@31"); })) << log.Dump();
    EXPECT_EQ(UIMgr::GetPanel<UI_SimTunnel3D>(), nullptr);
}

TEST_F(SimTunnelSceneTest, TheBackButtonHidesThePanelAndNoReplyFollows)
{
    Open();
    view->ExecuteCommand("13001#@" + progress);
    // The panel has to be active and its button bound before the click can be simulated, so all
    // three conditions are polled together.
    ASSERT_TRUE(StepUntil([&] {
        auto* panel = UIMgr::GetPanel<UI_LoadingSim>();
        return panel && panel->GetNode()->ActiveSelf() && panel->Button_Back;
    }));
    UIMgr::GetPanel<UI_LoadingSim>()->Button_Back->onClick.Invoke();
    // Going back does not cancel the work: the build still arrives. The 120 frames after it give a
    // wrongly sent opening reply time to appear.
    ASSERT_TRUE(StepUntil([&] { return !builds.empty(); })) << log.Dump();
    StepUntil([] { return false; }, 120);
    EXPECT_FALSE(Has("13000#@1205#@31"));
    EXPECT_FALSE(UIMgr::GetPanel<UI_LoadingSim>()->GetNode()->ActiveSelf());
}

TEST_F(SimTunnelSceneTest, AMissingViewConfigurationClosesThePanelAndTellsTheHost)
{
    // Looked up by id through Keystone, because this test skips the opening text and hands the
    // manager a configuration directly.
    auto* manager = dynamic_cast<SimTunnelManager*>(Keystone::Instance()->GetManager(20000));
    ASSERT_NE(manager, nullptr);
    auto config = std::make_shared<BIMTunnelConfig>();
    config->viewConfig = "view_missing.json";
    config->UnitID = 1205;
    config->SubUnitID = 31;
    // The manager is given the same configuration that the event carries, so both refer to one
    // opening when the view looks for its missing file.
    manager->Config(config);
    QMsgCenter::Instance()->SendEvent(QEventID::OpenSimTunnelView, config, 20000);
    ASSERT_TRUE(StepUntil([&] { return Has("10001#@Tunnel config QViewModuleConfig is null!"); })) << log.Dump();
    // The error reply has already come. These frames check that no success reply follows it.
    StepUntil([] { return false; }, 90);
    EXPECT_FALSE(Has("13000#@1205#@31"));
}
