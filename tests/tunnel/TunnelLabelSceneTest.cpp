// The sample tunnel's progress labels and safety step distances from the host's point of view:
// what sub-unit 31 shows, and how 3002, 3006, 3007 and 11034 switch the two label sets.

#include "TunnelSceneFixture.h"

#include "tunnel/BIMTunnel3DUIPresent.h"
#include "tunnel/BIMTunnelSecurityDistancePresent.h"

#include "framework/QMsgCenter.h"

#include "engine/World.h"
#include "engine/ui/Text.h"

namespace {

// Open has to run first: until it succeeds both pointers are null, and the label accessors read
// entry 31 of each map without asking whether it is there. The accessors look the node up again on
// each call, so after a rebuild they give the label now in the map, not the one it replaced.
struct TunnelLabelScene : TunnelSceneTest {
    BIMTunnel3DUIPresent* progress = nullptr;
    BIMTunnelSecurityDistancePresent* safety = nullptr;

    // Opens the sample tunnel and steps until both label sets stand.
    void Open(const std::vector<std::string>& before = {})
    {
        // The commands in before follow the opening one with no step in between, so they arrive
        // while the labels do not stand yet.
        view->ExecuteCommand("3000#@1205");
        for (const std::string& command : before)
            view->ExecuteCommand(command);
        // Both components are looked up afresh on each poll, and the maps are read once both are
        // found. Entry 31 is part of the condition because ProgressLabel and SafetyLabel
        // dereference it.
        ASSERT_TRUE(StepUntil([&] {
            progress = engine::World::Current()->FindComponent<BIMTunnel3DUIPresent>();
            safety = engine::World::Current()->FindComponent<BIMTunnelSecurityDistancePresent>();
            return progress && safety && progress->Tunnel3DUIDic().contains(31) && safety->SecurityUIDic().contains(31);
        })) << log.Dump();
    }
    engine::Node* ProgressLabel() const { return progress->Tunnel3DUIDic().get(31)->front().Get(); }
    engine::Node* SafetyLabel() const { return safety->SecurityUIDic().get(31)->get()->UIItem.Get(); }
    std::pair<bool, bool> Visible() const { return { ProgressLabel()->ActiveSelf(), SafetyLabel()->ActiveSelf() }; }
    // Gives "?" when the child or its Text is missing, so a broken panel shows up as a text
    // mismatch and not as a null access.
    static std::string TextOf(engine::Node* node, const char* path)
    {
        engine::Node* at = node->FindDeep(path);
        return at && at->GetComponent<engine::ui::Text>() ? at->GetComponent<engine::ui::Text>()->text() : "?";
    }
};

} // namespace

TEST_F(TunnelLabelScene, SubUnit31ShowsOneBenchLabelAndItsSafetyDistances)
{
    Open();
    ASSERT_EQ(progress->Tunnel3DUIDic().get(31)->size(), 1u);
    engine::Node* label = ProgressLabel();
    EXPECT_EQ(label->GetParent(), At("Tunnel3DPiovt/31/3DUIPivotPoint"));
    EXPECT_EQ(TextOf(label, "Text_Time"), "2024-03-01至2024-03-10");
    EXPECT_EQ(TextOf(label, "Text_Dig"), "台阶开挖");
    std::vector<std::string> rows;
    for (engine::Node* row : label->FindDeep("LayoutGroup_Progress")->Children())
        if (row->ActiveSelf())
            rows.push_back(row->GetComponent<engine::ui::Text>()->text() + " " + TextOf(row, "Text_Pile"));
    EXPECT_EQ(rows, (std::vector<std::string> { "上台阶 12+000 -- 12+120    120米", "下台阶 12+000 -- 12+100    100米",
                        "二衬 12+000 -- 12+040    40米", "仰拱 12+000 -- 12+070    70米" }));
    const float width = progress->Templet()->WidthAndHeight().x;
    EXPECT_GT(width, 0.0f);
    // The upper bench ends 120 m from the start, and 480 is that length at a scale of 4. The label
    // then stands half its own width back towards the start.
    EXPECT_FLOAT_EQ(label->GetLocalPosition().z, 480.0f - width / 2.0f);

    engine::Node* face = SafetyLabel();
    std::vector<std::string> distances;
    for (engine::Node* row : face->FindDeep("Rows")->Children())
        if (row->ActiveSelf()) {
            // The colour is compared with the template's green for equality; whatever differs from
            // it is written as red.
            auto* pile = row->FindDeep("Text_Pile")->GetComponent<engine::ui::Text>();
            distances.push_back(row->GetComponent<engine::ui::Text>()->text() + " " + pile->text()
                + (pile->color() == safety->Templet()->m_Green ? " green" : " red"));
        }
    // The figures are the gaps to the lower bench's end at 12+100: the lining at 12+040 is 60 m
    // behind it, the invert at 12+070 is 30 m behind.
    EXPECT_EQ(distances, (std::vector<std::string> { "二衬 60米 green", "仰拱 30米 green" }));
    EXPECT_EQ(TextOf(face, "Text_Date"), "2024-03-10");
    EXPECT_EQ(TextOf(face, "RockLevel"), "V");
}

TEST_F(TunnelLabelScene, TheHostSwitchesBothLabelSets)
{
    Open();
    using V = std::pair<bool, bool>; // progress, safety visible
    EXPECT_EQ(Visible(), V(true, false));
    struct Step {
        const char* command;
        V expected;
    };
    // The steps run in order on one open tunnel, so each starts from the state the last one left.
    // That is why a 1 is followed by a 0. The arguments "x" and "1.0" are sent while safety is
    // hidden and must leave it so: neither may be taken for 1.
    const Step steps[] = {
        { "3002#@1", { false, true } },
        { "3002#@0", { true, false } },
        { "3002#@x", { true, false } },
        { "3006#@1", { false, false } },
        { "3006#@0", { true, false } },
        { "3007#@1", { true, true } },
        { "3007#@0", { true, false } },
        { "3007#@1.0", { true, false } },
    };
    for (const Step& step : steps) {
        view->ExecuteCommand(step.command);
        view->Step(1.0f / 30.0f);
        EXPECT_EQ(Visible(), step.expected) << step.command;
    }
    // The process animation's end locks the progress labels on; the safety switch has no lock.
    view->ExecuteCommand("3002#@1");
    // Visible is read with no step after the event, so the labels have to change while SendEvent
    // runs. Progress comes back although the command before it had hidden it, and safety goes.
    QMsgCenter::Instance()->SendEvent(QEventID::TunnelProcessState, true, 0);
    EXPECT_EQ(Visible(), V(true, false));
    view->ExecuteCommand("3002#@1");
    view->Step(1.0f / 30.0f);
    // The same command hid progress in the first step above; now it brings safety up beside it.
    EXPECT_EQ(Visible(), V(true, true));
}

TEST_F(TunnelLabelScene, SwitchesBeforeTheLabelsLeaveProgressShownAndSafetyHidden)
{
    // Sent to standing labels, these two commands would hide progress and show safety, the reverse
    // of what is expected here.
    Open({ "3006#@1", "3007#@1" });
    EXPECT_EQ(Visible(), (std::pair<bool, bool>(true, false)));
}

TEST_F(TunnelLabelScene, ARerunReplacesTheLabelsSoTheSwitchesReachAll)
{
    Open();
    auto* tunnelView = engine::World::Current()->FindComponent<BIMTunnelView>();
    ASSERT_NE(tunnelView, nullptr);
    // The limits file and the progress answer once more, as the doubled answers bring them.
    for (const char* name : { InternalConditionType::BIM_TUNNEL_SECURITY_DISTANCE, InternalConditionType::BIM_TUNNEL_PROGRESSSTATE }) {
        // The stored answer is taken from the finished condition and handed back to the view,
        // which runs the label building again without a new request from the test.
        QBody again = tunnelView->GetInternalCondition(name)->data;
        tunnelView->OnInternalConditionFinished(name, true, again);
    }
    ASSERT_TRUE(StepUntil([&] { return progress->Tunnel3DUIDic().contains(31) && safety->SecurityUIDic().contains(31); }));
    view->Step(1.0f / 30.0f);
    engine::Node* anchor = At("Tunnel3DPiovt/31/3DUIPivotPoint");
    ASSERT_NE(anchor, nullptr);
    // Visible looks only at the labels in the maps. A clone left behind by the first run would
    // escape it and stay deaf to the switches, so the nodes under the anchor are counted too.
    EXPECT_EQ(CountNamed(anchor, "UI_BIMTunnel3D(Clone)"), 1);
    EXPECT_EQ(CountNamed(anchor, "UI_BIMTunnelSecurityDistance(Clone)"), 1);
    view->ExecuteCommand("3002#@1");
    EXPECT_EQ(Visible(), (std::pair<bool, bool>(false, true)));
}

// Answers can come twice, the second after the host has switched: the new labels keep the switch.
TEST_F(TunnelLabelScene, LabelsRebuiltAfterASwitchKeepIt)
{
    Open();
    view->ExecuteCommand("3002#@1");
    auto* tunnelView = engine::World::Current()->FindComponent<BIMTunnelView>();
    ASSERT_NE(tunnelView, nullptr);
    for (const char* name : { InternalConditionType::BIM_TUNNEL_SECURITY_DISTANCE, InternalConditionType::BIM_TUNNEL_PROGRESSSTATE }) {
        QBody again = tunnelView->GetInternalCondition(name)->data;
        tunnelView->OnInternalConditionFinished(name, true, again);
    }
    ASSERT_TRUE(StepUntil([&] { return progress->Tunnel3DUIDic().contains(31) && safety->SecurityUIDic().contains(31); }));
    view->Step(1.0f / 30.0f);
    // Fresh labels start as progress shown and safety hidden, so the reversed pair can only come
    // from the switch made before the rebuild.
    EXPECT_EQ(Visible(), (std::pair<bool, bool>(false, true)));
}
