/*
 * Exercises hand placement of buildings: touches and message-centre events go into a placement
 * module, and its hand building, placed table, tints, obstacle lists, replies and recorded
 * messages are read back. The usual path is to open a layout, enter editor mode, request a model
 * by id and tag, let the loader answer, then drag and lift. Requests and answers are separate
 * steps, so a test can act while a model is still on its way. Message counts build up in a trace
 * shared by the whole test, and tests that count what one event sends clear it first.
 */
#include "PlacementFixture.h"

#include "layout_editor/BuildingColiderTrigger.h"

#include "engine/physics/Rigidbody.h"

using namespace placementtest;

namespace {

// Loads a building into the hand and lets its model arrive.
struct Loaded : PlacementFixture {
    void LoadNow(int id, const char* tag)
    {
        // The request alone just reserves the id in the loading table; the building reaches the
        // hand when Finish delivers the loader's answer.
        Load(id, tag);
        Finish();
    }
    // Loads, drags to p and lifts: placed when the ground and the neighbours allow it.
    void PlaceAt(int id, const char* tag, const glm::vec3& p)
    {
        LoadNow(id, tag);
        DragTo(p);
    }
    // In editor mode: two buildings set down apart, then the second moved onto the first (as the
    // operator panel's turn would), so that both overlap.
    void PlaceOverlappingPair()
    {
        Open();
        Send(QEventID::EnterBuildingEditorMode);
        PlaceAt(1, "HouseA", { 0, 0, 0 });
        PlaceAt(2, "HouseA", { 30, 0, 0 });
        // Moving the root directly leaves building 2 in the placed table. Dragging it here would
        // not do, because a building lifted while overlapping is dropped. At 30 units the two are
        // clear of each other, at 3 they overlap, and the steps let the overlap be noticed.
        Placed(2)->CursorOnBuilding.Get()->SetPosition({ 3, 0, 0 });
        Step(2);
    }
};

} // namespace

TEST_F(Loaded, LoadedModelWaitsParkedInCreatorNamedByItsId)
{
    Open();
    Send(QEventID::EnterBuildingEditorMode);
    Load(7, "HouseA");
    // An id counts as taken from the moment its load is requested, and it leaves this table once
    // the model has arrived.
    EXPECT_EQ(module->TempBuildLoadDic().count(7), 1u);
    Finish();
    ASSERT_NE(module->HandBuilding(), nullptr);
    engine::Node* root = module->HandBuilding()->CursorOnBuilding.Get();
    EXPECT_EQ(root->GetName(), "7");
    // No finger has moved yet, so the model waits at the parking spot and not on the terrain.
    EXPECT_EQ(root->GetPosition(), Module::kParkedPosition);
    EXPECT_EQ(module->HandBuilding()->BuildingStatus, Status::CREATOR);
    EXPECT_EQ(Count("9048"), 1);
    EXPECT_TRUE(module->TempBuildLoadDic().empty());
    EXPECT_EQ(ColorOf(*module->HandBuilding()), module->Green());
}

TEST_F(Loaded, RefusedLoadsChangeNothing)
{
    Open();
    Send(QEventID::EnterBuildingEditorMode);
    PlaceAt(1, "HouseA", { 0, 0, 0 });
    ASSERT_NE(Placed(1), nullptr);
    LoadNow(2, "HouseA");
    // The expected error ends in the id, so a refusal logged for one id cannot satisfy the check
    // for another.
    auto refused = [&](int id) {
        Load(id, "HouseA");
        return HasError("!CheckCurrentBuildState(cmdLoadBuild.building_id) " + std::to_string(id));
    };
    EXPECT_TRUE(refused(1)); // placed
    EXPECT_TRUE(refused(2)); // in hand
    EXPECT_EQ(module->HandBuilding()->BuildingID, 2);
    // There is no Finish after this request, so id 3 is still in the loading table when it is
    // asked for again.
    Load(3, "HouseA");
    EXPECT_TRUE(refused(3)); // still loading
    // A name that climbs out of its folder is turned down before the id is reserved, which is why
    // id 4 never shows up among the loads.
    Load(4, "../HouseA");
    EXPECT_TRUE(HasError("Refused asset name: ../HouseA"));
    EXPECT_EQ(module->TempBuildLoadDic().count(4), 0u);
}

TEST_F(Loaded, ModelArrivingAfterTheBuildingsWereHiddenIsDestroyed)
{
    Open();
    Load(5, "HouseA");
    // The switch goes off between request and answer, so the model arrives when buildings are
    // hidden and must not end up in the hand.
    Send(QEventID::ToggleBuildingState, std::string("0"));
    Finish();
    EXPECT_EQ(module->HandBuilding(), nullptr);
    // The destroyed node is looked up after a further step, under both the id it would have been
    // given and the clone's own name.
    Step();
    EXPECT_EQ(world.Find("5"), nullptr);
    EXPECT_EQ(world.Find("House(Clone)"), nullptr);
}

TEST_F(Loaded, FailedLoadGivesTheIdAndTheCameraBack)
{
    Open();
    // No model answers to this tag, so Finish reports a failure. The id must then be released, or
    // the second request for 6 below would be refused as still loading.
    Load(6, "Missing");
    Finish();
    EXPECT_TRUE(HasError("Loading the Building Fail : Missing"));
    EXPECT_TRUE(module->TempBuildLoadDic().empty());
    EXPECT_EQ(Count("9053 6"), 1);
    Load(6, "HouseA");
    EXPECT_FALSE(HasError("!CheckCurrentBuildState(cmdLoadBuild.building_id) 6"));
}

TEST_F(Loaded, DragPicksUpFollowsTheFingerAndSetsDownOnTheArea)
{
    Open();
    Send(QEventID::EnterBuildingEditorMode);
    LoadNow(1, "HouseA");
    // Passing false keeps the finger on the screen, which holds the building in MOVE so that its
    // position can be read before it is set down.
    DragTo({ 20, 0, -10 }, false);
    EXPECT_EQ(module->HandBuilding()->BuildingStatus, Status::MOVE);
    glm::vec3 at = module->HandBuilding()->CursorOnBuilding.Get()->GetPosition();
    // The target travels from world to screen coordinates and back to the ground, so the result is
    // compared with a tolerance.
    EXPECT_NEAR(at.x, 20, 0.5f);
    EXPECT_NEAR(at.z, -10, 0.5f);
    EXPECT_NEAR(at.y, 0, 0.1f);
    // Lifting over the area is what sets the building down: it enters the placed table with the
    // area's name and goes from MOVE to ROTATION.
    inject->TouchUp(0, Screen({ 20, 0, -10 }));
    Step(2);
    ASSERT_NE(Placed(1), nullptr);
    EXPECT_EQ(Placed(1)->PlaceAreaName, "AreaA");
    EXPECT_EQ(Placed(1)->BuildingStatus, Status::ROTATION);
    EXPECT_EQ(Count("9049 1 add"), 1);
    EXPECT_EQ(present->LastRefresh()->Status, Status::ROTATION);
    EXPECT_TRUE(present->LastRefresh()->HitInfo.collider);
}

TEST_F(Loaded, MovingFingerFromTheBarPicksUpWithoutANewTouch)
{
    Open();
    Send(QEventID::EnterBuildingEditorMode);
    // The finger goes down before there is a building in the hand, so the module gets no new
    // touch-down to react to later.
    inject->TouchDown(0, { 1, 1 });
    Step();
    LoadNow(1, "HouseA");
    // A resting finger must not pick the building up; the status changes after the move below.
    Step();
    EXPECT_EQ(module->HandBuilding()->BuildingStatus, Status::CREATOR);
    inject->TouchMove(0, Screen({ 5, 0, 5 }));
    Step();
    EXPECT_EQ(module->HandBuilding()->BuildingStatus, Status::MOVE);
}

TEST_F(Loaded, LiftOverAGapStaysInMoveAndFollowsTheNextTouch)
{
    Open();
    Send(QEventID::EnterBuildingEditorMode);
    // With its centre at 300 and its edge at 100, the area misses the first drop at x = 0 and
    // contains the second at x = 150.
    area->SetPosition({ 300, 0, 0 }); // the area covers x > 100 only
    LoadNow(1, "HouseA");
    DragTo({ 0, 0, 0 });
    EXPECT_EQ(module->HandBuilding()->BuildingStatus, Status::MOVE);
    // A lift with no area underneath sends the model back to its parking spot but keeps it in the
    // hand, so the next drag carries on without another load.
    EXPECT_EQ(module->HandBuilding()->CursorOnBuilding.Get()->GetPosition(), Module::kParkedPosition);
    EXPECT_EQ(Placed(1), nullptr);
    DragTo({ 150, 0, 0 });
    EXPECT_NE(Placed(1), nullptr);
}

TEST_F(Loaded, OverlappingBuildingTurnsRedAndIsDroppedOnLift)
{
    Open();
    Send(QEventID::EnterBuildingEditorMode);
    PlaceAt(1, "HouseA", { 0, 0, 0 });
    ASSERT_NE(Placed(1), nullptr);
    LoadNow(2, "HouseA");
    // Four units apart the two houses overlap. Both sides record it, each listing the other's id,
    // and both turn red while the finger is still down.
    DragTo({ 4, 0, 0 }, false);
    EXPECT_EQ(module->HandBuilding()->ObstacleList, std::vector<int> { 1 });
    EXPECT_EQ(ColorOf(*module->HandBuilding()), module->Red());
    EXPECT_EQ(Placed(1)->ObstacleList, std::vector<int> { 2 });
    EXPECT_EQ(ColorOf(*Placed(1)), module->Red());
    // Releasing on an obstacle discards the hand building. The neighbour must lose id 2 from its
    // list in the same step, otherwise it would stay red and block leaving the editor over a
    // building that is gone.
    inject->TouchUp(0, Screen({ 4, 0, 0 }));
    Step();
    EXPECT_EQ(Count("9053 2"), 1);
    EXPECT_EQ(module->HandBuilding(), nullptr);
    EXPECT_TRUE(Placed(1)->ObstacleList.empty());
    EXPECT_FALSE(Placed(1)->IsContract);
    EXPECT_EQ(ColorOf(*Placed(1)), module->Green());
    // Its node is looked for after two further steps, once the destruction has gone through.
    Step(2);
    EXPECT_EQ(world.Find("2"), nullptr);
}

TEST_F(Loaded, UnevenGroundTurnsACheckedTypeRedAndLevelGroundGreenAgain)
{
    Open();
    Send(QEventID::EnterBuildingEditorMode);
    engine::Node* slope = world.CreateNode("Slope");
    slope->SetLayer(kTerrainLayer);
    slope->SetPosition({ 100, 0, 0 });
    // Tilted by 20 degrees, the 40-unit box rises about 20 * sin 20 = 6.8 above its centre on one
    // side and falls as far on the other, so the house cannot stand level on it.
    slope->SetRotation(engine::EulerToQuat({ 0, 0, 20 }));
    slope->AddComponent<engine::BoxCollider>()->size = { 40, 1, 40 };
    LoadNow(1, "HouseB");
    DragTo({ 100, 0, 0 }, false);
    EXPECT_FALSE(module->HandBuilding()->IsCanPlacement);
    EXPECT_EQ(ColorOf(*module->HandBuilding()), module->Red());
    // The finger is still down from the drag above, so this carries the same building off the
    // slope, which reaches to about x = 81, onto level ground.
    inject->TouchMove(0, Screen({ -50, 0, 0 }));
    Step(2);
    EXPECT_TRUE(module->HandBuilding()->IsCanPlacement);
    EXPECT_EQ(ColorOf(*module->HandBuilding()), module->Green());
}

TEST_F(Loaded, FirstBuildingOfAFreeRegionTakesItsPoseTheSecondKeepsItsPlace)
{
    Open();
    Send(QEventID::EnterBuildingEditorMode);
    PlaceAt(1, "HouseA", { 0, 0, 0 });
    // The last field tells whether the region already held a building. With false, the building
    // moves to the region's own pose at (30, 0, 30), turned by 90 degrees.
    Send(QEventID::RegionIsOccupied, QBody(std::make_shared<RegionOccupyInfo>(RegionOccupyInfo { "AreaA", "HouseA", false })));
    Step(6); // 0.12 s
    engine::Node* root = Placed(1)->CursorOnBuilding.Get();
    EXPECT_NEAR(glm::distance(root->GetPosition(), glm::vec3(30, 0, 30)), 0.0f, 1e-3f);
    EXPECT_NEAR(engine::QuatToEuler(root->GetRotation()).y, 90.0f, 0.1f);
    EXPECT_EQ(Count("8004"), 1);
    PlaceAt(2, "HouseA", { -60, 0, 0 });
    // With true, the second building stays where the finger left it. The 8004 message goes out in
    // both cases, so its count reaches 2.
    Send(QEventID::RegionIsOccupied, QBody(std::make_shared<RegionOccupyInfo>(RegionOccupyInfo { "AreaA", "HouseA", true })));
    Step(6);
    EXPECT_NEAR(Placed(2)->CursorOnBuilding.Get()->GetPosition().x, -60, 0.5f);
    EXPECT_EQ(Count("8004"), 2);
}

TEST_F(Loaded, TapPicksAPlacedBuildingUpOnlyInEditorModeAndNotOverAHand)
{
    Open();
    Send(QEventID::EnterBuildingEditorMode);
    PlaceAt(1, "HouseA", { 0, 0, 0 });
    // The hit is built by hand and passed straight to the callback, so no tap has to find the
    // house on the screen.
    engine::RaycastHit hit;
    hit.collider = Placed(1)->Building.Get()->GetComponent<engine::MeshCollider>();
    LoadNow(2, "HouseA");
    // Building 2 occupies the hand, so this tap is ignored; taking 1 up as well would leave two
    // buildings competing for one hand.
    module->CatchRaycastSuccessCallback(hit);
    EXPECT_EQ(module->HandBuilding()->BuildingID, 2);
    EXPECT_NE(Placed(1), nullptr);
    // Setting 2 down empties the hand. The same hit now moves building 1 from the placed table
    // back into the hand, starting again at CREATOR.
    DragTo({ 60, 0, 0 });
    module->CatchRaycastSuccessCallback(hit);
    EXPECT_EQ(Count("9056"), 1);
    EXPECT_EQ(Placed(1), nullptr);
    EXPECT_EQ(module->HandBuilding()->BuildingID, 1);
    EXPECT_EQ(module->HandBuilding()->BuildingStatus, Status::CREATOR);
    EXPECT_TRUE(log.Has(engine::LogType::Info, "移除建筑物为:1"));
    // Building 1 is set down again so that there is something to tap after editor mode ends. The
    // count of 9056 staying at 1 shows that the last tap did nothing.
    DragTo({ 0, 0, 40 });
    Send(QEventID::ExitBuildingEditorMode);
    hit.collider = Placed(1)->Building.Get()->GetComponent<engine::MeshCollider>();
    module->CatchRaycastSuccessCallback(hit);
    EXPECT_EQ(Count("9056"), 1);
}

TEST_F(Loaded, EditorModeRepliesOnceAndLeavingSavesWithTheBarsEntries)
{
    Open();
    Send(QEventID::EnterBuildingEditorMode);
    // Entering twice must not answer the host twice, hence the single reply expected below.
    Send(QEventID::EnterBuildingEditorMode);
    EXPECT_EQ(replies, std::vector<std::string> { "1110#@1" });
    PlaceAt(1, "HouseA", { 10, 0, 10 });
    // The receiver answers by filling the list carried in the message body, which the module then
    // reads. These unplaced entries are saved behind the placed buildings, with IsBuild false and
    // a zero position.
    QMsgCenter::Instance()->RegisterEvent(QEventID::GetUnFinishedBuildList, OnEvent::Make(this, "bar", [](int, QMsg* msg) {
        auto list = msg->Body.Share<std::vector<BuildItemUI>>();
        BuildItemUI entry;
        entry.BuildID = 9;
        entry.BuildBIMTag = "HouseB";
        entry.BuildType = 102;
        list->push_back(entry);
    }));
    std::shared_ptr<BuildingData> saved;
    QMsgCenter::Instance()->RegisterEvent(QEventID::SaveBuildingsData, OnEvent::Make(this, "9076s", [&](int, QMsg* msg) {
        saved = msg->Body.Share<BuildingData>();
    }));
    // Cleared so that the counts of 9075 and 9057 cover the exit alone.
    trace.clear();
    Send(QEventID::ExitBuildingEditorMode);
    EXPECT_EQ(replies.back(), R"(1107#@{"BuildingState":true,"ExceptionBuildingID":0})");
    EXPECT_EQ(module->CurBuildingMode(), BuildingMode::NORMAL);
    ASSERT_NE(saved, nullptr);
    ASSERT_EQ(saved->BuildingItemDataList.size(), 2u);
    EXPECT_TRUE(saved->BuildingItemDataList[0].IsBuild);
    EXPECT_NEAR(saved->BuildingItemDataList[0].Position.x, 10, 0.5f);
    EXPECT_EQ(saved->BuildingItemDataList[0].PlaceAreaName, "AreaA");
    EXPECT_FALSE(saved->BuildingItemDataList[1].IsBuild);
    EXPECT_EQ(saved->BuildingItemDataList[1].BuildingID, 9);
    EXPECT_EQ(saved->BuildingItemDataList[1].Position, glm::vec3(0.0f));
    EXPECT_EQ(Count("9075"), 1);
    EXPECT_EQ(Count("9057"), 1);
    // Back to normal rendering, no observers.
    EXPECT_EQ(ColorOf(*Placed(1)), kHouseColor);
    // Overlap watching and the mesh collider serve editing, so leaving removes the one and
    // disables the other.
    EXPECT_EQ(Placed(1)->Building.Get()->GetComponent<BuildingColiderTrigger>(), nullptr);
    EXPECT_FALSE(Placed(1)->Building.Get()->GetComponent<engine::MeshCollider>()->IsEnabled());
}

TEST_F(Loaded, LeavingWithAnOverlapFliesTheCameraAndStaysInEditorMode)
{
    PlaceOverlappingPair();
    ASSERT_TRUE(Placed(1)->IsContract);
    replies.clear();
    trace.clear();
    // An overlap turns the exit down: the mode stays EDITOR, no reply is sent and nothing is
    // saved.
    Send(QEventID::ExitBuildingEditorMode);
    EXPECT_EQ(module->CurBuildingMode(), BuildingMode::EDITOR);
    EXPECT_TRUE(replies.empty());
    EXPECT_EQ(Count("9076"), 0);
    ASSERT_EQ(Count("8004"), 1);
    auto* flight = bodies.back().As<CameraAnimationData>();
    // The buildings stand at x = 0 and x = 3, so a tolerance of 0.5 tells which of them the camera
    // flies to.
    EXPECT_NEAR(flight->position.x, 0, 0.5f);
    EXPECT_FALSE(flight->bSaveData);
}

TEST_F(Loaded, LeavingDropsAnUnplacedHandInCreatorOrMove)
{
    Open();
    Send(QEventID::EnterBuildingEditorMode);
    LoadNow(1, "HouseA");
    DragTo({ 0, 0, 0 }, false); // finger still down: MOVE
    Send(QEventID::ExitBuildingEditorMode);
    EXPECT_EQ(Count("9053 1"), 1);
    EXPECT_EQ(module->HandBuilding(), nullptr);
    EXPECT_EQ(module->CurBuildingMode(), BuildingMode::NORMAL);
    Send(QEventID::EnterBuildingEditorMode);
    LoadNow(2, "HouseA");
    // A hand building still in CREATOR is destroyed on cancel as well, but without the 9053
    // message that the exit sent for building 1.
    Send(QEventID::CancleBuildingEditorMode);
    EXPECT_EQ(Count("9053 2"), 0);
    Step(2);
    EXPECT_EQ(world.Find("2"), nullptr);
    EXPECT_EQ(world.Find("1"), nullptr);
}

TEST_F(Loaded, RemovedBuildingLeavesItsNeighboursObstacleLists)
{
    PlaceOverlappingPair();
    ASSERT_EQ(Placed(1)->ObstacleList, std::vector<int> { 2 });
    auto info = std::make_shared<BuildingPlacementInfo>(2, Placed(2)->CursorOnBuilding.Get(), "AreaA", "HouseA", 101, false);
    Send(QEventID::CanclePlaceBuilding, QBody(info));
    EXPECT_EQ(Placed(2), nullptr);
    EXPECT_TRUE(Placed(1)->ObstacleList.empty());
    EXPECT_FALSE(Placed(1)->IsContract);
    // The exit goes through now. With a stale id 2 left in the list of building 1, it would be
    // refused as in the overlap test.
    Send(QEventID::ExitBuildingEditorMode);
    EXPECT_EQ(module->CurBuildingMode(), BuildingMode::NORMAL);
}

TEST_F(Loaded, ToggleShowsOnlyForOne)
{
    Open();
    Send(QEventID::EnterBuildingEditorMode);
    PlaceAt(1, "HouseA", { 0, 0, 0 });
    Send(QEventID::ExitBuildingEditorMode);
    engine::Node* root = Placed(1)->CursorOnBuilding.Get();
    // The order matters: "2" follows a shown state and so has to hide actively, and the last "1"
    // proves that an unreadable text does not lock the buildings away.
    for (auto [text, shown] : std::vector<std::pair<std::string, bool>> { { "0", false }, { "1", true }, { "2", false },
             { "x", false }, { "1", true } }) {
        Send(QEventID::ToggleBuildingState, text);
        EXPECT_EQ(root->ActiveSelf(), shown) << text;
    }
}

TEST_F(Loaded, FocusOnAPlacedBuildingOrLogsTheUnknownId)
{
    Open();
    Send(QEventID::EnterBuildingEditorMode);
    PlaceAt(1, "HouseB", { 10, 0, 0 });
    Send(QEventID::FoucsOnFinishedBuild, QBody(1));
    ASSERT_EQ(Count("8005"), 1);
    auto* flight = bodies.back().As<CameraAnimationData>();
    EXPECT_EQ(flight->distance, 50.0f);
    EXPECT_EQ(flight->rotation.x, 60.0f);
    Send(QEventID::FoucsOnFinishedBuild, QBody(3));
    EXPECT_TRUE(HasError("未找到对应聚焦的建筑ID：3"));
}

TEST_F(Loaded, DisposeRemovesTheTapActionAndStopsRestores)
{
    std::vector<int> camera;
    // Registered before Open so that both messages are caught, whether they are sent while opening
    // or while closing.
    for (int id : { 8007, 8009 })
        QMsgCenter::Instance()->RegisterEvent(id, OnEvent::Make(this, "c" + std::to_string(id), [&](int e, QMsg*) {
            camera.push_back(e);
        }));
    Open("[" + Saved(11, "HouseA", { 0, 0, 0 }) + "]");
    EXPECT_EQ(module->TimeMachine()->RequestCount(), 1u);
    // The restore of building 11 is still waiting for its model here. Disposal has to withdraw
    // that load, or the late answer would add a building to a closed module.
    module->DisposeViewModule();
    EXPECT_EQ(camera, (std::vector<int> { 8007, 8009 }));
    EXPECT_TRUE(loader->pending.empty());
    Finish();
    EXPECT_EQ(Count("9049 11 add"), 0);
}

TEST_F(Loaded, TintsGoToPerInstanceCopiesNotTheSharedMaterial)
{
    Open();
    Send(QEventID::EnterBuildingEditorMode);
    LoadNow(1, "HouseA");
    ASSERT_FALSE(module->HandBuilding()->Mats.empty());
    EXPECT_NE(module->HandBuilding()->Mats[0], SharedHouseMaterial());
    EXPECT_EQ(ColorOf(*module->HandBuilding()), module->Green());
    EXPECT_EQ(SharedHouseMaterial()->GetColor("_Color"), kHouseColor);
    // The original colours are kept beside the copies, since the tint overwrites _Color and
    // leaving the editor has to put them back.
    EXPECT_EQ(*module->HandBuilding()->m_MatColorList, std::vector<engine::Color> { kHouseColor });
}
