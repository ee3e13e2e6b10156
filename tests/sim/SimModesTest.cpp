/*
 * Covers two rules of the simulation: when a press and release in AddPath mode count as a tap, and
 * which configured file names may be used. Both use tables of cases run on SimFixture. The tap
 * tests inject mouse events into a world with a camera and colliders and count the point events.
 * The name tests put a path into one file name and look at the log, the trace and the requests.
 */
#include "SimFixture.h"

#include "engine/input/InputInjector.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"

#include <glm/vec2.hpp>

#include <algorithm>

using engine::LogType;
using simtest::SimFixture;

namespace {

// One press and release of the primary button, each on the scene or over the UI (x below 10).
struct TapCase {
    const char* name;
    std::vector<std::pair<bool, glm::vec2>> steps; // true = press, false = release
    int points; // 19034 sent
};

class SimTap : public SimFixture, public ::testing::WithParamInterface<TapCase> { };

std::string TapName(const ::testing::TestParamInfo<TapCase>& info) { return info.param.name; }

} // namespace

TEST_P(SimTap, AddPathTurnsATapOnThePlaneColliderIntoAPoint)
{
    world.SetLayerName(8, "PlaneCollider");
    engine::Node* cameraNode = world.CreateNode("Main Camera");
    cameraNode->SetTag("MainCamera");
    cameraNode->AddComponent<engine::Camera>()->SetPixelSize(100, 100);
    // A wall on each side of the camera, so the ray meets one whichever way the camera faces.
    for (float z : { -10.0f, 10.0f }) {
        engine::Node* wall = world.CreateNode("Plane");
        wall->SetLayer(8);
        wall->SetPosition({ 0.0f, 0.0f, z });
        wall->AddComponent<engine::BoxCollider>()->size = glm::vec3(1000.0f, 1000.0f, 1.0f);
    }
    engine::InputInjector inject(world);
    // Positions left of x = 10 count as UI in this test; no real panel is created.
    inject.Target().SetTouchFilter([](const glm::vec2& p) { return p.x < 10.0f; });
    Open();
    Send(QEventID::ChangeFSMStateSim, QBody(XFSMStateDataSim::Allocate(XFSMStateSim::AddPath, QBody())));
    ASSERT_EQ(sim->FSMSim().CurState(), XFSMStateSim::AddPath);
    // Entering AddPath sends events of its own, which are dropped here.
    trace.clear();
    for (const auto& [press, position] : GetParam().steps) {
        if (press)
            inject.MouseDown(0, position);
        else
            inject.MouseUp(0, position);
        // One step for each press or release, so that the two never fall into the same frame.
        world.Step(1.0f / 30.0f);
    }
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "19034"), GetParam().points);
}

// Distance is measured in a straight line: 58 - 50 = 8 pixels still count, 59 - 50 = 9 do not, and
// the offset (5, 6) counts with a length of about 7.8 although its parts add up to 11. In the last
// row the old press at (50, 50) is only 2 pixels from the release at (52, 50), so a press left
// over from before would give a point.
INSTANTIATE_TEST_SUITE_P(Table, SimTap,
    ::testing::Values(TapCase { "Still", { { true, { 50, 50 } }, { false, { 50, 50 } } }, 1 },
        TapCase { "EightPixels", { { true, { 50, 50 } }, { false, { 58, 50 } } }, 1 },
        TapCase { "NinePixels", { { true, { 50, 50 } }, { false, { 59, 50 } } }, 0 },
        TapCase { "DiagonalUnderEight", { { true, { 50, 50 } }, { false, { 55, 56 } } }, 1 },
        TapCase { "PressOverUI", { { true, { 5, 50 } }, { false, { 5, 50 } } }, 0 },
        TapCase { "ReleaseOverUI", { { true, { 50, 50 } }, { false, { 5, 50 } } }, 0 },
        // An earlier press on the scene must not pair with a release after a press on the UI.
        TapCase { "PressOverUIThenReleaseOnTheScene",
            { { true, { 50, 50 } }, { false, { 5, 50 } }, { true, { 5, 50 } }, { false, { 52, 50 } } }, 0 }),
    TapName);

namespace {

// A configuration key that names a file: a path is refused, with the error logged.
struct FileNameCase {
    const char* name;
    const char* config;
    const char* error;
    const char* notSent; // event that must not go out ("" = the configuration itself is refused)
};

class SimFileName : public SimFixture, public ::testing::WithParamInterface<FileNameCase> { };

std::string FileNameCaseName(const ::testing::TestParamInfo<FileNameCase>& info) { return info.param.name; }

} // namespace

TEST_P(SimFileName, ConfigurationFileNamesArePlainNamesOnly)
{
    const FileNameCase& row = GetParam();
    SendRoot();
    Send(QEventID::InitializeSim, std::string("12"));
    ASSERT_TRUE(AnswerGet("config_sim_common.json", row.config));
    // An empty notSent marks keys whose bad name refuses the whole configuration: Config() stays
    // null and the loading stops before the colours are requested.
    if (!*row.notSent) {
        EXPECT_TRUE(log.Has(LogType::Error, row.error)) << log.Dump();
        EXPECT_FALSE(sim->Config());
        EXPECT_EQ(http->Find("config_predict_tunnel_rocklevel_color.json"), nullptr);
        return;
    }
    ASSERT_TRUE(AnswerGet("config_predict_tunnel_rocklevel_color.json", R"({"RockLevelColor":[]})"));
    ASSERT_TRUE(AnswerGet("view_sim.json", R"({"arrayViewModuleConfig":[]})"));
    EXPECT_TRUE(log.Has(LogType::Error, row.error)) << log.Dump();
    // A refused key holds back only its own event. The check for 9061 after the loop shows that
    // sending did take place, since an empty trace would pass the loop.
    for (const std::string& line : trace)
        EXPECT_NE(line.rfind(row.notSent, 0), 0u) << line;
    EXPECT_NE(std::find(trace.begin(), trace.end(), "9061"), trace.end()); // the rest still goes out
}

// The rows cover a parent directory, a subdirectory and an absolute path.
INSTANTIATE_TEST_SUITE_P(Table, SimFileName,
    ::testing::Values(
        FileNameCase { "ViewConfig", R"({"viewConfig":"../view_sim.json"})",
            "Sim config names a file that is not a plain file name!", "" },
        FileNameCase { "SceneTemplate", R"({"viewConfig":"view_sim.json","fileNameSceneTemplate":"a/t.json"})",
            "Sim config names a file that is not a plain file name!", "" },
        FileNameCase { "BuildConfig",
            R"({"viewConfig":"view_sim.json","buildConfigUrl":"../b.json","regionConfigUrl":"r.json"})",
            "Sim config buildConfigUrl is not a plain file name!", "9044" },
        FileNameCase { "RegionConfig",
            R"({"viewConfig":"view_sim.json","buildConfigUrl":"b.json","regionConfigUrl":"/etc/r.json"})",
            "Sim config regionConfigUrl is not a plain file name!", "9062" }),
    FileNameCaseName);

TEST_F(SimFixture, ARegionConfigNameWithAPathIsNotDownloaded)
{
    SendRoot();
    Send(QEventID::RequestBuildingRegionInfo, std::string("../r.json"));
    EXPECT_TRUE(log.Has(LogType::Error, "Gis RegionInfo config name is not a plain file name!"));
    // No request may exist yet; the count of 1 after the plain name confirms that the refused one
    // left nothing behind.
    EXPECT_TRUE(http->calls.empty());
    Send(QEventID::RequestBuildingRegionInfo, std::string("r.json"));
    ASSERT_EQ(http->calls.size(), 1u);
    EXPECT_EQ(http->calls[0].url, std::string(kRoot) + "r.json");
}
