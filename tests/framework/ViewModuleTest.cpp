/*
 * Checks how a view builds modules from a configuration, pairs each with a present, starts them,
 * passes conditions and events on and tears them down, and how the configuration is read from
 * JSON. AddViewModules picks the entries for the view's class and the current platform and makes
 * one node for each accepted entry; InitAllViewModule then starts the modules and their presents.
 * A module is complete once the required conditions it declared, including its present's report,
 * have finished. Classes are found by registered name, so registration must come first. The test
 * classes note their calls in g_Journal, and most tests compare that order exactly.
 */
#include "framework/Keystone.h"
#include "framework/QViewBehaviour.h"
#include "framework/QViewConfig.h"
#include "framework/QViewModuleBase.h"
#include "framework/QViewModuleEnabledBase.h"
#include "framework/QViewModulePresentBase.h"
#include "framework/QViewModulePresentEnabledBase.h"

#include "engine/ClassRegistry.h"
#include "engine/Log.h"
#include "engine/RuntimePlatform.h"
#include "engine/World.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kManagerId = 9000;
// Modules and presents listen to different ids, so the journal shows which of the two still hears
// events.
constexpr int kModuleEvent = 9990;
constexpr int kPresentEvent = 9991;

// What the test classes did, in order; emptied per test.
std::vector<std::string> g_Journal;
// Conditions each class declares when it initialises, by tag.
std::map<std::string, std::vector<std::string>> g_Declares;
// Counts OnAwake calls, and the next counter counts constructor calls. Both must stay 0 when a
// class is refused before anything is created.
int g_ForeignAwakes = 0;
int g_ForeignMade = 0;

void Note(const std::string& line)
{
    g_Journal.push_back(line);
}

// Modules and presents look up their manager by id, so this one must be created before they are.
// It shares its id with TestView.
class TestManager : public QMgrBehaviour {
public:
    int ManagerId() const override { return kManagerId; }
};

class TestView : public QViewBehaviour {
public:
    int ManagerId() const override { return kManagerId; }
    // Noted whenever the view finds its own required conditions finished, which can happen more
    // than once.
    void OnAllInternalConditionsFinished(InternalConditionMap&) override { Note("View.All"); }
};

// Notes each step with the tag of the derived class. It stays abstract because Tag is pure
// virtual, and it is registered all the same, so that a test can name a class that cannot be
// created.
class RecModule : public QViewModuleBase {
public:
    virtual std::string Tag() const = 0;
    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void OnAwake() override { Note(Tag() + ".Awake"); }
    void InitRegisterEvents() override
    {
        // The handler captures this, so a closed module must stop hearing events; the test that
        // reopens a view in one frame checks that.
        RegisterEvent(kModuleEvent, OnEvent::Make(this, "module", [this](int, QMsg*) { Note(Tag() + ".Event"); }));
    }
    void Initialize() override
    {
        Note(Tag() + ".Initialize");
        // A test must fill g_Declares before the modules are initialised. For a tag without an
        // entry the lookup creates an empty list, so the loop does nothing.
        for (const std::string& name : g_Declares[Tag()])
            AddInternalCondition(name, true);
    }
    void Dispose() override { Note(Tag() + ".Dispose"); }
    void OnInternalConditionFinished(const std::string& name, bool status, QBody data) override
    {
        // Noted before the base is called, so that Finished stands in the journal ahead of
        // anything the base triggers.
        Note(Tag() + ".Finished:" + name);
        QViewModuleBase::OnInternalConditionFinished(name, status, std::move(data));
    }
    void OnAllInternalConditionsFinished(InternalConditionMap&) override { Note(Tag() + ".All"); }
};
class ModuleA : public RecModule {
    std::string Tag() const override { return "A"; }
};
class ModuleB : public RecModule {
    std::string Tag() const override { return "B"; }
};
class ModuleC : public RecModule {
    std::string Tag() const override { return "C"; }
};

// Reports ready inside InitViewModulePresent.
class ReadyPresent : public QViewModulePresentBase {
public:
    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void InitRegisterEvents() override
    {
        RegisterEvent(kPresentEvent, OnEvent::Make(this, "present", [](int, QMsg*) { Note("P.Event"); }));
    }
    void InitViewModulePresent(OnInitFinished onInitFinished) override
    {
        Note("P.Init");
        // Every ReadyPresent uses the tag P, so the journal does not tell which module it belongs
        // to. The conditions are declared before the report, so they are known by the time the
        // module reacts to it.
        for (const std::string& name : g_Declares["P"])
            AddInternalCondition(name, true);
        onInitFinished(QBody());
    }
    // Reads the body as a string without a check, so a test must pass one.
    void Refresh(QBody data) override { Note("P.Refresh:" + *data.As<std::string>()); }
    void CloseViewModulePresent() override { Note("P.Close"); }
    void OnInternalConditionFinished(const std::string& name, bool status, QBody data) override
    {
        Note("P.Finished:" + name);
        QViewModulePresentBase::OnInternalConditionFinished(name, status, std::move(data));
    }
};

// Keeps the report for the test to make.
class LatePresent : public QViewModulePresentBase {
public:
    // Static, so a test can reach it without the present. It holds just the report of the latest
    // present that was initialised; a test that needs an earlier one must copy it first.
    static inline OnInitFinished s_Report;
    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void InitViewModulePresent(OnInitFinished onInitFinished) override { s_Report = std::move(onInitFinished); }
    void Refresh(QBody) override { }
    void CloseViewModulePresent() override { Note("Late.Close"); }
};

// A registered behaviour that is not a view module: creating it has visible effects.
class ForeignBehaviour : public QNodalBehaviour {
public:
    ForeignBehaviour() { ++g_ForeignMade; }
    QMgrBehaviour* Manager() override { return nullptr; }
    void OnAwake() override { ++g_ForeignAwakes; }
};

// Does not override Dispose: closing is left to the base, which is what the switch tests examine.
// The notes carry no tag.
class SwitchModule : public QViewModuleEnabledBase {
public:
    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void Initialize() override { }
    void OnEnabled() override { Note("OnEnabled"); }
    void OnDisabled() override { Note("OnDisabled"); }
    void OnClosed() override { Note("OnClosed"); }
};

// Writes the same words as SwitchModule, so that one table of cases serves both. It does not
// report itself ready.
class SwitchPresent : public QViewModulePresentEnabledBase {
public:
    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void InitViewModulePresent(OnInitFinished) override { }
    void Refresh(QBody) override { }
    void OnEnabled() override { Note("OnEnabled"); }
    void OnDisabled() override { Note("OnDisabled"); }
    void OnClosed() override { Note("OnClosed"); }
};

// The second type of each call is the base class, registered before the classes that derive from
// it. Configurations name classes by these strings, so a changed name here changes what they find.
void RegisterTestClasses()
{
    RegisterFrameworkClasses();
    auto& registry = engine::ClassRegistry::Instance();
    registry.Register<TestManager, QMgrBehaviour>("TestManager");
    registry.Register<TestView, QViewBehaviour>("TestView");
    registry.Register<RecModule, QViewModuleBase>("RecModule");
    registry.Register<ModuleA, RecModule>("ModuleA");
    registry.Register<ModuleB, RecModule>("ModuleB");
    registry.Register<ModuleC, RecModule>("ModuleC");
    registry.Register<ReadyPresent, QViewModulePresentBase>("ReadyPresent");
    registry.Register<LatePresent, QViewModulePresentBase>("LatePresent");
    registry.Register<ForeignBehaviour, QNodalBehaviour>("ForeignBehaviour");
    registry.Register<SwitchModule, QViewModuleEnabledBase>("SwitchModule");
    registry.Register<SwitchPresent, QViewModulePresentEnabledBase>("SwitchPresent");
}

QViewModuleData Entry(std::string module, std::string present)
{
    return { std::move(module), std::move(present) };
}

// Makes a configuration with a single view entry. The order of the branches matters, because the
// first one that matches the platform is taken.
QViewConfig ConfigFor(std::string view, std::vector<QViewModulePlatformData> branches)
{
    QViewConfig config;
    config.arrayViewModuleConfig.push_back({ std::move(view), std::move(branches) });
    return config;
}

// The branch lists 11, the number that matches Android in the platform table below. Tests that use
// this helper count on Android being the current platform.
QViewConfig AndroidConfig(std::vector<QViewModuleData> entries)
{
    return ConfigFor("TestView", { { { 11 }, std::move(entries) } });
}

class ViewModuleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // These globals outlive a test, so each one starts by emptying them.
        g_Journal.clear();
        g_Declares.clear();
        g_ForeignAwakes = 0;
        g_ForeignMade = 0;
        LatePresent::s_Report = nullptr;
        RegisterTestClasses();
        root = Keystone::Instance();
        // Comes after registration, which makes the class known, and before the view, so that the
        // manager is there for everything that looks it up.
        ASSERT_NE(root->CreateManager<TestManager>(), nullptr);
        view = root->CreateView<TestView>();
        ASSERT_NE(view, nullptr);
    }
    // Drops the stored callback while the world and its nodes still exist, since the fixture's
    // members are destroyed after TearDown.
    void TearDown() override { LatePresent::s_Report = nullptr; }

    void Send(int id) { QMsgCenter::Instance()->SendEvent(id, QBody(), 0); }
    // Lists the children that are still in the tree, including closed modules whose nodes wait for
    // the end of the frame. ViewModuleNames, in contrast, drops them at once.
    std::vector<std::string> ModuleNodes() const
    {
        std::vector<std::string> names;
        for (engine::Node* child : root->RootView()->Children())
            names.push_back(child->GetName());
        return names;
    }

    // Constructed with the fixture, so it already exists when SetUp asks for the Keystone
    // instance.
    engine::World world;
    engine::LogCapture log;
    Keystone* root = nullptr;
    TestView* view = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(ViewModuleTest, ViewClassNameIsTheRegisteredPlainName)
{
    EXPECT_EQ(view->ClassName(), "TestView");
}

// Selection has two stages: the entry whose view name equals the class name exactly, then the
// first branch whose list holds the platform. In the second row Android skips the 7 and 8 branch,
// takes ModuleB for 11 and does not reach ModuleC. An empty platform list matches nothing, and
// finding no match is not an error.
TEST_F(ViewModuleTest, PicksTheFirstEntryForTheViewAndTheFirstBranchForTheRunningPlatform)
{
    struct Case {
        const char* what;
        engine::RuntimePlatform platform;
        QViewConfig config;
        Names modules;
    };
    const std::vector<Case> cases = {
        { "only branch for 7 and 8 on Android", engine::RuntimePlatform::Android,
            ConfigFor("TestView", { { { 7, 8 }, { Entry("ModuleA", "ReadyPresent") } } }), {} },
        { "first matching branch wins", engine::RuntimePlatform::Android,
            ConfigFor("TestView",
                { { { 7, 8 }, { Entry("ModuleA", "ReadyPresent") } }, { { 11 }, { Entry("ModuleB", "ReadyPresent") } },
                    { { 11 }, { Entry("ModuleC", "ReadyPresent") } } }),
            { "ModuleB" } },
        { "platform is a setting", engine::RuntimePlatform::WindowsEditor,
            ConfigFor("TestView",
                { { { 7, 8 }, { Entry("ModuleA", "ReadyPresent") } },
                    { { 11 }, { Entry("ModuleB", "ReadyPresent") } } }),
            { "ModuleA" } },
        { "branch without platforms is skipped", engine::RuntimePlatform::Android,
            ConfigFor("TestView",
                { { {}, { Entry("ModuleA", "ReadyPresent") } }, { { 11 }, { Entry("ModuleC", "ReadyPresent") } } }),
            { "ModuleC" } },
        { "entry for another view class", engine::RuntimePlatform::Android,
            ConfigFor("OtherView", { { { 11 }, { Entry("ModuleA", "ReadyPresent") } } }), {} },
        { "view class compared exactly", engine::RuntimePlatform::Android,
            ConfigFor("testview", { { { 11 }, { Entry("ModuleA", "ReadyPresent") } } }), {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Must be set before AddViewModules, which picks the branch. The table ends with an
        // Android row, so the setting is left as AndroidConfig expects it.
        engine::SetCurrentPlatform(c.platform);
        log.Clear();
        view->AddViewModules(&c.config);
        EXPECT_EQ(view->ViewModuleNames(), c.modules);
        EXPECT_EQ(log.CountType(engine::LogType::Error), 0u) << log.Dump();
        view->ResetAllViewModule();
        // Lets the closed nodes go, so that the next row starts from an empty view.
        world.Step(0.02f);
    }
}

// Two entries for one view are not merged. Both would match the platform, yet only the first one's
// module is made.
TEST_F(ViewModuleTest, SecondEntryForTheSameViewClassIsIgnored)
{
    QViewConfig config = AndroidConfig({ Entry("ModuleA", "ReadyPresent") });
    config.arrayViewModuleConfig.push_back({ "TestView", { { { 11 }, { Entry("ModuleB", "ReadyPresent") } } } });
    view->AddViewModules(&config);
    EXPECT_EQ(view->ViewModuleNames(), Names { "ModuleA" });
}

// The second entry lacks its present and the third its module. Both classes are looked up before
// anything is created, so ModuleB does not even wake, and the fourth entry is still handled.
TEST_F(ViewModuleTest, MissingPresentSkipsOnlyItsOwnEntry)
{
    QViewConfig config = AndroidConfig({ Entry("ModuleA", "ReadyPresent"), Entry("ModuleB", "NoSuchPresent"),
        Entry("NoSuchModule", "ReadyPresent"), Entry("ModuleC", "ReadyPresent") });
    view->AddViewModules(&config);
    EXPECT_EQ(view->ViewModuleNames(), (Names { "ModuleA", "ModuleC" }));
    EXPECT_TRUE(log.Has(engine::LogType::Error, "engine.ClassInfo is null! NoSuchPresent")) << log.Dump();
    EXPECT_TRUE(log.Has(engine::LogType::Error, "engine.ClassInfo is null! NoSuchModule")) << log.Dump();
    // Nothing was made for the skipped entries.
    EXPECT_EQ(g_Journal, (Names { "A.Awake", "C.Awake" }));
    EXPECT_EQ(ModuleNodes(), (Names { "ModuleA", "ModuleC" }));
    // Each module node carries its module and its present, with the view's manager id.
    auto* a = view->GetViewModule("ModuleA");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->ViewModulePresent(), nullptr);
    EXPECT_EQ(a->ViewModulePresent()->GetNode(), a->GetNode());
    EXPECT_EQ(a->ViewModulePresent()->ManagerId(), kManagerId);
    EXPECT_EQ(a->ManagerId(), kManagerId);
    EXPECT_EQ(a->Manager(), root->GetManager(kManagerId));
}

// The module class alone is the key: a different present does not make the second entry distinct.
// It is refused before a second ModuleA can wake.
TEST_F(ViewModuleTest, SecondEntryWithTheSameModuleClassIsRefused)
{
    QViewConfig config = AndroidConfig({ Entry("ModuleA", "ReadyPresent"), Entry("ModuleA", "LatePresent") });
    view->AddViewModules(&config);
    EXPECT_EQ(view->ViewModuleNames(), Names { "ModuleA" });
    EXPECT_EQ(log.Count(engine::LogType::Error, "View module is existed! ModuleA"), 1u);
    EXPECT_EQ(g_Journal, Names { "A.Awake" });
}

TEST_F(ViewModuleTest, ClassOfTheWrongBaseIsRefusedBeforeAnythingIsCreated)
{
    // The table keeps pointers into this string, so it has to outlive the cases.
    const std::string moduleError = "Add view module failed! The type of view modult must be a subclass of "
                                    "QViewModuleBase, and it can not with generic type.";
    struct Case {
        const char* what;
        QViewModuleData entry;
        const char* error;
    };
    // The third row names a class with the right base that is abstract; it gets the same message
    // as a class of the wrong base.
    const std::vector<Case> cases = {
        { "behaviour named as module", Entry("ForeignBehaviour", "ReadyPresent"), moduleError.c_str() },
        { "manager named as module", Entry("TestManager", "ReadyPresent"), moduleError.c_str() },
        { "abstract module base", Entry("RecModule", "ReadyPresent"), moduleError.c_str() },
        { "behaviour named as present", Entry("ModuleA", "ForeignBehaviour"),
            "Add view module failed! The type of view module present must be a subclass of QViewModulePresentBase, and "
            "it can not with generic type. ForeignBehaviour" },
        { "module named as present", Entry("ModuleA", "ModuleB"),
            "Add view module failed! The type of view module present must be a subclass of QViewModulePresentBase, and "
            "it can not with generic type. ModuleB" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        g_Journal.clear();
        QViewConfig config = AndroidConfig({ c.entry });
        view->AddViewModules(&config);
        EXPECT_EQ(log.Count(engine::LogType::Error, c.error), 1u) << log.Dump();
        EXPECT_EQ(view->ViewModuleCount(), 0u);
        EXPECT_TRUE(ModuleNodes().empty());
        EXPECT_TRUE(g_Journal.empty());
        // The constructor counter is the strictest check, because it would also notice an object
        // that was made and then thrown away.
        EXPECT_EQ(g_ForeignMade, 0);
        EXPECT_EQ(g_ForeignAwakes, 0);
        EXPECT_TRUE(world.FindComponents<ForeignBehaviour>(true).empty());
    }
}

// Calls the module directly, without a view, so the refusal must come from the module's own check.
// One component on the node means that just the module is there.
TEST_F(ViewModuleTest, ModuleRefusesAPresentClassOfTheWrongBase)
{
    engine::Node* node = world.CreateNode("Holder");
    auto* module = node->AddComponent<ModuleA>();
    log.Clear();
    module->SetViewModulePresent(kManagerId, engine::ClassRegistry::Instance().Find("ForeignBehaviour"));
    EXPECT_EQ(module->ViewModulePresent(), nullptr);
    EXPECT_EQ(g_ForeignMade, 0);
    EXPECT_EQ(node->Components().size(), 1u);
    EXPECT_TRUE(log.Has(engine::LogType::Error,
        QViewModuleBase::PresentTypeError(engine::ClassRegistry::Instance().Find("ForeignBehaviour"))))
        << log.Dump();
}

TEST_F(ViewModuleTest, ModulesNamedByTypeNeedTheirClassesRegistered)
{
    // The extra parentheses are needed because the comma between the template arguments would
    // otherwise split the macro's argument.
    EXPECT_NE((view->AddViewModule<ModuleA, ReadyPresent>()), nullptr);
    // TestView is registered but is not a present, so the module is refused as well. The list at
    // the end holds neither SwitchModule nor ModuleB.
    EXPECT_EQ((view->AddViewModule<SwitchModule, TestView>()), nullptr);
    struct Unregistered : ReadyPresent { };
    EXPECT_EQ((view->AddViewModule<ModuleB, Unregistered>()), nullptr);
    EXPECT_TRUE(log.Has(engine::LogType::Error, "engine.ClassInfo is null! Unregistered")) << log.Dump();
    EXPECT_EQ(view->ViewModuleNames(), Names { "ModuleA" });
}

TEST_F(ViewModuleTest, NullConfigurationLogsTheNullError)
{
    view->AddViewModules(static_cast<const QViewConfig*>(nullptr));
    EXPECT_TRUE(log.Has(engine::LogType::Error, "QViewConfig is null!")) << log.Dump();
    EXPECT_EQ(view->ViewModuleCount(), 0u);
}

// ReadyPresent reports inside its own initialisation, so the module reacts before
// InitAllViewModule moves on to the next one. A has no other condition and completes at once; B
// also declared X, which has not finished, so there is no B.All.
TEST_F(ViewModuleTest, PresentThatReportsAtOnceMakesTheModuleReadyDuringInit)
{
    g_Declares["B"] = { "X" };
    QViewConfig config = AndroidConfig({ Entry("ModuleA", "ReadyPresent"), Entry("ModuleB", "ReadyPresent") });
    view->AddViewModules(&config);
    g_Journal.clear();
    view->InitAllViewModule();
    EXPECT_EQ(g_Journal,
        (Names { "A.Initialize", "P.Init", "A.Finished:PRESENT_INITIALIZE_FINISHED", "A.All", "B.Initialize", "P.Init",
            "B.Finished:PRESENT_INITIALIZE_FINISHED" }));
}

TEST_F(ViewModuleTest, ModuleWaitsForALatePresentAndIgnoresItOnceClosed)
{
    QViewConfig config = AndroidConfig({ Entry("ModuleA", "LatePresent") });
    view->AddViewModules(&config);
    view->InitAllViewModule();
    g_Journal.clear();
    ASSERT_TRUE(LatePresent::s_Report);
    // Frames alone must not complete the module; only the report does.
    world.Step(0.02f);
    EXPECT_TRUE(g_Journal.empty());
    LatePresent::s_Report(QBody(std::string("ready")));
    EXPECT_EQ(g_Journal, (Names { "A.Finished:PRESENT_INITIALIZE_FINISHED", "A.All" }));
    // The data given with the report is kept in the module's condition and can be read afterwards.
    const InternalConditionData* c
        = view->GetViewModule("ModuleA")->GetInternalCondition("PRESENT_INITIALIZE_FINISHED");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(*c->data.As<std::string>(), "ready");

    // Reopened: the report of the first present, arriving after it was closed, is dropped.
    auto firstReport = LatePresent::s_Report;
    view->ResetAllViewModule();
    g_Journal.clear();
    // The module is closed but its node still exists at this point. The second call comes after
    // the step has destroyed it, so the report must not rely on the module being alive.
    firstReport(QBody());
    EXPECT_TRUE(g_Journal.empty());
    world.Step(0.02f);
    firstReport(QBody());
    EXPECT_TRUE(g_Journal.empty());
}

// Only ReadyPresent reads the tag P, so here X is declared by ModuleA and by ModuleB's present.
// LatePresent has not reported, which is why no A.All follows.
TEST_F(ViewModuleTest, ViewPassesAConditionOnlyToModulesAndPresentsThatDeclaredIt)
{
    g_Declares["A"] = { "X" };
    g_Declares["P"] = { "X" };
    view->AddInternalCondition("X", true);
    // Added with false, so Y does not hold the view back: View.All comes after X although Y is
    // still unfinished.
    view->AddInternalCondition("Y", false);
    QViewConfig config = AndroidConfig({ Entry("ModuleA", "LatePresent"), Entry("ModuleB", "ReadyPresent") });
    view->AddViewModules(&config);
    view->InitAllViewModule();
    g_Journal.clear();

    view->OnInternalConditionFinished("X", true, QBody(std::string("data")));
    // A declared X; B did not, but its present did. Then the view's own check.
    EXPECT_EQ(g_Journal, (Names { "A.Finished:X", "P.Finished:X", "View.All" }));
    EXPECT_EQ(*view->GetViewModule("ModuleA")->GetInternalCondition("X")->data.As<std::string>(), "data");

    g_Journal.clear();
    // No module or present declared Y, so just the view reacts, and it runs its own check again.
    view->OnInternalConditionFinished("Y", true);
    EXPECT_EQ(g_Journal, Names { "View.All" });

    g_Journal.clear();
    log.Clear();
    // The view does not know Z itself, so it logs a single error and passes nothing on.
    view->OnInternalConditionFinished("Z", true);
    EXPECT_TRUE(g_Journal.empty());
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_TRUE(log.Has(engine::LogType::Error, "Internal condition Z is not found!")) << log.Dump();
}

// A finish with status false is still passed on, but it leaves the condition unmet. The one log
// entry carries ModuleA's node as its context, and View.All does not come because X is required.
TEST_F(ViewModuleTest, FailedFinishIsLoggedByTheModulesThatDeclaredItNotByTheView)
{
    g_Declares["A"] = { "X" };
    view->AddInternalCondition("X", true);
    QViewConfig config = AndroidConfig({ Entry("ModuleA", "ReadyPresent"), Entry("ModuleB", "ReadyPresent") });
    view->AddViewModules(&config);
    view->InitAllViewModule();
    g_Journal.clear();
    log.Clear();

    view->OnInternalConditionFinished("X", false);
    EXPECT_EQ(log.Count(engine::LogType::Error, "Failed to finish internal condition! X"), 1u) << log.Dump();
    EXPECT_EQ(log.Entries().size(), 1u) << log.Dump();
    EXPECT_EQ(log.Entries()[0].context, "ModuleA");
    EXPECT_EQ(g_Journal, Names { "A.Finished:X" });
    // The present has already reported, so X is the condition that holds the module back.
    EXPECT_FALSE(view->GetViewModule("ModuleA")->CheckInternalConditions());
}

// Between the reset and the end of the frame, two nodes called ModuleA exist side by side. One
// line for each event proves that the closed pair stopped listening when it was reset, not when
// its node was destroyed.
TEST_F(ViewModuleTest, ViewReopenedInTheSameFrameHearsEachEventOnce)
{
    QViewConfig config = AndroidConfig({ Entry("ModuleA", "ReadyPresent") });
    view->AddViewModules(&config);
    view->InitAllViewModule();
    view->ResetAllViewModule();
    // The map is empty at once; the nodes go at the end of the frame.
    EXPECT_EQ(view->ViewModuleCount(), 0u);
    EXPECT_EQ(ModuleNodes(), Names { "ModuleA" });

    view->AddViewModules(&config);
    view->InitAllViewModule();
    EXPECT_EQ(ModuleNodes(), (Names { "ModuleA", "ModuleA" }));
    g_Journal.clear();
    Send(kModuleEvent);
    Send(kPresentEvent);
    EXPECT_EQ(g_Journal, (Names { "A.Event", "P.Event" }));

    // Removes the old node. The events are sent again to show that its destruction did not take
    // the new module's registrations with it.
    world.Step(0.02f);
    EXPECT_EQ(ModuleNodes(), Names { "ModuleA" });
    g_Journal.clear();
    Send(kModuleEvent);
    Send(kPresentEvent);
    EXPECT_EQ(g_Journal, (Names { "A.Event", "P.Event" }));
}

TEST_F(ViewModuleTest, TearDownDisposesClosesAndResetsInModuleOrder)
{
    g_Declares["A"] = { "X" };
    QViewConfig config = AndroidConfig({ Entry("ModuleA", "ReadyPresent"), Entry("ModuleB", "ReadyPresent") });
    view->AddViewModules(&config);
    view->InitAllViewModule();
    QViewModuleBase* a = view->GetViewModule("ModuleA");
    engine::Handle<QViewModuleBase> aHandle(a);
    // Sets X to true first; otherwise the false found after the removal would prove nothing.
    a->OnInternalConditionFinished("X", true);
    g_Journal.clear();

    // The module is disposed before its present is closed. It leaves the view's list at once, but
    // the object lives until the next step, so the handle can still be used below.
    view->RemoveViewModule("ModuleA");
    EXPECT_EQ(g_Journal, (Names { "A.Dispose", "P.Close" }));
    EXPECT_EQ(view->ViewModuleNames(), Names { "ModuleB" });
    // Conditions are reset, not removed.
    ASSERT_TRUE(aHandle);
    ASSERT_NE(aHandle->GetInternalCondition("X"), nullptr);
    EXPECT_FALSE(aHandle->GetInternalCondition("X")->status);
    EXPECT_EQ(aHandle->ViewModulePresent(), nullptr);
    log.Clear();
    // The module has let go of its present, so a refresh logs an error instead of reaching the
    // closed one.
    aHandle->RefreshPresent(QBody(std::string("x")));
    EXPECT_TRUE(log.Has(engine::LogType::Error, "ViewModulePresent is null! ")) << log.Dump();

    g_Journal.clear();
    // Closes just B: a module that was already removed must not be disposed a second time.
    view->ResetAllViewModule();
    EXPECT_EQ(g_Journal, (Names { "B.Dispose", "P.Close" }));
    world.Step(0.02f);
    EXPECT_FALSE(aHandle);
    EXPECT_TRUE(ModuleNodes().empty());
}

TEST_F(ViewModuleTest, RefreshAndPushReachThePresent)
{
    QViewConfig config = AndroidConfig({ Entry("ModuleA", "ReadyPresent") });
    view->AddViewModules(&config);
    g_Journal.clear();
    view->GetViewModule("ModuleA")->RefreshPresent(QBody(std::string("now")));
    // ReadyPresent overrides nothing for push or pop, so these two calls leave no line in the
    // journal.
    view->PushViewModuleData();
    view->PopViewModuleData();
    EXPECT_EQ(g_Journal, Names { "P.Refresh:now" });
}

// A present of the wanted class that is already on the node is taken over, not added again. It
// still receives the manager id, which it did not have from a view.
TEST_F(ViewModuleTest, ModuleUsesAPresentAlreadyOnItsNode)
{
    engine::Node* node = world.CreateNode("Holder");
    auto* module = node->AddComponent<ModuleA>();
    auto* present = node->AddComponent<ReadyPresent>();
    module->SetViewModulePresent(kManagerId, engine::ClassRegistry::Instance().Find("ReadyPresent"));
    EXPECT_EQ(module->ViewModulePresent(), present);
    EXPECT_EQ(node->GetComponents<QViewModulePresentBase>().size(), 1u);
    EXPECT_EQ(present->ManagerId(), kManagerId);
}

// Switching: the same rules for the module and the present variants.
struct SwitchStep {
    // Close ignores the value.
    enum Kind { Init, Enable, Close } kind;
    bool value = false;
};

// Holds the steps, the calls they must cause in order, and the two flags expected at the end. The
// flags are checked apart from the calls, because some steps change a flag silently.
struct SwitchCase {
    const char* what;
    std::vector<SwitchStep> steps;
    Names calls;
    bool init;
    bool enabled;
};

// The way to close is passed in, since a module closes through Dispose and a present through
// CloseViewModulePresent.
template <class T>
void RunSwitchCases(engine::World& world, const std::vector<SwitchCase>& cases, const std::function<void(T&)>& close)
{
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new object for each case, so both flags start as false.
        T* feature = world.CreateNode("Feature")->template AddComponent<T>();
        g_Journal.clear();
        for (const SwitchStep& s : c.steps) {
            if (s.kind == SwitchStep::Init)
                feature->bInit(s.value);
            else if (s.kind == SwitchStep::Enable)
                feature->bEnabled(s.value);
            else
                close(*feature);
        }
        EXPECT_EQ(g_Journal, c.calls);
        EXPECT_EQ(feature->bInit(), c.init);
        EXPECT_EQ(feature->bEnabled(), c.enabled);
    }
}

// Callbacks run only while initialised. Enabling first just stores the flag, and the later init
// applies it with one call: OnEnabled if it is set, OnDisabled if not. Repeated enabling calls
// again, without comparing with the old value. Closing calls OnDisabled even when already
// disabled, then OnClosed, clears init and keeps enabled. So Init, Close, Enable gives OnDisabled,
// OnDisabled, OnClosed and ends with init false and enabled true.
const std::vector<SwitchCase> kSwitchCases = {
    { "enable before init calls nothing", { { SwitchStep::Enable, true } }, {}, false, true },
    { "init after enable applies it once", { { SwitchStep::Enable, true }, { SwitchStep::Init, true } },
        { "OnEnabled" }, true, true },
    { "init while disabled", { { SwitchStep::Init, true } }, { "OnDisabled" }, true, false },
    { "enable twice when initialised calls twice",
        { { SwitchStep::Init, true }, { SwitchStep::Enable, true }, { SwitchStep::Enable, true } },
        { "OnDisabled", "OnEnabled", "OnEnabled" }, true, true },
    { "disable when initialised",
        { { SwitchStep::Enable, true }, { SwitchStep::Init, true }, { SwitchStep::Enable, false } },
        { "OnEnabled", "OnDisabled" }, true, false },
    { "init false only stores", { { SwitchStep::Enable, true }, { SwitchStep::Init, false } }, {}, false, true },
    { "close switches off, keeps enabled",
        { { SwitchStep::Enable, true }, { SwitchStep::Init, true }, { SwitchStep::Close } },
        { "OnEnabled", "OnDisabled", "OnClosed" }, false, true },
    { "switch after close only stores",
        { { SwitchStep::Init, true }, { SwitchStep::Close }, { SwitchStep::Enable, true } },
        { "OnDisabled", "OnDisabled", "OnClosed" }, false, true },
};

TEST_F(ViewModuleTest, SwitchableModuleFollowsInitAndEnabled)
{
    // The type is given explicitly because it could not be deduced from a lambda; with it fixed,
    // the lambda converts to the std::function parameter.
    RunSwitchCases<SwitchModule>(world, kSwitchCases, [](SwitchModule& m) { m.Dispose(); });
}

TEST_F(ViewModuleTest, SwitchablePresentFollowsInitAndEnabled)
{
    RunSwitchCases<SwitchPresent>(world, kSwitchCases, [](SwitchPresent& p) { p.CloseViewModulePresent(); });
}

TEST_F(ViewModuleTest, SwitchableModuleClosesWhenItsViewResets)
{
    QViewConfig config = AndroidConfig({ Entry("SwitchModule", "SwitchPresent") });
    view->AddViewModules(&config);
    auto* module = dynamic_cast<SwitchModule*>(view->GetViewModule("SwitchModule"));
    ASSERT_NE(module, nullptr);
    // Enabled before init, so the init on the next line applies it with a single OnEnabled.
    module->bEnabled(true);
    module->bInit(true);
    auto* present = dynamic_cast<SwitchPresent*>(module->ViewModulePresent());
    ASSERT_NE(present, nullptr);
    // The present has its own flags and was not enabled, yet closing it still gives OnDisabled
    // before OnClosed.
    present->bInit(true);
    g_Journal.clear();
    view->ResetAllViewModule();
    // Module: Dispose; then its present is closed.
    EXPECT_EQ(g_Journal, (Names { "OnDisabled", "OnClosed", "OnDisabled", "OnClosed" }));
    // Read before any step, while the closed module's object still exists.
    EXPECT_FALSE(module->bInit());
    EXPECT_TRUE(module->bEnabled());
}

// Reading the configuration from its JSON text.
TEST(QViewConfigTest, ReadsTheConfigurationText)
{
    engine::LogCapture log;
    // The unknown key "extra" is skipped without a message. The second branch has no platform list
    // and reads as an empty one.
    auto config = QViewConfig::FromJson(R"({
        "arrayViewModuleConfig": [
            {"view": "BIMTunnelView", "extra": 1, "arrayViewModulePlatformData": [
                {"arrayPlatform": [7, 8, 11], "arrayViewModuleData": [
                    {"module": "BIMTerrainModule", "present": "BIMTerrainPresent"},
                    {"module": "BGMModule", "present": "BGMPresent"}]},
                {"arrayViewModuleData": []}]}]})");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(log.Entries().size(), 0u) << log.Dump();
    ASSERT_EQ(config->arrayViewModuleConfig.size(), 1u);
    const QViewModuleConfig& entry = config->arrayViewModuleConfig[0];
    EXPECT_EQ(entry.view, "BIMTunnelView");
    ASSERT_EQ(entry.arrayViewModulePlatformData.size(), 2u);
    EXPECT_EQ(entry.arrayViewModulePlatformData[0].arrayPlatform, (std::vector<int> { 7, 8, 11 }));
    ASSERT_EQ(entry.arrayViewModulePlatformData[0].arrayViewModuleData.size(), 2u);
    EXPECT_EQ(entry.arrayViewModulePlatformData[0].arrayViewModuleData[1].present, "BGMPresent");
    EXPECT_TRUE(entry.arrayViewModulePlatformData[1].arrayPlatform.empty());

    // Written back in declaration order.
    EXPECT_EQ(WriteJsonRecord(entry.arrayViewModulePlatformData[0].arrayViewModuleData[0]).dump(),
        R"({"module":"BIMTerrainModule","present":"BIMTerrainPresent"})");
    // Written text is compared with written text, not with the source, because the unknown key is
    // not kept in the record.
    auto again = QViewConfig::FromJson(WriteJsonRecord(*config).dump());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(WriteJsonRecord(*again).dump(), WriteJsonRecord(*config).dump());
}

// Broken text or a root that is not an object gives no configuration. Below the root, a value of
// the wrong type costs just that field or element, and null counts as absent without a message.
TEST(QViewConfigTest, ReadsBrokenTextLeniently)
{
    struct Case {
        const char* what;
        const char* text;
        bool read;
        // The complete list of log messages in order, so an extra or repeated one fails the case
        // too.
        std::vector<std::string> errors;
        size_t branches; // of the first entry, when read
        std::vector<int> platforms; // of the first branch
    };
    // In the last row 11 and 8 survive. Index 1 is text, index 2 has a fraction and index 3 does
    // not fit an int, and each message gives the element's index in the source, not in the
    // shortened list. The number 3 in the branch array is dropped as well, which leaves one
    // branch.
    const std::vector<Case> cases = {
        { "malformed", R"({"arrayViewModuleConfig": [)", false, { "Malformed JSON text for QViewConfig." }, 0, {} },
        { "not an object", R"([1, 2])", false, { "JSON field QViewConfig has a wrong type; the default is kept." }, 0,
            {} },
        { "empty object", R"({})", true, {}, 0, {} },
        { "null array", R"({"arrayViewModuleConfig": null})", true, {}, 0, {} },
        { "array of wrong type", R"({"arrayViewModuleConfig": "x"})", true,
            { "JSON field QViewConfig.arrayViewModuleConfig has a wrong type; the default is kept." }, 0, {} },
        { "wrong field type and wrong elements",
            R"({"arrayViewModuleConfig": [{"view": 5, "arrayViewModulePlatformData":
             [{"arrayPlatform": [11, "x", 2.5, 99999999999, 8]}, 3]}]})",
            true,
            { "JSON field QViewConfig.arrayViewModuleConfig[0].view has a wrong type; the default is kept.",
                "JSON field QViewConfig.arrayViewModuleConfig[0].arrayViewModulePlatformData[0].arrayPlatform[1] has a "
                "wrong type; the default is kept.",
                "JSON field QViewConfig.arrayViewModuleConfig[0].arrayViewModulePlatformData[0].arrayPlatform[2] has a "
                "wrong type; the default is kept.",
                "JSON field QViewConfig.arrayViewModuleConfig[0].arrayViewModulePlatformData[0].arrayPlatform[3] has a "
                "wrong type; the default is kept.",
                "JSON field QViewConfig.arrayViewModuleConfig[0].arrayViewModulePlatformData[1] has a wrong type; the "
                "default is kept." },
            1, { 11, 8 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::LogCapture log;
        auto config = QViewConfig::FromJson(c.text);
        ASSERT_EQ(config != nullptr, c.read);
        std::vector<std::string> errors;
        for (const engine::LogEntry& e : log.Entries())
            errors.push_back(e.text);
        EXPECT_EQ(errors, c.errors);
        // Cases without branches also have no first entry, so at(0) below would throw for them.
        if (!config || c.branches == 0)
            continue;
        const QViewModuleConfig& entry = config->arrayViewModuleConfig.at(0);
        // The source had the number 5 here, so the field keeps its default.
        EXPECT_EQ(entry.view, "");
        ASSERT_EQ(entry.arrayViewModulePlatformData.size(), c.branches);
        EXPECT_EQ(entry.arrayViewModulePlatformData[0].arrayPlatform, c.platforms);
    }
}

} // namespace
