// The camera auto-track of the GIS view over the packed sample: "GIS_AutoTrack" has three paths
// (5 points with totalTime 20; 8 points, level and hiding the strips, totalTime 16; 2 points) and
// "GIS_AutoTrackAnim" two animated ones (clips of 10 s and 8 s, the second hiding the strips).
#include "GisViewFixture.h"

#include "gis/CameraAutoTrack.h"
#include "gis/CameraAutoTrackAnimationPresent.h"
#include "gis/CameraAutoTrackPresent.h"
#include "gis/GISTunnelProgressPresent.h"

#include "app/CommandText.h"

#include "services/camera/TBGisRoaming.h"
#include "services/streaming/DynamicSceneObject.h"

#include "engine/Animator.h"
#include "engine/input/InputInjector.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/tween/TweenService.h"

#include <cmath>

using namespace gistest;
using Trellis::Runtime::DynamicSceneObject;

namespace {

// The present's name is spliced into the JSON as it stands, so it must need no escaping. The
// strips module is configured next to the track because the hiding tests read the state of both.
std::string ViewConfig(const std::string& present)
{
    return R"({"arrayViewModuleConfig":[{"view":"GisView",
      "arrayViewModulePlatformData":[{"arrayPlatform":[11],"arrayViewModuleData":[
        {"module":"GISTunnelProgressModule","present":"GISTunnelProgressPresent"},
        {"module":"CameraAutoTrackModule","present":")"
        + present + R"("}]}]}]})";
}

// Durations are measured by counting frames of this length, so a tolerance such as 0.25 s in the
// tests below allows for two frames of slack.
constexpr float kDt = 0.1f;

// Runs the real view and its presents, and checks them through the messages they send. Most checks
// compare the whole of out, which pins the order of the messages and also that nothing else was
// sent.
struct AutoTrack : GisViewFixture {
    // Replies and the events 9090, 9091 and 8006, in the order they went out.
    std::vector<std::string> out;

    void SetUp() override
    {
        GisViewFixture::SetUp();
        auto* centre = QMsgCenter::Instance();
        // A reply becomes its number, then "#@" and its argument when there is one: 1300 with 20
        // is kept as "1300#@20", while 1306 without data stays "1306".
        centre->RegisterEvent(QEventID::SendCommand, OnEvent::Make(this, "reply", [this](int, QMsg* msg) {
            auto* reply = msg->Body.As<APICommandData>();
            std::optional<std::string> text = reply->data ? CommandText::FormatArgument(reply->data) : std::nullopt;
            out.push_back(std::to_string(int(reply->command)) + (text ? "#@" + *text : std::string()));
        }));
        for (auto [id, name] : { std::pair { int(QEventID::CameraAutoTrackStart), "9090" },
                 std::pair { int(QEventID::CameraAutoTrackEnd), "9091" },
                 std::pair { int(QEventIDCamera::ResetCamera), "8006" } }) {
            // Each handler keeps its own pointer to a string literal, which stays valid after the
            // loop's pair is gone.
            const char* label = name;
            centre->RegisterEvent(id, OnEvent::Make(this, label, [this, label](int, QMsg*) { out.push_back(label); }));
        }
    }

    // Looks the present up afresh at each call and gives null while the module is absent or its
    // present is of another kind. Points and Animated narrow the result, so each gives null when
    // the view was opened with the other present.
    CameraAutoTrackPresentBase* Track()
    {
        QViewModuleBase* m = view->GetViewModule("CameraAutoTrackModule");
        return m ? dynamic_cast<CameraAutoTrackPresentBase*>(m->ViewModulePresent()) : nullptr;
    }
    CameraAutoTrackPresent* Points() { return dynamic_cast<CameraAutoTrackPresent*>(Track()); }
    CameraAutoTrackAnimationPresent* Animated() { return dynamic_cast<CameraAutoTrackAnimationPresent*>(Track()); }
    GISTunnelProgressPresent* Strips()
    {
        QViewModuleBase* m = view->GetViewModule("GISTunnelProgressModule");
        return m ? dynamic_cast<GISTunnelProgressPresent*>(m->ViewModulePresent()) : nullptr;
    }

    // Opens the view up to the present's modules, without waiting for the path asset.
    void OpenView(const std::string& present = "CameraAutoTrackPresent")
    {
        Send(QEventID::InitGIS, QBody(true));
        FakeHttp::Call* call = http->Find("config_view_gis.json");
        ASSERT_NE(call, nullptr);
        // The callback is copied before it runs: handling the answer can issue further requests,
        // and a growing call list would move the record that holds it.
        auto ok = call->ok;
        ok(QBody(ViewConfig(present)));
        SceneLoaded();
        ASSERT_TRUE(Pump([&] { return Has("8003"); })) << log.Dump();
    }
    void OpenReady(const std::string& present = "CameraAutoTrackPresent")
    {
        // Waits for both presents, not just the track, since a hiding path acts on the strips too.
        // The messages of the opening are then dropped, so a test's expected list begins with its
        // own first command.
        OpenView(present);
        ASSERT_TRUE(Pump([&] { return Track() && Track()->bInit() && Strips() && Strips()->bInit(); })) << log.Dump();
        out.clear();
    }
    void Command(QEventID id, QBody body) { Send(id, std::move(body)); }
    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
            world.Step(kDt);
    }
    // Steps until done holds (bounded); the number of frames stepped, or -1.
    int StepUntil(const std::function<bool()>& done, int maxFrames = 400)
    {
        // The condition is tested before each step, so one that already holds gives 0 and leaves
        // the world untouched. On failure maxFrames + 1 frames have been stepped.
        for (int i = 0; i <= maxFrames; ++i) {
            if (done())
                return i;
            world.Step(kDt);
        }
        return -1;
    }
    bool Sent(const std::string& line) const { return std::find(out.begin(), out.end(), line) != out.end(); }
    size_t Count(const std::string& line) const { return size_t(std::count(out.begin(), out.end(), line)); }
    engine::Node* CameraObject() { return Roaming()->GetNode(); }
    // Starts path index and steps through the approach to the flight's start.
    void StartFlight(int index = 0)
    {
        // The path is chosen before the start because a choice also stops a running track. The
        // wait looks for the start reply, which carries the flight's length in seconds and so
        // differs from path to path. It searches all of out, so a start reply left there from an
        // earlier flight would end the wait at once.
        Command(QEventID::APISetCameraAutoTrackPath, QBody(index));
        Command(QEventID::APISetCameraAutoTrackEnabled, QBody(1));
        ASSERT_GE(StepUntil([&] {
            return Sent("1300#@20") || Sent("1300#@16") || Sent("1300#@6") || Sent("1300#@10") || Sent("1300#@8");
        }),
            0)
            << log.Dump();
    }
    // Lists the tunnels whose model is present at this moment and is empty while the terrain root
    // is still missing, so it can be polled. Fetch it again after stepping the world, as more
    // models may have arrived.
    std::vector<DynamicSceneObject*> LoadedTunnels()
    {
        std::vector<DynamicSceneObject*> list;
        engine::Node* root = view->DynamicSceneManagerNow()->GetRootObject("GIS_Terrain");
        engine::Node* tunnels = root ? root->Find("Model/Tunnels") : nullptr;
        if (tunnels)
            tunnels->Walk([&](engine::Node& n) {
                for (auto* dso : n.GetComponents<DynamicSceneObject>())
                    if (dso->ModelObj())
                        list.push_back(dso);
            });
        return list;
    }
    // Needs a loaded tunnel whose model has a first child with a mesh renderer. The shared
    // material is read because the light switch is judged by what the tunnel is drawn with.
    static std::string ShaderOf(DynamicSceneObject* dso)
    {
        auto* renderer = dso->ModelObj()->GetChild(0)->GetComponent<engine::MeshRenderer>();
        return renderer->sharedMaterials.at(0)->GetShader()->Name();
    }
};

// ------------------------------------------------------------------ start, approach, flight

TEST_F(AutoTrack, StartBeforeThePathAssetRunsAfterThePathCountAndOnceDuringTheApproach)
{
    // Opening without waiting leaves the path asset still loading, and the next assertion makes
    // sure of it; otherwise the early start would not be tested.
    OpenView();
    ASSERT_FALSE(Track()->bInit());
    out.clear();
    Command(QEventID::APISetCameraAutoTrackEnabled, QBody(1));
    ASSERT_TRUE(Pump([&] { return Sent("1303#@3"); })) << log.Dump();
    // The start has been taken up, as IsRunning shows, but the approach is still under way, so the
    // flight's own reply is not there yet.
    EXPECT_EQ(out, (std::vector<std::string> { "1303#@3" }));
    EXPECT_TRUE(Track()->IsRunning());
    // While the track runs it owns the camera: roaming is off and the near plane is 1. The end of
    // a flight has to undo both.
    EXPECT_FALSE(Roaming()->IsEnabled());
    EXPECT_EQ(Roaming()->GetNode()->GetComponent<engine::Camera>()->nearClipPlane, 1.0f);
    Step(5);
    // A second start in the middle of the approach must neither restart its 2 s nor lead to a
    // second 1300 reply.
    Command(QEventID::APISetCameraAutoTrackEnabled, QBody(1));
    const int frames = StepUntil([&] { return Sent("1300#@20"); });
    // 2 s in all: 0.5 s before the second start, the rest after it.
    EXPECT_NEAR(float(frames + 5) * kDt, 2.0f, 0.15f);
    Step(5);
    EXPECT_EQ(out, (std::vector<std::string> { "1303#@3", "1300#@20" }));
    const auto& first = Points()->PathList().front();
    EXPECT_LT(glm::distance(CameraObject()->GetPosition(), first), 150.0f); // 0.6 s along
    // Roaming's target is kept on the moving camera during the flight, although roaming itself is
    // disabled.
    EXPECT_NEAR(Roaming()->IdealPosition().x, CameraObject()->GetPosition().x, 1e-3f);
}

// One jump from idle. The last field is everything sent up to the end of the first step, the
// jump's own reply included.
struct JumpCase {
    float fraction;
    std::string reply;
    std::vector<std::string> afterFirstStep;
};

TEST_F(AutoTrack, JumpFromIdleSkipsTheApproachAndStartsOnTheFirstStep)
{
    // With a totalTime of 20, a jump to 0.5 lands at 10 s. A jump to 1.7 is held at 20 s, though
    // its reply repeats the 1.7 unchanged.
    const std::vector<JumpCase> cases = {
        { 0.5f, "1301#@0.5", { "1301#@0.5", "1300#@20" } },
        { 1.7f, "1301#@1.7", { "1301#@1.7", "1300#@20", "8006", "1300#@0" } },
    };
    OpenReady();
    for (const JumpCase& c : cases) {
        SCOPED_TRACE(c.fraction);
        out.clear();
        Command(QEventID::APISetCameraAutoTrackProgress, QBody(c.fraction));
        EXPECT_EQ(out, (std::vector<std::string> { c.reply }));
        // Even a jump past the end must not complete the tween at once. Completion is left to the
        // next step, so that the start reply 1300#@20 still comes before the end's 8006 and
        // 1300#@0.
        EXPECT_FALSE(Points()->PathTween().IsComplete());
        EXPECT_NEAR(Points()->PathTween().Elapsed(), 20.0f * std::min(c.fraction, 1.0f), 1e-3f);
        const glm::vec3 at = CameraObject()->GetPosition();
        EXPECT_GT(glm::distance(at, Points()->PathList().front()), 300.0f);
        Step();
        EXPECT_EQ(out, c.afterFirstStep);
        // Back to idle, so that the second case also begins without a running track.
        Command(QEventID::APISetCameraAutoTrackEnabled, QBody(0));
        Step(2);
    }
    EXPECT_FALSE(Track()->IsRunning());
    EXPECT_TRUE(Roaming()->IsEnabled());
}

// Lets the first path run out by itself. It hides nothing, so its end sends no 9091, unlike the
// stops of the hiding path further down.
TEST_F(AutoTrack, FlightEndsAtItsTimeAndHandsTheCameraBack)
{
    OpenReady();
    StartFlight();
    out.clear();
    // Counting starts at the start reply, so the approach is not part of the measured 20 s. The
    // bound of 300 frames is 30 s.
    const int frames = StepUntil([&] { return Sent("1300#@0"); }, 300);
    EXPECT_NEAR(float(frames) * kDt, 20.0f, 0.25f);
    EXPECT_EQ(out, (std::vector<std::string> { "8006", "1300#@0" }));
    EXPECT_FALSE(Track()->IsRunning());
    EXPECT_FALSE(Track()->bEnabled());
    EXPECT_TRUE(Roaming()->IsEnabled());
    // The near plane returns to the configured value and roaming is aimed at the configured
    // original position, not at the place where the flight ended.
    EXPECT_EQ(Roaming()->GetNode()->GetComponent<engine::Camera>()->nearClipPlane, config->cameraConfig.nearClipPlane);
    EXPECT_EQ(Roaming()->IdealPosition(), config->cameraConfig.originalPosition);
}

// ------------------------------------------------------------------ path choice, tags

TEST_F(AutoTrack, PathChoiceOutOfRangeStopsTheTrackAndTakesTheFirst)
{
    OpenReady();
    StartFlight(1);
    out.clear();
    // The second path is flying when index 5 arrives. The stop comes first, with 8006, 9091 and
    // 1300#@0, and then the reply 1304#@0 tells the host which path was really taken.
    Command(QEventID::APISetCameraAutoTrackPath, QBody(5));
    EXPECT_EQ(out, (std::vector<std::string> { "8006", "9091", "1300#@0", "1304#@0" }));
    EXPECT_TRUE(
        log.Has(engine::LogType::Error, "APISetCameraAutoTrackPath index is out of range! Range between 0 - 2"));
    EXPECT_EQ(Track()->PathIndex(), 0);
    EXPECT_FALSE(Track()->IsRunning());
}

TEST_F(AutoTrack, JumpByTagFindsTheTagsProgressOrRepliesMinusOne)
{
    OpenReady();
    // An unknown tag is answered with -1 on command 1302 and must not start a track.
    Command(QEventID::APISetCameraAutoTrackProgressWithTag, QBody(std::string("XX")));
    EXPECT_EQ(out, (std::vector<std::string> { "1302#@-1" }));
    EXPECT_TRUE(log.Has(engine::LogType::Error, "Can not find unit project tag. XX"));
    EXPECT_FALSE(Track()->IsRunning());
    Command(QEventID::APISetCameraAutoTrackProgressWithTag, QBody(std::string("TN01")));
    // A tag that is found is answered like a plain jump, with 1301 and the progress. TN01 stands
    // at 0.3, so the tween begins at 0.3 * 20 = 6 s.
    EXPECT_EQ(out.back(), "1301#@0.3");
    EXPECT_FLOAT_EQ(Track()->StartProgress(), 0.3f);
    EXPECT_NEAR(Points()->PathTween().Elapsed(), 6.0f, 1e-3f);
}

// ------------------------------------------------------------------ turns and speed

struct TurnCase {
    // The playing speed, and the flight's expected length in world seconds: 20 s of path at speed
    // 2 take 10 s.
    float speed;
    float flight;
};
struct Turns : AutoTrack, ::testing::WithParamInterface<TurnCase> { };

// The path's 20 s over its four stretches average 5 s, so a turn across two of them lasts 10 s.
// Five points without the last give four turns. The durations stay at 10 for speed 2 as well,
// because they are counted in path time and not in world time.
TEST_P(Turns, LastTwoStretchesAtEveryWaypointButTheLastWhateverTheSpeed)
{
    OpenReady();
    Command(QEventID::APISetCameraAutoTrackSpeed, QBody(GetParam().speed));
    StartFlight();
    std::vector<float> turns;
    engine::Tween last;
    const int frames = StepUntil(
        [&] {
            // The tween is sampled once a frame and noted when it is active and differs from the
            // one noted before, so a turn lasting many frames is counted once.
            const engine::Tween& heading = Points()->HeadingTween();
            if (heading.IsActive() && !(heading == last)) {
                turns.push_back(heading.Duration());
                last = heading;
            }
            return !Track()->IsRunning();
        },
        300);
    EXPECT_NEAR(float(frames) * kDt, GetParam().flight, 0.25f);
    EXPECT_EQ(turns, (std::vector<float> { 10.0f, 10.0f, 10.0f, 10.0f }));
}

INSTANTIATE_TEST_SUITE_P(Table, Turns, ::testing::Values(TurnCase { 1.0f, 20.0f }, TurnCase { 2.0f, 10.0f }));

TEST_F(AutoTrack, SpeedZeroOrBelowHoldsTheCameraAndAPositiveOneResumes)
{
    OpenReady();
    StartFlight();
    // One second of flight before the hold, which the last check of this test relies on.
    Step(10);
    for (float speed : { 0.0f, -1.0f }) {
        SCOPED_TRACE(speed);
        Command(QEventID::APISetCameraAutoTrackSpeed, QBody(speed));
        const glm::vec3 held = CameraObject()->GetPosition();
        const float elapsed = Points()->PathTween().Elapsed();
        Step(10);
        // The comparison is exact on purpose: a held camera must not drift even by rounding.
        EXPECT_EQ(CameraObject()->GetPosition(), held);
        EXPECT_EQ(Points()->PathTween().Elapsed(), elapsed);
        // A hold is not a stop; the track keeps the camera and its place on the path.
        EXPECT_TRUE(Track()->IsRunning());
    }
    Command(QEventID::APISetCameraAutoTrackSpeed, QBody(1.0f));
    Step(5);
    // About 1 s before the hold and 0.5 s after it make 1.5 s. A value above 1.4 shows that the
    // flight went on from where it was held and did not begin anew.
    EXPECT_GT(Points()->PathTween().Elapsed(), 1.4f);
}

TEST_F(AutoTrack, LockedPitchFliesLevel)
{
    OpenReady();
    StartFlight(1);
    // Its start pose is level, and the offset pitch of 30 is dropped from every turn.
    for (int i = 0; i < 150; ++i) {
        Step();
        // Brings the angle into 0 to 360 and then measures its distance from level on either side:
        // -0.02 becomes 359.98, which is 0.02 away from 360.
        float pitch = std::fmod(CameraObject()->GetEulerAngles().x + 360.0f, 360.0f);
        ASSERT_LT(std::min(pitch, 360.0f - pitch), 0.05f) << i;
    }
}

// ------------------------------------------------------------------ hiding, touch

TEST_F(AutoTrack, HidingPathLightsTheTunnelsAndEmptiesTheStripsUntilTheStop)
{
    OpenReady();
    // At least one tunnel must be loaded, or the shader loops below would pass over an empty list.
    ASSERT_TRUE(Pump([&] { return !LoadedTunnels().empty(); })) << log.Dump();
    std::vector<DynamicSceneObject*> tunnels = LoadedTunnels();
    ASSERT_EQ(ShaderOf(tunnels.front()), "Pipeline/BridgeStateLit");
    StartFlight(1);
    // The hiding path announces itself with 9090 between the choice of the path and the start of
    // the flight.
    EXPECT_EQ(out, (std::vector<std::string> { "1304#@1", "9090", "1300#@16" }));
    for (DynamicSceneObject* dso : LoadedTunnels())
        EXPECT_EQ(ShaderOf(dso), "Pipeline/Lit");
    // Hiding sets the strips' control to 0 and empties their panels. The stop has to bring the
    // control back to 3.
    EXPECT_EQ(Strips()->FunctionControl(), 0);
    EXPECT_EQ(Strips()->DictPanel3D().size(), 0u);

    // The first touch is told once; the flight goes on.
    engine::InputInjector input(world);
    input.TouchDown(0, { 900, 500 });
    Step(4);
    input.TouchUp(0, { 900, 500 });
    Step();
    EXPECT_EQ(Count("1306"), 1u);
    EXPECT_TRUE(Track()->IsRunning());

    out.clear();
    Command(QEventID::APISetCameraAutoTrackEnabled, QBody(0));
    // No step is needed here: the stop sends its messages and restores shaders and strips inside
    // the command.
    EXPECT_EQ(out, (std::vector<std::string> { "8006", "9091", "1300#@0" }));
    for (DynamicSceneObject* dso : LoadedTunnels())
        EXPECT_EQ(ShaderOf(dso), "Pipeline/BridgeStateLit");
    EXPECT_EQ(Strips()->FunctionControl(), 3);
}

TEST_F(AutoTrack, TunnelCallbacksAreClearedWhenTheViewCloses)
{
    OpenReady();
    engine::Node* root = view->DynamicSceneManagerNow()->GetRootObject("GIS_Terrain");
    // Handles are used because closing the view may destroy the tunnels. A destroyed one reads as
    // null and is skipped, where a raw pointer would dangle.
    std::vector<engine::Handle<DynamicSceneObject>> tunnels;
    root->Find("Model/Tunnels")->Walk([&](engine::Node& n) {
        for (auto* dso : n.GetComponents<DynamicSceneObject>())
            tunnels.emplace_back(dso);
    });
    // The track counts all tunnel objects below the node, whether or not their models are loaded.
    ASSERT_EQ(Track()->TunnelObjectCount(), tunnels.size());
    ASSERT_FALSE(tunnels.empty());
    // Shows that a callback was set at all; without this the check after the close would prove
    // nothing.
    EXPECT_TRUE(bool(tunnels.front()->OnLoaded));
    Send(QEventID::CloseGisView);
    for (auto& dso : tunnels)
        if (dso) {
            EXPECT_FALSE(bool(dso->OnLoaded));
        }
}

// ------------------------------------------------------------------ failures

TEST_F(AutoTrack, EmptyPathAssetNameLeavesThePresentUninitialised)
{
    // Must be cleared before the view opens, since the asset's name is read during the opening.
    config->cameraAutoTrack.clear();
    OpenView();
    out.clear();
    Step(20);
    EXPECT_TRUE(log.Has(engine::LogType::Error, "Gis config cameraAutoTrack is null or empty."));
    Command(QEventID::APISetCameraAutoTrackPath, QBody(1));
    EXPECT_TRUE(log.Has(engine::LogType::Error, "CameraAutoTrack has not been initialized!"));
    // The start is left without an answer. Three seconds are longer than the 2 s approach, so a
    // track that had started would have shown itself in out by then.
    Command(QEventID::APISetCameraAutoTrackEnabled, QBody(1));
    Step(30);
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(Track()->IsRunning());
}

TEST_F(AutoTrack, OnePointPathStartsNothing)
{
    OpenReady();
    engine::Node* twoPoints = Track()->PathRoot()->GetChild(2);
    // Takes the third path down to one point. The node is destroyed at once, so the commands that
    // follow already find the shorter path.
    world.DestroyImmediate(twoPoints->GetChild(1));
    Command(QEventID::APISetCameraAutoTrackPath, QBody(2));
    Command(QEventID::APISetCameraAutoTrackEnabled, QBody(1));
    Step(30);
    // Choosing the short path still succeeds. The start is what fails, and it is answered with
    // 1300#@0 so that the host is not left waiting.
    EXPECT_EQ(out, (std::vector<std::string> { "1304#@2", "1300#@0" }));
    EXPECT_TRUE(log.Has(engine::LogType::Error, "Path needs at least two points! 2"));
    EXPECT_FALSE(Track()->IsRunning());
    EXPECT_TRUE(Roaming()->IsEnabled());
}

// ------------------------------------------------------------------ stand-alone component

TEST_F(AutoTrack, StandAloneTrackStartsPartWayAndRunsOneAtATime)
{
    engine::Node* root = world.CreateNode("Tour");
    for (float x : { 0.0f, 100.0f, 200.0f }) {
        engine::Node* point = world.CreateNode("P");
        point->SetParent(root, false);
        point->SetPosition({ x, 50, 0 });
    }
    auto* own = root->AddComponent<CameraAutoTrackConfig>();
    own->totalTime = 4.0f;
    auto* track = root->AddComponent<CameraAutoTrack>();
    EXPECT_FALSE(track->IsEnabled());
    // Set while the component is still disabled, so that enabling it places the camera half way,
    // at x = 100 of 200, without a step.
    track->startProgress = 0.5f;
    track->SetEnabled(true);
    EXPECT_TRUE(CameraAutoTrack::IsRunning(world));
    EXPECT_NEAR(cameraNode->GetPosition().x, 100.0f, 1.0f);
    EXPECT_FLOAT_EQ(track->currentProgress(), 0.5f);
    Step(10);
    // Ten frames are 1 s of the 4 s, a quarter of the path: 0.5 + 0.25 = 0.75.
    EXPECT_NEAR(track->currentProgress(), 0.75f, 1e-3f);

    // Another instance waits while this one runs.
    engine::Node* other = world.CreateNode("Other");
    world.CreateNode("Q")->SetParent(other, false);
    world.CreateNode("R")->SetParent(other, false);
    auto* second = other->AddComponent<CameraAutoTrack>();
    second->SetEnabled(true);
    // If the second instance had taken over, its points, which were never placed, would have drawn
    // the camera away from its growing x.
    const float x = cameraNode->GetPosition().x;
    Step(2);
    EXPECT_GT(cameraNode->GetPosition().x, x);

    // Of the 2 s left after the start half way, 1.2 s are used by now; the remaining eight frames
    // or so fit well within the bound of 20.
    EXPECT_GE(StepUntil([&] { return !track->IsEnabled(); }, 20), 0);
    EXPECT_FALSE(CameraAutoTrack::IsRunning(world));

    // A node without points logs an error that ends with the node's own name.
    engine::Node* empty = world.CreateNode("Empty");
    empty->AddComponent<CameraAutoTrack>()->SetEnabled(true);
    EXPECT_TRUE(log.Has(engine::LogType::Error, "没有发现漫游路径节点Empty"));
}

// ------------------------------------------------------------------ animation present

TEST_F(AutoTrack, AnimatedFlightEndsAtTheClipsEndOrItsStartWhenRunBack)
{
    config->cameraAutoTrack = "GIS_AutoTrackAnim";
    OpenReady("CameraAutoTrackAnimationPresent");
    ASSERT_NE(Animated()->FirstFrameObj(), nullptr);
    StartFlight();
    EXPECT_EQ(out, (std::vector<std::string> { "1304#@0", "1300#@10" }));
    engine::Animator* animator = Animated()->CurrentAnimator();
    Step(20);
    // The camera copies the animated node every frame (at most one frame behind it).
    EXPECT_LT(glm::distance(CameraObject()->GetPosition(), animator->GetNode()->GetPosition()), 40.0f);
    out.clear();
    const int frames = StepUntil([&] { return Sent("1300#@0"); }, 200);
    // The 20 frames stepped before the list was cleared belong to the same flight and are added
    // back.
    EXPECT_NEAR(float(frames + 20) * kDt, 10.0f, 0.25f);
    EXPECT_EQ(animator->NormalizedTime(), 0.0f); // stopped: back at the start, switched off
    EXPECT_FALSE(animator->IsEnabled());
    EXPECT_EQ(out, (std::vector<std::string> { "8006", "1300#@0" }));

    // Run back from the middle: it ends at the start.
    StartFlight();
    out.clear();
    // The clip lasts 10 s, so running back from 0.5 reaches the start after 5 s. The change of
    // speed sends no reply, and reaching the start ends the flight just as the clip's end does.
    Command(QEventID::APISetCameraAutoTrackProgress, QBody(0.5f));
    Command(QEventID::APISetCameraAutoTrackSpeed, QBody(-1.0f));
    EXPECT_EQ(out, (std::vector<std::string> { "1301#@0.5" }));
    const int back = StepUntil([&] { return Sent("1300#@0"); }, 200);
    EXPECT_NEAR(float(back) * kDt, 5.0f, 0.25f);

    // Forward speed is set again first, so that the reverse run cannot carry over into the next
    // flight.
    Command(QEventID::APISetCameraAutoTrackSpeed, QBody(1.0f));
    StartFlight();
    out.clear();
    Command(QEventID::APISetCameraAutoTrackProgress, QBody(1.7f));
    // The animated track replies with the limited progress 1, where the point path repeats the 1.7
    // it was given.
    EXPECT_EQ(out, (std::vector<std::string> { "1301#@1" }));
    Step(2);
    EXPECT_EQ(out, (std::vector<std::string> { "1301#@1", "8006", "1300#@0" }));

    // The handle turns null when the node is destroyed, which shows that the first-frame object
    // goes with the view.
    engine::Handle<engine::Node> first(Animated()->FirstFrameObj());
    Send(QEventID::CloseGisView);
    Step();
    EXPECT_FALSE(first);
}

TEST_F(AutoTrack, AnimatedJumpDuringTheApproachSkipsTheStartActions)
{
    config->cameraAutoTrack = "GIS_AutoTrackAnim";
    OpenReady("CameraAutoTrackAnimationPresent");
    Command(QEventID::APISetCameraAutoTrackPath, QBody(1));
    Command(QEventID::APISetCameraAutoTrackEnabled, QBody(1));
    // Half a second into the 2 s approach, so the flight proper has not begun when the jump
    // arrives.
    Step(5);
    Command(QEventID::APISetCameraAutoTrackProgress, QBody(0.5f));
    Step(10);
    // The second path hides the strips, yet neither 9090 nor 1300#@8 appears: the jump goes
    // straight into the clip.
    EXPECT_EQ(out, (std::vector<std::string> { "1304#@1", "1301#@0.5" }));
    EXPECT_TRUE(Animated()->CurrentAnimator()->IsEnabled());
    // Ten frames are 1 s of the 8 s clip, so the progress is 0.5 + 0.125 = 0.625. The tolerance of
    // 0.02 is 0.16 s, a little more than one frame.
    EXPECT_NEAR(Animated()->CurrentAnimator()->NormalizedTime(), 0.5f + 1.0f / 8.0f, 0.02f);
}

} // namespace
