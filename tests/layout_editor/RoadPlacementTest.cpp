/*
 * Checks which access roads are shown, when trucks drive on them and how regions are tinted while
 * buildings are set down, picked up, dropped and removed. The fixture builds a small terrain,
 * feeds the module its four start-up inputs through Open and then talks to it by message.
 * Buildings are booked twice, by region and under each road that names the area; a road is
 * complete when all its areas are occupied. Setting a building down changes the books alone, a
 * refresh shows the completed roads and starts their trucks, and a pick-up can break a road at
 * once.
 */
#include "../framework/UITestSupport.h"

#include "layout_editor/GISBuildingRoadPlacementModule.h"
#include "layout_editor/GISBuildingRoadPlacementPresent.h"
#include "layout_editor/LayoutEditorClasses.h"

#include "app/InternalConditionType.h"

#include "framework/JsonRecord.h"
#include "framework/QMsg.h"
#include "framework/QMsgCenter.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TweenService.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using Module = GISBuildingRoadPlacementModule;
using Present = GISBuildingRoadPlacementPresent;
using IC = InternalConditionType;

// RoadA serves areas A1 and A2, RoadB area A2, RoadE none.
constexpr const char* kRoads = R"([
  {"road_name":"RoadA","truck_move_time":0,"array_area_name":["A1","A2"]},
  {"road_name":"RoadB","truck_move_time":30,"array_area_name":["A2"]},
  {"road_name":"RoadE","truck_move_time":20,"array_area_name":[]}])";
// The first type has scale 1, so with the fixed random source a lap lasts exactly the road's own
// time; TruckB would stretch it by half.
constexpr const char* kTrucks = R"([{"truck_id":7,"truck_bim_name":"TruckA","truck_time_scale":1},
  {"truck_id":8,"truck_bim_name":"TruckB","truck_time_scale":1.5}])";

// A stepped world with the road module and its present over a terrain model with three roads
// (model and path each), three regions (the last without its rendered child) and two trucks.
struct RoadFixture : uitest::UIFixture {
    Module* module = nullptr;
    Present* present = nullptr;
    engine::Node* model = nullptr;
    std::vector<std::string> trace;
    // Holds one entry per occupancy message, in order of arrival: true when the area already held
    // a building.
    std::vector<bool> occupied;

    void SetUp() override
    {
        uitest::UIFixture::SetUp();
        // The classes have to be registered before the present is looked up by name further down.
        RegisterLayoutEditorClasses();
        // The manager's number matches the 19000 given to SetViewModulePresent.
        root->CreateManager<TestManager<19000>>();
        for (const char* name : { "TruckA", "TruckB" })
            loader->prefabs[name] = [](engine::World& w) { return w.CreateNode("TruckModel"); };
        model = world.CreateNode("SimTerrain");
        engine::Node* roads = world.CreateNode("AccessRoad", world.CreateNode("Model", model));
        // Each road name is used twice: under Model/AccessRoad for the visible road, and directly
        // below the root for its path, whose three points lie at x = 0, 10 and 20.
        for (const char* name : { "RoadA", "RoadB", "RoadE" }) {
            world.CreateNode(name, roads);
            engine::Node* path = world.CreateNode(name, model);
            for (int i = 0; i < 3; ++i)
                world.CreateNode("P" + std::to_string(i), path)->SetPosition({ i * 10.0f, 0, 0 });
        }
        engine::Node* regions = world.CreateNode("Region", model->Find("Model"));
        for (const char* name : { "A1", "A2" }) {
            engine::Node* region = world.CreateNode(name, regions);
            auto* renderer = world.CreateNode("Mesh", region)->AddComponent<engine::MeshRenderer>();
            // Each region gets a material of its own, so tinting one cannot show up on the other.
            auto material = engine::Material::Create("Pipeline/Lit");
            material->SetColor("_Color", { 0.5f, 0.5f, 0.5f, 1 });
            renderer->SetSharedMaterial(material);
        }
        // Having no renderer, A3 has nothing to tint, which produces the "region model not loaded"
        // errors checked later.
        world.CreateNode("A3", regions);

        auto* centre = QMsgCenter::Instance();
        // Registered before the module is initialised, because 9065 is already sent during that
        // step.
        for (int id : { 9060, 9065 })
            centre->RegisterEvent(id, OnEvent::Make(this, std::to_string(id), [this](int eventId, QMsg* msg) {
                trace.push_back(std::to_string(eventId));
                if (auto* info = msg->Body.As<RegionOccupyInfo>())
                    occupied.push_back(info->IsOccupied);
            }));
        engine::Node* node = world.CreateNode("GISBuildingRoadPlacementModule");
        module = node->AddComponent<Module>();
        module->SetViewModulePresent(19000, engine::ClassRegistry::Instance().Find("GISBuildingRoadPlacementPresent"));
        present = dynamic_cast<Present*>(module->ViewModulePresent());
        ASSERT_NE(present, nullptr);
        module->InitViewModule();
        ASSERT_NE(present->Factory(), nullptr);
        // Always the first type unless a test says otherwise.
        present->Factory()->SetRandomSource([](int) { return 0; });
    }

    void Open(const std::string& roads = kRoads, const std::string& trucks = kTrucks)
    {
        auto config = std::make_shared<GisBuildInfo>();
        // An empty text leaves arrayRoadData out of the configuration altogether, which is a
        // different case from an empty list.
        ASSERT_TRUE(ParseJsonRecord(roads.empty() ? "{}" : R"({"arrayRoadData":)" + roads + "}", *config));
        auto types = std::make_shared<QueryBuildingTruckResponse>();
        types->ReadJson(nlohmann::json::parse(R"({"result":)" + trucks + "}"));
        module->OnViewInternalConditionFinished(IC::BIM_CONFIG_LOADED, true, {});
        // The terrain root is the starting point for roads, paths and regions alike, and it is
        // handed over as a handle.
        module->OnViewInternalConditionFinished(IC::TERRAIN_MODEL_LOAD_SUCCESS, true, QBody(engine::Handle<engine::Node>(model)));
        module->OnViewInternalConditionFinished(IC::GIS_BUILDING_TRUCKTYPE, true, QBody(types));
        module->OnViewInternalConditionFinished(IC::GIS_BUILDING_CONFIG_DATA, true, QBody(config));
        // Tests rely on the module having finished its set-up once all four conditions have been
        // reported.
        ASSERT_TRUE(module->bInit());
    }

    void Send(QEventID id, QBody body = {}) { QMsgCenter::Instance()->SendEvent(id, std::move(body), 0); }
    void Step(int frames = 1, float dt = 1.0f / 30)
    {
        for (int i = 0; i < frames; ++i)
            world.Step(dt);
    }
    engine::Node* BuildingRoot(int id)
    {
        // The node is reused when it exists, so all messages about one id refer to the same root.
        engine::Node* found = world.Find(std::to_string(id));
        return found ? found : world.CreateNode(std::to_string(id));
    }
    // Passing false for add imitates the undo, which announces a building again that may already
    // be booked.
    void Place(int id, const char* area, bool add = true)
    {
        Send(QEventID::PlaceBuildingOnGround,
            QBody(std::make_shared<BuildingPlacementInfo>(id, BuildingRoot(id), area, "HouseA", 101, add)));
    }
    void Remove(int id, const char* area)
    {
        Send(QEventID::CanclePlaceBuilding,
            QBody(std::make_shared<BuildingPlacementInfo>(id, BuildingRoot(id), area, "HouseA", 101, false)));
    }
    void PickUp(int id)
    {
        auto b = std::make_shared<CurOperateBuilding>();
        b->BuildingID = id;
        b->BuildType = 101;
        b->CursorOnBuilding = BuildingRoot(id);
        Send(QEventID::RelocationBuilding, QBody(b));
    }
    void Toggle(const char* text) { Send(QEventID::ToggleBuildingRoadState, QBody(std::string(text))); }
    bool RoadShown(const char* name) const { return model->Find(std::string("Model/AccessRoad/") + name)->ActiveSelf(); }
    const Present::RoadAnimation* Anim(const char* road) const { return present->RoadAnimationDic().get(road); }
    engine::Node* TruckOn(const char* road) const
    {
        // Null has two causes: the road never had an animation, or its truck was recycled while
        // the entry stayed. Anim tells the two apart.
        const Present::RoadAnimation* a = Anim(road);
        return a && a->TruckItem ? a->TruckItem->TruckModel.Get() : nullptr;
    }
    // Counts occurrences instead of testing for presence, so a double booking shows as 2. The area
    // is an index into the road's own list: for RoadA, 0 is A1 and 1 is A2. The road must exist.
    int Listed(const char* road, size_t area, int id) const
    {
        const auto& list = module->RoadStatueDic().get(road)->RoadConditionList.at(area).BuildingIDList;
        return int(std::count_if(list.begin(), list.end(), [id](const auto& b) { return b.BuildinID == id; }));
    }
    engine::Color RegionColor(const char* name) const
    {
        for (const auto& r : module->RegionList())
            if (r.RegionName == name && r.RegionMat)
                return r.RegionMat->GetColor("_Color");
        // No real colour has negative channels, so a missing region or material cannot pass for a
        // match.
        return { -1, -1, -1, -1 };
    }
};

} // namespace

TEST_F(RoadFixture, EveryRoadShowsAfterInitialisationAndTheFirstCheckKeepsOnlyCompleteOnes)
{
    // Checked before Open: initialisation alone has sent this message, without any terrain or
    // configuration.
    EXPECT_EQ(trace, std::vector<std::string> { "9065" });
    Open();
    EXPECT_TRUE(RoadShown("RoadA"));
    EXPECT_TRUE(RoadShown("RoadB"));
    EXPECT_TRUE(RoadShown("RoadE"));
    EXPECT_EQ(module->RegionList().size(), 3u);
    // Until this first check all roads are visible. RoadA and RoadB still lack buildings and
    // disappear, and no animation is created for them.
    Send(QEventID::RefreshBuildingState);
    EXPECT_FALSE(RoadShown("RoadA"));
    EXPECT_FALSE(RoadShown("RoadB"));
    // A road without areas is complete at once and gets a truck at its first point.
    EXPECT_TRUE(RoadShown("RoadE"));
    ASSERT_NE(TruckOn("RoadE"), nullptr);
    EXPECT_EQ(TruckOn("RoadE")->GetName(), "7");
    EXPECT_EQ(Anim("RoadA"), nullptr);
}

namespace {

// The expected lap is the road's time multiplied by the truck's scale, where a road time of zero
// or less is replaced by 40.
struct LapCase {
    const char* name;
    float moveTime;
    float timeScale;
    float lapSeconds;
};

class LapTimes : public RoadFixture, public ::testing::WithParamInterface<LapCase> { };

} // namespace

TEST_P(LapTimes, LapTakesTheRoadsTimeScaledByTheTruckType)
{
    const LapCase& c = GetParam();
    // A road without areas is complete from the start, so a single refresh gives it a truck whose
    // lap can be measured.
    Open(R"([{"road_name":"RoadE","truck_move_time":)" + std::to_string(c.moveTime) + R"(,"array_area_name":[]}])",
        R"([{"truck_id":1,"truck_bim_name":"TruckA","truck_time_scale":)" + std::to_string(c.timeScale) + "}]");
    Send(QEventID::RefreshBuildingState);
    ASSERT_NE(Anim("RoadE"), nullptr);
    EXPECT_NEAR(Anim("RoadE")->TruckPathAnim.Duration(), c.lapSeconds, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Table, LapTimes,
    ::testing::Values(LapCase { "ZeroGivesForty", 0, 1, 40 }, LapCase { "NegativeGivesForty", -5, 1, 40 },
        LapCase { "ScaleOneAndAHalf", 40, 1.5f, 60 }, LapCase { "OwnTime", 25, 1, 25 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoadFixture, OccupancyTellsWhetherTheAreaAlreadyHeldABuilding)
{
    Open();
    Place(1, "A1");
    Place(2, "A1");
    // The same building set down again after a pick-up still counts in its area.
    PickUp(1);
    Place(1, "A1");
    EXPECT_EQ(occupied, (std::vector<bool> { false, true, true }));
    ASSERT_EQ(module->RegionStatueList().size(), 1u);
    EXPECT_EQ(module->RegionStatueList()[0].BuildingIDList.size(), 2u);
}

TEST_F(RoadFixture, DroppingAPickedUpBuildingReleasesItsArea)
{
    Open();
    Place(1, "A1");
    PickUp(1);
    // The booking outlives the pick-up and ends with this message. The region's entry goes with
    // its last building, so building 2 finds the area free and reports false.
    Send(QEventID::CancleMovingBuilding, QBody(1));
    EXPECT_TRUE(module->RegionStatueList().empty());
    Place(2, "A1");
    EXPECT_EQ(occupied, (std::vector<bool> { false, false }));
    // A dropped hand that was never set down is ignored quietly.
    const size_t errors = log.CountType(engine::LogType::Error);
    Send(QEventID::CancleMovingBuilding, QBody(9));
    EXPECT_EQ(log.CountType(engine::LogType::Error), errors);
}

TEST_F(RoadFixture, PlacingAloneNeverChangesVisibilityTheNextCheckDoes)
{
    Open();
    Send(QEventID::RefreshBuildingState);
    // Buildings in A1 and A2 complete both RoadA and RoadB, yet nothing appears until the next
    // refresh.
    Place(1, "A1");
    Place(2, "A2");
    EXPECT_FALSE(RoadShown("RoadA"));
    EXPECT_EQ(Anim("RoadA"), nullptr);
    Send(QEventID::RefreshBuildingState);
    EXPECT_TRUE(RoadShown("RoadA"));
    EXPECT_TRUE(RoadShown("RoadB"));
    EXPECT_NE(TruckOn("RoadA"), nullptr);
}

TEST_F(RoadFixture, TwoRoadsNamingOneAreaBothCountItsBuilding)
{
    Open();
    Place(2, "A2");
    // A2 is the second area of RoadA and the only one of RoadB, hence the different indices for
    // one and the same building.
    EXPECT_EQ(Listed("RoadA", 1, 2), 1);
    EXPECT_EQ(Listed("RoadB", 0, 2), 1);
    EXPECT_EQ(Listed("RoadA", 0, 2), 0);
}

TEST_F(RoadFixture, AnUndoRestoreLeavesEachIdOnce)
{
    Open();
    Place(1, "A1");
    // The repeated announcement must not add a second entry, because the single removal below has
    // to leave the area empty.
    Place(1, "A1", false);
    EXPECT_EQ(Listed("RoadA", 0, 1), 1);
    Remove(1, "A1");
    EXPECT_EQ(Listed("RoadA", 0, 1), 0);
    EXPECT_TRUE(module->RegionStatueList().empty());
    // Removing it again logs the position past the count and changes nothing.
    Remove(1, "A1");
    EXPECT_TRUE(HasError("0 超出总计数：0"));
    EXPECT_TRUE(HasError("regionName :A1 type :101regionIndex :-1buildIndex :-1"));
}

TEST_F(RoadFixture, APickUpThatBreaksARoadHidesItAndItsTruckForGood)
{
    Open();
    // Switches the trucks on, so that RoadA and RoadB have visible ones to lose or keep.
    Toggle("1");
    Place(1, "A1");
    Place(2, "A2");
    Send(QEventID::RefreshBuildingState);
    ASSERT_TRUE(RoadShown("RoadA"));
    // The handle reads null once its node is destroyed, whereas a raw pointer would dangle after
    // the steps below.
    engine::Handle<engine::Node> truck(TruckOn("RoadA"));
    ASSERT_NE(truck.Get(), nullptr);
    // Building 1 stands in A1, which only RoadA needs. RoadB depends on A2 alone and keeps its
    // road and truck.
    PickUp(1);
    EXPECT_FALSE(RoadShown("RoadA"));
    EXPECT_TRUE(RoadShown("RoadB"));
    EXPECT_EQ(TruckOn("RoadA"), nullptr);
    // The animation entry remains after the stop, but its tween is dead and its truck is gone.
    EXPECT_FALSE(Anim("RoadA")->TruckPathAnim.IsActive());
    Step(2);
    EXPECT_EQ(truck.Get(), nullptr) << "the recycled truck's holder is destroyed";
    EXPECT_NE(TruckOn("RoadB"), nullptr);
    // Stopping a road without a truck only tells so.
    auto stop = std::make_shared<GISBuildingRoadPlacementPresetData>();
    stop->RoadName = "RoadZ";
    // Preset data that carries just a road name asks for a stop. For a road without an animation
    // that ends in an info line.
    present->Refresh(QBody(stop));
    EXPECT_TRUE(log.Has(engine::LogType::Info, "没有找到RoadZ的便道小车动画!"));
}

TEST_F(RoadFixture, HostSwitchShowsOrHidesEveryRoadAndTruck)
{
    Open();
    Send(QEventID::RefreshBuildingState);
    ASSERT_NE(TruckOn("RoadE"), nullptr);
    // The switch overrides completeness: RoadA and RoadB appear although they have no buildings.
    Toggle("1");
    EXPECT_TRUE(RoadShown("RoadA"));
    EXPECT_TRUE(RoadShown("RoadB"));
    EXPECT_TRUE(TruckOn("RoadE")->ActiveSelf());
    EXPECT_TRUE(Anim("RoadE")->TruckPathAnim.IsPlaying());
    Toggle("0");
    EXPECT_FALSE(RoadShown("RoadA"));
    EXPECT_FALSE(RoadShown("RoadE"));
    EXPECT_FALSE(TruckOn("RoadE")->ActiveSelf());
    // Hiding pauses the lap as well, so a hidden truck does not keep driving.
    EXPECT_FALSE(Anim("RoadE")->TruckPathAnim.IsPlaying());
    Toggle("7");
    EXPECT_FALSE(RoadShown("RoadE"));
    // Not a number: nothing changes.
    Toggle("x");
    EXPECT_FALSE(RoadShown("RoadE"));
}

TEST_F(RoadFixture, EditorModeShowsTrucksAndLeavingItAppliesTheSwitch)
{
    Open();
    Send(QEventID::RefreshBuildingState);
    engine::Node* truck = TruckOn("RoadE");
    ASSERT_NE(truck, nullptr);
    // Entering the editor shows roads and trucks even though the host never switched them on.
    Send(QEventID::EnterBuildingEditorMode);
    EXPECT_TRUE(RoadShown("RoadA"));
    EXPECT_TRUE(truck->ActiveSelf());
    EXPECT_TRUE(Anim("RoadE")->TruckPathAnim.IsPlaying());
    // Both ways out must fall back to the host's switch, which is still off, so the truck is
    // hidden and paused each time. The loop enters again because leaving ends the mode.
    for (QEventID leave : { QEventID::ExitBuildingEditorMode, QEventID::CancleBuildingEditorMode }) {
        Send(QEventID::EnterBuildingEditorMode);
        Send(leave);
        EXPECT_FALSE(truck->ActiveSelf());
        EXPECT_FALSE(Anim("RoadE")->TruckPathAnim.IsPlaying());
    }
}

TEST_F(RoadFixture, ATruckStartedWhileTrucksAreHiddenStaysHiddenAndStill)
{
    Open();
    Send(QEventID::RefreshBuildingState);
    engine::Node* truck = TruckOn("RoadE");
    ASSERT_NE(truck, nullptr);
    EXPECT_FALSE(truck->ActiveSelf());
    const glm::vec3 start = truck->GetPosition();
    // Thirty frames at 1/30 s make one second, long enough for a running lap to move the truck
    // visibly.
    Step(30);
    EXPECT_EQ(truck->GetPosition(), start);
    // Switching on resumes the waiting lap; the truck did not have to be created anew.
    Toggle("1");
    EXPECT_TRUE(truck->ActiveSelf());
    Step(30);
    EXPECT_GT(truck->GetPosition().x, start.x);
}

TEST_F(RoadFixture, EveryLapTakesAFreshTruckFromTheFirstPoint)
{
    Open();
    Toggle("1");
    Send(QEventID::RefreshBuildingState);
    engine::Node* first = TruckOn("RoadE");
    ASSERT_NE(first, nullptr);
    // The holder exists and drives before its model is there; the loaded model is attached to it
    // as a child.
    loader->FinishAll(world);
    EXPECT_EQ(first->ChildCount(), 1u) << "the loaded model hangs under the holder";
    engine::Node* next = nullptr;
    // A lap on RoadE lasts 20 * 1 = 20 seconds, about 40 of these half-second steps, so 100 steps
    // leave ample room. A moment without a truck between two laps just continues the loop.
    for (int i = 0; i < 100 && (!next || next == first); ++i) {
        Step(1, 0.5f);
        next = TruckOn("RoadE");
    }
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, first);
    EXPECT_TRUE(next->ActiveSelf());
    // The path ends at x = 20, so a position below 10 shows that the new truck began at the first
    // point and not where the old one stopped.
    EXPECT_LT(next->GetPosition().x, 10.0f);
}

TEST_F(RoadFixture, EmptyTruckTypesLeaveTheRoadWithoutATruck)
{
    Open(kRoads, "[]");
    Send(QEventID::RefreshBuildingState);
    // Showing a complete road does not depend on finding a truck for it.
    EXPECT_TRUE(RoadShown("RoadE"));
    EXPECT_EQ(TruckOn("RoadE"), nullptr);
    EXPECT_TRUE(log.Has(engine::LogType::Info, "小车种类数量为空!"));
    EXPECT_TRUE(log.Has(engine::LogType::Info, "没有获取到对应类型的小车！！roadName RoadE"));
}

TEST_F(RoadFixture, OutsideNamesStayPlainAndBelowTheModelRoot)
{
    Open(R"([{"road_name":"../RoadA","array_area_name":[]},{"road_name":"","array_area_name":[]},
             {"road_name":"RoadE","array_area_name":[]}])",
        R"([{"truck_id":1,"truck_bim_name":"../TruckA","truck_time_scale":1}])");
    // Of the three names only RoadE is accepted. The one that climbs upwards and the empty one are
    // logged and skipped without stopping the list.
    EXPECT_EQ(module->RoadStatueDic().size(), 1u);
    EXPECT_TRUE(HasError("Refused node path: ../RoadA"));
    EXPECT_TRUE(HasError("Refused node path: "));
    EXPECT_TRUE(HasError("Refused asset name: ../TruckA"));
    EXPECT_TRUE(present->Factory()->TrucksList().empty());
    // Nested names are fine, but each part between slashes must be a real name: a trailing slash
    // leaves an empty part, and "." is refused as well.
    EXPECT_TRUE(Module::IsNodePathBelowRoot("Roads/RoadA"));
    EXPECT_FALSE(Module::IsNodePathBelowRoot("RoadA/"));
    EXPECT_FALSE(Module::IsNodePathBelowRoot("a/./b"));
}

TEST_F(RoadFixture, MissingRoadListIsLoggedAndRegionsAreStillRead)
{
    Open("");
    EXPECT_TRUE(HasError("请检查GIS配置中 arrayRoadData 数据！"));
    EXPECT_TRUE(module->RoadStatueDic().empty());
    // Regions come from the terrain model and not from the road list, so they are read even when
    // that list is missing.
    EXPECT_EQ(module->RegionList().size(), 3u);
}

TEST_F(RoadFixture, RegionsLightUpWhileABuildingIsInHandAndGetTheirColourBack)
{
    Open();
    const engine::Color grey { 0.5f, 0.5f, 0.5f, 1 };
    // Starting a placement lights up all regions that can be tinted. A3 cannot be, so it logs an
    // error and the others still change.
    Send(QEventID::StartToPlaceBuilding);
    EXPECT_EQ(RegionColor("A1"), module->HighlightColor());
    EXPECT_EQ(RegionColor("A2"), module->HighlightColor());
    EXPECT_TRUE(HasError("StartToPlaceBuilding 还未加载对应的区域模型"));
    // Setting down ends the highlight, and the colour noted when it began is put back.
    Place(1, "A1");
    EXPECT_EQ(RegionColor("A1"), grey);
    EXPECT_TRUE(HasError("PlaceBuildingOnGround 还未加载对应的区域模型"));
    PickUp(1);
    EXPECT_EQ(RegionColor("A2"), module->HighlightColor());
    EXPECT_TRUE(HasError("RelocationBuilding 还未加载对应的区域模型"));
    // Dropping the building has to end the highlight too, or the regions would stay lit with an
    // empty hand.
    Send(QEventID::CancleMovingBuilding, QBody(1));
    EXPECT_EQ(RegionColor("A2"), grey);
    // A pick-up of a building the roads do not know tints nothing.
    Send(QEventID::StartToPlaceBuilding);
    Place(3, "A1");
    PickUp(4);
    EXPECT_EQ(RegionColor("A1"), grey);
}

TEST_F(RoadFixture, ARegionNeverTintedStaysWhiteAcrossSetDowns)
{
    Open();
    Place(1, "A1");
    EXPECT_EQ(RegionColor("A1"), (engine::Color { 1, 1, 1, 1 }));
    Place(2, "A1");
    EXPECT_EQ(RegionColor("A1"), (engine::Color { 1, 1, 1, 1 }));
    Send(QEventID::StartToPlaceBuilding);
    Place(3, "A2");
    EXPECT_EQ(RegionColor("A2"), (engine::Color { 1, 1, 1, 1 }));
}

TEST_F(RoadFixture, ClosingRecyclesEveryTruck)
{
    Open();
    Toggle("1");
    Send(QEventID::RefreshBuildingState);
    // A handle is needed to see the truck go, since closing destroys the node.
    engine::Handle<engine::Node> truck(TruckOn("RoadE"));
    ASSERT_NE(truck.Get(), nullptr);
    module->DisposeViewModule();
    Step(2);
    EXPECT_EQ(truck.Get(), nullptr);
    // No lap may outlive the module, because its tween would go on driving a truck that has been
    // destroyed.
    EXPECT_EQ(engine::TweenService::Of(world).ActiveCount(), 0u);
}
