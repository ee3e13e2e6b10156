/*
 * Drives the module that shows construction progress on placed buildings and checks its bars,
 * animator states and state machine. SetUp supplies a small progress panel, waits until it is
 * loaded, and then hands the module its step definitions, site configuration and building list.
 * The tests place buildings, send events and advance the simulated time so that the bar tweens can
 * run. A bar's target comes from the position of a step in the building's own list, while the
 * animator state comes from the step definitions, so the two can differ.
 */
#include "EditorStateFixture.h"

#include "layout_editor/GISBuildingStatueModule.h"
#include "layout_editor/GISBuildingStatuePresent.h"

#include "engine/World.h"

using namespace editorstate;
using S = XFSMStateBIMBuild;

namespace {

// Building 1 lists five step types, 2 repeats a type, 3 lists a type without definition.
const char* kProposed = R"({"result":[
  {"proposed_structures_id":1,"bim_structure_type":101,"proposed_structures_bim_tag":"HouseA","category_list":[
    {"plan_category_project_type":1,"plan_category_name":"A"},{"plan_category_project_type":2,"plan_category_name":"B"},
    {"plan_category_project_type":3,"plan_category_name":"C"},{"plan_category_project_type":4,"plan_category_name":"D"},
    {"plan_category_project_type":5,"plan_category_name":"E"}]},
  {"proposed_structures_id":2,"bim_structure_type":101,"category_list":[
    {"plan_category_project_type":1},{"plan_category_project_type":2},{"plan_category_project_type":2},
    {"plan_category_project_type":3}]},
  {"proposed_structures_id":3,"bim_structure_type":101,"category_list":[
    {"plan_category_project_type":1},{"plan_category_project_type":2},{"plan_category_project_type":7},
    {"plan_category_project_type":3}]}]})";

// HouseA has four animation steps here. The last step in a building's list plays state 4 - 1 = 3,
// whatever its definition says: building 1 ends on type 5, defined as animation step 4, and
// building 2 on type 3, defined as 2, and both are expected to show 3.
const char* kSite = R"({"gisConfigName":"Site","arrayBuildingData":{"build_list":[
  {"build_identity":"HouseA","build_UI_param":{"progress_height_scale":0},
   "build_step_array":[{"step_ID":1},{"step_ID":2},{"step_ID":3},{"step_ID":4}]}]}})";

struct StateDisplay : EditorStateFixture {
    GISBuildingStatueModule* module = nullptr;
    GISBuildingStatuePresent* present = nullptr;

    void SetUp() override
    {
        EditorStateFixture::SetUp();
        loader->prefabs["UI_BuildingProgress3D"] = [this](engine::World&) {
            engine::Node* panel = UINode("UI_BuildingProgress3D", nullptr);
            engine::Node* templ = UINode("BuildingProgress", panel);
            engine::Node* bar = UINode("Bar", templ);
            bar->AddComponent<engine::ui::Slider>();
            bar->AddComponent<engine::ui::EventTrigger>();
            return panel;
        };
        module = MakeModule<GISBuildingStatueModule>("GISBuildingStatuePresent");
        present = dynamic_cast<GISBuildingStatuePresent*>(module->ViewModulePresent());
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use
        // present without checking it again.
        ASSERT_NE(present, nullptr);
        // The panel comes through the loader and is not there at once; no data is sent before the
        // present holds it.
        ASSERT_TRUE(StepUntil([&] {
            Finish();
            return present->ProgressPlane() != nullptr;
        }, 10));
        // Types 1 to 5 map to animation steps 0 to 4. Type 7, which building 3 lists, gets no
        // entry.
        auto steps = std::make_shared<std::vector<QuerySimBuildingStepResult>>();
        steps->push_back(*Read<QuerySimBuildingStepResult>(R"({"build_type":101,"build_step_list":[
          {"step_type":1,"animation_step":0},{"step_type":2,"animation_step":1},{"step_type":3,"animation_step":2},
          {"step_type":4,"animation_step":3},{"step_type":5,"animation_step":4}]})"));
        auto proposed = std::make_shared<QueryProjectLibraryProposedStructuresResponse>();
        proposed->ReadJson(nlohmann::json::parse(kProposed));
        module->OnViewInternalConditionFinished(IC::BIM_CONFIG_LOADED, true, {});
        module->OnViewInternalConditionFinished(IC::TERRAIN_MODEL_LOAD_SUCCESS, true, {});
        module->OnViewInternalConditionFinished(IC::GIS_BUILDINGS_STEP_DEFINE, true, QBody(steps));
        module->OnViewInternalConditionFinished(IC::GIS_BUILDING_CONFIG_DATA, true, QBody(Read<GisBuildInfo>(kSite)));
        module->OnViewInternalConditionFinished(IC::GIS_BUILDINGS_DATA, true, QBody(proposed));
    }

    // Returns null for an id without a display. SliderOf and BarOf pass that null on, so a test
    // can ask for the bar of a removed building.
    std::shared_ptr<GISBuildComponentData> Display(int id) const
    {
        auto it = present->BuildStatueComponetDic().find(id);
        return it == present->BuildStatueComponetDic().end() ? nullptr : it->second;
    }
    engine::ui::Slider* SliderOf(int id) const { return Display(id) ? Display(id)->ProgressSlider.Get() : nullptr; }
    // The slider sits on the inner "Bar" node; its parent is the node that is named after the
    // building, placed above it, and shown or hidden.
    engine::Node* BarOf(int id) const { return SliderOf(id) ? SliderOf(id)->GetNode()->GetParent() : nullptr; }
    // Needs a display with a live animator: unlike BarOf, it does not accept an unknown id.
    int AnimatorState(int id) const
    {
        return Display(id)->BuildingAnimator.Get()->GetInteger(GISBuildingStatuePresent::ANIMATOR_PARAMETER);
    }
    void StepTo(int id, int stepType)
    {
        Send(QEventID::ChangeBuildingStepState, QBody(std::make_shared<SchemePlaneData>(id, 0, "", stepType, 0)));
    }
    // Adding 0.5 rounds to the nearest step count. A quotient of 14.99 would otherwise be cut to
    // 14 and end the wait one step early; with it, the result is 15.
    void StepSeconds(float seconds) { Step(int(seconds / world.Time().FixedDeltaTime() + 0.5f)); }
    // Calls the trigger directly, without a hit test, so a tap also reaches a hidden bar. A
    // missing reply therefore shows that the handler itself refused the tap.
    void Tap(int id)
    {
        engine::ui::PointerEventData e;
        Display(id)->ProgressEventTrigger.Get()->OnPointerClick(e);
    }
    // Places the buildings and lets the animators take their first state.
    void Place(std::initializer_list<int> ids)
    {
        std::vector<std::shared_ptr<CurOperateBuilding>> placed;
        // The position follows from the id: building 1 stands at x 20, building 2 at x 40, so
        // their models do not share a spot.
        for (int id : ids)
            placed.push_back(MakeBuilding(id, "HouseA", { 20.0f * float(id), 0, 0 }));
        SendPlaced(placed);
        Step();
    }
};

} // namespace

TEST_F(StateDisplay, RepeatedStepTypeKeepsItsFirstEntryAndStepsAreNumberedWithoutGaps)
{
    auto proposed = std::make_shared<QueryProjectLibraryProposedStructuresResponse>();
    proposed->ReadJson(nlohmann::json::parse(kProposed));
    auto table = GISBuildingStatueModule::ParseBuildStep(proposed);
    // Building 2 lists the types 1, 2, 2, 3. The second 2 is reported and dropped without using up
    // an index, so type 3 gets index 3 and not 4.
    const auto& steps = table->at(2);
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps.at(1).StepIndex, 1);
    EXPECT_EQ(steps.at(2).StepIndex, 2);
    EXPECT_EQ(steps.at(3).StepIndex, 3);
    EXPECT_TRUE(Logged(engine::LogType::Error, "拟建阶段步骤有重复！:2"));
}

TEST_F(StateDisplay, NewBuildingShowsItsBarAtZeroAndTheEmptyGroundStep)
{
    Place({ 1 });
    auto statue = present->BuildStatueInfoDic().at(1);
    EXPECT_EQ(statue->StepIndex, 0);
    // Five listed steps plus the empty ground at index 0.
    EXPECT_EQ(statue->StepCountNum, 6);
    ASSERT_NE(BarOf(1), nullptr);
    EXPECT_TRUE(BarOf(1)->ActiveSelf());
    EXPECT_EQ(BarOf(1)->GetName(), "1");
    EXPECT_EQ(BarOf(1)->GetParent(), buildings[0]->CursorOnBuilding.Get());
    // No height scale: three box heights above the model.
    EXPECT_NEAR(BarOf(1)->GetPosition().y, 18.0f, 1e-4f);
    EXPECT_EQ(SliderOf(1)->value(), 0.0f);
    EXPECT_EQ(AnimatorState(1), 0);
    EXPECT_EQ(Display(1)->FSMBIMBuild->CurState(), S::Building);
    EXPECT_TRUE(Logged(engine::LogType::Info, "1Change FSM BIMBuild state : Idle -> Building"));
    EXPECT_TRUE(Logged(engine::LogType::Info, "进入建造中状态"));
}

// One row of the step table: bar is the slider's final value, animatorState the value expected as
// soon as the step arrives, and completes tells whether the building ends in Complete.
struct StepCase {
    int building;
    int stepType;
    float bar;
    int animatorState;
    bool completes;
};

class StepTable : public StateDisplay, public ::testing::WithParamInterface<StepCase> { };

TEST_P(StepTable, StepMovesTheBarOverThePlayingStateAndPlaysItsAnimationStep)
{
    const StepCase c = GetParam();
    Place({ c.building });
    StepTo(c.building, c.stepType);
    // Read before any time passes: the animator parameter switches at once, while the bar still
    // has to move.
    EXPECT_EQ(AnimatorState(c.building), c.animatorState);
    // The state playing when the step arrived lasts one second.
    StepSeconds(0.5f);
    // A target of 0 leaves the bar where it is, so there is no value in between to check.
    if (c.bar > 0.0f) {
        EXPECT_GT(SliderOf(c.building)->value(), 0.0f);
        EXPECT_LT(SliderOf(c.building)->value(), c.bar);
    }
    // Together with the first wait this makes 1.1 seconds, a little more than the one second the
    // bar takes.
    StepSeconds(0.6f);
    EXPECT_NEAR(SliderOf(c.building)->value(), c.bar, 1e-5f);
    // A bar that arrives at 1.0 completes the building, and completing hides the bar.
    EXPECT_EQ(BarOf(c.building)->ActiveSelf(), !c.completes);
    EXPECT_EQ(Display(c.building)->FSMBIMBuild->CurState(), c.completes ? S::Complete : S::Building);
    EXPECT_EQ(Logged(engine::LogType::Info, "进入完成中状态"), c.completes);
    EXPECT_EQ(Logged(engine::LogType::Info, "退出修建状态!"), c.completes);
}

INSTANTIATE_TEST_SUITE_P(Steps, StepTable,
    ::testing::Values(StepCase { 1, 3, 0.6f, 2, false }, // position 3 of 5
        StepCase { 1, 5, 1.0f, 3, true },                 // the last: animation count - 1
        StepCase { 1, 9, 0.0f, 0, false },                // not listed: empty ground
        StepCase { 2, 3, 1.0f, 3, true }));               // a repeated type before it

TEST_F(StateDisplay, StepWithoutDefinitionKeepsThePreviousAnimationStepAndMovesTheBar)
{
    Place({ 3 });
    StepTo(3, 1);
    StepTo(3, 2);
    EXPECT_EQ(AnimatorState(3), 1);
    // Type 7 is third of four in building 3's list, so the bar still goes to 3 / 4 = 0.75. Without
    // a definition there is no new animation step, and the animator keeps the 1 set by type 2.
    StepTo(3, 7);
    EXPECT_EQ(AnimatorState(3), 1);
    EXPECT_TRUE(Logged(engine::LogType::Error, "GISBuildingStatuePresent m_BuildTypeDefineDic 并未包含此修建步骤类型 :7"));
    StepSeconds(1.1f);
    EXPECT_NEAR(SliderOf(3)->value(), 0.75f, 1e-5f);
}

TEST_F(StateDisplay, StepChangeTakesTheRecordOrItsJsonTextAndRefusesAnythingElse)
{
    Place({ 1 });
    Send(QEventID::ChangeBuildingStepState, QBody(std::string(R"({"BuildID":1,"StepName":"","StepType":2})")));
    EXPECT_EQ(present->BuildStatueInfoDic().at(1)->StepIndex, 2);
    Send(QEventID::ChangeBuildingStepState, QBody(std::make_shared<SchemePlaneData>(1, 0, "", 4, 0)));
    EXPECT_EQ(present->BuildStatueInfoDic().at(1)->StepIndex, 4);
    for (QBody bad : { QBody(std::string("not json")), QBody(7), QBody() }) {
        // Clearing the log in each pass makes every bad body produce its own error; a message left
        // from the pass before would satisfy the check.
        log.Clear();
        Send(QEventID::ChangeBuildingStepState, bad);
        EXPECT_TRUE(Logged(engine::LogType::Error, "无效建筑修建状态命令！"));
    }
    EXPECT_EQ(present->BuildStatueInfoDic().at(1)->StepIndex, 4);
    // A well-formed command for an unknown building is refused with a different error, which names
    // the id.
    StepTo(42, 1);
    EXPECT_TRUE(Logged(engine::LogType::Error, "没有在m_BuildStepDic中找到对应的拟建物42"));
}

TEST_F(StateDisplay, BarAnswersTapsOnlyWhileItsBuildingIsBuilding)
{
    Place({ 1 });
    Tap(1);
    // The building's id follows the "#@" separator.
    EXPECT_EQ(replies, std::vector<std::string> { "1103#@1" });
    // Entering the editor moves the building to Idle, which hides its bar and sets the animator to
    // -1, distinct from the 0 of empty ground.
    Send(QEventID::EnterBuildingEditorMode);
    EXPECT_EQ(Display(1)->FSMBIMBuild->CurState(), S::Idle);
    EXPECT_FALSE(BarOf(1)->ActiveSelf());
    EXPECT_EQ(AnimatorState(1), -1);
    Tap(1);
    EXPECT_EQ(replies.size(), 1u);
}

TEST_F(StateDisplay, HostSwitchHidesEveryBarAndShowsThemAllAgain)
{
    Place({ 1, 2 });
    StepTo(2, 3);
    StepSeconds(1.1f);
    // Completion has already hidden the bar of building 2. The switch back to "1" shows it all the
    // same, so showing does not depend on the building's state.
    ASSERT_EQ(Display(2)->FSMBIMBuild->CurState(), S::Complete);
    Send(QEventID::ShowBuilding3DProgressUI, QBody(std::string("0")));
    EXPECT_FALSE(BarOf(1)->ActiveSelf());
    EXPECT_FALSE(present->IsShow());
    Send(QEventID::ShowBuilding3DProgressUI, QBody(std::string("1")));
    EXPECT_TRUE(BarOf(1)->ActiveSelf());
    EXPECT_TRUE(BarOf(2)->ActiveSelf());
}

TEST_F(StateDisplay, CancelledPlacementLosesItsBarWhenTheModeIsLeftOnlyOnce)
{
    Place({ 1, 2 });
    Send(QEventID::EnterBuildingEditorMode);
    // Cancelling a placement does not remove the bar yet; that waits until the mode is left.
    // Leaving through CancleBuildingEditorMode empties the waiting list and keeps the display,
    // while ExitBuildingEditorMode removes it.
    Send(QEventID::CanclePlaceBuilding, QBody(std::make_shared<BuildingPlacementInfo>(1, nullptr, "", "", 101, false)));
    Send(QEventID::CancleBuildingEditorMode);
    EXPECT_NE(Display(1), nullptr);
    EXPECT_TRUE(present->WaitingToDeletList().empty());

    Send(QEventID::EnterBuildingEditorMode);
    Send(QEventID::CanclePlaceBuilding, QBody(std::make_shared<BuildingPlacementInfo>(1, nullptr, "", "", 101, false)));
    Send(QEventID::ExitBuildingEditorMode);
    EXPECT_EQ(Display(1), nullptr);
    EXPECT_FALSE(present->BuildStatueInfoDic().contains(1));
    EXPECT_TRUE(BarOf(2)->ActiveSelf());
    EXPECT_TRUE(present->WaitingToDeletList().empty());

    // A later building of the same id keeps its bar through the next leave.
    Place({ 1 });
    Send(QEventID::EnterBuildingEditorMode);
    Send(QEventID::ExitBuildingEditorMode);
    ASSERT_NE(Display(1), nullptr);
    EXPECT_NE(BarOf(1), nullptr);
}

TEST_F(StateDisplay, RemovedBuildingLosesItsRecordAndItsIdReusesTheKeptDisplay)
{
    Place({ 1 });
    StepTo(1, 5);
    StepSeconds(0.3f); // the last step's bar is still moving
    // Holding the pointer lets the test inspect the display after the removal and check that the
    // returning id gets the same object.
    auto display = Display(1);
    // The bar hangs under this node, so the kept display must have a bar and an animator again, on
    // the new model, when id 1 is placed a second time.
    world.Destroy(buildings[0]->CursorOnBuilding.Get());
    Step();
    SendPlaced({});
    EXPECT_FALSE(present->BuildStatueInfoDic().contains(1));
    ASSERT_EQ(Display(1), display);
    EXPECT_EQ(display->FSMBIMBuild, nullptr);
    EXPECT_FALSE(display->ProgressTween.IsActive());
    // The tween was 0.3 seconds into its run towards 1.0. Had it gone on, this wait would have
    // finished it and logged the completion.
    StepSeconds(1.0f);
    EXPECT_FALSE(Logged(engine::LogType::Info, "进入完成中状态"));

    Place({ 1 });
    EXPECT_EQ(Display(1), display);
    ASSERT_NE(BarOf(1), nullptr);
    EXPECT_EQ(BarOf(1)->GetParent(), buildings.back()->CursorOnBuilding.Get());
    EXPECT_EQ(display->FSMBIMBuild->CurState(), S::Building);
    EXPECT_NE(display->BuildingAnimator.Get(), nullptr);
}

TEST_F(StateDisplay, SavedHostItemTakesTheBackEndsIdInTheDisplay)
{
    Place({ 1 });
    auto answer = std::make_shared<UploadProjectLibraryProposedStructuresResponse>();
    answer->result.push_back({ 900, 1 });
    Send(QEventID::OnSaveBuildingsData, QBody(answer));
    EXPECT_FALSE(present->BuildStatueInfoDic().contains(1));
    EXPECT_EQ(present->BuildStatueInfoDic().at(900)->BuildingID, 900);
    ASSERT_NE(Display(900), nullptr);
    EXPECT_EQ(BarOf(900)->GetName(), "900");
    // The tap must report the new id; a handler that had kept the old one would answer "1103#@1".
    Tap(900);
    EXPECT_EQ(replies.back(), "1103#@900");
}

TEST_F(StateDisplay, ClosingKillsRunningBarsWithoutCompleting)
{
    Place({ 1 });
    StepTo(1, 5);
    StepSeconds(0.3f);
    // Taken before the module is disposed, so that the tween can still be examined afterwards.
    auto display = Display(1);
    module->DisposeViewModule();
    EXPECT_FALSE(display->ProgressTween.IsActive());
    StepSeconds(1.0f);
    EXPECT_FALSE(Logged(engine::LogType::Info, "进入完成中状态"));
}
