/*
 * Checks that a saved layout is rebuilt, that cancelling an edit returns to the earlier state, and
 * that a saved pose survives closing and reopening. Missing models are loaded asynchronously, so a
 * restore is complete only when its last load has been answered, by success or by failure. Tests
 * therefore look at the state both before and after Finish. Saved entries that cannot be used are
 * logged or skipped without holding up the rest.
 */
#include "PlacementFixture.h"

using namespace placementtest;

namespace {

struct Restore : PlacementFixture {
    void PlaceAt(int id, const char* tag, const glm::vec3& p)
    {
        Load(id, tag);
        Finish();
        DragTo(p);
    }
};

} // namespace

TEST_F(Restore, SavedLayoutIsRebuiltInRecoveryWithItsStepOrders)
{
    // Four kinds of entry: 11 is plain, 12 carries the flag that brings back COMPLEX and a Param,
    // 13 has status 2 and is skipped, and 14 names a type that is not configured. That leaves two
    // loads.
    std::string results = "[" + Saved(11, "HouseA", { 10, 0, 5 }) + "," + Saved(12, "HouseC", { -20, 0, 0 }, 1, true)
        + "," + Saved(13, "HouseA", { 0, 0, 0 }, 2) + "," + Saved(14, "Unknown", { 0, 0, 0 }) + "]";
    Open(results);
    EXPECT_TRUE(HasError("SpwanBuildingsFromData 请在配置文件中，配置当前建筑信息 : Unknown"));
    EXPECT_EQ(loader->pending.size(), 2u);
    Finish();
    ASSERT_NE(Placed(11), nullptr);
    ASSERT_NE(Placed(12), nullptr);
    EXPECT_EQ(Placed(13), nullptr);
    EXPECT_EQ(Placed(11)->BuildingStatus, Status::RECOVERY);
    EXPECT_EQ(Placed(11)->CursorOnBuilding.Get()->GetName(), "11");
    EXPECT_EQ(Placed(11)->CursorOnBuilding.Get()->GetPosition(), glm::vec3(10, 0, 5));
    EXPECT_EQ(Placed(12)->RayCheckStatus, RaycastCheckStatus::COMPLEX);
    EXPECT_NE(Placed(12)->Param, nullptr);
    EXPECT_EQ(Placed(11)->Param, nullptr);
    EXPECT_FALSE(Placed(11)->Building.Get()->GetComponent<engine::MeshCollider>()->IsEnabled());
    EXPECT_EQ(Count("9049 11 add"), 1);
    EXPECT_TRUE(log.Has(engine::LogType::Info, "场景恢复完成"));
    // 9057, then one step order for 11, 12 and the unknown 14 (not for the skipped 13).
    auto at = std::find(trace.begin(), trace.end(), "9057");
    ASSERT_NE(at, trace.end());
    // Counting from 9057 onwards proves the order as well as the number: the step orders follow
    // the end of the restore.
    EXPECT_EQ(std::count(at, trace.end(), "9067"), 3);
    // Orders go out in the sequence of the saved list, so the last one belongs to 14, which gets
    // its order although no model was loaded for it.
    auto* step = bodies.back().As<SchemePlaneData>();
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->BuildID, 14);
    EXPECT_EQ(step->StepName, "基础");
    EXPECT_EQ(step->StepType, 3);
}

TEST_F(Restore, MissingSavedStateIsSkippedWithItsId)
{
    Open(R"([{"proposed_structures_id":21,"proposed_structures_json":"","proposed_structures_status":1,
        "proposed_structures_bim_tag":"HouseA","category_list":[]}])");
    EXPECT_TRUE(log.Has(engine::LogType::Info, "保存的建筑状态数据为空！:21"));
    EXPECT_EQ(Count("9057"), 1);
    EXPECT_EQ(Count("9067"), 0);
}

TEST_F(Restore, NoSavedLayoutRestoresNothing)
{
    // The second argument reports the query as failed, so no restore runs and 9057 is not sent,
    // unlike with an empty but successful list.
    Open("[]", false);
    EXPECT_TRUE(HasError("拟建接口获取建筑相关信息错误!"));
    EXPECT_EQ(Count("9057"), 0);
}

TEST_F(Restore, RefusedModelNameLoadsNothing)
{
    std::string bad = Saved(31, "HouseA", { 0, 0, 0 });
    // The saved state is JSON text inside JSON, so its quotes are escaped. Just the inner tag is
    // swapped while the outer one still says HouseA, which shows that the name to load comes from
    // the saved state.
    bad.replace(bad.find("\\\"BuildBIMTag\\\":\\\"HouseA\\\""), std::string("\\\"BuildBIMTag\\\":\\\"HouseA\\\"").size(),
        "\\\"BuildBIMTag\\\":\\\"../x\\\"");
    Open("[" + bad + "]");
    EXPECT_TRUE(HasError("Refused asset name: ../x"));
    EXPECT_TRUE(loader->pending.empty());
    EXPECT_TRUE(log.Has(engine::LogType::Info, "场景恢复完成"));
}

TEST_F(Restore, FinishesAtOnceWithNothingMissingAndAfterTheLastAnswerOtherwise)
{
    Open();
    EXPECT_TRUE(log.Has(engine::LogType::Info, "场景恢复完成"));
    log.Clear();
    Send(QEventID::EnterBuildingEditorMode);
    // Without its prefab, HouseB also fails in the second restore, where Finish gives the answers.
    loader->prefabs.erase("HouseB");
    BuildingItem a, b;
    a.BuildingID = 41;
    a.BuildBIMTag = "HouseA";
    b.BuildingID = 42;
    b.BuildBIMTag = "HouseB";
    module->TimeMachine()->TakeSnapShot(a, 5, 10, RaycastCheckStatus::SIMAPLA, 1, -1, nullptr, nullptr, 0);
    module->TimeMachine()->TakeSnapShot(b, 5, 10, RaycastCheckStatus::SIMAPLA, 1, -1, nullptr, nullptr, 0);
    int finished = 0;
    // An empty table of its own makes both snapshots count as missing, so each of them has to be
    // loaded.
    PlacedTable table;
    module->TimeMachine()->RecoverSnapShot(table, {}, {}, [&] { ++finished; });
    ASSERT_EQ(loader->pending.size(), 2u);
    auto first = loader->pending[0];
    auto second = loader->pending[1];
    // The two requests are copied out and the queue is emptied, so that they can be answered one
    // at a time in a chosen order.
    loader->pending.clear();
    first.loaded(MakeHouse(world));
    EXPECT_EQ(finished, 0);
    // A failure counts as an answer too; otherwise one missing model would keep the restore open
    // for good.
    second.failed();
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(HasError("模型恢复失败! :HouseB"));
    EXPECT_TRUE(table.contains(41));
    // A second restore counts only its own loads.
    table.clear();
    module->TimeMachine()->RecoverSnapShot(table, {}, {}, [&] { ++finished; });
    ASSERT_EQ(loader->pending.size(), 2u);
    Finish();
    EXPECT_EQ(finished, 2);
}

TEST_F(Restore, UndoRemovesTheAddedMovesBackTheMovedAndReloadsTheRemoved)
{
    Open("[" + Saved(11, "HouseA", { 10, 0, 10 }) + "," + Saved(12, "HouseA", { -20, 0, -20 }) + "]");
    Finish();
    Send(QEventID::EnterBuildingEditorMode);
    // Move 11 by hand, remove 12, add 13.
    Placed(11)->CursorOnBuilding.Get()->SetPosition({ 60, 0, 60 });
    // The area name is changed along with the pose, so the undo has to bring back both.
    Placed(11)->PlaceAreaName = "Elsewhere";
    Send(QEventID::CanclePlaceBuilding,
        QBody(std::make_shared<BuildingPlacementInfo>(12, Placed(12)->CursorOnBuilding.Get(), "AreaA", "HouseA", 101, false)));
    PlaceAt(13, "HouseA", { -60, 0, 60 });
    ASSERT_NE(Placed(13), nullptr);
    trace.clear();
    replies.clear();
    // Removing 13 and moving 11 back need no model and happen at once. Building 12 has to be
    // loaded again, so the reply and the return to NORMAL wait for it.
    Send(QEventID::CancleBuildingEditorMode);
    EXPECT_EQ(Count("9054 13 back"), 1);
    EXPECT_EQ(Placed(13), nullptr);
    EXPECT_EQ(Count("9049 11 back"), 1);
    EXPECT_EQ(Placed(11)->CursorOnBuilding.Get()->GetPosition(), glm::vec3(10, 0, 10));
    EXPECT_EQ(Placed(11)->PlaceAreaName, "AreaA");
    EXPECT_TRUE(replies.empty()); // still loading 12
    Finish();
    ASSERT_NE(Placed(12), nullptr);
    EXPECT_EQ(Placed(12)->BuildingStatus, Status::RECOVERY);
    EXPECT_EQ(Placed(12)->CursorOnBuilding.Get()->GetName(), "12");
    EXPECT_EQ(replies, std::vector<std::string> { R"(1107#@{"BuildingState":true,"ExceptionBuildingID":0})" });
    EXPECT_EQ(Count("9057"), 1);
    EXPECT_EQ(Count("9076"), 0);
    EXPECT_EQ(module->CurBuildingMode(), BuildingMode::NORMAL);
    // A second session and undo finish too.
    Send(QEventID::EnterBuildingEditorMode);
    // Nothing differs this time, so the undo finishes without a load. The replies are the earlier
    // one, one for entering and one for this cancel, three in all.
    Send(QEventID::CancleBuildingEditorMode);
    EXPECT_EQ(module->CurBuildingMode(), BuildingMode::NORMAL);
    EXPECT_EQ(replies.size(), 3u);
    Step(2);
    EXPECT_EQ(world.Find("13"), nullptr);
}

TEST_F(Restore, SavedPosesComeBackOnReopen)
{
    Open();
    Send(QEventID::EnterBuildingEditorMode);
    PlaceAt(1, "HouseA", { 25, 0, -15 });
    Placed(1)->CursorOnBuilding.Get()->SetRotation(engine::EulerToQuat({ 0, 30, 0 }));
    std::shared_ptr<BuildingData> saved;
    QMsgCenter::Instance()->RegisterEvent(QEventID::SaveBuildingsData, OnEvent::Make(this, "9076s", [&](int, QMsg* msg) {
        saved = msg->Body.Share<BuildingData>();
    }));
    Send(QEventID::ExitBuildingEditorMode);
    ASSERT_NE(saved, nullptr);
    // Item and position are copied out now because disposal destroys the placed building they come
    // from.
    const BuildingItem item = saved->BuildingItemDataList.at(0);
    const glm::vec3 where = Placed(1)->CursorOnBuilding.Get()->GetPosition();
    module->DisposeViewModule();
    Step(2);
    EXPECT_EQ(world.Find("1"), nullptr);

    engine::Node* node = world.CreateNode("Reopened");
    // The fixture's pointer is moved to the new module, so that Open and Placed work on it from
    // here on.
    module = node->AddComponent<Module>();
    module->SetViewModulePresent(19000, engine::ClassRegistry::Instance().Find("GISBuildingPlacementPresent"));
    module->InitViewModule();
    Finish(); // the operator panel's template
    nlohmann::json result = { { "proposed_structures_id", 1 },
        { "proposed_structures_json", CommandText::Dump(WriteJsonRecord(item)) }, { "proposed_structures_status", 1 },
        { "proposed_structures_bim_tag", "HouseA" }, { "category_list", nlohmann::json::array() } };
    Open("[" + result.dump() + "]");
    Finish();
    ASSERT_NE(Placed(1), nullptr);
    engine::Node* root = Placed(1)->CursorOnBuilding.Get();
    // The comparison uses the pose that was really reached and not the requested (25, 0, -15), so
    // the tolerance can be far tighter than a drag would allow.
    EXPECT_NEAR(glm::distance(root->GetPosition(), where), 0.0f, 1e-4f);
    EXPECT_NEAR(engine::QuatToEuler(root->GetRotation()).y, 30.0f, 1e-3f);
}
