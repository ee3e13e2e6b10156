/*
 * Tests the bar from which buildings are dragged into the layout, from loading its panel to
 * saving, cancelling and deleting. The fixture builds the panel in code, hands the module a list
 * of structures and enters editor mode; the tests then act on entries or send the messages other
 * modules would send. Results are read from the bar's entries and from the trace and bodies the
 * base fixture records for outgoing events. Since bodies.back() is simply the last recorded event,
 * it has to be read before anything else is sent.
 */
#include "EditorStateFixture.h"

#include "layout_editor/GISBuildingEditorUIModule.h"
#include "layout_editor/GISBuildingEditorUIPresent.h"

#include "engine/World.h"

using namespace editorstate;

namespace {

// Status 1 makes the first structure start as placed and status 2 leaves the second free to drag.
// The third has a type for which no entry can be made, to show that one bad record is logged and
// does not stop the others.
const char* kProposed = R"({"result":[
  {"proposed_structures_id":11,"proposed_structures_bim_flag":5,"bim_structure_name":"项目部一","bim_structure_type":101,
   "proposed_structures_status":1,"proposed_structures_bim_tag":"HouseA"},
  {"proposed_structures_id":12,"proposed_structures_bim_flag":6,"bim_structure_name":"拌合站一","bim_structure_type":102,
   "proposed_structures_status":2,"proposed_structures_bim_tag":"HouseB"},
  {"proposed_structures_id":13,"bim_structure_type":106,"proposed_structures_status":2}]})";

struct EditorBar : EditorStateFixture {
    GISBuildingEditorUIModule* module = nullptr;
    GISBuildingEditorUIPresent* present = nullptr;
    UI_BuildingEditorGroup* bar = nullptr;

    // Builds one item template. The names and nesting matter, since the tests reach the label
    // through the path Btn/BuildName; the item starts inactive because it serves only as a pattern
    // to copy.
    engine::Node* Item(engine::Node* content, const char* name)
    {
        engine::Node* item = UINode(name, content);
        item->SetActive(false);
        engine::Node* btn = UINode("Btn", item);
        btn->AddComponent<engine::ui::Image>();
        btn->AddComponent<engine::ui::Button>();
        btn->AddComponent<engine::ui::EventTrigger>();
        UINode("Icon", btn)->AddComponent<engine::ui::Image>();
        UINode("BuildName", btn)->AddComponent<engine::ui::Text>();
        UINode("Close", item)->AddComponent<engine::ui::Button>();
        return item;
    }

    void SetUp() override
    {
        EditorStateFixture::SetUp();
        // Registered before the module is made, so that the panel is there when the module asks
        // the loader for it.
        loader->prefabs["UI_BuildingEditorGroup"] = [this](engine::World&) {
            engine::Node* panel = UINode("UI_BuildingEditorGroup", nullptr);
            for (const char* name : { "SaveBtn", "CancleBtn" }) {
                engine::Node* button = UINode(name, panel);
                button->AddComponent<engine::ui::Button>();
                UINode("Text", button)->AddComponent<engine::ui::Text>();
            }
            engine::Node* templates = UINode("Templates", panel);
            for (const char* name : { "GJJGC", "CLKF", "ZYKF", "XMB", "BHZ" })
                Item(templates, name);
            UINode("Content", panel);
            return panel;
        };
        module = MakeModule<GISBuildingEditorUIModule>("GISBuildingEditorUIPresent");
        present = dynamic_cast<GISBuildingEditorUIPresent*>(module->ViewModulePresent());
        ASSERT_NE(present, nullptr);
        // Loading takes some frames: Finish() is called before each look at the present, for at
        // most 10 steps. The assertion stops the set-up if no panel arrives, as bar would be null
        // below.
        ASSERT_TRUE(StepUntil([&] {
            Finish();
            return present->EditorUI() != nullptr;
        }, 10));
        bar = present->EditorUI();
        // Loading alone must not show the bar; it appears on the editor mode event at the end of
        // this set-up.
        EXPECT_FALSE(bar->GetNode()->ActiveSelf());
        auto proposed = std::make_shared<QueryProjectLibraryProposedStructuresResponse>();
        proposed->ReadJson(nlohmann::json::parse(kProposed));
        module->OnViewInternalConditionFinished(IC::BIM_CONFIG_LOADED, true, {});
        module->OnViewInternalConditionFinished(IC::GIS_BUILDINGS_DATA, true, QBody(proposed));
        Send(QEventID::EnterBuildingEditorMode);
    }

    // Uses at(), so a missing id throws and fails the test instead of adding an empty entry.
    const BuildItemUI& Entry(int id) const { return bar->BuildUIDic().at(id); }
    float IconAlpha(int id) const { return Entry(id).BuildIcron.Get()->GetComponent<engine::ui::Image>()->color().w; }
    bool DeleteShown(int id) const { return Entry(id).CloseBtn.Get()->ActiveSelf(); }
    // Calls the trigger's handler directly, so neither a pointer position nor a raycast plays a
    // part; the drag is begun but not ended here.
    void Drag(int id)
    {
        engine::ui::PointerEventData e;
        Entry(id).BuildBtn.Get()->GetComponent<engine::ui::EventTrigger>()->OnBeginDrag(e);
    }
    void Tap(int id)
    {
        engine::ui::PointerEventData e;
        Entry(id).BuildBtn.Get()->GetComponent<engine::ui::EventTrigger>()->OnPointerClick(e);
    }
    // Plays the placement module's success message. The type is 101 for any id, so tests must not
    // draw conclusions from it.
    void Placed(int id) { Send(QEventID::PlaceBuildingOnGround, QBody(std::make_shared<BuildingPlacementInfo>(id, nullptr, "", "", 101, true))); }
    void AddHostItem(int type, const char* name)
    {
        // The host sends building_id 0, and the bar has to give the item an id of its own. The
        // name is pasted into the JSON unescaped, so it must not contain quotes or backslashes.
        Send(QEventID::AddNewBuildItem,
            QBody(std::string(R"({"building_id":0,"building_type":)") + std::to_string(type) + R"(,"building_name":")" + name
                + R"(","building_bim_tag":"HouseC","building_structures_id":8})"));
    }
    // The confirmation the bar asked for, answered.
    void Confirm(int result)
    {
        ASSERT_FALSE(bodies.empty());
        // Share() gives null when the last recorded body is of another type, which means that no
        // dialog was asked for just before.
        auto cmd = bodies.back().Share<AlertDiaglogCmd>();
        ASSERT_NE(cmd, nullptr);
        // Runs the callback as the dialog would: 1 agrees, 0 declines.
        cmd->DialogCallback(result);
    }
    std::vector<engine::Node*> Order() const
    {
        std::vector<engine::Node*> nodes;
        for (engine::Node* child : bar->Content.Get()->GetNode()->Children())
            nodes.push_back(child);
        return nodes;
    }
};

} // namespace

TEST_F(EditorBar, OpensHiddenShowsOnEditorModeAndListsTheStructures)
{
    EXPECT_TRUE(bar->GetNode()->ActiveSelf());
    EXPECT_EQ(bar->BuildUIDic().size(), 2u);
    EXPECT_TRUE(Logged(engine::LogType::Error, "生成待建建筑物UI失败 :106"));
    EXPECT_EQ(Entry(11).BuildName, "项目部一");
    // The structures id comes from the flag field of the record, 5 here, and not from the
    // structure's own id 11.
    EXPECT_EQ(Entry(11).StructuresID, 5);
    EXPECT_EQ(Entry(12).Item.Get()->Find("Btn/BuildName")->GetComponent<engine::ui::Text>()->text(), "拌合站一");
    EXPECT_EQ(bar->SaveBtn.Get()->GetNode()->Find("Text")->GetComponent<engine::ui::Text>()->text(), "保存");
}

TEST_F(EditorBar, PlacedItemIsDimmedWithoutDeleteFocusesOnTapAndDoesNotDrag)
{
    // The dimming is compared with the button's own disabled alpha, so a change of the colour
    // defaults does not break the test.
    const float disabled = Entry(11).BuildBtn.Get()->GetComponent<engine::ui::Button>()->colors.disabledColor.w;
    EXPECT_FLOAT_EQ(IconAlpha(11), disabled);
    EXPECT_FALSE(DeleteShown(11));
    EXPECT_FLOAT_EQ(IconAlpha(12), 1.0f);
    EXPECT_TRUE(DeleteShown(12));
    Tap(11);
    Drag(11);
    Tap(12);
    // Of the three actions only the tap on the placed item sends something; dragging a placed item
    // and tapping a free one stay silent.
    EXPECT_EQ(trace, std::vector<std::string> { "9082 11" });
    EXPECT_FALSE(bar->DragLock());
}

// The parameter is the number of the event that answers the drag; the switch in the test sends the
// matching message.
class DragUnlock : public EditorBar, public ::testing::WithParamInterface<int> { };

TEST_P(DragUnlock, SecondDragIsLockedUntilThePlacementModuleAnswers)
{
    Drag(12);
    ASSERT_EQ(trace, std::vector<std::string> { "9047 12" });
    auto load = bodies.back().Share<CommandLoadBuild>();
    EXPECT_EQ(load->building_bim_tag, "HouseB");
    EXPECT_EQ(load->building_type, 102);
    EXPECT_EQ(load->building_structures_id, 6);
    Drag(12);
    EXPECT_TRUE(Logged(engine::LogType::Info, "拖拽已经上锁！"));
    // The second drag is refused with a log entry, so the load command has still gone out just
    // once.
    EXPECT_EQ(Count("9047 12"), 1);
    switch (GetParam()) {
    case 9049: Placed(12); break;
    case 9053: Send(QEventID::CancleMovingBuilding, QBody(12)); break;
    case 9054:
        Send(QEventID::CanclePlaceBuilding, QBody(std::make_shared<BuildingPlacementInfo>(12, nullptr, "", "", 102, false)));
        break;
    }
    EXPECT_FALSE(bar->DragLock());
    // All three answers release the lock, but only 9049 reports success and leaves the item marked
    // as placed.
    EXPECT_EQ(Entry(12).BuildState, GetParam() == 9049);
}

INSTANTIATE_TEST_SUITE_P(Answers, DragUnlock, ::testing::Values(9049, 9053, 9054));

TEST_F(EditorBar, DragLockEndsWhenTheBarHides)
{
    Drag(12);
    // No answer came for the drag, so without a reset on hiding the bar would come back with
    // dragging blocked.
    bar->GetNode()->SetActive(false);
    bar->GetNode()->SetActive(true);
    EXPECT_FALSE(bar->DragLock());
}

TEST_F(EditorBar, CancelRestoresPlacedItemsAlsoAfterARefusedSave)
{
    Drag(12);
    Placed(12);
    EXPECT_FALSE(DeleteShown(12));
    // Nobody hides the bar: the leave was refused and the session goes on.
    bar->OnSave();
    EXPECT_EQ(Count("9052"), 1);
    // The save has been sent, but the id stays listed as long as the bar is visible; the cancel
    // below needs it to know which item to put back.
    EXPECT_EQ(bar->TempList(), std::vector<int> { 12 });
    bar->OnCancle();
    EXPECT_FALSE(Entry(12).BuildState);
    EXPECT_TRUE(DeleteShown(12));
    EXPECT_FLOAT_EQ(IconAlpha(12), 1.0f);
    EXPECT_TRUE(bar->TempList().empty());
    EXPECT_EQ(Count("9051"), 1);
    // On cancel the bar hides itself, whereas on save it waits for someone else to do so.
    EXPECT_FALSE(bar->GetNode()->ActiveSelf());
}

TEST_F(EditorBar, SaveHiddenByTheLeaveForgetsThePlacedIds)
{
    // Plays the part of whoever accepts the leave: the event carries a handle to the bar's node,
    // and hiding it inside OnSave() is what clears the list. No Step() is needed in between.
    QMsgCenter::Instance()->RegisterEvent(QEventID::ExitBuildingEditorMode, OnEvent::Make(this, "leave", [](int, QMsg* msg) {
        if (auto* node = msg->Body.As<engine::Handle<engine::Node>>())
            node->Get()->SetActive(false);
    }));
    Placed(12);
    bar->OnSave();
    EXPECT_TRUE(bar->TempList().empty());
}

TEST_F(EditorBar, HostItemsGetNegativeIdsOnTopTheLaterFirst)
{
    AddHostItem(103, "钢筋一");
    AddHostItem(105, "炸药一");
    // Ids of host items count down from -100, which keeps them apart from the positive ids of the
    // back end.
    EXPECT_EQ(Entry(-100).BuildType, 103);
    EXPECT_EQ(Entry(-101).BuildType, 105);
    EXPECT_EQ(Entry(-101).StructuresID, 8);
    std::vector<engine::Node*> order = Order();
    ASSERT_GE(order.size(), 4u);
    // Each new host item goes to the top, so the second one pushes the first down, and the two
    // listed structures follow.
    EXPECT_EQ(order[0], Entry(-101).Item.Get());
    EXPECT_EQ(order[1], Entry(-100).Item.Get());
    // The counter itself is positive and holds the next number: after -100 and -101 it stands at
    // 102.
    EXPECT_EQ(bar->TempIdenty(), 102);
}

TEST_F(EditorBar, ConfirmedDeletionSendsTheIdAndAHostItemGoesOnlyLocally)
{
    bar->OnDeleteItem(12);
    ASSERT_EQ(trace.back(), "18000");
    auto cmd = bodies.back().Share<AlertDiaglogCmd>();
    EXPECT_EQ(cmd->DialogTitle, "建筑删除");
    EXPECT_EQ(cmd->DialogContent, "是否删除拌合站一");
    Confirm(0);
    EXPECT_TRUE(bar->BuildUIDic().contains(12));
    // Declining sent no recorded event, so the last body is still the same dialog and can be
    // answered again.
    Confirm(1);
    EXPECT_FALSE(bar->BuildUIDic().contains(12));
    EXPECT_EQ(Count("9078 12"), 1);

    AddHostItem(103, "钢筋一");
    bar->OnDeleteItem(-100);
    Confirm(1);
    EXPECT_FALSE(bar->BuildUIDic().contains(-100));
    // The back end does not know an item with a temporary id, so deleting it removes the entry and
    // sends nothing.
    EXPECT_EQ(Count("9078 -100"), 0);
}

TEST_F(EditorBar, DialogAnswerAfterTheBarClosedChangesNothing)
{
    bar->OnDeleteItem(12);
    // The command is kept alive by the test while the bar goes away, as an open dialog would do;
    // its callback must therefore cope with the bar being gone.
    auto cmd = bodies.back().Share<AlertDiaglogCmd>();
    module->DisposeViewModule();
    Step();
    cmd->DialogCallback(1);
    EXPECT_EQ(Count("9078 12"), 0);
}

TEST_F(EditorBar, LanguageChangeRelabelsItemsByType)
{
    bar->OnSystemLanguageChanged(LanguageId::Chinese);
    // The label falls back to the name of the type, so the given name 项目部一 is replaced by 项目部.
    EXPECT_EQ(Entry(11).Item.Get()->Find("Btn/BuildName")->GetComponent<engine::ui::Text>()->text(), "项目部");
    EXPECT_EQ(Entry(12).Item.Get()->Find("Btn/BuildName")->GetComponent<engine::ui::Text>()->text(), "拌合站");
}

TEST_F(EditorBar, UnplacedItemsAreHandedOutAndSavedHostItemsTakeTheBackEndsId)
{
    AddHostItem(103, "钢筋一");
    // The receiver fills this shared list in place. It gets 12 and -100, while 11 is left out
    // because it is already placed.
    auto list = std::make_shared<std::vector<BuildItemUI>>();
    Send(QEventID::GetUnFinishedBuildList, QBody(list));
    EXPECT_EQ(list->size(), 2u);
    auto answer = std::make_shared<UploadProjectLibraryProposedStructuresResponse>();
    // The pair holds the new id first and the temporary one second; the entry moves from key -100
    // to 900 and its BuildID changes with it.
    answer->result.push_back({ 900, -100 });
    Send(QEventID::OnSaveBuildingsData, QBody(answer));
    EXPECT_FALSE(bar->BuildUIDic().contains(-100));
    EXPECT_EQ(Entry(900).BuildID, 900);
    bar->OnDeleteItem(900);
    Confirm(1);
    // With a back-end id the item is no longer local, so this deletion is sent, unlike that of an
    // unsaved host item.
    EXPECT_EQ(Count("9078 900"), 1);
}
