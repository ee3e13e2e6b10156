/*
 * Checks the root object, its managers and views, and the message centre by the nodes,
 * registrations, handler counts and log lines they leave behind. Cases mostly start from the
 * fixture's root, create behaviours through CreateManager or CreateView, send an event and compare
 * what the receivers recorded. Destroying a behaviour is deferred: it leaves the registry at once
 * but lives until world.Step ends the frame, so several cases look at it before and after a step.
 * The final case builds its own world because the teardown is what it tests.
 */
#include "FrameworkFixture.h"

#include "framework/QMsgCenter.h"
#include "framework/Singleton.h"

#include "engine/ClassRegistry.h"

using engine::LogType;

namespace {
// Notes the creation steps in call order, and in OnAwake also whether MsgCenter() is already
// there. The language changes it hears go to a list of their own, so a send can be checked apart
// from the creation.
class LanguageListener : public TestManager<4000> {
public:
    std::vector<LanguageId> languages;
    std::vector<std::string> steps;
    void OnAwake() override { steps.push_back(MsgCenter() ? "awake:connected" : "awake:none"); }
    void InitInternalCondition() override { steps.push_back("conditions"); }
    void InitRegisterEvents() override
    {
        steps.push_back("events");
        RegisterEvent<&LanguageListener::Hear>(QEventID::SetServerUrl);
    }
    void OnSystemLanguageChanged(LanguageId id) override { languages.push_back(id); }
};

// A component that is no manager. CreateManager<NotAManager>() still compiles, so the refusal
// under test happens at run time.
class NotAManager : public engine::Component {};
} // namespace

TEST_F(FrameworkFixture, RootOwnsItsNodesUnderTheFrameworkPath)
{
    EXPECT_EQ(world.Find("[Framework]/Keystone"), root->GetNode());
    EXPECT_EQ(world.Find("[Framework]/Keystone/RootManager"), root->RootManager());
    EXPECT_EQ(world.Find("[Framework]/Keystone/RootView"), root->RootView());
    EXPECT_NE(world.Find("[Event]/QMsgCenter"), nullptr);
    // The root and its registry must outlive a scene change; Instance() has to give back the same
    // pointer, not build a second root.
    world.ReplaceScene("Empty");
    EXPECT_EQ(Keystone::Instance(), root);
    EXPECT_EQ(root->ManagerId(), 0);
    EXPECT_EQ(root->GetManager(0), nullptr) << "the root is not in its own registry";
    EXPECT_TRUE(HasError("Manager has not been registered to Keystone! 0"));
    // The creator finds the existing root and returns it instead of adding another.
    EXPECT_EQ(NodalSingletonCreator::CreateNodalSingleton<Keystone>(), root);
}

TEST_F(FrameworkFixture, CreationStepsRunInOrderInsideCreateManager)
{
    auto* m = root->CreateManager<LanguageListener>();
    ASSERT_NE(m, nullptr);
    // The steps are complete when CreateManager returns, with no world.Step in between. The
    // message centre is connected before OnAwake, so a manager may already use it there.
    EXPECT_EQ(m->steps, (std::vector<std::string>{"awake:connected", "conditions", "events"}));
    EXPECT_EQ(m->GetNode(), root->RootManager());
    EXPECT_EQ(root->GetManager(4000), m);
    // InitRegisterEvents above registers SetServerUrl and nothing else, so the handler for 2001
    // comes from the base and does not depend on what an override registers.
    EXPECT_TRUE(m->HasPrivateEvent(2001));

    QMsgCenter::Instance()->SendEvent(QEventIDLocalization::OnSystemLanguageChanged, LanguageId::English, 2000);
    // The body may carry the language as a plain number too: 40 arrives as ChineseSimplified, next
    // to the English sent as an enumeration value.
    QMsgCenter::Instance()->SendEvent(QEventIDLocalization::OnSystemLanguageChanged, 40, 2000);
    EXPECT_EQ(m->languages, (std::vector<LanguageId>{LanguageId::English, LanguageId::ChineseSimplified}));
}

TEST_F(FrameworkFixture, RefusedDuplicateManagerHearsEventsUntilTheEndOfTheFrame)
{
    auto* first = root->CreateManager<TestManager<9000>>();
    // A handle rather than a raw pointer, because the component dies in world.Step below and the
    // test must still be able to ask whether it exists.
    engine::Handle<TestManager<9000>> second;
    {
        // The second one registers its handler during its creation steps, before it is refused.
        struct Dup : TestManager<9000> {
            void InitRegisterEvents() override { RegisterEvent<&Dup::Hear>(QEventID::InitGIS); }
        };
        auto* dup = root->CreateManager<Dup>();
        EXPECT_EQ(dup, nullptr);
        // CreateManager returned null, so the refused component can be reached only through the
        // node it was added to. It stays there until the frame ends.
        second = root->RootManager()->GetComponents<Dup>().at(0);
    }
    EXPECT_TRUE(HasError("Manager 9000 has been registered!"));
    EXPECT_EQ(root->GetManager(9000), first);

    first->SendEvent(QEventID::InitGIS);
    ASSERT_TRUE(second);
    // Hear stores the event id, not the manager id; InitGIS has the value 9000, the same number as
    // this manager.
    EXPECT_EQ(second->heard, std::vector<int>{9000});
    world.Step(0.016f);
    EXPECT_FALSE(second);
    first->SendEvent(QEventID::InitGIS); // nobody listens any more, and nothing dangles
    // The log was not cleared in between, so zero covers both sends: the one the refused manager
    // heard and the one without a listener.
    EXPECT_EQ(log.Count(LogType::Warning, "Send event 9000 failed!"), 0u);
}

TEST_F(FrameworkFixture, WrongTypesAreRefusedBeforeCreation)
{
    EXPECT_EQ(root->CreateManager<NotAManager>(), nullptr);
    EXPECT_TRUE(HasError("Created manager is not a QMgrBehaviour! " + engine::FullTypeName<NotAManager>()));
    EXPECT_EQ(root->CreateView<TestManager<1>>(), nullptr);
    EXPECT_TRUE(HasError("Created view is not a QViewBehaviour! " + engine::FullTypeName<TestManager<1>>()));
    // Both component lists are still empty, which shows that the type check comes before anything
    // is added to the nodes.
    EXPECT_TRUE(root->RootManager()->Components().empty());
    EXPECT_TRUE(root->RootView()->Components().empty());

    // By registered class: the base is checked first, so nothing is added.
    auto& registry = engine::ClassRegistry::Instance();
    EXPECT_EQ(root->CreateManager(registry.Find("QMsgCenter")), nullptr);
    EXPECT_TRUE(HasError("Created manager is not a QMgrBehaviour! QMsgCenter"));
    EXPECT_EQ(root->CreateView(registry.Find("Keystone")), nullptr);
    // QMgrBehaviour passes the check of the base and fails the next one, because it can not be
    // instantiated. Hence the different message from the one for QMsgCenter.
    EXPECT_EQ(root->CreateManager(registry.Find("QMgrBehaviour")), nullptr);
    EXPECT_TRUE(HasError("Created manager can not be instantiated! QMgrBehaviour"));
    EXPECT_TRUE(root->RootManager()->Components().empty());
}

TEST_F(FrameworkFixture, ViewsAreNumberedAndAFailedReRegistrationUsesUpAnId)
{
    auto* a = root->CreateView<TestView<11000>>();
    auto* b = root->CreateView<TestView<11000>>();
    auto* c = root->CreateView<TestView<11000>>();
    EXPECT_EQ(a->Id(), 0);
    EXPECT_EQ(b->Id(), 1);
    EXPECT_EQ(c->Id(), 2);
    // The refused call takes number 3 although b keeps 1. The ids handed out are therefore 0, 1, 2
    // and then 4, and looking up 3 finds nothing. Code that walks the views must not expect the
    // ids to be without gaps.
    EXPECT_FALSE(root->RegisterView(b));
    EXPECT_TRUE(HasError("Id has been set!"));
    EXPECT_TRUE(HasError("View 1 has been registered!"));
    EXPECT_EQ(b->Id(), 1);
    EXPECT_EQ(root->CreateView<TestView<11000>>()->Id(), 4);
    EXPECT_EQ(root->GetView(1), b);
    EXPECT_EQ(root->GetView(3), nullptr);
    EXPECT_TRUE(HasError("View has not been registered to Keystone! 3"));
}

TEST_F(FrameworkFixture, ViewWithoutManagerSendsNothing)
{
    auto* listener = root->CreateManager<TestManager<9000>>();
    listener->RegisterEvent<&TestManager<9000>::Hear>(QEventID::OpenGisView);
    auto* view = root->CreateView<TestView<12345>>();
    // Drops what the creation logged, so that the count of two errors at the end belongs to the
    // send alone.
    log.Clear();
    // A view sends through the manager whose id it names. No manager 12345 exists, so the lookup
    // logs one error, the send logs a second, and the listener hears nothing although it is
    // registered for the event.
    view->SendEvent(QEventID::OpenGisView);
    EXPECT_TRUE(listener->heard.empty());
    EXPECT_TRUE(HasError("Manager has not been registered to Keystone! 12345"));
    EXPECT_TRUE(HasError("Send event failed! OpenGisView"));
    EXPECT_EQ(log.CountType(LogType::Error), 2u);
}

TEST_F(FrameworkFixture, SendsCarryTheSendersManagerId)
{
    auto* gis = root->CreateManager<TestManager<9000>>();
    std::vector<int> senders;
    QMsgCenter::Instance()->RegisterEvent(
        QEventID::LoadingFinish, OnEvent::Make(this, "s", [&](int, QMsg* m) { senders.push_back(m->ManagerID); }));
    gis->SendEvent(QEventID::LoadingFinish);
    root->CreateView<TestView<9000>>()->SendEvent(QEventID::LoadingFinish);
    root->SendEvent(QEventID::LoadingFinish);
    // In order of sending: the manager with its own id, the view with the id of its manager, and
    // the root with 0.
    EXPECT_EQ(senders, (std::vector<int>{9000, 9000, 0}));
}

TEST_F(FrameworkFixture, RegisteringAnIdTwiceOnOneBehaviourIsRefused)
{
    auto* m = root->CreateManager<TestManager<9000>>();
    EXPECT_TRUE((m->RegisterEvent<&TestManager<9000>::Hear>(QEventID::InitGIS)));
    // The event id alone decides: a different handler under another name is refused as well. The
    // same goes for 2001, which the manager holds since its creation. The first handler stays, so
    // the count for 9000 is 1.
    EXPECT_FALSE((m->RegisterEvent(QEventID::InitGIS, OnEvent::Make(m, "other", [](int, QMsg*) {}))));
    EXPECT_FALSE((m->RegisterEvent(2001, OnEvent::Make(m, "lang", [](int, QMsg*) {}))));
    EXPECT_EQ(QMsgCenter::Instance()->EventSystem().HandlerCount(9000), 1u);
}

TEST_F(FrameworkFixture, UnregisteringAnotherHandlerKeepsTheRegisteredOneForDestroy)
{
    // The root listens to 2001 as well, so the count is taken before the manager exists and
    // compared after it is gone, instead of expecting zero.
    const size_t languageHandlers = QMsgCenter::Instance()->EventSystem().HandlerCount(2001);
    auto* m = root->CreateManager<TestManager<9000>>();
    m->RegisterEvent<&TestManager<9000>::Hear>(QEventID::InitGIS);
    // The handler passed here was never registered. If the behaviour dropped its note of the event
    // anyway, it would no longer know on destruction that Hear still has to be removed.
    m->UnRegisterEvent(QEventID::InitGIS, OnEvent::Make(m, "stranger", [](int, QMsg*) {}));
    EXPECT_TRUE(m->HasPrivateEvent(9000));
    m->SendEvent(QEventID::InitGIS);
    EXPECT_EQ(m->heard.size(), 1u);

    // Destroying it removes every handler it registered, so nothing calls into freed memory.
    world.Destroy(m);
    // Destroy takes effect at the end of the frame, so the handler counts are meaningful only
    // after this step.
    world.Step(0.016f);
    EXPECT_EQ(QMsgCenter::Instance()->EventSystem().HandlerCount(9000), 0u);
    EXPECT_EQ(QMsgCenter::Instance()->EventSystem().HandlerCount(2001), languageHandlers);
    QMsgCenter::Instance()->SendEvent(QEventID::InitGIS, {}, 0);
}

TEST_F(FrameworkFixture, DisposeForgetsManagersAndViews)
{
    auto* m = root->CreateManager<TestManager<9000>>();
    root->CreateView<TestView<9000>>();
    EXPECT_TRUE(root->DisposeManager(9000));
    // The first call removed the id at once, so the second one finds nothing, even though the
    // manager object itself still exists.
    EXPECT_FALSE(root->DisposeManager(9000));
    EXPECT_TRUE(HasError("Manager 9000 has not been registered!"));
    EXPECT_FALSE(root->DisposeView(5));
    EXPECT_TRUE(HasError("View 5 has not been registered!"));
    // Taken after DisposeManager but before the step, while the object is still alive; the step
    // then destroys it and the handle turns false.
    engine::Handle<TestManager<9000>> handle = m;
    world.Step(0.016f);
    EXPECT_FALSE(handle);
    root->Dispose();
    EXPECT_EQ(root->GetView(0), nullptr);
}

TEST_F(FrameworkFixture, ShowAndHideSwitchTheNode)
{
    auto* view = root->CreateView<TestView<9000>>();
    view->Hide();
    EXPECT_FALSE(view->GetNode()->ActiveSelf());
    view->Show();
    EXPECT_TRUE(view->GetNode()->ActiveSelf());
}

TEST_F(FrameworkFixture, FrameHooksRunEachFrame)
{
    int updates = 0, late = 0, destroyed = 0;
    root->OnUpdateEvent = [&] { ++updates; };
    root->OnLateUpdateEvent = [&] { ++late; };
    root->OnDestroyEvent = [&] { ++destroyed; };
    root->OnFixedUpdateEvent = nullptr; // a hook that is none is skipped
    world.Step(0.016f);
    world.Step(0.05f);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(late, 2);
    // Destroys the root before the call returns, so the destroy hook can be counted without
    // another step.
    world.DestroyImmediate(root->GetNode());
    EXPECT_EQ(destroyed, 1);
    // The root's own handlers went with it: nothing calls into the destroyed root.
    EXPECT_EQ(QMsgCenter::Instance()->EventSystem().HandlerCount(2001), 0u);
    world.Step(0.016f);
    QMsgCenter::Instance()->SendEvent(QEventIDLocalization::OnSystemLanguageChanged, LanguageId::English, 2000);
}

TEST_F(FrameworkFixture, SingletonCreatorFindsAManagerOnTheRootManagerNode)
{
    auto* m = root->CreateManager<TestManager<13000>>();
    // The manager was made by CreateManager, not by the creator. The creator must find it on the
    // RootManager node; the count of 1 below shows that it added no second one.
    EXPECT_EQ(NodalSingletonCreator::CreateNodalSingleton<TestManager<13000>>(), m);
    EXPECT_EQ(root->RootManager()->GetComponents<TestManager<13000>>().size(), 1u);
}

// Has no expectations: it passes if the sends made during destruction reach nothing that is
// already gone. Locals are destroyed in reverse order, so the world goes first and the log capture
// is still there while Farewell sends its last messages.
TEST(FrameworkTeardown, BehavioursMaySendWhileTheWorldTearsDown)
{
    struct Farewell : TestManager<9000> {
        void OnBeforeDestroy() override
        {
            SendEvent(QEventID::ResetGIS, 1);
            ReportInitFinished(true);
        }
    };
    engine::LogCapture log;
    engine::World world;
    QMsgCenter::Instance(); // the centre is made before the root, so it outlives the root's teardown
    Keystone::Instance()->CreateManager<Farewell>();
}
