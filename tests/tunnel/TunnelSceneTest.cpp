// The sample tunnel from the host's point of view: start-up against the sample back end, host
// command 3000, the events of one opening, and the built tunnel itself.

#include "TunnelSceneFixture.h"

#include "tunnel/BIMTunnelView.h"

#include "app/InternalConditionType.h"

#include "engine/render/MeshRenderer.h"

#include <glm/gtc/quaternion.hpp>

TEST_F(TunnelSceneTest, TheSampleTunnelOpensInOrderAndIsBuiltAlongItsChainage)
{
    view->ExecuteCommand("3000#@1205");
    ASSERT_TRUE(StepUntil([&] { return Has("3000#@1205#@31"); })) << log.Dump();
    ASSERT_TRUE(StepUntil([&] { return !builds.empty(); })) << log.Dump();
    std::vector<std::string> order;
    for (const std::string& id : trace)
        if (std::find(order.begin(), order.end(), id) == order.end())
            order.push_back(id);
    // Listed when each dispatch reaches the test, after the view's handler: the requests of 9043
    // and the camera of 7001 come before the events that caused them.
    EXPECT_EQ(order, (std::vector<std::string> { "9042", "7005", "11002", "11021", "11024", "11028", "11030", "11032",
                         "11036", "11038", "11054", "9043", "8001", "7001", "11046" }));

    // Pivots: 31 forward from 0, its lower face at 400 behind the upper at 480; 32 backward from
    // 2000, its upper face 200 ahead.
    engine::Node* pivot31 = At("Tunnel3DPiovt/31");
    engine::Node* pivot32 = At("Tunnel3DPiovt/32");
    ASSERT_NE(pivot31, nullptr) << log.Dump();
    ASSERT_NE(pivot32, nullptr);
    EXPECT_FLOAT_EQ(pivot31->GetLocalPosition().z, 0.0f);
    engine::Node* face31 = pivot31->Find("AnimationPivot/ProjectPivot");
    EXPECT_FLOAT_EQ(face31->GetLocalPosition().z, 400.0f);
    EXPECT_FLOAT_EQ(face31->Find("SDPivot")->GetLocalPosition().z, 80.0f);
    EXPECT_TRUE(face31->Find("SDPivot")->ActiveSelf());
    EXPECT_FALSE(face31->Find("XDPivot")->ActiveSelf());
    EXPECT_FLOAT_EQ(pivot32->GetLocalPosition().z, 2000.0f);
    engine::Node* face32 = pivot32->Find("AnimationPivot/ProjectPivot");
    EXPECT_NEAR(face32->GetLocalEulerAngles().y, 180.0f, 1e-3f);
    EXPECT_FLOAT_EQ(face32->Find("SDPivot")->GetLocalPosition().z, 200.0f);
    EXPECT_FALSE(face32->Find("XDPivot")->ActiveSelf());
    ASSERT_NE(At("GeogeolgyPiovt/31"), nullptr);
    ASSERT_NE(pivot31->Find("3DUIPivotPoint"), nullptr);

    // Segments: the finished upper bench 480 long centred at 240, the rock after it, the lining
    // tiled by its length.
    engine::Node* tunnel = nullptr;
    engine::Node* rock = nullptr;
    for (engine::Node* child : Model()->Children()) {
        if (child->GetName() == "Tunnel(Clone)")
            tunnel = child;
        if (child->GetName() == "Rock(Clone)")
            rock = child;
    }
    ASSERT_NE(tunnel, nullptr);
    ASSERT_NE(rock, nullptr);
    engine::Node* czsF = tunnel->FindDeep("CZS_31_F");
    engine::Node* czsU = rock->FindDeep("CZS_31_U");
    engine::Node* ecF = tunnel->FindDeep("EC_31_F");
    ASSERT_NE(czsF, nullptr);
    ASSERT_NE(czsU, nullptr);
    ASSERT_NE(ecF, nullptr);
    EXPECT_FLOAT_EQ(czsF->GetLocalScale().z, 480.0f);
    EXPECT_FLOAT_EQ(czsF->GetLocalPosition().z, 240.0f);
    EXPECT_FLOAT_EQ(czsU->GetLocalScale().z, 720.0f);
    EXPECT_FLOAT_EQ(czsU->GetLocalPosition().z, 840.0f);
    EXPECT_FLOAT_EQ(ecF->GetLocalScale().z, 160.0f);
    engine::MaterialOverrides overrides;
    ecF->GetComponent<engine::MeshRenderer>()->GetPropertyOverrides(overrides);
    EXPECT_EQ(overrides.GetVector("_BaseMap_ST"), glm::vec4(3200.0f, 1.0f, 0.0f, 0.0f));
    EXPECT_EQ(ecF->GetComponent<engine::MeshRenderer>()->SharedMaterial()->GetRenderQueue(), 2008);
    EXPECT_EQ(tunnel->FindDeep("EC_31_U"), nullptr) << "only the two faces draw unexcavated rock";
    EXPECT_EQ(tunnel->FindDeep("CZSZ_31_F"), nullptr) << "no record: no segment";
    // The templates are hidden; the copies draw.
    EXPECT_FALSE(At("Tunnel")->ActiveSelf());
    EXPECT_TRUE(tunnel->ActiveSelf());

    ASSERT_EQ(builds.size(), 1u);
    ASSERT_NE(builds[0], nullptr);
    EXPECT_EQ(builds[0]->CurrentDigMethod, 2);
    EXPECT_FLOAT_EQ(*builds[0]->FaceAreaDistanceDic->get(31), 400.0f);
    EXPECT_FLOAT_EQ(*builds[0]->FaceAreaDistanceDic->get(32), 0.0f);
    ASSERT_NE(builds[0]->TunnelComponentDic->get(31), nullptr);
    EXPECT_TRUE(builds[0]->TunnelComponentDic->get(31)->contains(TunnelUnitType_EN::EC));
    EXPECT_EQ(builds[0]->TunnelComponentDic->get(32), nullptr);

    // The progress answer once more: the build is replaced, not doubled.
    auto* tunnelView = engine::World::Current()->FindComponent<BIMTunnelView>();
    ASSERT_NE(tunnelView, nullptr);
    const InternalConditionData* progress = tunnelView->GetInternalCondition(InternalConditionType::BIM_TUNNEL_PROGRESSSTATE);
    ASSERT_NE(progress, nullptr);
    QBody again = progress->data;
    tunnelView->OnInternalConditionFinished(InternalConditionType::BIM_TUNNEL_PROGRESSSTATE, true, again);
    EXPECT_EQ(builds.size(), 2u);
    EXPECT_EQ(CountNamed(Model(), "Tunnel3DPiovt"), 1);
    EXPECT_EQ(CountNamed(Model(), "CZS_31_F"), 1);
    EXPECT_EQ(CountNamed(Model(), "Tunnel(Clone)"), 1);
    ASSERT_NE(At("Tunnel3DPiovt/31"), nullptr);
    EXPECT_TRUE(At("Tunnel3DPiovt/31")->Find("AnimationPivot")->ActiveInHierarchy());
}

TEST_F(TunnelSceneTest, AnotherSubUnitReopensTheTunnel)
{
    view->ExecuteCommand("3000#@1205");
    ASSERT_TRUE(StepUntil([&] { return Has("3000#@1205#@31"); })) << log.Dump();
    view->ExecuteCommand("3000#@1205#@32#@2");
    ASSERT_TRUE(StepUntil([&] { return Has("3000#@1205#@32"); })) << log.Dump();
    ASSERT_TRUE(StepUntil([&] { return builds.size() >= 2; })) << log.Dump();
    EXPECT_EQ(CountNamed(Model(), "Tunnel3DPiovt"), 1);
    view->ExecuteCommand("3000#@1205#@99");
    StepUntil([] { return false; }, 30);
    EXPECT_TRUE(log.Has(engine::LogType::Error, "Do not find the Sub Unit unitTag(config.json) file!1205 99"));
}
