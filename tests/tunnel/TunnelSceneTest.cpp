// The sample tunnel from the host's point of view: start-up against the sample back end, host
// command 3000, the events of one opening, and the built tunnel itself.

#include "TunnelSceneFixture.h"

#include "tunnel/BIMTunnelProductionProcessesModule.h"
#include "tunnel/BIMTunnelSchemesShowModule.h"
#include "tunnel/BIMTunnelView.h"

#include "app/InternalConditionType.h"

#include "framework/QMsgCenter.h"

#include "services/camera/CameraControllerData.h"

#include "engine/Screen.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/render/MeshRenderer.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

TEST_F(TunnelSceneTest, TheSampleTunnelOpensInOrderAndIsBuiltAlongItsChainage)
{
    view->ExecuteCommand("3000#@1205");
    // The command names only the unit; the reply adds the sub-unit that was opened, 31.
    ASSERT_TRUE(StepUntil([&] { return Has("3000#@1205#@31"); })) << log.Dump();
    // The build is awaited separately, since the reply alone does not show that the tunnel has
    // been built.
    ASSERT_TRUE(StepUntil([&] { return !builds.empty(); })) << log.Dump();
    std::vector<std::string> order;
    // Keeps the first occurrence of each id, so repeated events do not disturb the comparison.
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
    // ProjectPivot sits at the lower face and the SDPivot below it is relative to that: 480 - 400
    // = 80.
    engine::Node* face31 = pivot31->Find("AnimationPivot/ProjectPivot");
    EXPECT_FLOAT_EQ(face31->GetLocalPosition().z, 400.0f);
    EXPECT_FLOAT_EQ(face31->Find("SDPivot")->GetLocalPosition().z, 80.0f);
    EXPECT_TRUE(face31->Find("SDPivot")->ActiveSelf());
    EXPECT_FALSE(face31->Find("XDPivot")->ActiveSelf());
    EXPECT_FLOAT_EQ(pivot32->GetLocalPosition().z, 2000.0f);
    engine::Node* face32 = pivot32->Find("AnimationPivot/ProjectPivot");
    // The half turn makes local z point towards smaller chainage, so the upper face 200 ahead is
    // positive here and lies at 2000 - 200 = 1800 in the model.
    EXPECT_NEAR(face32->GetLocalEulerAngles().y, 180.0f, 1e-3f);
    EXPECT_FLOAT_EQ(face32->Find("SDPivot")->GetLocalPosition().z, 200.0f);
    EXPECT_FALSE(face32->Find("XDPivot")->ActiveSelf());
    ASSERT_NE(At("GeogeolgyPiovt/31"), nullptr);
    ASSERT_NE(pivot31->Find("3DUIPivotPoint"), nullptr);

    // Segments: the finished upper bench 480 long centred at 240, the rock after it, the lining
    // tiled by its length.
    engine::Node* tunnel = nullptr;
    engine::Node* rock = nullptr;
    // Only direct children are compared, and by the "(Clone)" name, which keeps the templates
    // "Tunnel" and "Rock" out.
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
    // The rock runs from 840 - 360 = 480 to 840 + 360 = 1200, so it starts exactly where the
    // finished segment ends.
    EXPECT_FLOAT_EQ(czsU->GetLocalScale().z, 720.0f);
    EXPECT_FLOAT_EQ(czsU->GetLocalPosition().z, 840.0f);
    EXPECT_FLOAT_EQ(ecF->GetLocalScale().z, 160.0f);
    engine::MaterialOverrides overrides;
    ecF->GetComponent<engine::MeshRenderer>()->GetPropertyOverrides(overrides);
    // The tiling is read from the renderer's overrides, not from the shared material. The lining
    // is 160 long and tiled 20 times per unit of length: 160 * 20 = 3200.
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
    // The distance is that of the less advanced lower face, 400 and not 480. For 32 it is 0,
    // because its lower bench is still at the start although the upper one is 200 ahead.
    EXPECT_FLOAT_EQ(*builds[0]->FaceAreaDistanceDic->get(31), 400.0f);
    EXPECT_FLOAT_EQ(*builds[0]->FaceAreaDistanceDic->get(32), 0.0f);
    ASSERT_NE(builds[0]->TunnelComponentDic->get(31), nullptr);
    EXPECT_TRUE(builds[0]->TunnelComponentDic->get(31)->contains(TunnelUnitType_EN::EC));
    // A sub-unit without finished components has no entry at all, so readers of this map must
    // expect null.
    EXPECT_EQ(builds[0]->TunnelComponentDic->get(32), nullptr);

    // The progress answer once more: the build is replaced, not doubled.
    auto* tunnelView = engine::World::Current()->FindComponent<BIMTunnelView>();
    ASSERT_NE(tunnelView, nullptr);
    const InternalConditionData* progress = tunnelView->GetInternalCondition(InternalConditionType::BIM_TUNNEL_PROGRESSSTATE);
    ASSERT_NE(progress, nullptr);
    // Taken into a variable of its own, so the argument passed below is not the stored condition
    // itself.
    QBody again = progress->data;
    tunnelView->OnInternalConditionFinished(InternalConditionType::BIM_TUNNEL_PROGRESSSTATE, true, again);
    // No frame is stepped in between: the rebuild and its event happen within the call above.
    EXPECT_EQ(builds.size(), 2u);
    EXPECT_EQ(CountNamed(Model(), "Tunnel3DPiovt"), 1);
    EXPECT_EQ(CountNamed(Model(), "CZS_31_F"), 1);
    EXPECT_EQ(CountNamed(Model(), "Tunnel(Clone)"), 1);
    ASSERT_NE(At("Tunnel3DPiovt/31"), nullptr);
    // Being active in the hierarchy means that no parent was left switched off by the rebuild
    // either.
    EXPECT_TRUE(At("Tunnel3DPiovt/31")->Find("AnimationPivot")->ActiveInHierarchy());
}

// Opens the same unit again for another sub-unit, then for one that does not exist.
TEST_F(TunnelSceneTest, AnotherSubUnitReopensTheTunnel)
{
    view->ExecuteCommand("3000#@1205");
    ASSERT_TRUE(StepUntil([&] { return Has("3000#@1205#@31"); })) << log.Dump();
    // The third field is the sub-unit, the fourth the camera state.
    view->ExecuteCommand("3000#@1205#@32#@2");
    ASSERT_TRUE(StepUntil([&] { return Has("3000#@1205#@32"); })) << log.Dump();
    // The first opening may account for one build, so the second has to bring the count to at
    // least two.
    ASSERT_TRUE(StepUntil([&] { return builds.size() >= 2; })) << log.Dump();
    EXPECT_EQ(CountNamed(Model(), "Tunnel3DPiovt"), 1);
    view->ExecuteCommand("3000#@1205#@99");
    // There is no reply to wait for, so a fixed 30 frames are run before the log is read.
    StepUntil([] { return false; }, 30);
    EXPECT_TRUE(log.Has(engine::LogType::Error, "Do not find the Sub Unit unitTag(config.json) file!1205 99"));
}

namespace {

// The values are copied out of the message, so they can be compared after it has been handled.
struct CameraMove {
    glm::vec3 position;
    glm::vec3 rotation;
    float distance;
    bool saved;
};

} // namespace

// Walks the camera through first placement, screen turns, host states and sub-unit changes. The
// steps build on each other: each one starts from the sub-unit, orientation and state the previous
// one left.
TEST_F(TunnelSceneTest, CameraPresetsFollowTheHostAndTheDevice)
{
    std::vector<CameraMove> moves;
    QMsgCenter::Instance()->RegisterEvent(QEventIDCamera::MoveCameraToPositionDirectly,
        OnEvent::Make(this, "8005", [&moves](int, QMsg* msg) {
            const auto* move = msg->Body.As<CameraAnimationData>();
            moves.push_back({ move->position, move->rotation, move->distance, move->bSaveData });
        }));
    // A configured state outside 0 to 2 falls back to the near view.
    view->ExecuteCommand("3000#@1205#@31#@5");
    // Both replies are needed: the second tells the host that state 1 is in use instead of the 5
    // it asked for.
    ASSERT_TRUE(StepUntil([&] { return Has("3000#@1205#@31") && Has("3001#@1"); })) << log.Dump();
    EXPECT_TRUE(log.Has(engine::LogType::Error, "相机模式数据配置有误 ：5"));
    engine::Node* pivot31 = At("Tunnel3DPiovt/31");
    engine::Node* pivot32 = At("Tunnel3DPiovt/32");
    ASSERT_NE(pivot31, nullptr);
    ASSERT_FALSE(moves.empty());
    // The lower face of 31 lies 400 along from its pivot; the near and inside views aim at this
    // point.
    const glm::vec3 face31 = pivot31->GetPosition() + glm::vec3(0.0f, 0.0f, 400.0f);
    // Checks the latest move and then empties the list, so a later expectation cannot pass on an
    // old move. The assertion on an empty list leaves only this lambda; the test itself goes on.
    auto expectMove = [&](const char* what, glm::vec3 position, glm::vec3 rotation, float distance) {
        SCOPED_TRACE(what);
        ASSERT_FALSE(moves.empty());
        const CameraMove& last = moves.back();
        EXPECT_NEAR(glm::distance(last.position, position), 0.0f, 1e-3f);
        EXPECT_NEAR(glm::distance(last.rotation, rotation), 0.0f, 1e-3f);
        EXPECT_FLOAT_EQ(last.distance, distance);
        EXPECT_FALSE(last.saved);
        moves.clear();
    };
    expectMove("first placement", face31, { 30, -90, 0 }, 60);
    // Two frames are run after each command, which also gives an unwanted move the chance to show
    // up.
    auto command = [&](const std::string& text) {
        view->ExecuteCommand(text);
        StepUntil([] { return false; }, 2);
    };
    // No frame is stepped here, so the move has to be sent while the event is being handled.
    auto turn = [&](engine::ScreenOrientation orientation) {
        QMsgCenter::Instance()->SendEvent(QEventID::ChangeScreenOrientationInternalEvent, QBody(orientation), 0);
    };

    // Portrait: 1.5 times without a configured factor, else that factor.
    turn(engine::ScreenOrientation::Portrait);
    // 60 * 1.5 = 90.
    expectMove("portrait", face31, { 30, -90, 0 }, 90);
    turn(engine::ScreenOrientation::LandscapeLeft);
    expectMove("landscape", face31, { 30, -90, 0 }, 60);
    auto* tunnelView = engine::World::Current()->FindComponent<BIMTunnelView>();
    // Set directly on the live configuration; the next portrait turn must already use it: 60 * 2 =
    // 120.
    tunnelView->Config()->CameraProtaitScaleValue = 2.0f;
    turn(engine::ScreenOrientation::PortraitUpsideDown);
    expectMove("configured factor", face31, { 30, -90, 0 }, 120);
    // Zero counts as not configured. After the turn to landscape the distances are back at their
    // plain values, and the list is emptied for the host commands that follow.
    tunnelView->Config()->CameraProtaitScaleValue = 0.0f;
    turn(engine::ScreenOrientation::LandscapeRight);
    moves.clear();

    // Counted before the commands, so the check further down can show that none of them made the
    // view reply again.
    const size_t replies3001 = std::count(replies.begin(), replies.end(), "3001#@1");
    command("3001#@2");
    expectMove("inside", face31, { 5, 0, 0 }, 5);
    command("3001#@0");
    // The overview is a fixed place in the scene and does not depend on the face.
    expectMove("overview", { 0, 4, 420 }, { 24, 62, 0 }, 230);
    command("3001#@7");
    EXPECT_TRUE(log.Has(engine::LogType::Error, "相机模式数据配置有误 ：7"));
    expectMove("state out of range", face31, { 30, -90, 0 }, 60);
    // Neither "x" nor "3x" is a whole number; both commands are dropped without moving the camera.
    command("3001#@x");
    command("3005#@3x");
    EXPECT_TRUE(moves.empty());
    EXPECT_EQ(std::count(replies.begin(), replies.end(), "3001#@1"), long(replies3001)) << "only the first placement replies";

    // With -1 the sub-unit stays 31: an error is logged, yet the camera is placed at its face
    // again.
    command("3005#@-1");
    EXPECT_TRUE(log.Has(engine::LogType::Error, "切换的子单位工程ID为 -1"));
    expectMove("current sub-unit", face31, { 30, -90, 0 }, 60);
    // Backward from 2000 with its lower bench at the start: the face is the pivot, the near view turned.
    command("3005#@32");
    EXPECT_FLOAT_EQ(pivot32->GetPosition().z, 2000.0f);
    expectMove("backward", pivot32->GetPosition(), { 30, -180, 0 }, 60);
    command("3001#@2");
    // The inside view keeps its rotation for a backward unit; of the two views tried here only the
    // near one turns, from -90 to -180.
    expectMove("backward inside", pivot32->GetPosition(), { 5, 0, 0 }, 5);
    EXPECT_EQ(tunnelView->Config()->SubUnitID, 32);

    command("3005#@99");
    EXPECT_TRUE(log.Has(engine::LogType::Error, "没有找到对应的子单位工程节点！：99"));
    EXPECT_TRUE(moves.empty()) << "the camera stays";
    // The configuration takes the new id even when no node is found, so SubUnitID may name a
    // sub-unit that is not in the model.
    EXPECT_EQ(tunnelView->Config()->SubUnitID, 99);
}

// Checks the machinery placed at each face, the lining's fade and that a repeated animation answer
// does not add machinery twice.
TEST_F(TunnelSceneTest, EachSubUnitShowsItsStepAtTheFace)
{
    view->ExecuteCommand("3000#@1205");
    ASSERT_TRUE(StepUntil([&] { return Has("3000#@1205#@31"); })) << log.Dump();
    // 31 in step 10 on benches: the sub entry; 32 waiting (state 5): the -1 entry by its own name.
    ASSERT_TRUE(StepUntil([&] { return CountNamed(Model(), "mach_bench") == 1 && CountNamed(Model(), "mach_idle") == 1; }))
        << log.Dump();
    engine::Node* face31 = At("Tunnel3DPiovt/31/AnimationPivot/ProjectPivot");
    engine::Node* face32 = At("Tunnel3DPiovt/32/AnimationPivot/ProjectPivot");
    ASSERT_NE(face31, nullptr);
    engine::Node* bench = face31->Find("mach_bench");
    ASSERT_NE(bench, nullptr);
    // The offset is relative to the face pivot, so the machinery moves along with the face.
    EXPECT_EQ(bench->GetLocalPosition(), glm::vec3(0.0f, 0.8f, -6.0f));
    ASSERT_NE(face32->Find("mach_idle"), nullptr);
    EXPECT_TRUE(face31->ActiveInHierarchy());
    EXPECT_TRUE(log.Has(engine::LogType::Info, "sub animation_name :mach_bench"));
    // For 32 the missing entry is only an Info line; its machinery is placed all the same.
    EXPECT_TRUE(log.Has(engine::LogType::Info, "tunnelFinishData can not find tunnelID ! 32"));
    // The zone (390 on) lies past 31's lining, so nothing fades.
    engine::Node* lining = nullptr;
    // The lining is 160 long, well short of the 390 where the zone begins, so both fade values
    // must stay 0.
    Model()->Walk([&](engine::Node& node) {
        if (node.GetName() == "EC_31_F")
            lining = &node;
    });
    ASSERT_NE(lining, nullptr);
    auto* renderer = lining->GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(renderer->Materials()[0]->GetFloat("_Alpha_Distance"), 0.0f);
    EXPECT_EQ(renderer->Materials()[0]->GetFloat("_Alpha_Direction_Bool"), 0.0f);

    // The animation file again (its second answer): the machinery is replaced, not doubled.
    auto* module = engine::World::Current()->FindComponent<BIMTunnelProductionProcessesModule>();
    ASSERT_NE(module, nullptr);
    const InternalConditionData* anim = module->GetInternalCondition(InternalConditionType::BIM_TUNNEL_PROCESSCYCLE_ANIMATION);
    ASSERT_NE(anim, nullptr);
    QMsgCenter::Instance()->SendEvent(QEventID::OnTunnelAniamtionConfig, anim->data, 0);
    // Gives late loads 30 frames to finish, so that a doubled node would be there to be counted.
    StepUntil([&] { return false; }, 30);
    EXPECT_EQ(CountNamed(Model(), "mach_bench"), 1);
    EXPECT_EQ(CountNamed(Model(), "mach_idle"), 1);

    // The scheme module has its list but no template: it draws nothing and says nothing.
    auto* schemes = engine::World::Current()->FindComponent<BIMTunnelSchemesShowModule>();
    ASSERT_NE(schemes, nullptr);
    EXPECT_TRUE(schemes->GetInternalCondition(InternalConditionType::BIM_TUNNEL_SCHEME_SHOW)->status);
    EXPECT_FALSE(schemes->GetInternalCondition(InternalConditionType::BIM_TUNNEL_SCHEME_TEMPLET)->status);
    EXPECT_FALSE(log.Has(engine::LogType::Error, "BIM_TUNNEL_SCHEME_TEMPLET is null!"));
}
