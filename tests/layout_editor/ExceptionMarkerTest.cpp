/*
 * Tests the warning markers that appear over buildings with reported exceptions. SetUp stages a
 * marker template, one placed building and an answer with three exceptions, then finishes the
 * module's conditions one after another. The tests read the result from the present's WarningDic,
 * which maps a building ID to that building's list of marker handles. One test skips the module's
 * data and hands a record straight to the present's Refresh, to check the marker's geometry alone.
 */
#include "EditorStateFixture.h"

#include "layout_editor/GISBuildingExceptionModule.h"
#include "layout_editor/GISBuildingExceptionPresent.h"
#include "layout_editor/UI_BuildingException.h"

#include "engine/World.h"

using namespace editorstate;

namespace {

struct Markers : EditorStateFixture {
    GISBuildingExceptionModule* module = nullptr;
    GISBuildingExceptionPresent* present = nullptr;
    engine::Node* templ = nullptr;

    void SetUp() override
    {
        EditorStateFixture::SetUp();
        module = MakeModule<GISBuildingExceptionModule>("GISBuildingExceptionPresent");
        present = dynamic_cast<GISBuildingExceptionPresent*>(module->ViewModulePresent());
        // A failed ASSERT leaves SetUp at once and the test body is then skipped, so no test goes
        // on with a null present.
        ASSERT_NE(present, nullptr);
        templ = UINode("UI_BuildingException", nullptr);
        engine::Node* button = UINode("Button_Exception", templ);
        button->AddComponent<engine::ui::Button>();
        // Starts hidden, so finding it active on a marker later proves that it was switched on
        // there.
        UINode("Image_Disaster", button)->SetActive(false);
        // Two exceptions of building 1, one of building 2 (not placed yet).
        auto answer = std::make_shared<QueryBuildingExceptionResponse>();
        answer->ReadJson(nlohmann::json::parse(R"({"result":[
          {"exception_id":1,"building_id":1,"building_bim_name":"HouseA"},
          {"exception_id":2,"building_id":1,"building_bim_name":"HouseA"},
          {"exception_id":3,"building_id":2,"building_bim_name":"HouseA"}]})"));
        // Only building 1 is placed, so exception 3 has no building to stand on and building 2
        // stays without a marker.
        SendPlaced({ MakeBuilding(1, "HouseA", { 10, 0, 0 }) });
        module->OnViewInternalConditionFinished(IC::BIM_CONFIG_LOADED, true, {});
        module->OnViewInternalConditionFinished(IC::TERRAIN_MODEL_LOAD_SUCCESS, true, {});
        module->OnViewInternalConditionFinished(IC::GIS_BUILDING_EXCEPTION_DATA, true, QBody(answer));
        module->OnViewInternalConditionFinished(IC::GIS_BUILDING_CONFIG_DATA, true,
            QBody(Read<GisBuildInfo>(R"({"arrayBuildingData":{"build_list":[{"build_identity":"HouseA"}]}})")));
        module->OnViewInternalConditionFinished(IC::GIS_BUILDING_EXCEPTION_UI, true, QBody(engine::Handle<engine::Node>(templ)));
    }
    // An ID without an entry counts as 0, the same as an entry with an empty list.
    size_t MarkerCount(int id) const
    {
        auto it = present->WarningDic().find(id);
        return it == present->WarningDic().end() ? 0 : it->second.size();
    }
    // A missing ID or index throws from at(), so check MarkerCount first where the marker may be
    // absent.
    engine::Node* Marker(int id, size_t i = 0) const { return present->WarningDic().at(id).at(i).Get(); }
};

} // namespace

TEST_F(Markers, BuildingWithTwoExceptionsGetsTwoMarkersAndEditorModeRemovesBoth)
{
    EXPECT_FALSE(templ->ActiveSelf());
    ASSERT_EQ(MarkerCount(1), 2u);
    EXPECT_EQ(MarkerCount(2), 0u);
    engine::Node* first = Marker(1, 0);
    engine::Node* second = Marker(1, 1);
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_TRUE(first->Find("Button_Exception/Image_Disaster")->ActiveSelf());
    EXPECT_TRUE(first->GetComponent<UI_BuildingException>()->Tweener().IsPlaying());
    // A repeated refresh of the whole list makes no more.
    module->OnViewInternalConditionFinished(IC::BIM_CONFIG_LOADED, true, {});
    EXPECT_EQ(MarkerCount(1), 2u);
    Send(QEventID::EnterBuildingEditorMode);
    Step();
    EXPECT_TRUE(present->WarningDic().empty());
    EXPECT_EQ(engine::Handle<engine::Node>(first).Get(), nullptr);
    EXPECT_EQ(engine::Handle<engine::Node>(second).Get(), nullptr);
}

TEST_F(Markers, WithoutScaleFactorsMarkerStandsThreeBoxHeightsUpWithItsChildOffset)
{
    // A zero factor in the configuration counts as given: building 2's type has none at all.
    auto b = MakeBuilding(2, "HouseZ", { 40, 0, 0 });
    // The record is filled by hand, with exception 9 on building 2, so its bounds come from b and
    // not from a placed building of the module.
    auto answer = std::make_shared<GISBuildingExceptionPresentData>();
    answer->BuildingExceptionList.push_back({ 9, 2, 0, "HouseZ" });
    answer->BuildingDic = std::make_shared<std::map<int, GISBuildingExceptionPresentData::Building>>();
    (*answer->BuildingDic)[2] = { 2, 0, b->Building, b->BuildingBounds };
    answer->WarningUITemplet = templ;
    present->Refresh(QBody(answer));
    engine::Node* marker = Marker(2);
    EXPECT_NEAR(marker->GetPosition().y, 18.0f, 1e-4f);
    // The box has extents 5, 3 and 5 and is 6 high: the marker stands at 3 * 6 = 18 and its child
    // at 12. The half diagonal r is about 7.68, so the child lies about 3.84 to the side of the
    // building's axis.
    const float r = glm::length(glm::vec3(5, 3, 5));
    const glm::vec3 child = marker->GetChild(0)->GetPosition();
    EXPECT_NEAR(child.y, 12.0f, 1e-4f);
    EXPECT_NEAR(glm::length(child - glm::vec3(40, 12, 0)), r / 2.0f, 1e-3f);
}

TEST_F(Markers, TapRepliesTheBuildingIdAndMarkersReturnAfterTheEditorMode)
{
    Marker(1)->GetComponent<UI_BuildingException>()->Button_Exception.Get()->onClick.Invoke();
    EXPECT_EQ(replies, std::vector<std::string> { "1102#@1" });
    Send(QEventID::EnterBuildingEditorMode);
    Step();
    // Building 2 is now among the placed ones, so its waiting exception gets its marker as well.
    SendPlaced({ buildings[0], MakeBuilding(2, "HouseA", { 30, 0, 0 }) });
    EXPECT_EQ(MarkerCount(1), 2u);
    EXPECT_EQ(MarkerCount(2), 1u);
    // Building 1 is announced a second time: the duplicate is logged and its markers stay at two
    // instead of growing to four.
    SendPlaced({ buildings[0] });
    EXPECT_TRUE(Logged(engine::LogType::Warning, "<color=yellow>AddNewBuildingCallback m_BuildingDic Already have the same Key</color>"));
    EXPECT_EQ(MarkerCount(1), 2u);
}

TEST_F(Markers, ToggleHidesAndShowsEveryMarker)
{
    // Body 0 hides and body 1 shows. Hidden markers stay in the dictionary, which is why Marker
    // still finds them by the same index.
    Send(QEventID::ToggleBuildingExceptionState, QBody(0));
    EXPECT_FALSE(Marker(1, 0)->ActiveSelf());
    EXPECT_FALSE(Marker(1, 1)->ActiveSelf());
    Send(QEventID::ToggleBuildingExceptionState, QBody(1));
    EXPECT_TRUE(Marker(1, 1)->ActiveSelf());
}
