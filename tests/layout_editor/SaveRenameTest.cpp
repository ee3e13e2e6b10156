/*
 * Checks that a building placed under a temporary id takes the id given in the answer to a save.
 * Each test places item -100 in an editor session, leaves the session so that it uploads, and
 * sends an answer that maps -100 to 900. The uploads list keeps the body of each SaveBuildingsData
 * message, so the ids of successive saves can be compared.
 */
#include "PlacementFixture.h"

using namespace placementtest;

namespace {

struct SaveRename : PlacementFixture {
    std::vector<std::shared_ptr<BuildingData>> uploads;
    void SetUp() override
    {
        PlacementFixture::SetUp();
        // Only records the upload and never answers it, so a test chooses when the answer arrives
        // by calling AnswerSave.
        QMsgCenter::Instance()->RegisterEvent(QEventID::SaveBuildingsData, OnEvent::Make(this, "9076s", [this](int, QMsg* msg) {
            uploads.push_back(msg->Body.Share<BuildingData>());
        }));
    }
    // A host item (-100) placed in an editor session that is then saved.
    void SaveHostItem()
    {
        Open();
        Send(QEventID::EnterBuildingEditorMode);
        Load(-100, "HouseA");
        Finish();
        DragTo({ 10, 0, 10 });
        ASSERT_NE(Placed(-100), nullptr);
        Send(QEventID::ExitBuildingEditorMode);
    }
    void AnswerSave()
    {
        auto answer = std::make_shared<UploadProjectLibraryProposedStructuresResponse>();
        // New id first, old id second: 900 replaces -100.
        answer->result.push_back({ 900, -100 });
        Send(QEventID::OnSaveBuildingsData, QBody(answer));
    }
    void SaveSession()
    {
        Send(QEventID::EnterBuildingEditorMode);
        Send(QEventID::ExitBuildingEditorMode);
    }
};

} // namespace

TEST_F(SaveRename, SecondSaveOfAHostItemCarriesTheBackEndsId)
{
    SaveHostItem();
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0]->BuildingItemDataList.at(0).BuildingID, -100);
    AnswerSave();
    EXPECT_EQ(Placed(-100), nullptr);
    ASSERT_NE(Placed(900), nullptr);
    EXPECT_EQ(Placed(900)->BuildingID, 900);
    EXPECT_EQ(Placed(900)->CursorOnBuilding.Get()->GetName(), "900");

    // Nothing is edited in this session, yet leaving it uploads again, and its single entry must
    // carry 900.
    SaveSession();
    ASSERT_EQ(uploads.size(), 2u);
    ASSERT_EQ(uploads[1]->BuildingItemDataList.size(), 1u);
    EXPECT_EQ(uploads[1]->BuildingItemDataList[0].BuildingID, 900);
}

TEST_F(SaveRename, RenamedBuildingSurvivesACancelledSession)
{
    SaveHostItem();
    // The answer comes while the next session is open: its snapshot is renamed too.
    Send(QEventID::EnterBuildingEditorMode);
    AnswerSave();
    EXPECT_NE(module->TimeMachine()->SnapShots().get(900), nullptr);
    Send(QEventID::CancleBuildingEditorMode);
    Finish();
    Step(2);
    ASSERT_NE(Placed(900), nullptr);
    EXPECT_NE(Placed(900)->CursorOnBuilding.Get(), nullptr);
}
