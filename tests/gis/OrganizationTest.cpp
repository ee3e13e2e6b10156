/*
 * Drives an organisation chart from JSON text to laid-out boxes and checks each stage through
 * events, as a host would. A tree string goes in with InitOrganization, the manager parses it and
 * asks for a scene change, and the view opens its panel once the success event for that scene
 * arrives. The fixture's listeners collect replies and scene requests in two vectors that the
 * tests compare. Order matters: a refresh needs an earlier init, and the panel exists after the
 * scene event and the asset load have both finished.
 */
#include "../app/PanelFixture.h"

#include "gis/OrganizationManager.h"
#include "gis/OrganizationView.h"
#include "gis/ProjectViewClasses.h"
#include "gis/UI_Node.h"
#include "gis/UI_NodeGroup.h"
#include "gis/UI_Organization.h"

#include "app/APICommandData.h"
#include "app/CommandText.h"
#include "app/SceneType.h"
#include "app/UI_Loading.h"

#include "framework/QMsg.h"
#include "framework/QMsgCenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Leaf(2, 7) gives {"organ_id":2,"organ":"N2","organ_type":7}. There is no "leaves" key, so
// parsing must cope with its absence.
std::string Leaf(int id, int type = 0)
{
    return R"({"organ_id":)" + std::to_string(id) + R"(,"organ":"N)" + std::to_string(id) + R"(","organ_type":)"
        + std::to_string(type) + "}";
}

// The extra text is spliced in straight after the name, so it has to start with its own comma, as
// in ,"bShowChildren":false. An empty list of leaves still writes "leaves":[].
std::string Tree(int id, const std::vector<std::string>& leaves, const std::string& extra = "")
{
    std::string text = R"({"organ_id":)" + std::to_string(id) + R"(,"organ":"N)" + std::to_string(id) + "\"" + extra
        + R"(,"leaves":[)";
    for (size_t i = 0; i < leaves.size(); ++i)
        text += (i ? "," : "") + leaves[i];
    return text + "]}";
}

// A chain of n nested nodes.
std::string Chain(int n)
{
    // Built from the inside out: Chain(3) starts as Leaf(3), is wrapped by node 2 and then by node
    // 1. The depth therefore equals n, and n = 1 skips the loop and stays a bare leaf.
    std::string text = Leaf(n);
    for (int i = n - 1; i >= 1; --i)
        text = Tree(i, { text });
    return text;
}

struct OrganizationTest : paneltest::PanelFixture {
    OrganizationManager* manager = nullptr;
    OrganizationView* view = nullptr;
    std::vector<std::string> replies;
    std::vector<int> scenes;

    void SetUp() override
    {
        paneltest::PanelFixture::SetUp();
        RegisterProjectViewClasses();
        // The prefab is built in code under the name the view loads, and it has to be in the
        // loader before a test opens the panel.
        loader->prefabs["UI_Organization"]
            = [](engine::World& w) { return paneltest::BuildSamplePrefab(w, "UI_Organization"); };
        manager = root->CreateManager<OrganizationManager>();
        view = root->CreateView<OrganizationView>();
        ASSERT_NE(manager, nullptr);
        ASSERT_NE(view, nullptr);
        auto* centre = QMsgCenter::Instance();
        centre->RegisterEvent(QEventID::SendCommand, OnEvent::Make(this, "5000", [this](int, QMsg* msg) {
            auto* reply = msg->Body.As<APICommandData>();
            // A reply is stored as the command number, followed by "#@" and the argument if there
            // is one. Edit on node 3 becomes "9002#@3", while a command without an argument stays
            // a bare number.
            auto arg = CommandText::FormatArgument(reply->data);
            replies.push_back(std::to_string(int(reply->command)) + (arg && !arg->empty() ? "#@" + *arg : ""));
        }));
        centre->RegisterEvent(QEventID::ChangeSceneToOrganization,
            OnEvent::Make(this, "7009", [this](int, QMsg*) { scenes.push_back(7009); }));
    }
    void Send(QEventID id, QBody body = {}) { QMsgCenter::Instance()->SendEvent(id, std::move(body), 0); }
    // 9000 up to the open panel.
    UI_Organization* Open(const std::string& tree)
    {
        // The order follows the real flow: the tree first, then the scene success, then the
        // pending loads, then one frame before sizes are read. The result is null if the panel did
        // not open, so callers assert on it.
        Send(QEventID::InitOrganization, tree);
        Send(QEventID::OnChangeSceneSuccess, QBody(SceneType::Organization));
        Finish();
        Step(0.05f);
        return view->Panel();
    }
    glm::vec2 SizeOf(UI_Organization* panel, int id)
    {
        // A missing widget yields (-1, -1), which no laid-out box has, so the size comparison
        // fails with a readable value instead of a null access.
        engine::Node* widget = panel->WidgetOf(id);
        return widget ? engine::ui::RectTransform::Of(widget)->sizeDelta() : glm::vec2(-1.0f);
    }
};

} // namespace

TEST_F(OrganizationTest, ReadsKeysWithoutLetterCaseAndShowsChildrenByDefault)
{
    auto tree
        = UI_NodeData::Parse(R"({"ORGAN_ID":5,"Organ":"A","organ_TYPE":3,"unknown":1,"Leaves":[{"organ_id":6}]})");
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->organ_id, 5);
    EXPECT_EQ(tree->organ, "A");
    EXPECT_EQ(tree->organ_type, 3);
    // The JSON has no bShowChildren key, so this checks the default of an expanded node.
    EXPECT_TRUE(tree->bShowChildren);
    ASSERT_EQ(tree->leaves.size(), 1u);
    EXPECT_EQ(tree->Find(6), tree->leaves[0].get());
    // Empty text, broken text, and valid JSON whose top level is not an object all give null
    // rather than an empty node.
    for (const char* bad : { "", "not json", "[1,2]", "null" })
        EXPECT_EQ(UI_NodeData::Parse(bad), nullptr) << bad;
}

TEST_F(OrganizationTest, RefusesATreeDeeperThanSixtyFour)
{
    // The limit is inclusive: 64 levels parse, 65 do not.
    EXPECT_NE(UI_NodeData::Parse(Chain(64)), nullptr);
    EXPECT_EQ(UI_NodeData::Parse(Chain(65)), nullptr);
    // This tree is just two levels deep, so depth cannot be the reason for its refusal. The root
    // plus MAX_NODE_COUNT empty children makes one node too many.
    std::string wide = R"({"organ_id":0,"leaves":[)";
    for (size_t i = 0; i < UI_NodeData::MAX_NODE_COUNT; ++i)
        wide += (i ? ",{}" : "{}");
    EXPECT_EQ(UI_NodeData::Parse(wide + "]}"), nullptr) << "one node more than the cap";
    // The same refusal seen through the manager: the error is logged, it stays uninitialised and
    // no scene change is requested.
    Send(QEventID::InitOrganization, Chain(65));
    EXPECT_TRUE(HasError("UI_NodeData is null! Organization initialize failed!")) << log.Dump();
    EXPECT_FALSE(manager->IsInitialized());
    EXPECT_TRUE(scenes.empty());
}

TEST_F(OrganizationTest, SizesBoxesFromTheTemplate)
{
    // The group holds a sub-tree of its own (10 over 11 and 12) beside its ordinary leaf 2, so
    // both kinds of children count towards its size.
    const std::string group = R"({"organ_id":1,"organ":"G","subRoot":)" + Tree(10, { Leaf(11), Leaf(12) })
        + R"(,"leaves":[)" + Leaf(2) + "]}";
    struct Row {
        const char* name;
        std::string tree;
        glm::vec2 size;
    } rows[] = {
        { "root with three leaves", Tree(1, { Leaf(2), Leaf(3), Leaf(4) }), { 640, 180 } },
        { "collapsed root", Tree(1, { Leaf(2), Leaf(3), Leaf(4) }, R"(,"bShowChildren":false)"), { 200, 80 } },
        { "group with a 2 x 2 sub-tree and one leaf", group, { 420, 280 } },
    };
    for (const Row& row : rows) {
        UI_Organization* panel = Open(row.tree);
        ASSERT_NE(panel, nullptr) << log.Dump();
        EXPECT_EQ(panel->TemplateNodeSizeDelta(), glm::vec2(200, 80));
        EXPECT_EQ(panel->TemplateNodeSpacingX(), 20.0f);
        EXPECT_EQ(SizeOf(panel, 1), row.size) << row.name;
        // Each row has to start from a closed panel, otherwise the next Open would act on the
        // chart of the previous row.
        Send(QEventID::ResetOrganization);
        Step(0.05f);
    }
}

TEST_F(OrganizationTest, CollapsedNodeCountsAsOneAndShowsTheExpandButton)
{
    UI_Organization* panel = Open(Tree(1, { Leaf(2), Leaf(3) }, R"(,"bShowChildren":false)"));
    ASSERT_NE(panel, nullptr);
    auto* box = panel->WidgetOf(1)->GetComponent<UI_Node>();
    EXPECT_TRUE(box->Button_ShowChildren->GetNode()->ActiveSelf());
    EXPECT_FALSE(box->Button_HideChildren->GetNode()->ActiveSelf());
    // Children of a collapsed node get no widget at all; they are not merely hidden.
    EXPECT_EQ(panel->WidgetOf(2), nullptr);
    auto leaf = UI_NodeData::Parse(Leaf(9));
    // A lone leaf takes one column and one row, 1 + 1 = 2.
    EXPECT_EQ(UI_Organization::Breadth(*leaf) + UI_Organization::Depth(*leaf), 2);

    // Expanding goes through the manager and rebuilds at once.
    box->Button_ShowChildren->Press();
    ASSERT_NE(panel->WidgetOf(2), nullptr);
    // Two leaves now count: 200 + 20 + 200 = 420 across, and two rows with a gap make 180. There
    // is one connector per child, hence two lines.
    EXPECT_EQ(SizeOf(panel, 1), glm::vec2(420, 180));
    EXPECT_EQ(panel->LineCount(), 2u);
    auto* leafBox = panel->WidgetOf(2)->GetComponent<UI_Node>();
    // A leaf has nothing to expand or collapse, so neither button is shown.
    EXPECT_FALSE(leafBox->Button_ShowChildren->GetNode()->ActiveSelf());
    EXPECT_FALSE(leafBox->Button_HideChildren->GetNode()->ActiveSelf());
}

TEST_F(OrganizationTest, ColoursByKindModuloFiveNegativeKindsIncluded)
{
    // All three kinds land on entry 2: 7 % 5 is 2, and -3 needs 5 added because C++ leaves -3 % 5
    // at -3. Without that step a negative kind would index before the table.
    for (int type : { 7, -3, 2 })
        EXPECT_EQ(UI_Node::ColorOf(type), engine::Color(252, 143, 2, 255) / 255.0f) << type;
    UI_Organization* panel = Open(Tree(1, { Leaf(2, 7) }));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->WidgetOf(2)->GetComponent<UI_Node>()->Image_BG->color(), UI_Node::DEFAULT_COLOR[2]);
}

TEST_F(OrganizationTest, MenuActionsGoToTheHostWithTheSelectedId)
{
    // Nothing is selected yet, so the request is logged as an error and no command reaches the
    // host.
    Send(QEventID::EditNodeData);
    EXPECT_TRUE(HasError("UI_NodeData is null! EditNodeDataRequest failed!"));
    EXPECT_TRUE(replies.empty());

    UI_Organization* panel = Open(Tree(1, { Leaf(2), Leaf(3) }));
    ASSERT_NE(panel, nullptr);
    // Pressing a box both selects its node and opens the menu. Node 3 is not a group, so the group
    // entry stays usable.
    panel->WidgetOf(3)->GetComponent<UI_Node>()->Button_Node->Press();
    EXPECT_TRUE(panel->LayoutGroup_Menu->GetNode()->ActiveSelf());
    EXPECT_TRUE(panel->Button_Group->interactable());
    struct Row {
        engine::ui::Button* button;
        const char* reply;
    } rows[] = {
        { panel->Button_Edit.Get(), "9002#@3" },
        { panel->Button_Add.Get(), "9003#@3" },
        { panel->Button_Group.Get(), "9004#@3" },
        { panel->Button_Remove.Get(), "9005#@3" },
    };
    for (const Row& row : rows) {
        replies.clear();
        // Every menu entry hides the menu when pressed, so it is switched on again for the next
        // row.
        panel->LayoutGroup_Menu->GetNode()->SetActive(true);
        row.button->Press();
        EXPECT_EQ(replies, std::vector<std::string> { row.reply });
        EXPECT_FALSE(panel->LayoutGroup_Menu->GetNode()->ActiveSelf());
    }
    replies.clear();
    // Going back concerns no particular node, so the reply carries no id even though node 3 is
    // still selected.
    Send(QEventID::BackPreviousNode);
    EXPECT_EQ(replies, std::vector<std::string> { "9006" });
}

TEST_F(OrganizationTest, GroupMenuDisablesTheGroupEntryAndTheGroupEntryResetsTheView)
{
    // The subRoot key is what makes node 1 a group, so its widget carries a UI_NodeGroup instead
    // of a UI_Node.
    UI_Organization* panel = Open(R"({"organ_id":1,"organ":"G","subRoot":)" + Leaf(10) + "}");
    ASSERT_NE(panel, nullptr);
    panel->WidgetOf(1)->GetComponent<UI_NodeGroup>()->Button_NodeGroup->Press();
    EXPECT_FALSE(panel->Button_Group->interactable());
    EXPECT_EQ(manager->Selected()->organ_id, 1);

    panel->Pan({ 30, -10 });
    ASSERT_TRUE(panel->Zoom(0.5f));
    // The root keeps the 30 of the pan in x, while y holds the pan's -10 and a further -120.
    // Zooming therefore moves the root as well as scaling it, and the reset below has to undo
    // both.
    EXPECT_EQ(panel->Transform_Root->anchoredPosition(), glm::vec2(30, -130));
    // The menu is opened directly for the same widget here, not through the group's button, and
    // its group entry is then expected to bring position and scale back to their start.
    panel->ShowOrganizationNodeMenu(engine::ui::RectTransform::Of(panel->WidgetOf(1)));
    panel->Button_Group->Press();
    EXPECT_EQ(panel->Transform_Root->anchoredPosition(), glm::vec2(0, 0));
    EXPECT_EQ(panel->Transform_Root->GetNode()->GetLocalScale(), glm::vec3(1.0f));
}

TEST_F(OrganizationTest, ZoomStopsAboveHalf)
{
    UI_Organization* panel = Open(Leaf(1));
    ASSERT_NE(panel, nullptr);
    panel->Transform_Root->GetNode()->SetLocalScale(glm::vec3(0.6f));
    // 0.6 - 0.1 comes to 0.5, which is already refused, so the lower limit is exclusive. A refused
    // zoom returns false and leaves the scale as it was.
    EXPECT_FALSE(panel->Zoom(-0.1f));
    EXPECT_EQ(panel->Transform_Root->GetNode()->GetLocalScale(), glm::vec3(0.6f));
    EXPECT_TRUE(panel->Zoom(3.0f)) << "no upper bound";
}

TEST_F(OrganizationTest, ConnectorRunsFromTheChildToBelowTheParentsButton)
{
    // The end point is the given offset lowered by 40: (100, -240). The two control points sit at
    // a quarter and three quarters of x, both at half the height, -120, which bends the line into
    // an S.
    const std::vector<glm::vec2> expected = { { 0, 0 }, { 25, -120 }, { 75, -120 }, { 100, -240 } };
    EXPECT_EQ(UI_Node::ConnectorPoints({ 100, -200 }, 40), expected);
    UI_Organization* panel = Open(Tree(1, { Leaf(2), Leaf(3) }));
    ASSERT_NE(panel, nullptr);
    Step(0.05f);
    auto* line = panel->WidgetOf(2)->GetComponent<UI_Node>()->LineRenderer_Line.Get();
    EXPECT_TRUE(line->GetNode()->ActiveSelf());
    ASSERT_EQ(line->Points().size(), 4u);
    EXPECT_EQ(line->m_BezierMode, engine::ui::BezierType::Basic);
    // Node 2 stands left of its parent's centre and the points are relative to the child, so the
    // end has a positive x.
    EXPECT_GT(line->Points()[3].x, 0.0f) << "the left child's line ends right of it";
    // The root has no parent to connect to, so its line object is off.
    EXPECT_FALSE(panel->WidgetOf(1)->GetComponent<UI_Node>()->LineRenderer_Line->GetNode()->ActiveSelf());
}

TEST_F(OrganizationTest, RefreshBeforeInitIsRefusedAndDuringTheLoadShowsOnOpen)
{
    Send(QEventID::RefreshOrganizationData, Tree(1, {}));
    EXPECT_TRUE(HasError("Organization has not been initialized!"));
    Send(QEventID::InitOrganization, Tree(1, { Leaf(2) }));
    EXPECT_EQ(scenes, std::vector<int> { 7009 });
    Finish();
    ASSERT_NE(UIMgr::GetPanel<UI_Loading>(), nullptr);
    EXPECT_EQ(UIMgr::GetPanel<UI_Loading>()->Text_Content->text(), "组织架构");
    // The new tree arrives while the scene is still changing. It must replace the first one
    // without opening anything, and node 5, found in this tree alone, proves later which one was
    // shown.
    Send(QEventID::RefreshOrganizationData, Tree(1, { Leaf(2), Leaf(5) }));
    // Success of a different scene must not open the panel.
    Send(QEventID::OnChangeSceneSuccess, QBody(SceneType::Empty));
    EXPECT_FALSE(view->IsOpen());
    Send(QEventID::OnChangeSceneSuccess, QBody(SceneType::Organization));
    Finish();
    ASSERT_NE(view->Panel(), nullptr);
    EXPECT_NE(view->Panel()->WidgetOf(5), nullptr);
}

TEST_F(OrganizationTest, SelectionFollowsTheNewTreeById)
{
    UI_Organization* panel = Open(Tree(1, { Leaf(2), Leaf(3) }));
    ASSERT_NE(panel, nullptr);
    Send(QEventID::SelectOrganizationNode, QBody(3));
    // An unknown id is logged and leaves the selection on node 3, which the refresh below relies
    // on.
    Send(QEventID::SelectOrganizationNode, QBody(42));
    EXPECT_TRUE(HasError("UI_NodeData is null! SelectOrganizationNode failed!"));
    // The refresh replaces the node objects, so a kept pointer would refer to the old tree. The
    // manager has to look up id 3 again, and the pointer comparison shows that it did.
    Send(QEventID::RefreshOrganizationData, Tree(1, { Leaf(3) }));
    ASSERT_NE(manager->Selected(), nullptr);
    EXPECT_EQ(manager->Selected(), manager->Config()->Find(3)) << "points into the new tree";
    // Id 3 is gone from this tree, so the selection falls back to null and a later edit sends
    // nothing.
    Send(QEventID::RefreshOrganizationData, Tree(1, { Leaf(2) }));
    EXPECT_EQ(manager->Selected(), nullptr);
    Send(QEventID::EditNodeData);
    EXPECT_TRUE(replies.empty());
}

TEST_F(OrganizationTest, ResetClosesThePanelAndRefusesLaterRefreshes)
{
    ASSERT_NE(Open(Leaf(1)), nullptr);
    Send(QEventID::ResetOrganization);
    EXPECT_FALSE(manager->IsInitialized());
    EXPECT_FALSE(view->IsOpen());
    EXPECT_EQ(view->Panel(), nullptr);
    // After a reset the manager behaves as it did before the first init: a refresh alone does not
    // bring the chart back.
    Send(QEventID::RefreshOrganizationData, Leaf(1));
    EXPECT_TRUE(HasError("Organization has not been initialized!"));
}

TEST_F(OrganizationTest, RefreshWhileThePanelLoadsIsShownWhenItArrives)
{
    Send(QEventID::InitOrganization, Tree(1, { Leaf(2) }));
    Send(QEventID::OnChangeSceneSuccess, QBody(SceneType::Organization));
    // Here the scene is ready but the panel's load is still pending, so the view must read the
    // tree on arrival rather than keep the one it had when the load began.
    Send(QEventID::RefreshOrganizationData, Tree(1, { Leaf(7) }));
    Finish();
    ASSERT_NE(view->Panel(), nullptr);
    EXPECT_NE(view->Panel()->WidgetOf(7), nullptr);
    // Comparing pointers shows that the panel uses the manager's current tree itself, not a copy.
    EXPECT_EQ(view->Panel()->Config(), manager->Config());
}
