// The camera presets' faces, the process-cycle steps and fades, and the scheme boxes, each on its
// own: records and nodes made by hand, events caught at the message centre.

#include "tunnel/BIMTunnelManager.h"
#include "tunnel/BIMTunnelProductionProcessesModule.h"
#include "tunnel/BIMTunnelProductionProcessesPresent.h"
#include "tunnel/BIMTunnelSchemesShowModule.h"
#include "tunnel/BIMTunnelSwichCameraModule.h"
#include "tunnel/BIMTunnelSwichCameraPresent.h"
#include "tunnel/TunnelClasses.h"

#include "app/InternalConditionType.h"

#include "framework/Keystone.h"
#include "framework/QMsgCenter.h"

#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::LogType;
using ICT = InternalConditionType;

namespace {

// A reach with just the two fields the face search is tested on, its type and its end chainage.
// All other fields keep their defaults.
TypeList Reach(int type, const std::string& end)
{
    TypeList entry;
    entry.build_part_type = type;
    entry.d_r_d_end_string = end;
    return entry;
}

// Puts all reaches into one duration record. The direction is not passed separately: a start below
// the end means digging forward, a start above it backward.
TunnelBuildSummaryResult SubUnit(int id, float start, float end, std::vector<TypeList> types)
{
    TunnelBuildSummaryResult result;
    result.sub_unit_id = id;
    result.sub_unit_pile_start = start;
    result.sub_unit_pile_end = end;
    DurationList record;
    record.type_list = std::move(types);
    result.duration_list.push_back(std::move(record));
    return result;
}

} // namespace

// Two benches are followed separately and the face is the one that lags, measured from the start
// pile. The pile is expected in metres and the length in scaled units.
TEST(TunnelCameraFaces, TheFaceIsTheLessAdvancedBenchInUnscaledMetres)
{
    struct Case {
        const char* name;
        TunnelBuildSummaryResult result;
        bool forward;
        double pile;
        double length; // at scale 4
    };
    // A chainage "12+120" reads as 12 * 1000 + 120 = 12120. In the first case the benches reach
    // 12120 and 12100, so the face is 12100 and the length (12100 - 12000) * 4 = 400. Backward
    // from 12500, reaches of 12450 and 12470 give 12470 and (12500 - 12470) * 4 = 120. In the
    // full-section case the smaller 12+040, listed second, does not pull the face back from 12050.
    const Case cases[] = {
        { "forward: the lower bench trails", SubUnit(31, 12000, 12500, { Reach(2, "12+120"), Reach(8, "12+100") }),
            true, 12100, 400 },
        { "the upper bench alone: the face stays at the start", SubUnit(31, 12000, 12500, { Reach(3, "12+120") }), true,
            12000, 0 },
        { "full section moves both", SubUnit(31, 12000, 12500, { Reach(1, "12+050"), Reach(10, "12+040") }), true,
            12050, 200 },
        { "backward: the larger pile", SubUnit(32, 12500, 12300, { Reach(2, "12+450"), Reach(9, "12+470") }), false,
            12470, 120 },
        { "backward: an unreadable pile reaches nothing",
            SubUnit(32, 12500, 12300, { Reach(1, "12+480"), Reach(8, "bad"), Reach(4, "") }), false, 12480, 80 },
        { "other types are ignored", SubUnit(31, 12000, 12500, { Reach(11, "12+300") }), true, 12000, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        QueryTunnelSubUnitDurationProgressStatResponse response;
        response.result.push_back(c.result);
        auto faces = BIMTunnelSwichCameraModule::CatchTunnelFace(response, 4.0f);
        // A sub-unit without an entry gives a null pointer, so this is asserted before the fields
        // are read.
        const auto* info = faces.get(c.result.sub_unit_id);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->IsDigForward, c.forward);
        EXPECT_DOUBLE_EQ(info->CmaeraFacePile, c.pile);
        EXPECT_DOUBLE_EQ(info->CameraFaceLength, c.length);
    }
}

// Sub-unit ids are the keys of the result. The second record with id 31 is logged and dropped, so
// the face stays at 12100 and does not move to 12200.
TEST(TunnelCameraFaces, ARepeatedSubUnitKeepsTheFirst)
{
    engine::LogCapture log;
    QueryTunnelSubUnitDurationProgressStatResponse response;
    response.result.push_back(SubUnit(31, 12000, 12500, { Reach(1, "12+100") }));
    response.result.push_back(SubUnit(31, 12000, 12500, { Reach(1, "12+200") }));
    auto faces = BIMTunnelSwichCameraModule::CatchTunnelFace(response, 1.0f);
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_DOUBLE_EQ(faces.get(31)->CmaeraFacePile, 12100);
    EXPECT_TRUE(log.Has(LogType::Error, "BIMTunnelSwichCameraModule 发现重复的子单位ID值！:31"));
}

namespace {

QueryAutoProcessCycleRoundsSubUnitInfoResult Cycle(int id, int state, int type, int step)
{
    QueryAutoProcessCycleRoundsSubUnitInfoResult result;
    result.sub_unit.sub_unit_id = id;
    // Filled by position as work state, cycle type and cycle step. Swapping the last two would
    // still compile but change which animation entry is chosen.
    result.cycle_now = { state, type, step };
    return result;
}

// The step index is what a cycle is matched against, and -1 marks the entry used as the idle one.
// The zone is the distance behind the face over which segments fade.
ProductionProgressState Entry(int step, std::string name, float zone, std::vector<SubProductionAnimation> subs = {})
{
    ProductionProgressState entry;
    entry.animation_step_index = step;
    entry.animation_name = std::move(name);
    entry.animation_limit_distance = zone;
    entry.sub_animation_array = std::move(subs);
    return entry;
}

SubProductionAnimation Sub(std::string name, float zone)
{
    SubProductionAnimation sub;
    sub.animation_name = std::move(name);
    sub.animation_limit_distance = zone;
    return sub;
}

// Records the machinery names instead of loading them.
class RecordingProcessesPresent : public BIMTunnelProductionProcessesPresent {
public:
    // Names in the order they were requested. An empty list after a refresh means that no
    // machinery was chosen or that its name was refused.
    std::vector<std::string> loads;
    // The callback is never run and no request is returned, so no model node appears. The tests
    // judge the choice of machinery and not its placement.
    LoadingRequest LoadPrefabAsync(
        const std::string& name, std::function<void(engine::Node*)>, IXResourceLoader::Action, LoadingPriority) override
    {
        loads.push_back(name);
        return nullptr;
    }
};

// Drives the present directly, with a hand-built pivot tree and renderers, so no view, download or
// prefab is needed.
struct TunnelProcessTest : ::testing::Test {
    engine::World world;
    engine::LogCapture log;
    RecordingProcessesPresent* present = nullptr;
    engine::Node* pivots = nullptr;
    std::vector<bool> processStates;
    std::vector<engine::Node*> segments;

    void SetUp() override
    {
        // The classes are registered before the manager and the components that the tests rely on
        // are made.
        RegisterTunnelClasses();
        Keystone::Instance()->CreateManager<BIMTunnelManager>();
        present = world.CreateNode("Processes")->AddComponent<RecordingProcessesPresent>();
        present->ManagerId(11000);
        pivots = world.CreateNode("Tunnel3DPiovt");
        // Builds the same path that Face searches, for sub-units 31 and 32. Id 33 has no node on
        // purpose, and the test for unknown nodes relies on that.
        for (int id : { 31, 32 }) {
            engine::Node* sub = world.CreateNode(std::to_string(id), pivots);
            world.CreateNode("ProjectPivot", world.CreateNode("AnimationPivot", sub));
        }
        // Keeps every announced state, so a test can tell one announcement per sub-unit from a
        // single one for all.
        QMsgCenter::Instance()->RegisterEvent(QEventID::TunnelProcessState,
            OnEvent::Make(this, "11034", [this](int, QMsg* msg) { processStates.push_back(*msg->Body.As<bool>()); }));
    }

    engine::Node* Face(int id) { return pivots->Find(std::to_string(id) + "/AnimationPivot/ProjectPivot"); }

    // A finished segment of that length in sub-unit 31, recorded as the tunnel build does.
    std::shared_ptr<TunnelSpwanFinishedData> Finish(
        float faceDistance, std::vector<float> lengths, bool forward = true, int digMethod = 2)
    {
        // Distance and segments are recorded under sub-unit 31 alone, whatever cycles a test uses.
        // A cycle of 32 thus finds no component data.
        auto faces = std::make_shared<TunnelFaceDistanceDict>();
        faces->insert(31, faceDistance);
        // Stays empty when no lengths are given, since the entry for 31 is created inside the
        // loop.
        auto components = std::make_shared<TunnelComponentDict>();
        // Counts up from EC so that each length gets a component type of its own and none shares a
        // key with another.
        int type = int(TunnelUnitType_EN::EC);
        for (float length : lengths) {
            engine::Node* node = world.CreateNode("Segment");
            auto* renderer = node->AddComponent<engine::MeshRenderer>();
            renderer->SetSharedMaterial(engine::Material::Create("Scenic/TunnelSegment"));
            // The index here follows the order of the lengths, and Fade uses it. A test that calls
            // Finish again clears the list first to make index 0 mean the new segment.
            segments.push_back(node);
            (*components)[31].insert(TunnelUnitType_EN(type++),
                TunnelComponentParam(engine::Handle<engine::MeshRenderer>(renderer), length, forward));
        }
        return std::make_shared<TunnelSpwanFinishedData>(digMethod, faces, components);
    }

    void Refresh(std::vector<ProductionProgressState> entries,
        std::vector<QueryAutoProcessCycleRoundsSubUnitInfoResult> cycles,
        std::shared_ptr<TunnelSpwanFinishedData> finish)
    {
        // The cycles pass through the module's own analysis, so these tests cover the choice of
        // step and the present's reaction to it together.
        QueryAutoProcessCycleRoundsSubUnitInfoResponse response;
        response.result = std::move(cycles);
        present->Refresh(std::make_shared<BIMTunnelProductionProcessesData>(std::move(entries),
            BIMTunnelProductionProcessesModule::AnalyseProcessData(response), engine::Handle<engine::Node>(pivots),
            std::move(finish)));
    }

    float Fade(size_t i, const char* property = "_Alpha_Distance")
    {
        // Reads the renderer's own material instance, where the present writes the fade, and not
        // the shared material assigned in Finish.
        return segments[i]->GetComponent<engine::MeshRenderer>()->Materials()[0]->GetFloat(property);
    }
};

} // namespace

// Which number is matched depends on the work state, and the idle entry with index -1 serves state
// 5.
TEST_F(TunnelProcessTest, EachWorkStatePicksItsEntry)
{
    // Index 7 occurs twice so that the order of entries matters: the expected load is step7b, the
    // later one.
    const std::vector<ProductionProgressState> entries { Entry(3, "step3", 0), Entry(7, "step7a", 0),
        Entry(7, "step7b", 0), Entry(-1, "idle", 0) };
    // Work state 4 animates the cycle step, 2 the cycle type; of two entries for a step the later wins.
    Refresh(entries, { Cycle(31, 4, 7, 3), Cycle(32, 2, 7, 3) }, Finish(30, {}));
    EXPECT_EQ(present->loads, (std::vector<std::string> { "step3", "step7b" }));
    present->loads.clear();
    // The cycle still names type 7 and step 3, and both have entries, yet state 5 goes to the idle
    // entry.
    Refresh(entries, { Cycle(31, 5, 7, 3) }, Finish(30, {}));
    EXPECT_EQ(present->loads, (std::vector<std::string> { "idle" }));
    EXPECT_TRUE(Face(31)->ActiveSelf());

    present->loads.clear();
    // Without an entry of index -1, states 5 and 6 have nothing to play. Each logs an error with
    // its own state and type, and nothing is loaded or announced as finished.
    Refresh({ Entry(3, "step3", 0) }, { Cycle(31, 5, 7, 3), Cycle(32, 6, 8, 9) }, Finish(30, {}));
    EXPECT_TRUE(present->loads.empty());
    EXPECT_TRUE(log.Has(LogType::Error, "未发现施工动画 : workState 5 processType 7"));
    EXPECT_TRUE(log.Has(LogType::Error, "未发现施工动画 : workState 6 processType 8"));
    EXPECT_TRUE(processStates.empty());
    EXPECT_FALSE(present->IsProcessOver());
}

// States 1 and 3 both end a cycle. The face node is hidden and true is announced once for each of
// the two sub-units, and no machinery is loaded although step 3 has an entry.
TEST_F(TunnelProcessTest, AFinishedCycleHidesTheFaceOncePerSubUnit)
{
    Refresh({ Entry(3, "step3", 0) }, { Cycle(31, 1, 3, 3), Cycle(32, 3, 3, 3) }, Finish(30, {}));
    EXPECT_FALSE(Face(31)->ActiveSelf());
    EXPECT_FALSE(Face(32)->ActiveSelf());
    EXPECT_EQ(processStates, (std::vector<bool> { true, true }));
    EXPECT_TRUE(present->IsProcessOver());
    EXPECT_TRUE(present->loads.empty());
    // A later step shows the face again.
    Refresh({ Entry(3, "step3", 0) }, { Cycle(31, 2, 3, 3) }, Finish(30, {}));
    EXPECT_TRUE(Face(31)->ActiveSelf());
}

// Method 1 takes the matching entry itself, name and zone. Method 2 takes its first sub entry, or
// the entry's own name without a zone if it has none.
TEST_F(TunnelProcessTest, TheDigMethodChoosesTheModelAndTheZone)
{
    const auto entries
        = std::vector { Entry(10, "mach_full", 12, { Sub("mach_bench", 10) }), Entry(-1, "mach_idle", 5) };
    struct Case {
        const char* name;
        int state;
        int digMethod;
        const char* model;
        float fade; // face 30, lining 25: the zone decides
        const char* logged;
    };
    // With the face at 30, the bench zone of 10 starts at 20 and covers 5 of the segment's 25,
    // which is 0.2. The full-section zone of 12 starts at 18 and covers 7 of 25, which is 0.28.
    const Case cases[] = {
        { "benches: the first sub entry", 2, 2, "mach_bench", 0.2f, "sub animation_name :mach_bench" },
        { "benches without sub entry: own name, no zone", 5, 2, "mach_idle", 0.0f, nullptr },
        { "full section: the entry itself", 2, 1, "mach_full", 0.28f, "state.animation_name :mach_full" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        present->loads.clear();
        // Finish adds to this list, so it is emptied to let Fade(0) read the segment made for the
        // current case.
        segments.clear();
        Refresh(entries, { Cycle(31, c.state, 10, 10) }, Finish(30, { 25 }, true, c.digMethod));
        EXPECT_EQ(present->CurrentDigMethod(), c.digMethod);
        EXPECT_EQ(present->loads, (std::vector<std::string> { c.model }));
        EXPECT_NEAR(Fade(0), c.fade, 1e-6f);
        if (c.logged) {
            EXPECT_TRUE(log.Has(LogType::Info, c.logged));
        }
    }
}

// The second argument of FadeOf is where the zone starts, face minus zone. A start at or past the
// segment's end gives 0, and so does a negative one, as with 30 - 40 = -10.
TEST(TunnelProcessFade, IsTheShareOfTheSegmentInsideTheZone)
{
    struct Case {
        float face, zone, length, fade;
    };
    const Case cases[] = {
        { 30, 10, 25, 0.2f }, // (25 - 20) / 25
        { 30, 10, 15, 0.0f }, // the zone starts past the segment
        { 30, 40, 25, 0.0f }, // the zone starts before the sub-unit
        { 30, 10, 20, 0.0f }, // ends at the zone's start
        { 30, 0, 60, 0.5f },
    };
    for (const Case& c : cases)
        EXPECT_NEAR(BIMTunnelProductionProcessesPresent::FadeOf(c.length, c.face - c.zone), c.fade, 1e-6f)
            << c.face << " " << c.zone << " " << c.length;
}

TEST_F(TunnelProcessTest, FadesFollowTheDigDirectionAndNeedAComponentMap)
{
    const auto entries = std::vector { Entry(10, "mach_full", 12, { Sub("mach_bench", 10) }) };
    // The zone starts at 30 - 10 = 20. The segment of 25 fades by 0.2 and the one of 15 ends
    // before it and does not fade, but both carry the flag for digging backward.
    Refresh(entries, { Cycle(31, 2, 10, 10) }, Finish(30, { 25, 15 }, false));
    EXPECT_NEAR(Fade(0), 0.2f, 1e-6f);
    EXPECT_EQ(Fade(1), 0.0f);
    EXPECT_EQ(Fade(0, "_Alpha_Direction_Bool"), 1.0f);
    EXPECT_EQ(Fade(1, "_Alpha_Direction_Bool"), 1.0f);
    // The renderer draws its own instance; the shared material keeps no fade.
    EXPECT_NE(segments[0]->GetComponent<engine::MeshRenderer>()->SharedMaterial(), nullptr);

    segments.clear();
    // The cycle belongs to 32 while the segments are recorded under 31. The missing entry is
    // logged as information and the segment keeps a fade of 0.
    Refresh(entries, { Cycle(32, 2, 10, 10) }, Finish(30, { 25 }));
    EXPECT_TRUE(log.Has(LogType::Info, "tunnelFinishData can not find tunnelID ! 32"));
    EXPECT_EQ(Fade(0), 0.0f);
}

TEST_F(TunnelProcessTest, UnknownNodesAndRefusedNamesAreLogged)
{
    // Neither the name with a parent path nor the empty one may reach the loader. Sub-unit 33 adds
    // the case of a cycle without a node in the tree.
    Refresh({ Entry(10, "../mach", 0), Entry(3, "", 0) },
        { Cycle(33, 2, 10, 10), Cycle(31, 2, 10, 10), Cycle(32, 2, 3, 3) }, Finish(30, {}));
    EXPECT_TRUE(log.Has(LogType::Error, "没有找到对应子单位工程的工序动画节点:33"));
    EXPECT_TRUE(log.Has(LogType::Error, "Download SpwanProjectAnimation is Faith!"));
    EXPECT_TRUE(present->loads.empty());
    EXPECT_TRUE(log.Has(LogType::Info, "workState :2processType 10"));

    // With no pivot node at all the refresh stops at the error for the missing 3D node.
    present->Refresh(std::make_shared<BIMTunnelProductionProcessesData>(std::vector { Entry(10, "m", 0) },
        BIMTunnelProductionProcessesModule::ProductionProcessesDict(), engine::Handle<engine::Node>(), Finish(30, {})));
    EXPECT_TRUE(log.Has(LogType::Error, "没有找到对应的3D节点信息！"));
}

// Cycle(31, 4, 7, 3) is in state 4 and so takes its step, 3. Cycle(32, 2, 7, 3) has the same
// numbers in state 2 and takes its type, 7. The second record of 31 is logged and ignored.
TEST(TunnelProcessSteps, WorkStateFourTakesTheStepAndTheFirstIdWins)
{
    engine::LogCapture log;
    QueryAutoProcessCycleRoundsSubUnitInfoResponse response;
    response.result = { Cycle(31, 4, 7, 3), Cycle(32, 2, 7, 3), Cycle(31, 2, 1, 1) };
    auto steps = BIMTunnelProductionProcessesModule::AnalyseProcessData(response);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps.get(31)->WorkState, 4);
    EXPECT_EQ(steps.get(31)->ProcessType, 3);
    EXPECT_EQ(steps.get(32)->ProcessType, 7);
    EXPECT_TRUE(log.Has(LogType::Error, "子单位工序重复：31"));
}

TEST(TunnelSchemes, AnInjectedTemplateDrawsOneBoxPerScheme)
{
    engine::World world;
    engine::LogCapture log;
    RegisterTunnelClasses();
    auto* module = world.CreateNode("Schemes")->AddComponent<BIMTunnelSchemesShowModule>();
    // The present is found by name in the class registry, so the classes must have been registered
    // before this call.
    module->SetViewModulePresent(11000, engine::ClassRegistry::Instance().Find("BIMTunnelSchemesShowPresent"));
    module->InitViewModule();
    engine::Node* root = world.CreateNode("tunnel_demo");
    // The boxes are expected under this pivot, which is why the hand-made model repeats the path
    // TunnelProgressPivot/SchemePivot.
    engine::Node* parent = world.CreateNode("SchemePivot", world.CreateNode("TunnelProgressPivot", root));
    engine::Node* templet = world.CreateNode("Box");
    // Uneven values show which axes survive: the box keeps 2 and 3 across, while its z scale is
    // replaced by the scheme's length.
    templet->SetLocalScale({ 2.0f, 3.0f, 1.0f });

    auto progress = std::make_shared<QueryTunnelSubUnitDurationProgressStatResponse>();
    progress->result.resize(1);
    progress->result[0].sub_unit_pile_start_string = "10+000";
    progress->result[0].sub_unit_pile_end_string = "12+000";
    auto schemes = std::make_shared<QueryTunnelSchemeShowResponse>();
    schemes->result.resize(1);
    schemes->result[0].scheme_id = 7;
    schemes->result[0].scheme_pile_start = "10+500";
    schemes->result[0].scheme_pile_end = "10+800";
    // The conditions arrive one at a time. Progress, model and schemes together still draw
    // nothing, and the template, given last, sets off the drawing.
    module->OnViewInternalConditionFinished(ICT::BIM_TUNNEL_PROGRESSSTATE, true, progress);
    module->OnViewInternalConditionFinished(ICT::MODEL_LOAD_SUCCESS, true, engine::Handle<engine::Node>(root));
    module->OnViewInternalConditionFinished(ICT::BIM_TUNNEL_SCHEME_SHOW, true, schemes);
    EXPECT_EQ(parent->ChildCount(), 0u) << "no template, no box";
    module->OnViewInternalConditionFinished(
        ICT::BIM_TUNNEL_SCHEME_TEMPLET, true, engine::Handle<engine::Node>(templet));

    // The template itself is hidden and the copy made from it is active, so the template does not
    // show up as an extra box.
    EXPECT_FALSE(templet->ActiveSelf());
    ASSERT_EQ(parent->ChildCount(), 1u);
    engine::Node* box = parent->GetChild(0);
    EXPECT_EQ(box->GetName(), "7");
    EXPECT_TRUE(box->ActiveSelf());
    // Measured from the sub-unit's start at 10+000, the scheme runs from 500 to 800. The box is
    // centred at (500 + 800) / 2 = 650 and is 800 - 500 = 300 long.
    EXPECT_EQ(box->GetLocalPosition(), glm::vec3(0.0f, 0.0f, 650.0f));
    EXPECT_EQ(box->GetLocalScale(), glm::vec3(2.0f, 3.0f, 300.0f));
    EXPECT_EQ(log.CountType(LogType::Error), 0u) << log.Dump();
}

// Nothing has placed the camera yet, so each of the three requests must end in a logged error and
// leave the present usable.
TEST(TunnelCameraPresent, RequestsBeforeTheFirstPlacementAreLogged)
{
    engine::World world;
    engine::LogCapture log;
    RegisterTunnelClasses();
    Keystone::Instance()->CreateManager<BIMTunnelManager>();
    auto* present = world.CreateNode("Camera")->AddComponent<BIMTunnelSwichCameraPresent>();
    present->ManagerId(11000);
    QMsgCenter* centre = QMsgCenter::Instance();
    centre->SendEvent(QEventID::ResetTunnelSwitchCamera, std::string("2"), 0);
    centre->SendEvent(QEventID::SwitchSubTunnelSwitchCamera, std::string("31"), 0);
    centre->SendEvent(QEventID::ChangeScreenOrientationInternalEvent, QBody(engine::ScreenOrientation::Portrait), 0);
    EXPECT_EQ(log.Count(LogType::Error, "m_CData 为空！"), 3u);
    EXPECT_TRUE(log.Has(LogType::Info, "MoveCameraPos cameraState :1subTunnelID :31 isLandScreen False"));
    // The state ends at 1 although "2" was sent first, and 1 is also the state logged with the
    // switch to sub-tunnel 31.
    EXPECT_EQ(present->CurrentCameraState(), 1);
    // The orientation is remembered even though the camera could not be moved for lack of data.
    EXPECT_FALSE(present->IsLandScape());
    // Closed: the present hears nothing more.
    present->CloseViewModulePresent();
    // The same request as before the close. The error count staying at 3 shows that the present no
    // longer receives it.
    centre->SendEvent(QEventID::ResetTunnelSwitchCamera, std::string("2"), 0);
    EXPECT_EQ(log.Count(LogType::Error, "m_CData 为空！"), 3u);
}
