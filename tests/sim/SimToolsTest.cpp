// The simulation's tools on a stepped world with the sample prepared panels and label model: the
// tool bar, the camera control, the path collider, the structure list panel and the 3D labels.

#include "../app/PanelFixture.h"
#include "../camera/CameraFixture.h"
#include "SimFixture.h"

#include "sim/SimBuildingOptionsPresent.h"
#include "sim/SimCameraControlPresent.h"
#include "sim/SimClasses.h"
#include "sim/SimLocation3DPresent.h"
#include "sim/SimPathColliderPresent.h"
#include "sim/SimStructurePresent.h"
#include "sim/UI_BuildingOptions.h"
#include "sim/UI_SimLocation3D.h"
#include "sim/UI_SimStructure.h"

#include "gis/BillBoard.h"

#include "app/APICommandData.h"
#include "app/CommandText.h"
#include "app/GlobalUtility.h"
#include "app/InternalConditionType.h"

#include "framework/EventTriggerListener.h"
#include "framework/QMsgCenter.h"

#include "engine/Node.h"
#include "engine/World.h"
#include "engine/editing/MoveGizmo.h"
#include "engine/render/Camera.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainData.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using IC = InternalConditionType;
using engine::LogType;

namespace {

// The name is derived from the tag, so a test that knows "RD01" can expect "Name RD01" in a row or
// on a label without storing it. Fields not set here keep the defaults of the record.
std::shared_ptr<QuerySimStructureData> Structure(
    const std::string& tag, SimStructureType type, std::vector<glm::vec3> points = {})
{
    auto s = std::make_shared<QuerySimStructureData>();
    s->unit_project_tag = tag;
    s->unit_project_name = "Name " + tag;
    s->type = type;
    s->listPath = std::move(points);
    return s;
}

// The y component of the size is the terrain's height. The component sits on a child, not on the
// returned root, so code that is handed the root has to look below it for the terrain.
engine::Node* MakeTerrain(engine::World& world, const glm::vec3& size)
{
    engine::Node* root = world.CreateNode("SimTerrain");
    auto* terrain = world.CreateNode("Terrain", root)->AddComponent<engine::Terrain>();
    terrain->SetTerrainData(std::make_shared<engine::TerrainData>(33, size));
    return root;
}

// Common ground for the tool tests: messages sent by the code under test are caught in trace and
// flights, while a test plays the host by feeding conditions and events itself. No simulation
// manager runs here; TestManager merely stands at id 19000, where the presents are attached.
struct SimToolsTest : paneltest::PanelFixture {
    // Seconds of world time per frame. Waits in the tests are counted in these frames: Step(12) is
    // 0.6 s.
    static constexpr float kDt = 0.05f;
    CameraManager* cameras = nullptr;
    engine::Camera* camera = nullptr;
    // Caught events as text, in order of delivery, so one comparison checks ids, payloads and
    // sequence together.
    std::vector<std::string> trace;
    // Camera flights are kept as data and not as text, because the tests compare their vectors and
    // distances with tolerances.
    std::vector<std::shared_ptr<CameraAnimationData>> flights;
    // The scene that the tests send to panels and labels. It is shared, so an edit made through a
    // panel row shows up here, and a test can change the list and send the same object again.
    std::shared_ptr<QuerySimStructureResult> result = std::make_shared<QuerySimStructureResult>();

    void SetUp() override
    {
        // The base comes first: the world, loader and root used below are inherited from it.
        paneltest::PanelFixture::SetUp();
        RegisterSimClasses();
        // The builder lambda runs later, when a prefab is asked for, so it copies the name
        // pointer. The pointer refers to a string literal and outlives the loop.
        for (const char* name : { "UI_BuildingOptions", "UI_SimStructure", "UI_SimLocation3D" })
            loader->prefabs[name] = [name](engine::World& w) { return paneltest::BuildSamplePrefab(w, name); };
        engine::Node* cameraNode = world.CreateNode("Main Camera");
        cameraNode->SetTag("MainCamera");
        camera = cameraNode->AddComponent<engine::Camera>();
        engine::Screen::Of(world).SetResolution(1920, 1080);
        root->CreateManager<TestManager<19000>>();
        cameras = root->CreateManager<CameraManager>();
        auto* centre = QMsgCenter::Instance();
        // An id that is not in this list leaves no line, so an empty trace speaks for these events
        // alone. Add the id here before testing a further event.
        for (int id : { 19001, 19014, 19015, 19029, 19033, 19036, 19037, 19038, 19039, 19041, 19047, 5000, 5001 })
            centre->RegisterEvent(id, OnEvent::Make(this, std::to_string(id), [this](int eventId, QMsg* msg) {
                // The body is turned into text during delivery, so later changes to a shared
                // record cannot alter what was recorded.
                trace.push_back(Line(eventId, msg->Body));
            }));
        // Sharing the body keeps the flight data alive after the message itself is gone.
        centre->RegisterEvent(QEventIDCamera::MoveCameraToPositionDirectly,
            OnEvent::Make(
                this, "8005", [this](int, QMsg* msg) { flights.push_back(msg->Body.Share<CameraAnimationData>()); }));
    }

    // Turns an event into one comparable line. The payload's type stays visible: the integer 1
    // gives "19037 1", while a bool gives "19029 true", so a sender that changes its payload type
    // breaks the expectation.
    static std::string Line(int id, const QBody& body)
    {
        std::string line = std::to_string(id);
        if (const int* i = body.As<int>())
            line += " " + std::to_string(*i);
        else if (const bool* b = body.As<bool>())
            line += *b ? " true" : " false";
        else if (const float* f = body.As<float>())
            line += " " + app::GlobalUtility::FloatToString(*f);
        else if (const auto* mode = body.As<XFSMStateDataSim>())
            line += " mode " + std::to_string(int(mode->state));
        else if (const auto* command = body.As<APICommandData>()) {
            // The command's text follows only when its data is a string. Selecting a row gives
            // "5001 11002" and the record's JSON, while deselecting gives the bare "5001 11002".
            line += " " + std::to_string(int(command->command));
            if (const std::string* text = command->data.As<std::string>())
                line += " " + *text;
        } else if (const auto* record = body.As<QuerySimStructureData>())
            line += " " + record->unit_project_tag;
        // An empty body and a body of a type not listed above both leave the id alone. Extend the
        // chain when a new payload type has to be told apart.
        return line;
    }

    // Handlers run within this call. The tests depend on that and read the trace or a node's state
    // straight afterwards, without stepping the world.
    void Send(int id, QBody body = {}) { QMsgCenter::Instance()->SendEvent(id, std::move(body), 0); }
    void Mode(XFSMStateSim state)
    {
        Send(int(QEventID::ChangeFSMStateSim), QBody(XFSMStateDataSim::Allocate(state, QBody())));
    }
    // Advances the world by whole frames of kDt. Slides and camera moves need it, and so do checks
    // that something has gone after it was closed or removed.
    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
            world.Step(kDt);
    }
    // Puts a present on a root node of its own, in the order node, manager id, initialisation. Its
    // load conditions are still open afterwards, and the test reports them one by one. The pointer
    // belongs to the node and dies with it.
    template <class T> T* AddPresent(const char* name)
    {
        T* present = world.CreateNode(name)->AddComponent<T>();
        present->ManagerId(19000);
        present->InitViewModulePresent(nullptr);
        return present;
    }
    // A point 50 units in front of the camera at viewport (x, y).
    glm::vec3 Ahead(float x, float y) const { return camera->ViewportToWorldPoint({ x, y, 50.0f }); }
};

// ---- Tool bar ----

struct ToolBarTest : SimToolsTest {
    SimBuildingOptionsPresent* present = nullptr;
    UI_BuildingOptions* panel = nullptr;

    // The tool bar up to its set-up bar, for a path height of 12 over a 40 high terrain.
    void OpenToolBar(glm::vec2 range = { 12.0f, 40.0f })
    {
        // The present exists before the event is sent, since it has to be there to receive it. The
        // range holds the path height in x and the terrain height in y, so the default asks for a
        // bar at 12 / 40 = 0.3.
        present = AddPresent<SimBuildingOptionsPresent>("SimBuildingOptionsModule");
        present->OnViewInternalConditionFinished(IC::COLLIDER_OBJECT_LOADED, true, QBody());
        Send(int(QEventID::InitializeBuildingOptionPanel), QBody(range));
        Finish();
        // The panel is fetched after Finish, when its loading is through. It goes into a field
        // because ASSERT_NE needs a function that returns void.
        panel = present->Panel();
        ASSERT_NE(panel, nullptr) << log.Dump();
    }
};

TEST_F(ToolBarTest, OpeningSwitchesTheEndDirectionOnSetsTheBarAndHidesTheTopViewAndRangeControls)
{
    OpenToolBar();
    // The first line is the end direction going on, the second the bar moving to 12 / 40. The
    // order is part of the expectation.
    EXPECT_EQ(trace, (std::vector<std::string> { "19037 1", "19033 0.3" }));
    EXPECT_TRUE(panel->Toggle_AddPointEnd->isOn());
    EXPECT_FLOAT_EQ(panel->Scrollbar_PlaneHeight->value(), 0.3f);
    for (engine::Node* hidden : { panel->Toggle_Pitch->GetNode(), panel->Button_AddRange->GetNode(),
             panel->Button_ReduceRange->GetNode(), panel->Toggle_AddPointStart->GetNode(),
             panel->Button_Undo->GetNode(), panel->Button_Delete->GetNode(), panel->Image_PlaneHeight->GetNode() })
        EXPECT_FALSE(hidden->ActiveSelf()) << hidden->GetName();
    EXPECT_TRUE(panel->Toggle_Roaming->GetNode()->ActiveSelf());
}

TEST_F(ToolBarTest, ATerrainWithoutHeightStartsTheBarAtZero)
{
    // Path height over terrain height would be 12 / 0 here; the expected start is 0, not an
    // infinite value.
    OpenToolBar({ 12.0f, 0.0f });
    EXPECT_FLOAT_EQ(panel->Scrollbar_PlaneHeight->value(), 0.0f);
    EXPECT_EQ(trace, (std::vector<std::string> { "19037 1" })) << "the bar starts at 0 and does not move";
}

TEST_F(ToolBarTest, EachControlSendsItsEventAndSwitchingOffSendsNothing)
{
    OpenToolBar();
    using Action = std::function<void(UI_BuildingOptions&)>;
    // Member pointers let the table name a control before there is a panel to take it from.
    auto on = [](engine::Handle<engine::ui::Toggle> UI_BuildingOptions::*toggle, bool value) -> Action {
        // Invoking the event, not setting the toggle, reaches the listeners even where the toggle
        // already holds the value, as Toggle_AddPointEnd does after opening.
        return [toggle, value](UI_BuildingOptions& p) { (p.*toggle)->onValueChanged.Invoke(value); };
    };
    auto click = [](engine::Handle<engine::ui::Button> UI_BuildingOptions::*button) -> Action {
        return [button](UI_BuildingOptions& p) { (p.*button)->onClick.Invoke(); };
    };
    // An empty list in sent means that the control must stay silent.
    struct Case {
        const char* control;
        Action action;
        std::vector<std::string> sent;
    };
    using P = UI_BuildingOptions;
    // The mode and direction toggles report only being switched on. Toggle_Pitch reports both
    // values, because the camera leaves the top view on false. The bar is moved with SetValue from
    // 0.3 to 0.5, a real change.
    const std::vector<Case> cases = {
        { "Toggle_Roaming on", on(&P::Toggle_Roaming, true), { "19001 mode 1" } },
        { "Toggle_AddPath on", on(&P::Toggle_AddPath, true), { "19001 mode 2" } },
        { "Toggle_EditPath on", on(&P::Toggle_EditPath, true), { "19001 mode 3" } },
        { "Toggle_AddStructure on", on(&P::Toggle_AddStructure, true), { "19001 mode 4" } },
        { "Toggle_AddPointStart on", on(&P::Toggle_AddPointStart, true), { "19037 0" } },
        { "Toggle_AddPointEnd on", on(&P::Toggle_AddPointEnd, true), { "19037 1" } },
        { "Toggle_Pitch on", on(&P::Toggle_Pitch, true), { "19029 true" } },
        { "Toggle_Pitch off", on(&P::Toggle_Pitch, false), { "19029 false" } },
        { "Button_AddRange", click(&P::Button_AddRange), { "19047 1" } },
        { "Button_ReduceRange", click(&P::Button_ReduceRange), { "19047 -1" } },
        { "Button_Delete", click(&P::Button_Delete), { "19036" } },
        { "Button_Undo", click(&P::Button_Undo), { "19038" } },
        { "Scrollbar_PlaneHeight", [](P& p) { p.Scrollbar_PlaneHeight->SetValue(0.5f); }, { "19033 0.5" } },
        { "Toggle_Roaming off", on(&P::Toggle_Roaming, false), {} },
        { "Toggle_AddPath off", on(&P::Toggle_AddPath, false), {} },
        { "Toggle_EditPath off", on(&P::Toggle_EditPath, false), {} },
        { "Toggle_AddStructure off", on(&P::Toggle_AddStructure, false), {} },
        { "Toggle_AddPointStart off", on(&P::Toggle_AddPointStart, false), {} },
        { "Toggle_AddPointEnd off", on(&P::Toggle_AddPointEnd, false), {} },
    };
    for (const Case& c : cases) {
        // Opening has already left two lines, and each case adds its own, so the trace starts
        // empty for every control.
        trace.clear();
        c.action(*panel);
        EXPECT_EQ(trace, c.sent) << c.control;
    }
}

TEST_F(ToolBarTest, EveryModeChangeShowsItsEditMenuAndHidesThePlaneHeightImage)
{
    OpenToolBar();
    struct Case {
        XFSMStateSim mode;
        bool direction, undo, remove;
    };
    // The three flags stand for both direction toggles, the undo button and the delete button.
    // AddPath keeps directions and undo, EditPath keeps delete, and Idle hides none of them.
    const std::vector<Case> cases = {
        { XFSMStateSim::Roaming, false, false, false },
        { XFSMStateSim::AddPath, true, true, false },
        { XFSMStateSim::EditPath, false, false, true },
        { XFSMStateSim::AddBuilding, false, false, false },
        { XFSMStateSim::Idle, true, true, true },
    };
    for (const Case& c : cases) {
        // Everything is switched on before the change, so a hidden control was hidden by this mode
        // and not by the one before. A true in the table means that the control is still on after
        // the change.
        for (engine::Node* node : { panel->Toggle_AddPointStart->GetNode(), panel->Toggle_AddPointEnd->GetNode(),
                 panel->Button_Undo->GetNode(), panel->Button_Delete->GetNode(), panel->Image_PlaneHeight->GetNode() })
            node->SetActive(true);
        Mode(c.mode);
        const int mode = int(c.mode);
        EXPECT_EQ(panel->Toggle_AddPointStart->GetNode()->ActiveSelf(), c.direction) << mode;
        EXPECT_EQ(panel->Toggle_AddPointEnd->GetNode()->ActiveSelf(), c.direction) << mode;
        EXPECT_EQ(panel->Button_Undo->GetNode()->ActiveSelf(), c.undo) << mode;
        EXPECT_EQ(panel->Button_Delete->GetNode()->ActiveSelf(), c.remove) << mode;
        EXPECT_FALSE(panel->Image_PlaneHeight->GetNode()->ActiveSelf()) << mode;
    }
}

TEST_F(ToolBarTest, ClosingThePresentClosesTheToolBar)
{
    OpenToolBar();
    present->CloseViewModulePresent();
    // The closed panel gets one frame to go before it is looked up.
    Step();
    EXPECT_EQ(UIMgr::GetPanel<UI_BuildingOptions>(), nullptr);
    EXPECT_FALSE(present->bInit());
}

// ---- Path collider ----

struct ColliderTest : SimToolsTest {
    SimPathColliderPresent* present = nullptr;
    engine::Node* plane = nullptr;
    std::shared_ptr<SimConfig> config = std::make_shared<SimConfig>();

    void SetUp() override
    {
        SimToolsTest::SetUp();
        // Both divisions give the same cell on the default terrain: 1000 / 50 = 20 and 800 / 40 =
        // 20. Mixing them up would give 25 or 16, so the expected 20 also checks that width goes
        // with rows.
        config->gridCellRowCount = 50;
        config->gridCellColumnCount = 40;
        // Over the default terrain height of 40 this makes a ratio of 0.3.
        result->pathHeight = 12.0f;
        plane = world.CreateNode("PlaneCollider");
        present = AddPresent<SimPathColliderPresent>("SimPathColliderModule");
    }
    // Reports the conditions with the collider last, so configuration, scene and terrain are
    // already there when it arrives. Without a collider the condition still reports success but
    // its body is empty, which is the case of a missing object.
    void Initialise(glm::vec3 terrainSize = { 1000.0f, 40.0f, 800.0f }, bool withCollider = true)
    {
        present->OnViewInternalConditionFinished(IC::BIM_CONFIG_LOADED, true, QBody(config));
        present->OnViewInternalConditionFinished(IC::SIM_SCENE_DATA_LOADED, true, QBody(result));
        present->OnViewInternalConditionFinished(
            IC::TERRAIN_MODEL_LOAD_SUCCESS, true, QBody(engine::Handle<engine::Node>(MakeTerrain(world, terrainSize))));
        present->OnViewInternalConditionFinished(
            IC::COLLIDER_OBJECT_LOADED, true, withCollider ? QBody(engine::Handle<engine::Node>(plane)) : QBody());
    }
};

TEST_F(ColliderTest, TheColliderTakesTheTerrainSizeGridStepAndPathHeight)
{
    Initialise();
    ASSERT_TRUE(present->bInit());
    EXPECT_FLOAT_EQ(present->GridCellSize(), 20.0f) << "1000 wide, 50 rows";
    // The gizmo's snap step is the cell size too, so dragged things move in steps of one grid
    // cell.
    EXPECT_FLOAT_EQ(engine::MoveGizmo::Of(world).snapStep, 20.0f);
    EXPECT_EQ(plane->GetLocalScale(), glm::vec3(1000.0f, 40.0f, 800.0f));
    // The ratio times the terrain height gives the path height back: 0.3 * 40 = 12.
    EXPECT_FLOAT_EQ(plane->GetPosition().y, 12.0f);
    EXPECT_FLOAT_EQ(present->Ratio(), 0.3f);
    // This is the same pair that the tool bar is opened with: path height first, terrain height
    // second.
    EXPECT_EQ(present->RangeY(), glm::vec2(12.0f, 40.0f));
    Send(int(QEventID::RefreshColliderObjPosition), QBody(0.5f));
    EXPECT_FLOAT_EQ(plane->GetPosition().y, 20.0f) << "half the terrain height";
}

TEST_F(ColliderTest, ABarValueBeforeInitialisationIsKeptAndTakenThen)
{
    // Non-zero x and z make it visible if placing the plane overwrote more than its height.
    plane->SetPosition({ 7.0f, 0.0f, 9.0f });
    Send(int(QEventID::RefreshColliderObjPosition), QBody(0.25f));
    EXPECT_FLOAT_EQ(plane->GetPosition().y, 0.0f) << "nothing moves before initialisation";
    Initialise();
    // The value from the bar wins over the 12 / 40 = 0.3 that the scene would give, and puts the
    // plane at 0.25 * 40 = 10.
    EXPECT_FLOAT_EQ(present->Ratio(), 0.25f);
    EXPECT_EQ(plane->GetPosition(), glm::vec3(7.0f, 10.0f, 9.0f)) << "only the height changes";
}

TEST_F(ColliderTest, ATerrainWithoutHeightGivesRatioZero)
{
    Initialise({ 1000.0f, 0.0f, 1000.0f });
    // The exact comparison also rejects an infinite or not-a-number ratio from dividing by the
    // zero height. The plane then stays at 0 although the path height is 12.
    EXPECT_EQ(present->Ratio(), 0.0f);
    EXPECT_EQ(plane->GetPosition().y, 0.0f);
}

TEST_F(ColliderTest, TheSwitchBeforeInitialisationIsRememberedAndShowsOrHidesAfter)
{
    // The switch is an integer, 0 for off and 1 for on. Sent this early, it must leave the plane
    // alone and still take effect once the collider is handed over.
    Send(int(QEventID::SetPlaneColliderEnabled), QBody(0));
    EXPECT_TRUE(plane->ActiveSelf()) << "only remembered";
    Initialise();
    EXPECT_FALSE(plane->ActiveSelf());
    Send(int(QEventID::SetPlaneColliderEnabled), QBody(1));
    EXPECT_TRUE(plane->ActiveSelf());
}

TEST_F(ColliderTest, AMissingColliderIsLoggedAndLeavesThePresentUninitialised)
{
    Initialise({ 1000.0f, 40.0f, 1000.0f }, false);
    EXPECT_TRUE(HasError("m_PlaneColliderObj is null!"));
    EXPECT_FALSE(present->bInit());
    // The plane stands in the world but was not handed over. It stays active, which shows that the
    // switch acts on the object received with the condition and does not search for one by name.
    Send(int(QEventID::SetPlaneColliderEnabled), QBody(0));
    EXPECT_TRUE(plane->ActiveSelf());
}

// The editing modes of the simulation manager switch the collider: shown only where taps place things.
struct ColliderModesTest : simtest::SimFixture { };

// Built on SimFixture and not on SimToolsTest, because the test needs the manager that answers a
// mode change by switching the collider. The present therefore has to be set up by hand here.
TEST_F(ColliderModesTest, TheColliderShowsOnlyInAddPathEditPathAndAddBuilding)
{
    Open();
    auto config = std::make_shared<SimConfig>();
    // Enough for a valid grid on the 100 wide terrain: 100 / 10 gives cells of 10.
    config->gridCellRowCount = 10;
    auto scene = std::make_shared<QuerySimStructureResult>();
    engine::Node* plane = world.CreateNode("PlaneCollider");
    auto* present = world.CreateNode("SimPathColliderModule")->AddComponent<SimPathColliderPresent>();
    present->ManagerId(19000);
    present->InitViewModulePresent(nullptr);
    present->OnViewInternalConditionFinished(IC::BIM_CONFIG_LOADED, true, QBody(config));
    present->OnViewInternalConditionFinished(IC::SIM_SCENE_DATA_LOADED, true, QBody(scene));
    present->OnViewInternalConditionFinished(IC::TERRAIN_MODEL_LOAD_SUCCESS, true,
        QBody(engine::Handle<engine::Node>(MakeTerrain(world, glm::vec3(100.0f)))));
    present->OnViewInternalConditionFinished(
        IC::COLLIDER_OBJECT_LOADED, true, QBody(engine::Handle<engine::Node>(plane)));
    ASSERT_TRUE(present->bInit());
    // Roaming stands between the editing modes so that the collider is hidden again before the
    // next one. Each true is then a real change and not left over from the previous mode.
    for (auto [mode, shown] : { std::pair { XFSMStateSim::AddPath, true }, std::pair { XFSMStateSim::Roaming, false },
             std::pair { XFSMStateSim::EditPath, true }, std::pair { XFSMStateSim::Roaming, false },
             std::pair { XFSMStateSim::AddBuilding, true }, std::pair { XFSMStateSim::Roaming, false } }) {
        Send(QEventID::ChangeFSMStateSim, QBody(XFSMStateDataSim::Allocate(mode, QBody())));
        EXPECT_EQ(plane->ActiveSelf(), shown) << int(mode);
    }
}

// ---- Camera control ----

struct CameraControlTest : SimToolsTest {
    SimCameraControlPresent* present = nullptr;
    CameraController* controller = nullptr;

    // Two configurations meet here: the one built below shapes the camera controller, while the
    // parameter goes to the present and may be empty. The controller must exist before the
    // present's conditions are reported, because the present takes it over then; the last
    // assertion checks that both hold the same one.
    void OpenCamera(QBody config = QBody(), CameraControlType type = CameraControlType::Roaming)
    {
        auto cameraConfig = CameraFixture::PlainConfig();
        cameraConfig->cameraControlType = type;
        cameraConfig->range.m_Center = { 0.0f, 200.0f, 0.0f };
        cameraConfig->range.m_Extent = { 500.0f, 200.0f, 500.0f };
        cameraConfig->originalPosition = { 10.0f, 50.0f, -100.0f };
        cameraConfig->minDistance = 1.0f;
        cameraConfig->maxDistance = 1000.0f;
        cameraConfig->originalDistance = 60.0f;
        QMsgCenter::Instance()->SendEvent(QEventIDCamera::SetCameraConfig, cameraConfig, 0);
        controller = cameras->CurrentCameraController();
        ASSERT_NE(controller, nullptr);
        Step();
        present = AddPresent<SimCameraControlPresent>("SimCameraControlModule");
        present->OnViewInternalConditionFinished(IC::BIM_CONFIG_LOADED, true, config);
        present->OnViewInternalConditionFinished(IC::BIM_SCENE_LOADED, true, QBody());
        ASSERT_EQ(present->Controller(), controller->TBGisRoaming());
    }
    // Builds PathRoot, then a node named by the tag, then one child per point. An existing
    // PathRoot is used again, so several paths hang under one root. The order of the points
    // matters, as the first is the path's head.
    engine::Node* Path(const std::string& tag, std::vector<glm::vec3> points)
    {
        engine::Node* path = world.CreateNode(
            tag, world.FindRoot("PathRoot") ? world.FindRoot("PathRoot") : world.CreateNode("PathRoot"));
        for (const glm::vec3& p : points)
            world.CreateNode("Point", path)->SetPosition(p);
        return path;
    }
    void StepUntilStill()
    {
        // The limit of 200 frames, 10 s of world time, makes a camera that does not come to rest
        // fail the test instead of hanging it.
        for (int i = 0; i < 200 && present->Controller()->IsMoving(); ++i)
            Step();
        ASSERT_FALSE(present->Controller()->IsMoving());
    }
};

TEST_F(CameraControlTest, AFlightToAStructureTargetsTheMeanOfItsPointsAtTheConfiguredDistance)
{
    auto config = std::make_shared<SimConfig>();
    config->cameraLocationDistance = 150.0f;
    struct Case {
        const char* name;
        QBody config;
        float distance;
    };
    // The second case hands over a plain BIMConfig, which has no location distance, so the flight
    // falls back to 400.
    for (const Case& c : { Case { "sim config", QBody(config), 150.0f },
             Case { "no sim config", QBody(std::make_shared<BIMConfig>()), 400.0f } }) {
        flights.clear();
        OpenCamera(c.config);
        Path("TN01", { { 0.0f, 12.0f, 30.0f }, { 10.0f, 12.0f, 30.0f } });
        Send(int(QEventID::SimMoveCameraToStructure), QBody(std::string("TN01")));
        ASSERT_EQ(flights.size(), 1u) << c.name;
        // The mean of (0, 12, 30) and (10, 12, 30).
        EXPECT_EQ(flights[0]->position, glm::vec3(5.0f, 12.0f, 30.0f)) << c.name;
        EXPECT_FLOAT_EQ(flights[0]->distance, c.distance) << c.name;
        EXPECT_FALSE(flights[0]->bSaveData) << c.name;
        const TBGisRoaming* tb = present->Controller();
        // The flight keeps the angles the camera is already heading for, so it moves without
        // turning.
        EXPECT_EQ(flights[0]->rotation, glm::vec3(tb->IdealPitch(), tb->IdealYaw(), 0.0f)) << c.name;
        // The next pass opens another present and another path with the same tag. A present left
        // over would answer the same event and add a second flight. The step lets both removals
        // take effect first.
        world.Destroy(world.FindRoot("PathRoot"));
        world.Destroy(present->GetNode());
        Step();
    }
}

TEST_F(CameraControlTest, FlightsToAPathHeadAndAPositionUseTheirDistances)
{
    OpenCamera();
    Path("BR01", { { 40.0f, 12.0f, 0.0f }, { 90.0f, 12.0f, 0.0f } });
    Send(int(QEventID::SimMoveCameraToPathHead), QBody(std::string("BR01")));
    Send(int(QEventID::SimMoveCameraToPosition), QBody(glm::vec3(1.0f, 2.0f, 3.0f)));
    ASSERT_EQ(flights.size(), 2u);
    // The first point, not the mean, which would be at x = 65.
    EXPECT_EQ(flights[0]->position, glm::vec3(40.0f, 12.0f, 0.0f));
    EXPECT_FLOAT_EQ(flights[0]->distance, 400.0f);
    EXPECT_EQ(flights[1]->position, glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_FLOAT_EQ(flights[1]->distance, 200.0f);
}

TEST_F(CameraControlTest, AnUnknownTagIsLoggedAndAPathWithoutPointsStaysPut)
{
    OpenCamera();
    // A known tag without points has neither a head nor a mean, so both flights must be dropped.
    // That differs from an unknown tag, which is logged.
    Path("EMPTY", {});
    Send(int(QEventID::SimMoveCameraToStructure), QBody(std::string("x")));
    Send(int(QEventID::SimMoveCameraToPathHead), QBody(std::string("EMPTY")));
    Send(int(QEventID::SimMoveCameraToStructure), QBody(std::string("EMPTY")));
    EXPECT_TRUE(flights.empty());
    EXPECT_EQ(log.Count(LogType::Error, "Can not find temp building with tag x"), 1u);
}

TEST_F(CameraControlTest, SwitchesBeforeTheControllerIsKnownAreIgnored)
{
    // No condition is reported, so this present has no controller yet. Unlike the collider's
    // switch, an early pitch request is dropped and not remembered: the flag stays false.
    auto* early = AddPresent<SimCameraControlPresent>("SimCameraControlModule");
    Send(int(QEventID::SimPitchCamera), QBody(true));
    Send(int(QEventID::SimMoveCameraToPosition), QBody(glm::vec3(1.0f)));
    EXPECT_FALSE(early->bPitchCamera());
    EXPECT_TRUE(flights.empty());
}

TEST_F(CameraControlTest, PanningAndFingerZeroTurningFollowTheModes)
{
    OpenCamera();
    TBGisRoaming* tb = present->Controller();
    Send(int(QEventID::SetPanningEnabled), QBody(0));
    Send(int(QEventID::SetRatateWithFinger0Enabled), QBody(0));
    EXPECT_FALSE(tb->allowPanning);
    EXPECT_FALSE(tb->enableRatateWithFinger0);
    Send(int(QEventID::SetPanningEnabled), QBody(1));
    // Finger-zero turning is switched on by 2 here, so its handler must not insist on 1 for on.
    Send(int(QEventID::SetRatateWithFinger0Enabled), QBody(2));
    EXPECT_TRUE(tb->allowPanning);
    EXPECT_TRUE(tb->enableRatateWithFinger0);
}

class TopViewTest : public CameraControlTest, public ::testing::WithParamInterface<CameraControlType> { };

TEST_P(TopViewTest, TheTopViewMovesOnceAndSwitchingOffRestoresPoseAndDistance)
{
    OpenCamera(QBody(), GetParam());
    TBGisRoaming* tb = present->Controller();
    // The cast gives null for the roaming controller. The assertion below makes sure that the
    // parameter really produced the controller type it names, since the later checks branch on
    // this pointer.
    auto* orbit = dynamic_cast<TBOrbitExtends*>(tb);
    ASSERT_EQ(orbit != nullptr, GetParam() == CameraControlType::Orbit);
    // The pose before the top view, to be compared after switching off. For the orbit controller
    // the ideal position is the pivot, so the distance has to be kept as well.
    const glm::vec3 position = tb->IdealPosition();
    const float pitch = tb->Pitch(), yaw = tb->Yaw();
    const float distance = orbit ? orbit->IdealDistance() : 0.0f;
    if (orbit) {
        // Being above the configured minimum of 1 makes the later comparison meaningful: a camera
        // that ended up on its pivot would not match.
        ASSERT_GT(distance, 1.0f);
    }

    Send(int(QEventID::SimPitchCamera), QBody(true));
    EXPECT_TRUE(present->bPitchCamera());
    EXPECT_TRUE(tb->IsMoving());
    StepUntilStill();
    EXPECT_FLOAT_EQ(tb->IdealPitch(), tb->maxPitch);
    if (orbit) {
        // The top view stands off by 400 * 0.8 = 320. The orbit controller expresses this as its
        // distance while its position, the pivot, goes to the origin.
        EXPECT_NEAR(orbit->IdealDistance(), 400.0f * 0.8f, 1e-3f);
        EXPECT_NEAR(glm::length(tb->IdealPosition()), 0.0f, 1e-3f);
    } else {
        // The roaming controller's position is the camera itself, so the same 320 shows up as a
        // height. With a maxPitch of 60 degrees, for example, it would be about 277.
        EXPECT_NEAR(tb->IdealPosition().y, 400.0f * 0.8f * std::sin(glm::radians(tb->maxPitch)), 0.5f);
    }

    // A repeated switch-on must not start another move, and the pose saved by the first one must
    // survive it, since switching off below has to lead back there.
    Send(int(QEventID::SimPitchCamera), QBody(true));
    EXPECT_FALSE(tb->IsMoving()) << "the second switch-on is ignored";

    Send(int(QEventID::SimPitchCamera), QBody(false));
    EXPECT_FALSE(present->bPitchCamera());
    StepUntilStill();
    EXPECT_NEAR(glm::distance(tb->IdealPosition(), position), 0.0f, 1e-2f);
    EXPECT_NEAR(tb->IdealPitch(), pitch, 1e-3f);
    EXPECT_NEAR(tb->IdealYaw(), yaw, 1e-3f);
    if (orbit) {
        EXPECT_NEAR(orbit->IdealDistance(), distance, 1e-3f) << "back at its distance, not on its pivot";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Controllers, TopViewTest, ::testing::Values(CameraControlType::Roaming, CameraControlType::Orbit));

// ---- Structure list panel ----

struct StructurePanelTest : SimToolsTest {
    SimStructurePresent* present = nullptr;
    UI_SimStructure* panel = nullptr;

    void SetUp() override
    {
        SimToolsTest::SetUp();
        // The three types are in the reverse order of the dropdown's options, so the rows must
        // show 2, 1, 0, and a row that showed its own index would fail.
        result->simStructureData = { Structure("RD01", SimStructureType::Road),
            Structure("BR01", SimStructureType::Bridge), Structure("TN01", SimStructureType::Tunnel) };
        result->simStructureData[2]->startPile = 12.5f;
    }
    // The list is sent once the panel exists, and the trace is cleared last so that the tests see
    // just what their own actions send.
    void OpenPanel()
    {
        present = AddPresent<SimStructurePresent>("SimStructureModule");
        present->OnViewInternalConditionFinished(IC::BIM_SCENE_LOADED, true, QBody());
        Finish();
        panel = present->Panel();
        ASSERT_NE(panel, nullptr) << log.Dump();
        Send(int(QEventID::RefreshParamsStructurePanel), QBody(result));
        trace.clear();
    }
    engine::Node* Row(size_t i) const { return panel->Rows().at(i); }
    // The input field is on the first child of the named node, not on the node itself.
    static engine::ui::InputField* Field(engine::Node* row, const char* name)
    {
        return row->FindChild(name)->GetChild(0)->GetComponent<engine::ui::InputField>();
    }
    static engine::ui::Toggle* ToggleOf(engine::Node* row) { return row->GetComponent<engine::ui::Toggle>(); }
    float PanelX() const { return engine::ui::RectTransform::Of(panel->GetNode())->anchoredPosition().x; }
    // Uses the record's JSON writer and the command dump to build the expected text, so the
    // comparison covers the whole string a command carries, including edits made to the record so
    // far.
    static std::string Json(const QuerySimStructureData& record) { return CommandText::Dump(WriteJsonRecord(record)); }
};

TEST_F(StructurePanelTest, OneRowPerStructureInDocumentOrderWithItsFields)
{
    OpenPanel();
    ASSERT_EQ(panel->Rows().size(), 3u);
    const std::vector<std::string> names = { "Name RD01", "Name BR01", "Name TN01" };
    const std::vector<int> types = { 2, 1, 0 };
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Row(i)->FindChild("Text_ProjectName")->GetComponent<engine::ui::Text>()->text(), names[i]);
        EXPECT_EQ(Field(Row(i), "ProjectName")->text(), names[i]);
        EXPECT_EQ(Row(i)->FindChild("Dropdown")->GetComponent<engine::ui::Dropdown>()->value(), types[i]);
    }
    EXPECT_EQ(Field(Row(2), "StartPile")->text(), "12.5");
    EXPECT_EQ(Field(Row(2), "EndPile")->text(), "0");
    EXPECT_FALSE(panel->Toggle_Loaction->GetNode()->ActiveSelf()) << "the template";
    EXPECT_FALSE(panel->Button_LoadScene->GetNode()->ActiveSelf());
    EXPECT_FALSE(panel->Button_ChangeScene->GetNode()->ActiveSelf());

    // The list is changed in place and sent again as the same object, so the panel has to read its
    // contents anew and cannot go by the pointer.
    result->simStructureData.pop_back();
    Send(int(QEventID::RefreshParamsStructurePanel), QBody(result));
    Step();
    EXPECT_EQ(panel->Rows().size(), 2u);
    // Counting the children shows that old rows are gone and not just missing from Rows. The
    // hidden template is not among them.
    EXPECT_EQ(panel->LayoutGourp_Content->GetNode()->ChildCount(), 2u);
}

TEST_F(StructurePanelTest, HidingSlidesOutInHalfASecondAndDeselects)
{
    OpenPanel();
    // 12 frames are 0.6 s, enough for the half second of sliding in.
    Step(12);
    EXPECT_FLOAT_EQ(PanelX(), 0.0f) << "shown at set-up";
    EXPECT_FALSE(panel->Button_Show->GetNode()->ActiveSelf());
    ToggleOf(Row(1))->SetIsOn(true);
    EXPECT_EQ(trace, (std::vector<std::string> { "5001 11002 " + Json(*result->simStructureData[1]) }));
    ToggleOf(Row(2))->SetIsOn(true);
    // One line from the first selection, then two from the second: row 1 going off without a
    // record, and row 2 going on with its own.
    EXPECT_EQ(trace.size(), 3u);
    EXPECT_EQ(trace[1], "5001 11002") << "the previous row goes off first";

    trace.clear();
    panel->Button_Hide->onClick.Invoke();
    EXPECT_EQ(trace, (std::vector<std::string> { "5001 11002" }));
    // 5 frames are 0.25 s, so the panel is halfway and must be strictly between its two end
    // positions.
    Step(5);
    EXPECT_GT(PanelX(), -400.0f);
    EXPECT_LT(PanelX(), 0.0f);
    // Together with the 5 before, 11 frames make 0.55 s, just past the end of the slide.
    Step(6);
    EXPECT_FLOAT_EQ(PanelX(), -400.0f);
    EXPECT_TRUE(panel->Button_Show->GetNode()->ActiveSelf());
    EXPECT_FALSE(panel->Button_Hide->GetNode()->ActiveSelf());
    panel->Button_Hide->onClick.Invoke();
    EXPECT_EQ(trace.size(), 1u) << "no change, nothing runs";
}

TEST_F(StructurePanelTest, RowControlsEditTheRecordOrSendTheirEvents)
{
    OpenPanel();
    // Holds the record itself, which the row edits directly, so the checks below need no event to
    // see a change.
    auto tunnel = result->simStructureData[2];
    engine::Node* row = Row(2);

    Field(row, "ProjectName")->onEndEdit.Invoke("Main tunnel");
    EXPECT_EQ(tunnel->unit_project_name, "Main tunnel");
    EXPECT_TRUE(trace.empty()) << "a name edit sends nothing";

    row->FindChild("Dropdown")->GetComponent<engine::ui::Dropdown>()->SetValue(1);
    // Option 1 of the dropdown arrives as 2, so the number sent is not the option's position.
    EXPECT_EQ(trace, (std::vector<std::string> { "19015 2" })) << "Bridge";

    trace.clear();
    row->FindChild("Dropdown")->FindChild("Button_Delete")->GetComponent<engine::ui::Button>()->onClick.Invoke();
    EXPECT_EQ(trace, (std::vector<std::string> { "19014 TN01" }));

    trace.clear();
    row->FindChild("Button_Detail")->GetComponent<engine::ui::Button>()->onClick.Invoke();
    EXPECT_TRUE(ToggleOf(row)->isOn());
    ASSERT_EQ(trace.size(), 2u);
    // The button selects the row first, which is the line before this one, and then sends the
    // details. The JSON already holds the name typed above.
    EXPECT_EQ(trace[1], "5000 11003 " + Json(*tunnel));

    // The row is switched off again so that the selection seen next can come only from the field.
    ToggleOf(row)->SetIsOn(false);
    EventTriggerListener::Get(Field(row, "ProjectName")->GetNode())->onSelect(nullptr);
    EXPECT_TRUE(ToggleOf(row)->isOn()) << "selecting a field selects the row";
}

TEST_F(StructurePanelTest, ChainageEditsParseOrLogAndLeaveTheRecord)
{
    OpenPanel();
    auto tunnel = result->simStructureData[2];
    // The start and end are the values expected after the edit. The cases build on each other:
    // 100.25 from the first stays in force to the last.
    struct Case {
        const char* field;
        std::string text;
        float start, end;
        bool logged;
    };
    // Spaces around a number are accepted, so " 2500 " gives 2500. Text that is no number is
    // logged and changes nothing, while an empty text changes nothing and is not logged.
    const std::vector<Case> cases = {
        { "StartPile", "100.25", 100.25f, 0.0f, false },
        { "EndPile", " 2500 ", 100.25f, 2500.0f, false },
        { "EndPile", "abc", 100.25f, 2500.0f, true },
        { "StartPile", "", 100.25f, 2500.0f, false },
    };
    for (const Case& c : cases) {
        // Switched off before each edit, so the check after it shows that the edit selects the
        // row, whether or not the text can be parsed.
        ToggleOf(Row(2))->SetIsOn(false);
        Field(Row(2), c.field)->onEndEdit.Invoke(c.text);
        EXPECT_TRUE(ToggleOf(Row(2))->isOn()) << c.text;
        EXPECT_EQ(tunnel->startPile, c.start) << c.text;
        EXPECT_EQ(tunnel->endPile, c.end) << c.text;
        EXPECT_EQ(log.Has(LogType::Error, "Can not parse to float! " + c.text), c.logged) << c.text;
    }
}

TEST_F(StructurePanelTest, TheNewButtonRunsAddWithAFreshRecordAndSaveAndResetSendTheirEvents)
{
    OpenPanel();
    Step(30);
    panel->Button_New->onClick.Invoke();
    ASSERT_EQ(trace.size(), 1u);
    // Searching backwards from position 0 is a test for the prefix. It is 11 characters long,
    // which is where the JSON starts on the next line.
    ASSERT_EQ(trace[0].rfind("5001 11001 ", 0), 0u) << trace[0];
    auto json = nlohmann::json::parse(trace[0].substr(11));
    // The expected name is rebuilt from the world's clock after the click, so no frame may be
    // stepped in between.
    const std::string seconds = app::GlobalUtility::FloatToString(float(world.Time().RealTime()));
    EXPECT_EQ(json["unit_project_tag"], "新单位工程" + seconds);
    EXPECT_EQ(json["unit_project_name"], "新单位工程" + seconds);
    // The id is the time cut to whole seconds, while the name keeps the fraction.
    EXPECT_EQ(json["unit_project_id"], int(world.Time().RealTime()));
    // The parameters are a string that holds JSON, not a nested object.
    EXPECT_EQ(json["extensionParams"], "{\"span\":2}");
    EXPECT_EQ(json["type"], 0);

    trace.clear();
    panel->Button_SaveScene->onClick.Invoke();
    panel->Button_ResetScene->onClick.Invoke();
    EXPECT_EQ(trace, (std::vector<std::string> { "19039", "19041" }));
}

// Calls the static builder with a fixed time of 5.5, which leaves the panel and the clock out of
// it. The tag and name take the time as it is, the id its whole part, 5.
TEST_F(StructurePanelTest, ANewStructureStepsPastTagsAndIdsInTheScene)
{
    auto taken = [](const std::string& tag, int id) {
        auto s = Structure(tag, SimStructureType::Tunnel);
        s->unit_project_id = id;
        return s;
    };
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<QuerySimStructureData>> scene;
        std::string tag;
        int id;
    };
    // Tag and id step on separately, by one each time. In the last case the tags 5.5 and 6.5 are
    // taken, which leads to 7.5, while the ids 5, 6 and 7 are taken, which leads to 8.
    const std::vector<Case> cases = {
        { "free", { taken("TN01", 1) }, "新单位工程5.5", 5 },
        { "tag and id in use", { taken("新单位工程5.5", 5) }, "新单位工程6.5", 6 },
        { "a run of them", { taken("新单位工程5.5", 5), taken("新单位工程6.5", 6), taken("X", 7) }, "新单位工程7.5",
            8 },
    };
    for (const Case& c : cases) {
        QuerySimStructureResult scene;
        scene.simStructureData = c.scene;
        auto record = UI_SimStructure::MakeNewStructure(5.5, &scene);
        EXPECT_EQ(record->unit_project_tag, c.tag) << c.name;
        EXPECT_EQ(record->unit_project_name, c.tag) << c.name;
        EXPECT_EQ(record->unit_project_id, c.id) << c.name;
    }
}

// ---- Labels ----

struct LabelsTest : StructurePanelTest {
    SimLocation3DPresent* labels = nullptr;

    void SetUp() override
    {
        StructurePanelTest::SetUp();
        // The tests place points relative to the camera through Ahead, so a controller has to
        // exist and have had a frame to settle the camera before those points are computed.
        QMsgCenter::Instance()->SendEvent(QEventIDCamera::SetCameraConfig, CameraFixture::PlainConfig(), 0);
        ASSERT_NE(cameras->CurrentCameraController(), nullptr);
        Step();
    }

    void OpenLabels()
    {
        labels = AddPresent<SimLocation3DPresent>("SimLocation3DModule");
        // The conditions carry empty bodies here. The structures arrive with the event that
        // follows, the same one that fills the list panel.
        for (const char* name : { IC::BIM_CONFIG_LOADED, IC::TERRAIN_MODEL_LOAD_SUCCESS, IC::SIM_SCENE_DATA_LOADED })
            labels->OnViewInternalConditionFinished(name, true, QBody());
        Send(int(QEventID::RefreshParamsStructurePanel), QBody(result));
        Finish();
        ASSERT_TRUE(labels->bInit()) << log.Dump();
        Step();
    }
    // Gives null for a tag without a label. The two helpers below dereference the result, so they
    // need a tag that has one.
    UI_SimLocation3D* Label(const std::string& tag) const { return labels->Label(tag); }
    bool Shown(const std::string& tag) const { return Label(tag)->GetNode()->ActiveSelf(); }
    // Tells whether the content of a label is visible, using one of its buttons. It is separate
    // from Shown: while roaming the label's node is on even when its body is hidden.
    bool BodyShown(const std::string& tag) const { return Label(tag)->Button_ChangeScene->GetNode()->ActiveSelf(); }
};

TEST_F(LabelsTest, LabelsAreVisibleOnlyWhileRoaming)
{
    OpenLabels();
    ASSERT_EQ(labels->LabelCount(), 3u);
    EXPECT_FALSE(Shown("RD01")) << "Idle at first";
    for (auto [mode, shown] : { std::pair { XFSMStateSim::Roaming, true }, std::pair { XFSMStateSim::AddPath, false },
             std::pair { XFSMStateSim::Roaming, true }, std::pair { XFSMStateSim::EditPath, false },
             std::pair { XFSMStateSim::AddBuilding, false }, std::pair { XFSMStateSim::Idle, false } }) {
        Mode(mode);
        for (const char* tag : { "RD01", "BR01", "TN01" })
            EXPECT_EQ(Shown(tag), shown) << int(mode) << " " << tag;
    }
}

TEST_F(LabelsTest, ALabelShowsItsNameAndItsBodyOnlyWhileItsPointIsInView)
{
    // Two points at equal depth, left and right of the centre. Their mean lies at the viewport's
    // centre, where the label is expected. The paths are set before the labels open, since the
    // list is sent there.
    result->simStructureData[0]->listPath = { Ahead(0.4f, 0.5f), Ahead(0.6f, 0.5f) };
    const glm::vec3 behind = camera->GetNode()->GetPosition() - camera->GetNode()->Forward() * 50.0f;
    result->simStructureData[1]->listPath = { behind };
    OpenLabels();
    Mode(XFSMStateSim::Roaming);
    // Whether a point is in view is worked out as frames run, so the bodies are checked after
    // stepping.
    Step(2);
    EXPECT_EQ(Label("RD01")->Text_Title->text(), "Name RD01");
    EXPECT_TRUE(BodyShown("RD01"));
    EXPECT_LT(glm::distance(Label("RD01")->GetNode()->GetPosition(), Ahead(0.5f, 0.5f)), 1e-3f);
    EXPECT_FALSE(BodyShown("BR01")) << "behind the camera";
    EXPECT_FALSE(BodyShown("TN01")) << "no points";
    EXPECT_FALSE(Label("RD01")->Image_PercentBG->GetNode()->ActiveSelf());
    EXPECT_FALSE(Label("RD01")->Content->GetNode()->ActiveSelf());
    EXPECT_NE(Label("RD01")->GetNode()->GetComponent<BillBoard>(), nullptr);
}

TEST_F(LabelsTest, ANameEditReachesTheLabelOnlyWithTheNextListChange)
{
    OpenPanel();
    OpenLabels();
    // The edit changes the shared record without sending an event, so the label keeps its old
    // title until the list is sent again.
    Field(Row(0), "ProjectName")->onEndEdit.Invoke("Access road");
    EXPECT_EQ(Label("RD01")->Text_Title->text(), "Name RD01");
    Send(int(QEventID::RefreshParamsStructurePanel), QBody(result));
    EXPECT_EQ(Label("RD01")->Text_Title->text(), "Access road");
}

TEST_F(LabelsTest, TheHostSwitchDisposesAndRebuildsAndRemovedStructuresLoseTheirLabels)
{
    OpenLabels();
    Mode(XFSMStateSim::Roaming);
    // A handle turns null when its node is destroyed, so it can show that the label is gone. A raw
    // pointer would dangle.
    engine::Handle<engine::Node> old(Label("TN01")->GetNode());
    Send(int(QEventID::ShowGisLocation3D), QBody(0));
    Step();
    EXPECT_EQ(labels->LabelCount(), 0u);
    EXPECT_EQ(old.Get(), nullptr);
    Send(int(QEventID::RefreshParamsStructurePanel), QBody(result));
    EXPECT_EQ(labels->LabelCount(), 0u) << "switched off by the host";
    // Switching on rebuilds the labels at once, from the list already received. They come back
    // visible because the mode is still Roaming.
    Send(int(QEventID::ShowGisLocation3D), QBody(1));
    EXPECT_EQ(labels->LabelCount(), 3u);
    EXPECT_TRUE(Shown("TN01"));

    result->simStructureData.erase(result->simStructureData.begin());
    Send(int(QEventID::RefreshParamsStructurePanel), QBody(result));
    Step();
    EXPECT_EQ(labels->LabelCount(), 2u);
    EXPECT_EQ(Label("RD01"), nullptr);
    // The label's node is a root named by the tag, so a lookup by name shows that it has left the
    // world and not just the list of labels. The step before gives the removal its frame.
    EXPECT_EQ(world.FindRoot("RD01"), nullptr);
}

} // namespace
