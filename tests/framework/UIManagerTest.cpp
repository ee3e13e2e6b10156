/*
 * Drives the UI manager through panel lifetimes: binding fields to nodes, applying matchers,
 * loading, opening, pushing, hiding and closing. OpenUI only queues a load for a panel that is not
 * there yet; Finish then builds the prepared model for each pending load and runs its callbacks,
 * so a test can act between the two. The test panels write their OnInit, OnOpen and OnClose calls
 * into g_Journal, and most order checks compare that list. Closed nodes are destroyed by a world
 * step, which is why some tests call Step before they look for leftovers.
 */
#include "UITestSupport.h"

#include "framework/UIFieldTable.h"
#include "framework/UIMgr.h"
#include "framework/UIPanel.h"
#include "framework/XCommonUtility.h"

#include "engine/ClassRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIClasses.h"

#include <gtest/gtest.h>

using engine::LogType;
using uitest::UIFixture;

namespace {

// Shared by all panel instances in the process. Lines hold the node's name at the moment of the
// call, such as "open TestPanel".
std::vector<std::string> g_Journal;

// The tests compare the shared pointers, not the value, so two objects with equal numbers still
// count as different data.
struct PanelData : UIPanelData {
    explicit PanelData(int v = 0)
        : value(v)
    {
    }
    int value;
};

// Two unrelated empty components, so that a node can have the right name and still carry a
// component of the wrong type for a field.
class Mark : public engine::Component { };
class OtherMark : public engine::Component { };

// Nothing here fills the handles: they are set by the bindings listed in RegisterTestClasses, and
// a field without a Bind call there would stay empty.
class TestPanel : public UIPanel {
public:
    engine::Handle<Mark> Label_Title;
    engine::Handle<Mark> Label_Deep;
    engine::Handle<Mark> Label_Path;
    engine::Handle<engine::ui::Button> Button_Admin;
    engine::Handle<engine::ui::Button> Button_Edit;
    engine::Handle<engine::ui::Button> Button_Delete;
    // Has the same kind of matcher as Button_Admin but is not a button, which lets the matcher
    // test show that such a control is left alone.
    engine::Handle<Mark> Label_Guarded;
    std::shared_ptr<IUIData> lastOpened;
    void OnInit(std::shared_ptr<IUIData>) override { g_Journal.push_back("init " + GetNode()->GetName()); }
    void OnOpen(std::shared_ptr<IUIData> data) override
    {
        lastOpened = data;
        g_Journal.push_back("open " + GetNode()->GetName());
    }
    void OnClose() override { g_Journal.push_back("close " + GetNode()->GetName()); }
};
// Adds no fields and relies on the bindings of its base. Since it is also a TestPanel, a cast to
// TestPanel cannot tell the two apart; tests must cast to OtherPanel.
class OtherPanel : public TestPanel { };

// Must run before any panel is bound or opened, because classes are looked up by these registered
// names. TestPanel comes before OtherPanel, which names it as its base.
void RegisterTestClasses()
{
    engine::ui::RegisterUIClasses();
    auto& registry = engine::ClassRegistry::Instance();
    registry.Register<Mark, engine::Component>("Mark");
    registry.Register<OtherMark, engine::Component>("OtherMark");
    // A plain Bind looks for a node with the field's name, while a path attribute gives the route
    // below the model's root. A matcher holds the entry to look for, the state to set on a match,
    // and whether that state goes to the node's active flag or to the control's interactable flag.
    UIFieldTable<TestPanel>(registry.Register<TestPanel, UIPanel>("TestPanel"))
        .Bind("Label_Title", &TestPanel::Label_Title)
        .Bind("Label_Deep", &TestPanel::Label_Deep)
        .Bind("Label_Path", &TestPanel::Label_Path, ComponentPathAttribute { "Body/Hidden/Title" })
        .Bind("Button_Admin", &TestPanel::Button_Admin,
            ComponentMatcherAttribute("admin", false, MatcherApplyType::Active))
        .Bind("Button_Edit", &TestPanel::Button_Edit, ComponentMatcherAttribute("edit", true, MatcherApplyType::Active))
        .Bind("Button_Delete", &TestPanel::Button_Delete,
            ComponentMatcherAttribute("admin", false, MatcherApplyType::Interactive))
        .Bind("Label_Guarded", &TestPanel::Label_Guarded,
            ComponentMatcherAttribute("admin", false, MatcherApplyType::Active));
    registry.Register<OtherPanel, TestPanel>("OtherPanel");
}

// Pass false for purely structural nodes, so that they carry no Mark a field could bind to.
engine::Node* Child(engine::World& world, engine::Node* parent, const char* name, bool mark = true)
{
    engine::Node* node = world.CreateNode(name, parent);
    if (mark)
        node->AddComponent<Mark>();
    return node;
}

// Body/Deep/Label_Deep comes before the direct child Label_Deep in pre-order.
engine::Node* BuildPanelModel(engine::World& world)
{
    engine::Node* root = world.CreateNode("TestPanel");
    engine::Node* body = Child(world, root, "Body", false);
    engine::Node* deep = Child(world, body, "Deep", false);
    Child(world, deep, "Label_Deep")->SetName("Label_Deep");
    engine::Node* hidden = Child(world, body, "Hidden", false);
    // Makes the whole branch inactive, so Label_Path can be found only if the path lookup also
    // walks inactive nodes.
    hidden->SetActive(false);
    Child(world, hidden, "Title");
    Child(world, root, "Label_Deep");
    Child(world, root, "Label_Title");
    // These nodes get a Button and no Mark, to fit the type of the button fields.
    for (const char* name : { "Button_Admin", "Button_Edit", "Button_Delete" })
        world.CreateNode(name, root)->AddComponent<engine::ui::Button>();
    Child(world, root, "Label_Guarded");
    return root;
}

// Prepares the same model under two asset names. Both give a root node called TestPanel, and an
// asset name that is not in the map makes the load fail.
struct UIManagerTest : UIFixture {
    void SetUp() override
    {
        UIFixture::SetUp();
        RegisterTestClasses();
        // The journal is a global, so lines from the test before would otherwise appear in this
        // one.
        g_Journal.clear();
        loader->prefabs["TestPanel"] = BuildPanelModel;
        loader->prefabs["Shared"] = BuildPanelModel;
    }
};

} // namespace

TEST_F(UIManagerTest, BindingTakesThePreOrderFirstNodeAndTheFieldsPath)
{
    engine::Node* model = BuildPanelModel(world);
    auto* panel = XCommonUtilityExtends::BindComponentAutomatically<TestPanel>(model);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->Label_Deep);
    // Two nodes are called Label_Deep. Pre-order goes root, Body, Deep and its child before it
    // returns to the root's own Label_Deep, so the parent must be Deep.
    EXPECT_EQ(panel->Label_Deep->GetNode()->GetParent()->GetName(), "Deep");
    ASSERT_TRUE(panel->Label_Path);
    EXPECT_EQ(panel->Label_Path->GetNode()->GetName(), "Title") << "paths reach inactive nodes";
    EXPECT_TRUE(panel->Label_Title);
    EXPECT_EQ(log.CountType(LogType::Error), 0u) << log.Dump();
}

// One model with a single child. A null error means that the message about a missing node must not
// appear, even when the field stays unbound.
struct BindRow {
    const char* nodeName;
    bool withComponent;
    bool bound;
    const char* error; // or none
};

// Names are case-sensitive, so label_title leaves the field empty and logs the missing node. In
// the third row the node is there but holds an OtherMark: the field is empty too, yet no
// missing-node message is logged.
TEST_F(UIManagerTest, BindingMatchesNamesExactlyAndOnlyComponentsOfTheFieldsType)
{
    const BindRow rows[] = {
        { "Label_Title", true, true, nullptr },
        { "label_title", true, false, "Can not find component node : Label_Title" },
        { "Label_Title", false, false, nullptr },
    };
    for (const BindRow& row : rows) {
        log.Clear();
        engine::Node* model = world.CreateNode("Model");
        engine::Node* node = world.CreateNode(row.nodeName, model);
        if (row.withComponent)
            node->AddComponent<Mark>();
        else
            node->AddComponent<OtherMark>();
        auto* panel = XCommonUtility::BindComponentAutomatically<TestPanel>(model);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(bool(panel->Label_Title), row.bound) << row.nodeName;
        // Counts the title's message alone, because this small model also lacks the nodes for the
        // other bound fields.
        size_t titleErrors = log.Count(LogType::Error, "Can not find component node : Label_Title");
        EXPECT_EQ(titleErrors, row.error ? 1u : 0u) << row.nodeName << "\n" << log.Dump();
    }
}

TEST_F(UIManagerTest, BindingFailuresAreLoggedAndGiveNone)
{
    EXPECT_EQ(XCommonUtilityExtends::BindComponentAutomatically(nullptr, "TestPanel"), nullptr);
    EXPECT_TRUE(HasError("Target object is null!"));
    engine::Node* node = world.CreateNode("n");
    EXPECT_EQ(XCommonUtilityExtends::BindComponentAutomatically(node, "Nope"), nullptr);
    EXPECT_TRUE(HasError("Type is not found! Nope"));
    // The cast selects the overload that takes a class, so this null is a missing class and not a
    // missing name.
    EXPECT_EQ(XCommonUtilityExtends::BindComponentAutomatically(node, static_cast<const engine::ClassInfo*>(nullptr)),
        nullptr);
    EXPECT_TRUE(HasError("Target type is null!"));
    // Mark is registered, so the name lookup succeeds, but it is not a panel class. The request is
    // refused with another message, and the check below proves that no Mark was added on the way.
    EXPECT_EQ(XCommonUtilityExtends::BindComponentAutomatically(node, "Mark"), nullptr);
    EXPECT_TRUE(HasError("Type Mark is not found!"));
    EXPECT_EQ(node->GetComponent<Mark>(), nullptr);
}

TEST_F(UIManagerTest, ModelCarryingAnotherPanelClassGetsNoSecondPanel)
{
    // Replaces the prepared model. The loader looks the name up when the load finishes, so setting
    // it before Finish is enough.
    loader->prefabs["TestPanel"] = [](engine::World& w) {
        engine::Node* model = BuildPanelModel(w);
        model->AddComponent<OtherPanel>();
        return model;
    };
    // Button_Admin's matcher names "admin" with the state false, so opening the panel must switch
    // that node off.
    UIMgr::SetArrayMatchers(std::vector<std::string> { "admin" });
    Manager()->OpenUI("TestPanel");
    Finish();
    UIPanel* panel = Manager()->GetUI("TestPanel");
    ASSERT_NE(dynamic_cast<OtherPanel*>(panel), nullptr);
    // Asks for the base class, so a TestPanel added beside the OtherPanel would be counted and
    // give 2.
    EXPECT_EQ(panel->GetNode()->GetComponents<UIPanel>().size(), 1u);
    EXPECT_FALSE(static_cast<OtherPanel*>(panel)->Button_Admin->GetNode()->ActiveSelf()) << "its matchers applied";
}

// An existing panel is reused when it is of the wanted class or derived from it. The other way
// round fails: a TestPanel is not an OtherPanel, so the result is null, and no second panel is
// added to the node.
TEST_F(UIManagerTest, ExistingPanelOfAnotherClassIsKeptAndBound)
{
    engine::Node* model = BuildPanelModel(world);
    auto* existing = model->AddComponent<OtherPanel>();
    EXPECT_EQ(XCommonUtilityExtends::BindComponentAutomatically(model, "TestPanel"), existing);
    EXPECT_TRUE(existing->Label_Title);
    engine::Node* second = BuildPanelModel(world);
    second->AddComponent<TestPanel>();
    EXPECT_EQ(XCommonUtilityExtends::BindComponentAutomatically<OtherPanel>(second), nullptr);
    EXPECT_EQ(second->GetComponents<UIPanel>().size(), 1u);
}

struct MatcherRow {
    // No value stands for passing a null list, which is a different input from an empty list.
    std::optional<std::vector<std::string>> matchers;
    bool adminActive;
    bool deleteInteractable;
};

// Without a matching entry a control keeps its state. With "admin" present, Button_Admin's node
// goes inactive and Button_Delete stays visible but loses interactable. "Admin" does not match
// "admin", and listing "admin" twice gives the same result as once.
TEST_F(UIManagerTest, MatchersFirstMatchingEntryDecidesAndActiveFalseHides)
{
    const MatcherRow rows[] = {
        { std::nullopt, true, true },
        { std::vector<std::string> {}, true, true },
        { std::vector<std::string> { "admin" }, false, false },
        { std::vector<std::string> { "Admin", "edit" }, true, true },
        { std::vector<std::string> { "edit", "admin", "admin" }, false, false },
    };
    for (const MatcherRow& row : rows) {
        engine::Node* model = BuildPanelModel(world);
        auto* panel = XCommonUtility::BindComponentAutomatically<TestPanel>(model);
        // Switched off beforehand, because the "edit" matcher sets true and its effect could not
        // be seen on a node that is already active.
        panel->Button_Edit->GetNode()->SetActive(false);
        XCommonUtility::ApplyMatcherAttribute(model, "TestPanel", row.matchers ? &*row.matchers : nullptr);
        EXPECT_EQ(panel->Button_Admin->GetNode()->ActiveSelf(), row.adminActive);
        EXPECT_EQ(panel->Button_Delete->interactable(), row.deleteInteractable);
        EXPECT_TRUE(panel->Label_Guarded->GetNode()->ActiveSelf()) << "only selectable controls are switched";
        // "edit" switches its control on; without a matching entry it stays off
        bool editMatched = row.matchers && std::count(row.matchers->begin(), row.matchers->end(), "edit");
        EXPECT_EQ(panel->Button_Edit->GetNode()->ActiveSelf(), editMatched);
    }
}

// Follows one panel from request to callback, then opens it a second time to show which parts are
// fixed by the first opening.
TEST_F(UIManagerTest, NewPanelIsBoundPlacedInitialisedAndOpenedBeforeTheCallback)
{
    auto data = std::make_shared<PanelData>(7);
    IPanel* loaded = nullptr;
    Manager()->OpenUI("TestPanel", data, UILevel::Toast, [&](IPanel* p) {
        loaded = p;
        g_Journal.push_back("loaded");
    });
    // The callback must not run inside OpenUI while the load is still pending.
    EXPECT_TRUE(loaded == nullptr);
    Finish();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(g_Journal, (std::vector<std::string> { "init TestPanel", "open TestPanel", "loaded" }));
    auto* panel = dynamic_cast<TestPanel*>(loaded);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->UIData(), data);
    EXPECT_EQ(panel->lastOpened, data);
    EXPECT_EQ(panel->GetNode()->GetParent(), Manager()->LayerRoot(UILevel::Toast));
    EXPECT_EQ(panel->GetNode()->GetName(), "TestPanel");
    EXPECT_EQ(panel->PanelInfo()->Level, UILevel::Toast);
    EXPECT_EQ(panel->PanelInfo()->PanelName, "TestPanel");
    // The info of an open panel carries no data; the data sits in the panel itself. After a Push
    // it is found in the stack entry.
    EXPECT_EQ(panel->PanelInfo()->UIData, nullptr);
    EXPECT_EQ(Manager()->GetUI("TestPanel"), panel);
    EXPECT_EQ(loader->priorities.at(0), Trellis::Runtime::XLoadingRequestPriority::Normal);

    // an existing panel is only opened again, with the new data; Init's data stays
    auto newer = std::make_shared<PanelData>(8);
    g_Journal.clear();
    int again = 0;
    // Asks for another level on purpose. No load is needed, so the callback runs within the call,
    // and the panel stays under Toast as the last check shows.
    Manager()->OpenUI("TestPanel", newer, UILevel::Common, [&](IPanel*) { ++again; });
    EXPECT_EQ(g_Journal, (std::vector<std::string> { "open TestPanel" }));
    EXPECT_EQ(again, 1);
    EXPECT_EQ(panel->lastOpened, newer);
    EXPECT_EQ(panel->UIData(), data);
    EXPECT_EQ(panel->GetNode()->GetParent(), Manager()->LayerRoot(UILevel::Toast));
}

// While a panel is loading, a second request for it is refused with one log line. Neither of its
// callbacks runs, so a caller that waits for one of them waits in vain. The first request's data
// and level win.
TEST_F(UIManagerTest, SecondOpenInOneFrameIsRefusedAndNeverCalledBack)
{
    int first = 0, second = 0, secondFailed = 0;
    auto firstData = std::make_shared<PanelData>(1);
    Manager()->OpenUI("TestPanel", firstData, UILevel::PopUI, [&](IPanel*) { ++first; });
    Manager()->OpenUI(
        "TestPanel", std::make_shared<PanelData>(2), UILevel::Toast, [&](IPanel*) { ++second; },
        [&] { ++secondFailed; });
    EXPECT_EQ(log.Count(LogType::Error, "UI panel is loading! TestPanel"), 1u);
    Finish();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second + secondFailed, 0);
    // One started load proves that the refused request did not reach the loader.
    EXPECT_EQ(loader->started.size(), 1u);
    auto* panel = Manager()->GetUI<TestPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->UIData(), firstData);
    EXPECT_EQ(panel->PanelInfo()->Level, UILevel::PopUI);
}

// A cancelled load reports neither success nor failure. Finish and the step afterwards give a late
// callback the chance to show itself.
TEST_F(UIManagerTest, CloseDuringALoadCancelsItAndCallsNothing)
{
    int loaded = 0, failed = 0;
    Manager()->OpenUI(
        "TestPanel", nullptr, UILevel::Common, [&](IPanel*) { ++loaded; }, [&] { ++failed; });
    EXPECT_TRUE(Manager()->IsLoading("TestPanel"));
    Manager()->CloseUI("TestPanel");
    EXPECT_FALSE(Manager()->IsLoading("TestPanel"));
    EXPECT_TRUE(loader->pending.empty()) << "the load is cancelled at the facade";
    Finish();
    world.Step(0.02f);
    EXPECT_EQ(loaded + failed, 0);
    EXPECT_EQ(Manager()->GetUI("TestPanel"), nullptr);
}

// Covers two different failures. Missing has no prepared model, so the load itself fails; Unbound
// loads, but no class is registered under its name, so binding fails. Both end in the failure
// callback, hence the count of 2.
TEST_F(UIManagerTest, FailedLoadOrBindingCallsTheFailureAndRegistersNothing)
{
    int failed = 0, loaded = 0;
    Manager()->OpenUI(
        "Missing", nullptr, UILevel::Common, [&](IPanel*) { ++loaded; }, [&] { ++failed; });
    loader->prefabs["Unbound"] = [](engine::World& w) { return w.CreateNode("Unbound"); };
    Manager()->OpenUI(
        "Unbound", nullptr, UILevel::Common, [&](IPanel*) { ++loaded; }, [&] { ++failed; });
    Finish();
    EXPECT_EQ(failed, 2);
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(Manager()->PanelCount(), 0u);
    EXPECT_FALSE(Manager()->IsLoading("Missing"));
    EXPECT_TRUE(HasError("Type is not found! Unbound"));
}

TEST_F(UIManagerTest, CloseAllRunsNoCloseAndKeepsTheBackStack)
{
    Manager()->OpenUI("TestPanel", std::make_shared<PanelData>(3));
    Finish();
    // Closes the panel and leaves one entry on the back stack, which must survive CloseAllUI.
    Manager()->Push<TestPanel>();
    Manager()->OpenUI("TestPanel");
    Finish();
    // Left unfinished on purpose, so that CloseAllUI has a pending load to cancel besides the open
    // panel.
    Manager()->OpenUI<OtherPanel>("Shared");
    auto* panel = Manager()->GetUI<TestPanel>();
    ASSERT_NE(panel, nullptr);
    int closedAction = 0;
    panel->OnClosed([&] { ++closedAction; });
    g_Journal.clear();
    Manager()->CloseAllUI();
    // The closed panel's node is gone only after the step, so the search by path below must come
    // later.
    world.Step(0.02f);
    EXPECT_TRUE(g_Journal.empty()) << "no OnClose";
    EXPECT_EQ(closedAction, 0);
    EXPECT_EQ(Manager()->PanelCount(), 0u);
    EXPECT_TRUE(loader->pending.empty());
    EXPECT_EQ(Manager()->UIStack().size(), 1u);
    EXPECT_EQ(world.Find("UIRoot/Common/TestPanel"), nullptr);
}

TEST_F(UIManagerTest, PushThenBackReopensWithThePushedDataOnItsLevel)
{
    auto data = std::make_shared<PanelData>(5);
    Manager()->OpenUI("TestPanel", data, UILevel::Const);
    Finish();
    TestPanel* first = Manager()->GetUI<TestPanel>();
    ASSERT_NE(first, nullptr);
    // A handle turns false once its object is destroyed. The raw pointer could not show that the
    // first panel is gone.
    engine::Handle<TestPanel> firstHandle(first);
    Manager()->Push(first);
    EXPECT_EQ(Manager()->GetUI("TestPanel"), nullptr);
    EXPECT_EQ(g_Journal.back(), "close TestPanel");
    ASSERT_EQ(Manager()->UIStack().size(), 1u);
    // Push saves the panel's data in the stack entry before the panel goes; Back hands it to the
    // panel it loads again.
    EXPECT_EQ(Manager()->UIStack()[0]->UIData, data);
    world.Step(0.02f);

    // The argument names no open panel, so nothing is closed, but the top entry is still popped
    // and opened.
    Manager()->Back("Nothing");
    EXPECT_TRUE(Manager()->UIStack().empty());
    Finish();
    TestPanel* second = Manager()->GetUI<TestPanel>();
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(firstHandle) << "loaded again, not kept";
    EXPECT_EQ(second->UIData(), data);
    EXPECT_EQ(second->lastOpened, data);
    EXPECT_EQ(second->GetNode()->GetParent(), Manager()->LayerRoot(UILevel::Const));
    EXPECT_EQ(loader->started, (std::vector<std::string> { "TestPanel", "TestPanel" }));
}

// With nothing to go back to, Back leaves the named panel open instead of closing it first.
TEST_F(UIManagerTest, BackOnAnEmptyStackLogsAndDoesNothing)
{
    Manager()->OpenUI("TestPanel");
    Finish();
    Manager()->Back("TestPanel");
    EXPECT_TRUE(HasError("UI stack is empty! TestPanel"));
    EXPECT_NE(Manager()->GetUI("TestPanel"), nullptr);
    EXPECT_EQ(loader->started.size(), 1u);
}

TEST_F(UIManagerTest, GuideLevelKeepsTheParentAndSharedModelsMakeTwoPanels)
{
    Manager()->OpenUI("TestPanel", nullptr, UILevel::Guide);
    // Uses the same asset as the pending load but another class. It is not refused as already
    // loading, because panels are told apart by class and not by asset.
    Manager()->OpenUI<OtherPanel>("TestPanel");
    Finish();
    auto* test = Manager()->GetUI<TestPanel>();
    auto* other = Manager()->GetUI<OtherPanel>();
    ASSERT_NE(test, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(static_cast<TestPanel*>(other), test);
    EXPECT_EQ(test->GetNode()->GetParent(), nullptr) << "Guide: not re-parented";
    // The node takes the class name, while the panel info keeps the asset name it was loaded from.
    EXPECT_EQ(other->GetNode()->GetName(), "OtherPanel");
    EXPECT_EQ(other->PanelInfo()->PanelName, "TestPanel");
    EXPECT_EQ(loader->priorities.at(1), Trellis::Runtime::XLoadingRequestPriority::High);
}

// Hiding switches the node off but keeps the panel registered, so GetPanel still finds it and
// ShowUI can bring it back without a load. Unknown names are ignored without an error.
TEST_F(UIManagerTest, HideAndShowKeepTheTablesAndUnknownNamesDoNothing)
{
    Manager()->OpenUI("TestPanel");
    Finish();
    UIMgr::HidePanel("TestPanel");
    auto* panel = UIMgr::GetPanel<TestPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->GetNode()->ActiveSelf());
    Manager()->ShowUI("TestPanel");
    EXPECT_TRUE(panel->GetNode()->ActiveSelf());
    UIMgr::HidePanel("Nope");
    UIMgr::ClosePanel("Nope");
    EXPECT_EQ(UIMgr::GetPanel("Nope"), nullptr);
    EXPECT_EQ(log.CountType(LogType::Error), 0u) << log.Dump();
}

// A script panel has no class of its own to bind, so a host must be preset under its name first.
// The second preset is refused, and the first host stays in use.
TEST_F(UIManagerTest, ScriptPanelsNeedAHostPresetOnce)
{
    auto* host = world.CreateNode("Host")->AddComponent<TestPanel>();
    EXPECT_TRUE(Manager()->PresetLuaUI("Scripted", host));
    EXPECT_FALSE(Manager()->PresetLuaUI("Scripted", host));
    EXPECT_TRUE(HasError("Lua panel is exits! Scripted"));
    loader->prefabs["Scripted"] = [](engine::World& w) { return w.CreateNode("Scripted"); };
    loader->prefabs["Lonely"] = [](engine::World& w) { return w.CreateNode("Lonely"); };
    int loaded = 0, failed = 0;
    // Adds 1 only if the callback receives the preset host itself, so the total checks both the
    // call and the object.
    Manager()->OpenLuaUI("Scripted", nullptr, UILevel::PopUI, [&](IPanel* p) { loaded += p == host; });
    Manager()->OpenLuaUI("Lonely", nullptr, UILevel::PopUI, nullptr, [&] { ++failed; });
    Finish();
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(HasError("Need to preset lua panel first! Lonely"));
    EXPECT_EQ(host->GetNode()->GetName(), "Scripted");
    EXPECT_EQ(host->GetNode()->GetParent(), Manager()->LayerRoot(UILevel::PopUI));
    // The loaded model becomes a child of the host, and it is the host that is renamed and placed
    // on the layer.
    EXPECT_NE(host->GetNode()->FindChild("Scripted"), nullptr);
}

// Uses no UI fixture, so no root template is supplied here. The static calls must then log and
// return null instead of reaching for a manager.
TEST(UIManagerWithoutRoot, FacadeLogsAndDoesNothing)
{
    engine::World world;
    engine::LogCapture log;
    RegisterFrameworkClasses();
    UIMgr::OpenPanel("TestPanel");
    UIMgr::CloseAllPanel();
    EXPECT_EQ(UIMgr::GetPanel("TestPanel"), nullptr);
    EXPECT_EQ(UIMgr::Camera(), nullptr);
    EXPECT_TRUE(log.Has(LogType::Error, "Load UIRoot form resources failed!"));
    EXPECT_TRUE(log.Has(LogType::Error, "UIManager is null!"));
}
