/*
 * Tests two things a manager can wait for: its own named conditions and the reports of other
 * managers. Finishing a condition checks the required ones and, if they hold, runs the
 * all-finished hook. A report travels as a WaitingManagerData body through the message centre to
 * the Waiters, which strike the sender off their list and run their hook once the list is empty.
 * TestManager counts both hooks, so the cases compare running totals. Awaited ids have to be added
 * before the reports are sent.
 */
#include "FrameworkFixture.h"

#include "framework/QMsgCenter.h"
#include "framework/WaitingManagerData.h"

using engine::LogType;

namespace {
// A manager that awaits others and processes event 4004 as the handshake's receivers do.
template <int Id>
class Waiter : public TestManager<Id> {
public:
    std::vector<int> awaited;
    // Runs after the waiting list has been updated, so a test can look at the record or send a
    // report of its own from inside the dispatch.
    std::function<void(WaitingManagerData*)> onReport;
    void OnAwake() override
    {
        for (int id : awaited)
            this->AddWaitingManagerID(id);
    }
    // The base class depends on Id, so the compiler needs "this->template" to read RegisterEvent<
    // as a template call and not as a comparison.
    void InitRegisterEvents() override { this->template RegisterEvent<&Waiter::OnReport>(QEventID::OnInitAnotherManager); }
    void OnReport(int, QMsg* msg)
    {
        auto* data = msg->Body.As<WaitingManagerData>();
        this->OnInitAnotherManager(data);
        if (onReport)
            onReport(data);
    }
};
} // namespace

TEST_F(FrameworkFixture, FinishingAnUndeclaredConditionIsAnError)
{
    auto* m = root->CreateManager<TestManager<9000>>();
    m->OnInternalConditionFinished("BIM_CONFIG_LOADED", true);
    EXPECT_TRUE(HasError("Internal condition BIM_CONFIG_LOADED is not found!"));
    // A finish under an unknown name does not create the condition, and it does not run the hook
    // either.
    EXPECT_EQ(m->allConditions, 0);
}

TEST_F(FrameworkFixture, AllFinishedRunsAfterEveryFinishWhileRequiredOnesHold)
{
    auto* m = root->CreateManager<TestManager<9000>>();
    m->AddInternalCondition("A", true);
    m->AddInternalCondition("B", false);
    struct Step {
        const char* name;
        bool status;
        // The running total of hook calls after this step, not the calls made by the step alone.
        int calls;
    };
    // The hook runs again after a finish whenever the required conditions hold, not just the first
    // time. "B" failing still raises the total to 4 because "A" is true; once "A" has failed,
    // finishing "B" leaves it at 4 until "A" succeeds again and makes it 5.
    const Step steps[] = {
        {"B", true, 0},  // optional alone
        {"A", true, 1},  // the last required one
        {"B", true, 2},  // optional again
        {"A", true, 3},  // required a second time
        {"B", false, 4}, // a failed optional finish still passes the check
        {"A", false, 4}, // a failed required finish blocks
        {"B", true, 4},
        {"A", true, 5},
    };
    for (const Step& s : steps) {
        m->OnInternalConditionFinished(s.name, s.status, s.name);
        EXPECT_EQ(m->allConditions, s.calls) << "after " << s.name << " " << s.status;
    }
    EXPECT_EQ(log.Count(LogType::Error, "Failed to finish internal condition! A"), 1u);
    // The data is that of the latest finish, and text given as a C string is read back as
    // std::string.
    EXPECT_EQ(*m->GetInternalCondition("A")->data.As<std::string>(), "A");
}

TEST_F(FrameworkFixture, ResetAndReArmingReopenConditions)
{
    auto* m = root->CreateManager<TestManager<9000>>();
    m->AddInternalCondition("A", true);
    m->AddInternalCondition("B", true);
    m->OnInternalConditionFinished("A", true, 1);
    m->OnInternalConditionFinished("B", true, 2);
    EXPECT_EQ(m->allConditions, 1);

    // Clears status and data but keeps the conditions and their required flags, so both have to
    // finish again before the total goes from 1 to 2.
    m->ResetAllInternalConditions();
    EXPECT_FALSE(m->GetInternalCondition("A")->status);
    EXPECT_FALSE(m->GetInternalCondition("B")->data.HasValue());
    EXPECT_TRUE(m->GetInternalCondition("B")->isRequired);
    EXPECT_FALSE(m->CheckInternalConditions());
    m->OnInternalConditionFinished("A", true);
    m->OnInternalConditionFinished("B", true);
    EXPECT_EQ(m->allConditions, 2);

    // Adding a name that exists reopens that condition alone. "B" stays finished, so a single
    // finish of "A" is enough to reach 3.
    m->AddInternalCondition("A", true); // re-arm one finished condition
    EXPECT_FALSE(m->CheckInternalConditions());
    m->OnInternalConditionFinished("A", true);
    EXPECT_EQ(m->allConditions, 3);
}

TEST_F(FrameworkFixture, NestedFinishesFromTheAllFinishedHook)
{
    struct Nested : TestManager<9000> {
        void OnAllInternalConditionsFinished(InternalConditionMap& map) override
        {
            ++allConditions;
            // The test for 1 stops the recursion, since finishing "B" runs this hook again.
            // Finishing "A" makes the count 1, the nested finish of "B" makes it 2, and there it
            // ends.
            if (allConditions == 1 && map.contains("A"))
                OnInternalConditionFinished("B", true); // same behaviour, under the same lock
        }
    };
    auto* m = root->CreateManager<Nested>();
    m->AddInternalCondition("A", true);
    m->AddInternalCondition("B", false);
    m->OnInternalConditionFinished("A", true);
    EXPECT_EQ(m->allConditions, 2);
}

TEST_F(FrameworkFixture, HandshakeWaitsForSeveralManagers)
{
    auto* system = root->CreateManager<Waiter<4000>>();
    system->AddWaitingManagerID(9000);
    system->AddWaitingManagerID(11000);
    auto* gis = root->CreateManager<TestManager<9000>>();
    auto* tunnel = root->CreateManager<TestManager<11000>>();
    auto* user = root->CreateManager<TestManager<6000>>();

    // With -1 the report is meant for every waiter. It takes 9000 off the list, but 11000 remains,
    // so the hook does not run yet.
    gis->ReportInitFinished(true, -1);
    EXPECT_EQ(system->allOtherManagers, 0);
    // A failed report counts as an arrival too: it logs the error, yet empties the list and runs
    // the hook. A waiter learns that the others have reported, not that they succeeded.
    tunnel->ReportInitFinished(false, 4000);
    EXPECT_EQ(system->allOtherManagers, 1);
    EXPECT_TRUE(HasError("Init manager config failed! 11000"));
    user->ReportInitFinished(true, -1); // not awaited: the empty list runs the hook again, no error
    EXPECT_EQ(system->allOtherManagers, 2);
    EXPECT_EQ(log.CountType(LogType::Error), 1u);
}

TEST_F(FrameworkFixture, ReportsForAnotherManagerAreIgnored)
{
    auto* gisWaiter = root->CreateManager<Waiter<9000>>();
    gisWaiter->AddWaitingManagerID(13000);
    auto* request = root->CreateManager<TestManager<13000>>();
    // Addressed to manager 4000, so the waiter with id 9000 must keep 13000 on its list although
    // it receives the event.
    request->ReportInitFinished(true, 4000);
    EXPECT_EQ(gisWaiter->WaitingManagerIDs(), std::vector<int>{13000});
    EXPECT_EQ(gisWaiter->allOtherManagers, 0);
}

TEST_F(FrameworkFixture, EveryReceiverOfOneDispatchReadsTheRecordIntact)
{
    // Two receivers of one report; the first reports in turn from inside the same dispatch.
    auto* first = root->CreateManager<Waiter<4000>>();
    auto* second = root->CreateManager<Waiter<19000>>();
    first->AddWaitingManagerID(13000);
    second->AddWaitingManagerID(13000);
    std::vector<int> secondSaw;
    first->onReport = [&](WaitingManagerData* data) {
        // The test of the sender keeps this from running forever, because the first waiter also
        // receives its own report.
        if (data->senderMgrID == 13000)
            first->ReportInitFinished(true, -1);
    };
    second->onReport = [&](WaitingManagerData* data) { secondSaw.push_back(data->senderMgrID); };
    root->CreateManager<TestManager<13000>>()->ReportInitFinished(true, -1);
    // The nested report from 4000 is delivered completely before the outer dispatch moves on to
    // the second waiter, hence 4000 ahead of 13000. If both reports shared one record, the second
    // waiter would read the wrong sender here.
    EXPECT_EQ(secondSaw, (std::vector<int>{4000, 13000}));
    EXPECT_EQ(second->allOtherManagers, 1) << "the nested report came while 13000 was still awaited";
    EXPECT_TRUE(second->WaitingManagerIDs().empty());
    // Two records, because the nested report was sent while the outer one was still in use.
    EXPECT_EQ(SafeObjectPool<WaitingManagerData>::Instance()->CurCount(), 2) << "each sender gave its record back";
}

TEST_F(FrameworkFixture, WaitingListRefusesDuplicatesAndNullReports)
{
    auto* m = root->CreateManager<TestManager<4000>>();
    m->AddWaitingManagerID(13000);
    m->AddWaitingManagerID(13000);
    // A duplicate is logged as information, not as an error, and the list keeps one entry. One
    // report is therefore enough to clear it.
    EXPECT_EQ(log.Count(LogType::Info, "AddWaitingAnotherManager managerID 13000 is exist."), 1u);
    EXPECT_EQ(m->WaitingManagerIDs().size(), 1u);
    m->OnInitAnotherManager(nullptr);
    EXPECT_TRUE(HasError("WaitingManagerData is null!"));
    // The list still holds 13000 and the hook has not run: a null report changes nothing.
    EXPECT_EQ(m->allOtherManagers, 0);
}
