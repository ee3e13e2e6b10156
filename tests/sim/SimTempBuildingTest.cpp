// The temporary buildings with the sample models and menu panel: placing at a host screen point
// over a 100 x 100 placement plane seen from straight above, the menus, the saved buildings, the
// construction steps with a stepped clock, removal, and the upload through the simulation manager.

#include "SimBuildingsFixture.h"
#include "SimFixture.h"

#include "sim/SimManager.h"
#include "sim/SimTempBuildingPresent.h"
#include "sim/StateSimTempBuildingAnim.h"
#include "sim/UI_SimBuildingPlacement3D.h"
#include "sim/XFSMSimTempBuilding.h"

#include "app/PostUrlResponses.h"
#include "app/RequestManager.h"
#include "app/SystemManager.h"

#include "gis/BillboardPlus.h"

#include "framework/EventTriggerListener.h"
#include "framework/IXHttpClient.h"
#include "framework/SafeObjectPool.h"

#include "engine/StateAnimator.h"
#include "engine/physics/PhysicsScene.h"

#include <gtest/gtest.h>

using engine::LogType;
using S = XFSMStateSimTempBuilding;

namespace {

// Common ground for the tests below: each fills the lists in result, calls Open, drives the
// presenter through events or menu callbacks, then compares what went out (Sent, trace, log) with
// what the scene and the lists hold. The upload tests derive from it and swap in the result of a
// real manager.
struct SimTempBuildingTest : simtest::SimBuildingsFixture {
    SimTempBuildingPresent* present = nullptr;
    engine::Node* plane = nullptr;

    void SetUp() override
    {
        // The base comes first because AddSteps and MakePlane work on what it sets up. Only kinds
        // 101 and 102 get a definition, so the tests use 104 (CLKF) and 105 (ZYKF) as kinds that
        // cannot be built.
        SimBuildingsFixture::SetUp();
        AddSteps(101, "SimTempXMB", 3);
        AddSteps(102, "SimTempBHZ", 4);
        plane = MakePlane({ 0.0f, 12.0f, 0.0f }, { 100.0f, 0.2f, 100.0f });
    }
    // Saved buildings must be in result before this call if the test wants them rebuilt during
    // opening. The two Finish calls have to stay in this order and number: the second serves loads
    // that start after the panel is there.
    void Open()
    {
        present = AddPresent<SimTempBuildingPresent>("SimTempBuildingModule");
        Condition(present);
        Finish(); // the menu panel
        Finish(); // the templates
    }
    void Place(const std::string& text) { Send(QEventID::APISimPlaceBuilding, QBody(text)); }
    // The extra text is spliced in just before the closing brace, so it must bring its own leading
    // comma. Record(101) gives
    // {"unit_project_tag":"host","type":101,"sim_building_project_id_un":12,"yaw":15}.
    static std::string Record(int type, const std::string& extra = "")
    {
        return R"({"unit_project_tag":"host","type":)" + std::to_string(type)
            + R"(,"sim_building_project_id_un":12,"yaw":15)" + extra + "}";
    }
    // The cell of the plane's hit through a host screen point (y from the top).
    GridCell HitCell(int x, int y) const
    {
        // Repeats the placement ray independently of the presenter, so a test can say which cell a
        // click should land in. Call it just for points that hit the plane inside the grid: the
        // result of TryGetCellIndex is not looked at here.
        engine::RaycastHit hit;
        // Host y counts down from the top and the camera's counts up, hence 1000 - y: host point
        // (520, 480) becomes screen point (520, 520). The mask 1u << 8u limits the ray to layer 8.
        // EXPECT is used because a gtest ASSERT cannot return from a function with a result.
        EXPECT_TRUE(engine::PhysicsScene::Of(const_cast<engine::World&>(world))
                        .Raycast(camera->ScreenPointToRay({ float(x), 1000.0f - float(y), 0.0f }), hit, 10000.0f,
                            1u << 8u));
        int cx = 0, cy = 0;
        present->Grid()->TryGetCellIndex(hit.point, cx, cy);
        return { cx, cy, CellType::Structure };
    }
    // Gives null for an index past the end, so a test can assert on the pointer instead of reading
    // outside the list.
    std::shared_ptr<QuerySimBuildingData> Placed(size_t index = 0) const
    {
        return index < result->simPlacingBuildingData->size() ? (*result->simPlacingBuildingData)[index] : nullptr;
    }
    // Null when the building has no panel or its node is gone; callers that go on to use the menu
    // need a building that was really built.
    static UI_SimBuildingPlacement3D* Menu(const QuerySimBuildingData& data)
    {
        engine::Node* panel = data.panel.Get();
        return panel ? panel->GetComponent<UI_SimBuildingPlacement3D>() : nullptr;
    }
    // Which of the three groups show: buttons, turn buttons, animation.
    static std::vector<bool> Groups(const QuerySimBuildingData& data)
    {
        // Without a menu the result is an empty vector, which differs from every three-value
        // expectation, so a missing menu fails the comparison rather than crashing it.
        UI_SimBuildingPlacement3D* menu = Menu(data);
        if (!menu)
            return {};
        // ActiveSelf reads the group's own flag, whatever its parents' state, so this shows what
        // the menu mode set and not whether the group is visible on screen.
        return { menu->ButtonBtnGroup->GetNode()->ActiveSelf(), menu->RotationBtnGroup->GetNode()->ActiveSelf(),
            menu->AnimOpreationGroup->GetNode()->ActiveSelf() };
    }
    // The animator's BuildingState: 0 and up is the running step, -1 a complete building. A
    // missing model or animator gives -99, which cannot be mistaken for either.
    static int State(const QuerySimBuildingData& data)
    {
        engine::Node* model = data.model.Get();
        auto* animator = model ? model->GetComponent<engine::StateAnimator>() : nullptr;
        return animator ? animator->GetInteger("BuildingState") : -99;
    }
    // Machines are looked up by the address of the record, so pass the very object held in the
    // lists, not a copy. The record must have a machine, since the result is dereferenced
    // unchecked.
    S MachineState(const QuerySimBuildingData& data) const { return present->FSM(&data)->CurState(); }
};

} // namespace

TEST_F(SimTempBuildingTest, OpeningLoadsOneTemplatePerKindAndTheMenuTemplateThenInitialises)
{
    Open();
    ASSERT_TRUE(present->bInit()) << log.Dump();
    EXPECT_EQ(present->LoadingCount(), 0);
    // The templates are there to be copied and must stay inactive, or a stray building would stand
    // in the scene before anything is placed.
    for (int type : { 101, 102 }) {
        ASSERT_NE(present->Template(type), nullptr) << type;
        EXPECT_FALSE(present->Template(type)->ActiveSelf());
    }
    ASSERT_NE(present->UIPlane(), nullptr);
    EXPECT_FALSE(present->UIPlane()->GetNode()->ActiveSelf());
    EXPECT_EQ(present->UIPlane()->GetNode()->GetParent(), nullptr) << "the menu lives in the scene";
    ASSERT_NE(present->BuildingRoot(), nullptr);
    EXPECT_EQ(present->BuildingRoot()->GetName(), "BuildingRoot");
    // Opening sends one 19048 even though there is no saved building to rebuild.
    EXPECT_EQ(Sent("19048"), (std::vector<std::string> { "19048" }));
}

TEST_F(SimTempBuildingTest, FailedTemplatesStillInitialiseAndAnEmptyDefinitionListNever)
{
    // With the prefabs gone both loads fail. A failed load must still count as finished, or the
    // presenter would wait for it and bInit would stay false.
    loader->prefabs.erase("SimTempXMB");
    loader->prefabs.erase("SimTempBHZ");
    Open();
    EXPECT_TRUE(present->bInit());
    // The building is added after initialising, so OnEnabled is called by hand to make the
    // presenter go over the saved list again. Its kind has a definition but no template, which
    // gives the error and leaves model empty.
    result->simBuildingData->push_back(Building("TB1", SimStructureType::XMB, { { 20, 20 } }));
    present->OnEnabled();
    EXPECT_TRUE(log.Has(LogType::Error, "Can not find building type templateXMB"));
    EXPECT_FALSE(result->simBuildingData->front()->model);

    // A second presenter is opened with no definitions at all. The same two Finish calls that were
    // enough for the first one leave it uninitialised.
    steps->clear();
    auto* second = AddPresent<SimTempBuildingPresent>("Second");
    Condition(second);
    Finish();
    Finish();
    EXPECT_FALSE(second->bInit());
}

TEST_F(SimTempBuildingTest, SavedBuildingsAreRebuiltAtTheirCellsAndSkippedWhenTheyCannotBe)
{
    // Three saved records with three outcomes: the first is complete and is rebuilt, the second is
    // of a kind without a definition and is skipped, the third has no tag, which is logged with
    // its id 7 but does not stop it from being built.
    auto saved = Building("TB801", SimStructureType::XMB, { { 17, 18 } });
    saved->yaw = 30.0f;
    auto untyped = Building("TB802", SimStructureType::CLKF, { { 19, 18 } });
    auto untagged = Building("", SimStructureType::BHZ, { { 21, 18 } });
    untagged->unit_project_id = 7;
    // This has to be set before Open, because opening is what rebuilds the list.
    result->simBuildingData = { saved, untyped, untagged };
    Open();
    engine::Node* model = saved->model.Get();
    ASSERT_NE(model, nullptr) << log.Dump();
    EXPECT_EQ(model->GetName(), "TB801");
    EXPECT_EQ(model->GetParent(), present->BuildingRoot());
    // Cell (17, 18) has its centre at x -75 and z -65: the first index runs along x, the second
    // along z. The height 12 is that of the placement plane.
    EXPECT_EQ(model->GetPosition(), glm::vec3(-75.0f, 12.0f, -65.0f));
    EXPECT_NEAR(model->GetEulerAngles().y, 30.0f, 1e-3f);
    ASSERT_TRUE(saved->listGridCell);
    // The cell is recorded in three places that must agree: the record's cell list, its terrain
    // path as a world position, and the grid itself, which marks the cell as Structure.
    EXPECT_EQ(*saved->listGridCell, (std::vector<GridCell> { { 17, 18, CellType::Structure } }));
    EXPECT_EQ(saved->listPathTerrain, (std::vector<glm::vec3> { { -75.0f, 12.0f, -65.0f } }));
    EXPECT_EQ((*present->Grid())(17, 18).cellType, CellType::Structure);
    EXPECT_EQ(MachineState(*saved), S::Idle);
    EXPECT_EQ(Groups(*saved), (std::vector<bool> { false, false, false }));
    EXPECT_EQ(State(*saved), -1) << "a saved building stands complete";
    EXPECT_TRUE(log.Has(LogType::Error, "Can not find QuerySimBuildingStepResult CLKF"));
    EXPECT_FALSE(untyped->model);
    EXPECT_TRUE(log.Has(LogType::Error, "TempBuilding tag is null or empty! 7"));
    ASSERT_TRUE(untagged->model);
    EXPECT_EQ(untagged->model->GetName(), "");
    // Two buildings were rebuilt but one 19048 went out: the update is sent once for the whole
    // list, not per building.
    EXPECT_EQ(Sent("19048").size(), 1u);
}

TEST_F(SimTempBuildingTest, PlacingAnswersTheHostAndAppendsOnlyWhatCouldBeBuilt)
{
    Open();
    trace.clear();
    struct Case {
        const char* name;
        XFSMStateSim mode;
        std::string text;
        std::vector<std::string> replies;
        size_t placed;
        const char* error;
    };
    // Order matters: the list of placed buildings carries over from case to case, so the one
    // successful case stands last and the others can all expect a size of 0. Text that cannot be
    // taken apart, or the wrong mode, gets no reply at all; a readable request that builds nothing
    // gets 11300#@0.
    const std::vector<Case> cases = {
        { "wrong mode", XFSMStateSim::Roaming, "520#@480#@" + Record(101), {}, 0,
            "APISimPlaceBuilding must be changed to sim state 4" },
        { "empty", XFSMStateSim::AddBuilding, "", {}, 0, "APISimAddBuilding dataStr is null or empty!" },
        { "two pieces", XFSMStateSim::AddBuilding, "520#@480", {}, 0, "APISimAddBuilding must has 3 params!" },
        { "miss", XFSMStateSim::AddBuilding, "10#@10#@" + Record(101), { "11300#@0" }, 0, nullptr },
        { "no definition", XFSMStateSim::AddBuilding, "520#@480#@" + Record(105), { "11300#@0" }, 0,
            "Can not find QuerySimBuildingStepResult ZYKF" },
        { "hit", XFSMStateSim::AddBuilding, "520#@480#@" + Record(101), { "11300#@1" }, 1, nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The mode is set before trace and log are cleared, so what the mode change itself sends
        // or logs is not counted for the case.
        Mode(c.mode);
        trace.clear();
        log.Clear();
        Place(c.text);
        EXPECT_EQ(Sent("113"), c.replies);
        EXPECT_EQ(result->simPlacingBuildingData->size(), c.placed);
        if (c.error) {
            EXPECT_TRUE(log.Has(LogType::Error, c.error)) << log.Dump();
        }
    }
    std::shared_ptr<QuerySimBuildingData> placed = Placed();
    ASSERT_TRUE(placed && placed->model);
    // The host's tag is dropped on placing, since an unsaved building has none yet, and
    // unit_project_id takes the 12 sent as sim_building_project_id_un.
    EXPECT_EQ(placed->unit_project_tag, "");
    EXPECT_EQ(placed->unit_project_id, 12);
    EXPECT_EQ(MachineState(*placed), S::Edit);
    EXPECT_EQ(Groups(*placed), (std::vector<bool> { true, true, false }));
    EXPECT_EQ(*placed->listGridCell, (std::vector<GridCell> { HitCell(520, 480) }));
    EXPECT_NEAR(placed->model->GetEulerAngles().y, 15.0f, 1e-3f);
    EXPECT_EQ(Sent("19048").size(), 1u);
    // cameraTargets is not cleared between the cases, so a count of one also shows that none of
    // the refused requests moved the camera.
    ASSERT_EQ(cameraTargets.size(), 1u);
    EXPECT_EQ(*cameraTargets[0].As<glm::vec3>(), placed->model->GetPosition());
}

TEST_F(SimTempBuildingTest, AHitOutsideTheGridPlacesNothing)
{
    Open();
    Mode(XFSMStateSim::AddBuilding);
    // Plane and camera move together by 400 along x, so the ray still hits the plane, but at a
    // point the grid does not cover. That separates this case from a plain miss, though the host
    // gets the same answer.
    plane->SetPosition({ 400.0f, 12.0f, 0.0f });
    camera->GetNode()->SetPosition({ 400.0f, 200.0f, 0.0f });
    Place("520#@480#@" + Record(101));
    EXPECT_EQ(Sent("113"), (std::vector<std::string> { "11300#@0" }));
    EXPECT_TRUE(result->simPlacingBuildingData->empty());
    // No half-built model may be left under the root when placing is refused.
    EXPECT_TRUE(present->BuildingRoot()->Children().empty());
}

TEST_F(SimTempBuildingTest, TheRecordIsEverythingAfterTheSecondSeparator)
{
    Open();
    Mode(XFSMStateSim::AddBuilding);
    // The record holds the separator itself, so splitting the whole text would give four pieces
    // and cut the JSON in two. Only the first two separators may count.
    Place("520#@480#@" + Record(101, R"(,"extensionParams":"a#@b")"));
    ASSERT_TRUE(Placed());
    EXPECT_EQ(Placed()->extensionParams, "a#@b");
    log.Clear();
    // Malformed JSON is logged and adds nothing: the size stays at 1 from the placement above.
    Place("520#@480#@{broken");
    EXPECT_TRUE(log.Has(LogType::Error, "Malformed JSON text for QuerySimBuildingData."));
    EXPECT_EQ(result->simPlacingBuildingData->size(), 1u);
}

TEST_F(SimTempBuildingTest, DetectingAPlaceAnswersHitOrMissAndPlacesNothing)
{
    Open();
    // Sent before Mode on purpose: outside AddBuilding the request is refused with an error.
    Send(QEventID::APISimDetectBuildingPlace, QBody(std::string("520#@480")));
    EXPECT_TRUE(log.Has(LogType::Error, "APISimDetectBuildingPlace must be changed to sim state 4"));
    Mode(XFSMStateSim::AddBuilding);
    for (const char* text : { "", "520" }) {
        log.Clear();
        Send(QEventID::APISimDetectBuildingPlace, QBody(std::string(text)));
        EXPECT_TRUE(log.Has(LogType::Error,
            *text ? "APISimDetectBuildingPlace must has 2 params!" : "APISimDetectBuildingPlace dataStr is null or empty!"));
    }
    // The refused requests so far, one in the wrong mode and two badly formed, must not have
    // produced an answer; the host hears back for well-formed points alone.
    EXPECT_TRUE(Sent("11304").empty());
    Send(QEventID::APISimDetectBuildingPlace, QBody(std::string("520#@480")));
    Send(QEventID::APISimDetectBuildingPlace, QBody(std::string("10#@10")));
    EXPECT_EQ(Sent("11304"), (std::vector<std::string> { "11304#@1", "11304#@0" }));
    EXPECT_TRUE(result->simPlacingBuildingData->empty());
}

TEST_F(SimTempBuildingTest, TheMenuSitsAroundTheBuildingFacesTheCameraAndTakesItsFactors)
{
    Open();
    Mode(XFSMStateSim::AddBuilding);
    Place("520#@480#@" + Record(101));
    std::shared_ptr<QuerySimBuildingData> placed = Placed();
    ASSERT_TRUE(placed);
    UI_SimBuildingPlacement3D* menu = Menu(*placed);
    ASSERT_NE(menu, nullptr);
    // Being a child of the model, the menu moves with the building and goes away with it.
    EXPECT_EQ(menu->GetNode()->GetParent(), placed->model.Get());
    const engine::Bounds& b = menu->Data()->Bounds;
    const glm::vec3 at = placed->model->GetPosition();
    // The heights are multiples of the building's own height, measured from its position: 4 times
    // for the buttons, 5 times for the animation group. A model 3 units high has them 12 and 15
    // units up. The turn buttons stay at the base.
    EXPECT_NEAR(glm::distance(menu->ButtonBtnGroup->GetNode()->GetPosition(), at + glm::vec3(0, b.Size().y * 4.0f, 0)),
        0.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(menu->AnimOpreationGroup->GetNode()->GetPosition(), at + glm::vec3(0, b.Size().y * 5.0f, 0)),
        0.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(menu->RotationBtnGroup->GetNode()->GetPosition(), at), 0.0f, 1e-3f);
    // Sizes follow the bounds too. Half extents of (2, 1, 2) give the buttons a scale of 3, the
    // length of that vector, and the turn buttons 8, which is the smaller horizontal half extent
    // times 4.
    EXPECT_NEAR(menu->ButtonBtnGroup->GetNode()->GetLocalScale().x, glm::length(b.extents), 1e-3f);
    EXPECT_NEAR(menu->RotationBtnGroup->GetNode()->GetLocalScale().x, std::min(b.extents.x, b.extents.z) * 4.0f, 1e-3f);
    for (engine::Node* group : { menu->ButtonBtnGroup->GetNode(), menu->RotationBtnGroup->GetNode(),
             menu->AnimOpreationGroup->GetNode() })
        EXPECT_NE(group->GetComponent<BillboardPlus>(), nullptr) << group->GetName();
    EXPECT_FLOAT_EQ(menu->Left_Rotation->alphaHitTestMinimumThreshold, 0.01f);
    // The button positions inside their groups are settled by layout, so a frame has to run before
    // they are checked, and the tolerance widens to one unit.
    world.Step(kDt);
    // Unlike Groups this checks the whole parent chain, so an inactive panel or model above the
    // button would show up here.
    for (engine::Node* button : { menu->Confirm->GetNode(), menu->Close->GetNode(), menu->Left_Rotation->GetNode() })
        EXPECT_TRUE(button->ActiveInHierarchy()) << button->GetName();
    EXPECT_NEAR(menu->Confirm->GetNode()->GetPosition().y, at.y + b.Size().y * 4.0f, 1.0f) << "after a layout pass";
    EXPECT_NEAR(menu->Button_AnimFinish->GetNode()->GetPosition().y, at.y + b.Size().y * 5.0f, 1.0f);
    EXPECT_FLOAT_EQ(menu->Data()->RotationSpeed, 90.0f);
    EXPECT_EQ(menu->Data()->BuildingType, 101);
    // The factors: zero keeps a factor, the height also sets the animation height to 1.25 times it.
    UIGroupParam param;
    param.button_group_height_scale = 2.0f;
    param.rotation_button_scale = 3.0f;
    // Just two fields are set. The height 2 also gives the animation height 2 x 1.25 = 2.5, the
    // rotation scale becomes 3, and the factors whose fields were left alone keep their 1.
    menu->ParseUIParamConfig(&param);
    EXPECT_FLOAT_EQ(menu->BtnHeightScale(), 2.0f);
    EXPECT_FLOAT_EQ(menu->BtnAnimHeightScale(), 2.5f);
    EXPECT_FLOAT_EQ(menu->RotateStatueScale(), 3.0f);
    EXPECT_FLOAT_EQ(menu->BtnStatueScale(), 1.0f);
    EXPECT_FLOAT_EQ(menu->RotatDistanceScale(), 1.0f);
    // A null configuration is accepted and leaves the earlier values standing.
    menu->ParseUIParamConfig(nullptr);
    EXPECT_FLOAT_EQ(menu->BtnHeightScale(), 2.0f);
    // Menu modes; other values change nothing.
    struct Case {
        int mode;
        std::vector<bool> shown;
    };
    // Each case starts from what the one before left. Mode 3 follows 1 and so must hide two
    // visible groups, while 7 follows 3 and must leave everything hidden.
    for (const Case& c : { Case { 0, { false, false, false } }, Case { 2, { false, false, true } },
             Case { 1, { true, true, false } }, Case { 3, { false, false, false } }, Case { 7, { false, false, false } } }) {
        menu->ShowMenu(c.mode);
        EXPECT_EQ(Groups(*placed), c.shown) << c.mode;
    }
}

TEST_F(SimTempBuildingTest, MenuButtonsCancelConfirmAndTurnTheBuilding)
{
    Open();
    Mode(XFSMStateSim::AddBuilding);
    Place("520#@480#@" + Record(101));
    Place("560#@480#@" + Record(102));
    ASSERT_EQ(result->simPlacingBuildingData->size(), 2u);
    std::shared_ptr<QuerySimBuildingData> first = Placed(0), second = Placed(1);
    UI_SimBuildingPlacement3D* menu = Menu(*first);
    ASSERT_NE(menu, nullptr);
    // Holding the left button turns by speed x frame time each frame; the right one back.
    const float yaw = first->model->GetEulerAngles().y;
    // Each direct call to onPress stands for one frame of holding the button. At 90 degrees a
    // second a frame of 0.02 s would turn the building by 1.8 degrees, and the right button takes
    // the same amount off again.
    EventTriggerListener::Get(menu->Left_Rotation->GetNode())->onPress(nullptr);
    EXPECT_NEAR(first->model->GetEulerAngles().y, yaw + 90.0f * world.Time().DeltaTime(), 1e-2f);
    EventTriggerListener::Get(menu->Right_Rotation->GetNode())->onPress(nullptr);
    EXPECT_NEAR(first->model->GetEulerAngles().y, yaw, 1e-2f);
    trace.clear();
    // Confirming only sends 19043; what happens to the building next depends on whoever handles
    // that event.
    menu->Confirm->onClick.Invoke();
    EXPECT_EQ(Sent("19043"), (std::vector<std::string> { "19043 " }));
    // Cancel drops this building, then the mode change to Roaming drops the other.
    engine::Handle<engine::Node> firstModel = first->model, secondModel = second->model;
    trace.clear();
    menu->Close->onClick.Invoke();
    // The order shows two separate removals: 19025 and the first 19048 belong to the cancelled
    // building, then the change to mode 1 (Roaming) drops the remaining one with a 19048 of its
    // own.
    EXPECT_EQ(Sent("190"), (std::vector<std::string> { "19025 ", "19048", "19001 mode 1", "19048" }));
    EXPECT_TRUE(result->simPlacingBuildingData->empty());
    EXPECT_EQ(present->FSMCount(), 0u);
    // Destroyed nodes go away during a step, so the handles are tested after it. A handle turns
    // false once its node is gone.
    world.Step(kDt);
    EXPECT_FALSE(firstModel);
    EXPECT_FALSE(secondModel);
}

TEST_F(SimTempBuildingTest, LeavingAddBuildingDropsEveryUnsavedBuildingWithOneTerrainUpdate)
{
    // One saved building stands beside the two unsaved ones to show that leaving the mode clears
    // the placing list alone.
    result->simBuildingData = { Building("TB801", SimStructureType::XMB, { { 17, 18 } }) };
    Open();
    Mode(XFSMStateSim::AddBuilding);
    Place("520#@480#@" + Record(101));
    Place("560#@480#@" + Record(101));
    trace.clear();
    // The target is EditPath here, not Roaming, so the clean-up is tied to leaving AddBuilding and
    // not to where the mode goes.
    Mode(XFSMStateSim::EditPath);
    EXPECT_EQ(Sent("19048").size(), 1u);
    EXPECT_TRUE(result->simPlacingBuildingData->empty());
    EXPECT_EQ(present->FSMCount(), 1u) << "the saved building stays";
    // The dropped models still count as children until a step has run.
    world.Step(kDt);
    EXPECT_EQ(present->BuildingRoot()->ChildCount(), 1u);
}

TEST_F(SimTempBuildingTest, ThreeStepsRunFiveSecondsEachThenEndAtMinusOneWithTheRecord)
{
    Open();
    Mode(XFSMStateSim::AddBuilding);
    Place("520#@480#@" + Record(101));
    std::shared_ptr<QuerySimBuildingData> building = Placed();
    ASSERT_TRUE(building);
    // Without a manager in this test, the move from the placing list to the saved list and the new
    // tag and id are done by hand, before the event that announces them.
    result->simPlacingBuildingData->clear();
    result->simBuildingData->push_back(building);
    building->unit_project_tag = "TB901";
    building->unit_project_id = 901;
    trace.clear();
    // The handler renames the model after the new tag, selects the building and starts its steps
    // through the Anim state.
    Send(QEventID::SimOnBuildingSaved, QBody(building));
    EXPECT_EQ(building->model->GetName(), "TB901");
    EXPECT_EQ(present->SelectedData(), building);
    EXPECT_EQ(MachineState(*building), S::Anim);
    EXPECT_EQ(Groups(*building), (std::vector<bool> { false, false, true }));
    // Read while the steps are already running, so the difference checked at the end covers only
    // what happens from here to the return to Idle.
    const int pooled = SafeObjectPool<XFSMStateDataSimTempBuilding>::Instance()->CurCount();
    std::vector<int> seen;
    // The state is read before each one-second step, so entry n of seen is the state after n
    // seconds. At second 14 the last step is still running and no 11302 may have gone out.
    for (int second = 0; second <= 20; ++second) {
        seen.push_back(State(*building));
        if (second == 14) {
            EXPECT_TRUE(Sent("11302").empty());
        }
        StepSeconds(1.0f);
    }
    // Three steps of 5 s fill entries 0 to 14; resize pads entries 15 to 20 with -1, the completed
    // state.
    std::vector<int> expected = { 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2 };
    expected.resize(21, -1);
    EXPECT_EQ(seen, expected);
    const std::vector<std::string> replies = Sent("11302");
    // One reply over the whole run, although the clock goes on for several seconds after the end.
    // It carries the record as it is at that time, with the new tag.
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0], "11302#@" + CommandText::Dump(WriteJsonRecord(*building)));
    EXPECT_NE(replies[0].find(R"("unit_project_tag":"TB901")"), std::string::npos);
    EXPECT_EQ(MachineState(*building), S::Idle);
    EXPECT_EQ(Groups(*building), (std::vector<bool> { false, false, false }));
    EXPECT_EQ(SafeObjectPool<XFSMStateDataSimTempBuilding>::Instance()->CurCount(), pooled + 1)
        << "the change request goes back to its pool";
}

TEST_F(SimTempBuildingTest, TheAnimationFinishedButtonEndsTheStepsEarly)
{
    result->simBuildingData = { Building("TB801", SimStructureType::BHZ, { { 17, 18 } }) };
    Open();
    std::shared_ptr<QuerySimBuildingData> building = result->simBuildingData->front();
    Send(QEventID::SimOnBuildingSaved, QBody(building));
    // Six seconds in is one second into the second step, so the state is 1 and there are steps
    // left for the button to cut off.
    StepSeconds(6.0f);
    EXPECT_EQ(State(*building), 1);
    Menu(*building)->Button_AnimFinish->onClick.Invoke();
    EXPECT_EQ(State(*building), -1);
    EXPECT_EQ(MachineState(*building), S::Idle);
    EXPECT_EQ(Sent("11302").size(), 1u);
    // Twenty more seconds would be enough to play out the steps again. The state staying at -1 and
    // the single 11302 show that the button stopped the clock and did not just set the end state.
    StepSeconds(20.0f);
    EXPECT_EQ(State(*building), -1);
    EXPECT_EQ(Sent("11302").size(), 1u);
}

TEST_F(SimTempBuildingTest, StateRequestsForUnknownBuildingsAreLoggedAndRefusedMovesChangeNothing)
{
    result->simBuildingData = { Building("TB801", SimStructureType::XMB, { { 17, 18 } }) };
    Open();
    // This record is in neither list, so the presenter has no machine for it and can only log its
    // tag.
    auto stranger = Building("TB999", SimStructureType::XMB);
    Send(QEventID::ChangeFSMStateSimTempBuilding,
        QBody(XFSMStateDataSimTempBuilding::Allocate(S::Idle, QBody(stranger))));
    EXPECT_TRUE(log.Has(LogType::Error, "FSMSimTempBuilding is not found! TB999"));
    // A body that is not a state request has to be ignored; the changes below then still work as
    // usual.
    Send(QEventID::ChangeFSMStateSimTempBuilding, QBody(std::string("nothing")));
    std::shared_ptr<QuerySimBuildingData> saved = result->simBuildingData->front();
    XFSMSimTempBuilding* machine = present->FSM(saved.get());
    // The first change is allowed. The second asks for the state the machine is already in, for
    // which there is no transition, so it is logged and the state stays Edit.
    machine->ChangeState(S::Edit);
    machine->ChangeState(S::Edit);
    EXPECT_TRUE(log.Has(LogType::Error, "Can not find target state Edit in current state Edit translation!"));
    EXPECT_EQ(machine->CurState(), S::Edit);
    // The groups still show what Edit turned on, so code that wants the menu gone cannot rely on
    // Hide for it.
    machine->ChangeState(S::Hide);
    EXPECT_EQ(Groups(*saved), (std::vector<bool> { true, true, false })) << "Hide shows nothing of its own";
}

TEST_F(SimTempBuildingTest, RemovingASavedBuildingByTag)
{
    result->simBuildingData = { Building("TB801", SimStructureType::XMB, { { 17, 18 } }),
        Building("TB802", SimStructureType::BHZ, { { 19, 18 } }) };
    Open();
    trace.clear();
    Send(QEventID::APISimRemoveBuilding, QBody(std::string("")));
    EXPECT_TRUE(log.Has(LogType::Error, "APISimRemoveBuilding tag is null!"));
    Send(QEventID::APISimRemoveBuilding, QBody(std::string("TB999")));
    EXPECT_TRUE(log.Has(LogType::Error, "APISimRemoveBuilding Can not find building with tag! TB999"));
    // Neither the empty nor the unknown tag may send anything, so a wrong request causes no
    // terrain update and no save.
    EXPECT_TRUE(trace.empty());
    // The handle is taken first because the record leaves the list on removal.
    engine::Handle<engine::Node> model = result->simBuildingData->front()->model;
    Send(QEventID::APISimRemoveBuilding, QBody(std::string("TB801")));
    // The whole trace is compared, so this fixes the order as well: the terrain update 19048 goes
    // out before 19044.
    EXPECT_EQ(trace, (std::vector<std::string> { "19048", "19044" }));
    ASSERT_EQ(result->simBuildingData->size(), 1u);
    EXPECT_EQ(result->simBuildingData->front()->unit_project_tag, "TB802");
    EXPECT_EQ(present->FSMCount(), 1u);
    world.Step(kDt);
    EXPECT_FALSE(model);
}

TEST_F(SimTempBuildingTest, TheHostPlaysTheFirstStepOnATaggedBuilding)
{
    result->simBuildingData = { Building("TB801", SimStructureType::XMB, { { 17, 18 } }) };
    Open();
    std::shared_ptr<QuerySimBuildingData> saved = result->simBuildingData->front();
    struct Case {
        std::string text;
        const char* error;
    };
    // The tag is used as a path below the building root. That is why "../TB801" is refused before
    // any lookup, and why "TB801/Body" finds a child but fails for want of an animator. The kind
    // comes from the text, not from the building: 104 fails although TB801 itself is an XMB.
    for (const Case& c : { Case { "", "APISimPlayBuildingAnimation dataStr is null or empty!" },
             Case { "TB801", "APISimPlayBuildingAnimation must has 2 params!" },
             Case { "TB999#@101", "Can not find temp building with tag TB999" },
             Case { "TB801#@104", "Can not find QuerySimBuildingStepResult CLKF" },
             Case { "../TB801#@101", "Refused a building path that leaves its root: ../TB801" },
             Case { "TB801/Body#@101", "Can not find temp building animator with tag TB801/Body" } }) {
        log.Clear();
        Send(QEventID::APISimPlayBuildingAnimation, QBody(c.text));
        EXPECT_TRUE(log.Has(LogType::Error, c.error)) << c.text << log.Dump();
        EXPECT_EQ(State(*saved), -1) << c.text;
    }
    // A valid request sets the animator straight to step 0 and keeps it as the presenter's current
    // animator. The state machine is not involved and stays Idle.
    Send(QEventID::APISimPlayBuildingAnimation, QBody(std::string("TB801#@101")));
    EXPECT_EQ(State(*saved), 0);
    EXPECT_EQ(present->Animator(), saved->model->GetComponent<engine::StateAnimator>());
    // Longer than the 15 s the three steps take after a save, so a running step clock would have
    // changed the state by now.
    StepSeconds(20.0f);
    EXPECT_EQ(State(*saved), 0) << "no timed steps";
    EXPECT_EQ(MachineState(*saved), S::Idle);
}

TEST_F(SimTempBuildingTest, ClosingDestroysTheBuildingsTemplatesAndMenu)
{
    result->simBuildingData = { Building("TB801", SimStructureType::XMB, { { 17, 18 } }) };
    Open();
    // Handles are needed because closing destroys these nodes, and plain pointers could not be
    // tested afterwards.
    engine::Handle<engine::Node> root(present->BuildingRoot()), templateModel(present->Template(101));
    present->CloseViewModulePresent();
    world.Step(kDt);
    EXPECT_FALSE(root);
    EXPECT_FALSE(templateModel);
    EXPECT_EQ(present->FSMCount(), 0u);
    EXPECT_EQ(present->SelectedData(), nullptr);
}

// ---- Upload through the simulation manager ----

namespace {

// The same scene with a real SimManager and a fake HTTP client. Requests wait in http->calls until
// a test answers or fails them, so each test decides when and how the server replies.
struct SimTempBuildingUploadTest : SimTempBuildingTest {
    simtest::FakeHttp* http = nullptr;
    SimManager* sim = nullptr;

    void SetUp() override
    {
        // Must be set before the base SetUp runs, since the fixture is built there.
        useSimManager = true;
        SimTempBuildingTest::SetUp();
        http = world.CreateNode("Http")->AddComponent<simtest::FakeHttp>();
        // The client and the URL prefix are in place before the managers are created, so that
        // their requests end up in the fake.
        IXHttpClient::SetCurrent(http);
        SystemManager::URL_PREFIX_CONFIG = simtest::SimFixture::kRoot;
        sim = root->CreateManager<SimManager>();
        root->CreateManager<RequestManager>();
        Send(QEventID::InitManagerConfig, QBody(std::string(simtest::SimFixture::kRoot)));
        Send(QEventID::SetUserData, QBody(std::string(R"({"userid":"u1","organ_node":3,"account_id":7})")));
        Send(QEventID::InitializeSim, QBody(std::string("12")));
        // Each assertion also proves that the request was made, because AnswerGet returns false
        // when it finds none. A failure here ends SetUp, and gtest then skips the test body.
        ASSERT_TRUE(AnswerGet("config_sim_common.json", R"({"viewConfig":"view_sim.json","buildingRotateSpeed":90})"));
        ASSERT_TRUE(AnswerGet("config_predict_tunnel_rocklevel_color.json", R"({"RockLevelColor":[]})"));
        Send(QEventID::RequestSimStructure);
        ASSERT_TRUE(AnswerPost<QueryNavigationSimBimConfigListResponse>("QueryNavigationSimBimConfigList", R"({"result":[]})"));
        ASSERT_TRUE(AnswerGet("config_sim_scene_template.json",
            R"({"result":[{"pathHeight":12,"simStructureData":[],"simBuildingData":[],"simPrefabBuildingData":[]}]})"));
        ASSERT_TRUE(sim->Result()) << log.Dump();
        // From here on result is the manager's own object, so Placed and the list checks see what
        // the manager changes. It has to be switched before Open, which works on that data.
        result = sim->Result();
        Open();
        Mode(XFSMStateSim::AddBuilding);
        Place("520#@480#@" + Record(101));
        Place("560#@480#@" + Record(102));
        ASSERT_EQ(result->simPlacingBuildingData->size(), 2u);
    }
    // Answers a GET found by its file name with plain text. False means there is no such request,
    // or that it is a POST.
    bool AnswerGet(const std::string& end, const std::string& text)
    {
        simtest::FakeHttp::Call* call = http->Find(end);
        if (!call || call->post)
            return false;
        // The callback is copied before it runs: its handler can send further requests, which add
        // to http->calls while call still points into it.
        auto ok = call->ok;
        ok(QBody(text));
        return true;
    }
    // Answers an operation with a typed record read from the JSON, so T must be the response type
    // its handler expects.
    template <class T> bool AnswerPost(const std::string& op, const std::string& json)
    {
        simtest::FakeHttp::Call* call = http->Find("?op=" + op);
        if (!call)
            return false;
        auto record = std::make_shared<T>();
        record->ReadJson(nlohmann::json::parse(json));
        auto ok = call->ok;
        ok(QBody(record));
        return true;
    }
    // Adds one for each URL that holds the operation name. Tests compare the count before and
    // after an action, as earlier steps may have posted the same operation.
    size_t Posts(const std::string& op) const
    {
        size_t n = 0;
        for (const simtest::FakeHttp::Call& call : http->calls)
            n += call.url.find("?op=" + op) != std::string::npos;
        return n;
    }
};

} // namespace

TEST_F(SimTempBuildingUploadTest, AConfirmedBuildingIsUploadedNamedPlayedAndSaved)
{
    std::shared_ptr<QuerySimBuildingData> building = Placed(0);
    // Copied before confirming, to compare with what is uploaded.
    const GridCell cell = building->listGridCell->front();
    Menu(*building)->Confirm->onClick.Invoke();
    simtest::FakeHttp::Call* upload = http->Find("?op=UploadNavigationSimBuilding");
    ASSERT_NE(upload, nullptr);
    // The grid's second index runs along world z, so cell.y is sent as sim_building_z.
    EXPECT_EQ(upload->body["sim_building_x"], cell.x);
    EXPECT_EQ(upload->body["sim_building_z"], cell.y);
    EXPECT_NEAR(upload->body["sim_building_yaw"].get<float>(), building->model->GetEulerAngles().y, 1e-3f);
    EXPECT_EQ(upload->body["sim_building_project_id_un"], 12);
    trace.clear();
    // This one answer sets off everything checked below: the new name and id, the move to the
    // saved list, the first step, the return to Roaming and the save of the document.
    ASSERT_TRUE(AnswerPost<UploadNavigationSimBuildingResponse>(
        "UploadNavigationSimBuilding", R"({"result":[{"upload_id":901,"sim_building_tag":"TB901"}]})"));
    EXPECT_EQ(building->model->GetName(), "TB901");
    EXPECT_EQ(building->unit_project_id, 901);
    // The steps start even though the mode goes back to Roaming, because the building is in the
    // saved list by then and is spared by the clean-up.
    EXPECT_EQ(MachineState(*building), S::Anim);
    EXPECT_EQ(State(*building), 0);
    EXPECT_EQ(sim->Result()->simBuildingData->size(), 1u);
    EXPECT_EQ(Sent("19001"), (std::vector<std::string> { "19001 mode 1" }));
    EXPECT_TRUE(result->simPlacingBuildingData->empty()) << "the other unsaved building goes with Roaming";
    simtest::FakeHttp::Call* save = http->Find("?op=UploadNavigationSimBimConfig");
    ASSERT_NE(save, nullptr);
    const std::string document = save->body["bim_config"].get<std::string>();
    // The saved document must already hold the new id and tag, so the record has to be updated
    // before the document is written.
    EXPECT_NE(document.find(R"("simBuildingData":[{"unit_project_id":901,"unit_project_tag":"TB901")"), std::string::npos)
        << document;
    // Three steps of 5 s bring the building to its end, with one 11302 for the host.
    StepSeconds(15.0f);
    EXPECT_EQ(State(*building), -1);
    EXPECT_EQ(Sent("11302").size(), 1u);
}

TEST_F(SimTempBuildingUploadTest, AFailedUploadReturnsToRoamingAndDropsEveryUnsavedBuilding)
{
    engine::Handle<engine::Node> first = Placed(0)->model, second = Placed(1)->model;
    // The second building is the one confirmed, yet both must go: after a failure the confirmed
    // building is still unsaved and is dropped along with the other.
    Menu(*Placed(1))->Confirm->onClick.Invoke();
    trace.clear();
    simtest::FakeHttp::Call* upload = http->Find("?op=UploadNavigationSimBuilding");
    ASSERT_TRUE(upload && upload->failed);
    // Copied for the same reason as in AnswerGet.
    auto failed = upload->failed;
    failed();
    EXPECT_TRUE(log.Has(LogType::Error, "上传临建数据失败!!"));
    EXPECT_EQ(Sent("19001"), (std::vector<std::string> { "19001 mode 1" }));
    EXPECT_EQ(Sent("19048"), (std::vector<std::string> { "19048" }));
    EXPECT_TRUE(result->simPlacingBuildingData->empty());
    EXPECT_TRUE(result->simBuildingData->empty());
    // Nothing was added to the saved buildings, so the document must not be posted.
    EXPECT_EQ(Posts("UploadNavigationSimBimConfig"), 0u);
    world.Step(kDt);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
}

TEST_F(SimTempBuildingUploadTest, RemovingASavedBuildingSavesTheDocumentAndAnUnknownTagSavesNothing)
{
    // Saves one building through the normal upload, to have something to remove.
    Menu(*Placed(0))->Confirm->onClick.Invoke();
    ASSERT_TRUE(AnswerPost<UploadNavigationSimBuildingResponse>(
        "UploadNavigationSimBuilding", R"({"result":[{"upload_id":901,"sim_building_tag":"TB901"}]})"));
    // The upload has already posted the document, so the checks count from here and not from zero.
    const size_t saves = Posts("UploadNavigationSimBimConfig");
    Send(QEventID::APISimRemoveBuilding, QBody(std::string("TB999")));
    EXPECT_EQ(Posts("UploadNavigationSimBimConfig"), saves);
    trace.clear();
    Send(QEventID::APISimRemoveBuilding, QBody(std::string("TB901")));
    EXPECT_EQ(Sent("19048"), (std::vector<std::string> { "19048" }));
    EXPECT_EQ(Posts("UploadNavigationSimBimConfig"), saves + 1);
    // The save is the last request made, and its document must no longer mention the removed tag:
    // the building leaves the list before the document is written.
    EXPECT_EQ(http->calls.back().body["bim_config"].get<std::string>().find("TB901"), std::string::npos);
}
