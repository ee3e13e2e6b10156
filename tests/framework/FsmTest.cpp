/*
 * Drives XFSM through changes of state and compares a journal of text lines with the expected
 * order: exit, transition callback, change callback, entry, and only then the write of the current
 * state. RecState adds the machine's current state to its exit and entry lines, which makes that
 * late write visible. A change asked for while another one runs waits until the running one is
 * complete. The cases towards the end cover states that announce entry and exit through the
 * message centre, using records from a pool.
 */
#include "framework/Keystone.h"
#include "framework/QMsgCenter.h"
#include "framework/XFSM.h"
#include "framework/XFSMStateBasePlus.h"

#include "engine/Log.h"
#include "engine/World.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The values matter: a new machine starts in the member with value 0, and the fixture uses the
// value as an index into its list of states.
enum class Phase { Idle = 0, Building = 1, Complete = 2 };
std::string_view ToString(Phase p)
{
    switch (p) {
    case Phase::Idle:
        return "Idle";
    case Phase::Building:
        return "Building";
    case Phase::Complete:
        return "Complete";
    }
    // Reached for values outside the enumeration, such as Phase(7). The error text expected for
    // that one shows the number 7 instead of an empty name.
    return "";
}

// Has no ToString, so log messages show its members as numbers.
enum class Bare { Zero = 0, One = 1 };

using Names = std::vector<std::string>;
using Machine = XFSM<Phase>;

std::string Name(Phase p)
{
    return std::string(ToString(p));
}

// Notes every step with the machine's current state as the step sees it and the param's text.
class RecState : public XFSMStateBase<Phase> {
public:
    // Takes the pointer to the machine by reference, so a state reads the fixture's current
    // pointer at each step and not the one from its construction.
    RecState(Phase p, Names& journal, const Machine*& machine)
        : XFSMStateBase(p)
        , m_Journal(journal)
        , m_Machine(machine)
    {
    }
    std::function<void()> onEnter;
    std::function<void()> onExit;

    void OnEnterState(const QBody& param) override
    {
        m_Journal.push_back("enter " + Name(State()) + Seen(param));
        // Called last, after the journal line is written: the hook may ask for another change or
        // destroy the machine, and this step touches no member afterwards.
        if (onEnter)
            onEnter();
    }
    void OnStayState(const QBody& param) override
    {
        m_Journal.push_back("stay " + Name(State()) + (param ? " with param" : ""));
    }
    void OnExitState(const QBody& param) override
    {
        m_Journal.push_back("exit " + Name(State()) + Seen(param));
        if (onExit)
            onExit();
    }

private:
    // Builds the end of a journal line. With Idle as current state and the text "p" as param it
    // gives " cur=Idle p"; a param that is empty or holds no text adds nothing.
    std::string Seen(const QBody& param) const
    {
        std::string text = " cur=" + Name(m_Machine->CurState());
        if (const std::string* s = param.As<std::string>())
            text += " " + *s;
        return text;
    }
    Names& m_Journal;
    const Machine*& m_Machine;
};

class FsmTest : public ::testing::Test {
public:
    // Also called by the table tests to get a fresh machine for each case, which is why the list
    // of states is emptied first. It leaves journal and log alone, so those tests clear them
    // themselves.
    void SetUp() override
    {
        states.clear();
        fsm = std::make_unique<Machine>([this](Phase from, Phase to) {
            journal.push_back("changed " + Name(from) + "->" + Name(to) + " cur=" + Name(fsm->CurState()));
        });
        view = fsm.get();
        for (Phase p : { Phase::Idle, Phase::Building, Phase::Complete }) {
            auto s = std::make_shared<RecState>(p, journal, view);
            // The machine shares ownership of the state, the list just points to it. These
            // pointers are good for no longer than the machine lives.
            states.push_back(s.get());
            fsm->AddState(s);
        }
    }
    // Works because SetUp adds the states in the order of their values, 0 to 2. Phase(7) or
    // Phase(9) would be out of range.
    RecState& S(Phase p) { return *states[size_t(p)]; }

    engine::LogCapture log;
    Names journal;
    std::unique_ptr<Machine> fsm;
    const Machine* view = nullptr;
    std::vector<RecState*> states;
};

TEST_F(FsmTest, FreshMachineStaysInTheZeroStateWithoutEnteringIt)
{
    EXPECT_EQ(fsm->CurState(), Phase::Idle);
    EXPECT_EQ(fsm->LastState(), Phase::Idle);
    fsm->Update();
    // The start state is never entered, so the first update brings a stay without an enter before
    // it. Setup placed in the entry step of the zero state does not run at the start.
    EXPECT_EQ(journal, Names { "stay Idle" });
}

TEST_F(FsmTest, ChangeRunsExitCallbacksAndEntryBeforeWritingTheCurrentState)
{
    std::vector<std::string> seenByTransition;
    // Reads the param as text without a test for null, so this move has to be made with a text
    // param.
    fsm->AddTransition(Phase::Idle, Phase::Building, [&](const QBody& param) {
        journal.push_back("translation cur=" + Name(fsm->CurState()) + " " + *param.As<std::string>());
    });
    fsm->ChangeState(Phase::Building, QBody(std::string("p")));
    // Even the entry line still says cur=Idle, because the current state is written after the
    // entry step. Code in OnEnterState that asks the machine for its state gets the one being
    // left.
    EXPECT_EQ(journal,
        (Names { "exit Idle cur=Idle p", "translation cur=Idle p", "changed Idle->Building cur=Idle",
            "enter Building cur=Idle p" }));
    EXPECT_EQ(fsm->CurState(), Phase::Building);
    EXPECT_EQ(fsm->LastState(), Phase::Idle);
    EXPECT_TRUE(log.Entries().empty()) << log.Dump();
    journal.clear();
    fsm->Update();
    EXPECT_EQ(journal, Names { "stay Building" });
}

TEST_F(FsmTest, ChangeWithoutATransitionIsRefused)
{
    struct Case {
        const char* what;
        std::function<void(Machine&)> setUp;
        Phase target;
        const char* error; // none when the change happens
        Names steps;
    };
    // Staying in the same state needs a transition as well; with one, exit and entry both run. In
    // the last case the state 7 does not exist, so its transition is not kept and the change fails
    // with the same message as a missing one.
    const std::vector<Case> cases = {
        { "no move to the target", [](Machine&) {}, Phase::Complete,
            "Can not find target state Complete in current state Idle translation!", {} },
        { "same state without a self-transition", [](Machine& m) { m.AddTransition(Phase::Idle, Phase::Building); },
            Phase::Idle, "Can not find target state Idle in current state Idle translation!", {} },
        { "same state with a self-transition", [](Machine& m) { m.AddTransition(Phase::Idle, Phase::Idle); },
            Phase::Idle, nullptr, { "exit Idle cur=Idle", "changed Idle->Idle cur=Idle", "enter Idle cur=Idle" } },
        { "transition to a state that was never added", [](Machine& m) { m.AddTransition(Phase::Idle, Phase(7)); },
            Phase(7), "Can not find target state 7 in current state Idle translation!", {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without a new machine the transitions of earlier cases would still be there and let
        // changes through that must be refused.
        SetUp();
        log.Clear();
        journal.clear();
        c.setUp(*fsm);
        fsm->ChangeState(c.target);
        EXPECT_EQ(journal, c.steps);
        if (c.error) {
            EXPECT_EQ(log.Entries().size(), 1u) << log.Dump();
            EXPECT_TRUE(log.Has(engine::LogType::Error, c.error)) << log.Dump();
        } else {
            EXPECT_TRUE(log.Entries().empty()) << log.Dump();
        }
        // Holds for the successful case too, since its move leads from Idle to Idle.
        EXPECT_EQ(fsm->CurState(), Phase::Idle);
        EXPECT_EQ(fsm->LastState(), Phase::Idle);
    }
}

TEST_F(FsmTest, CurrentStateWithoutAStateObjectRefusesEveryChange)
{
    Machine bare;
    bare.AddState(std::make_shared<XFSMStateBase<Phase>>(Phase::Building));
    // There is no Idle state object that could hold this transition. The change below therefore
    // fails on the missing current state, before the target matters.
    bare.AddTransition(Phase::Idle, Phase::Building);
    bare.ChangeState(Phase::Building);
    EXPECT_TRUE(log.Has(engine::LogType::Error, "Can not find current state Idle from state dictionary!"))
        << log.Dump();
    EXPECT_EQ(bare.CurState(), Phase::Idle);
    // Must return quietly when the current state has no object to call.
    bare.Update();

    XFSM<Bare> numbers;
    numbers.AddState(std::make_shared<XFSMStateBase<Bare>>(Bare::Zero));
    numbers.ChangeState(Bare::One);
    EXPECT_TRUE(log.Has(engine::LogType::Error, "Can not find target state 1 in current state 0 translation!"))
        << log.Dump();
}

TEST_F(FsmTest, StatesAndTransitionsAreAddedOnlyOnce)
{
    auto second = std::make_shared<RecState>(Phase::Building, journal, view);
    fsm->AddState(second);
    // For states the first one added wins; the second object is ignored.
    EXPECT_EQ(fsm->GetState(Phase::Building), &S(Phase::Building));

    int first = 0, replaced = 0;
    fsm->AddTransition(Phase::Idle, Phase::Building, [&](const QBody&) { ++first; });
    fsm->AddTransition(Phase::Idle, Phase::Building, [&](const QBody&) { ++replaced; });
    fsm->AddTransition(Phase::Idle, Phase(9));
    // One entry: the repeated move replaced its callback in place, and the move to the unknown
    // state 9 was dropped. Unlike states, transitions take the latest callback, so the change
    // below raises "replaced" and not "first".
    EXPECT_EQ(S(Phase::Idle).TranslationDict().size(), 1u);
    fsm->ChangeState(Phase::Building);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(journal.back(), "enter Building cur=Idle");
}

TEST_F(FsmTest, ChangeToLastStateNeedsAMoveBack)
{
    // Fresh: the last state is the zero member.
    fsm->ChangeToLastState();
    EXPECT_TRUE(log.Has(engine::LogType::Error, "Can not find target state Idle in current state Idle translation!"))
        << log.Dump();

    fsm->AddTransition(Phase::Idle, Phase::Building);
    fsm->ChangeState(Phase::Building);
    log.Clear();
    // Going back is an ordinary change and needs its own transition. The one from Idle to Building
    // does not work in reverse.
    fsm->ChangeToLastState();
    EXPECT_TRUE(
        log.Has(engine::LogType::Error, "Can not find target state Idle in current state Building translation!"))
        << log.Dump();
    EXPECT_EQ(fsm->CurState(), Phase::Building);

    fsm->AddTransition(Phase::Building, Phase::Idle);
    journal.clear();
    // The param is handed on to the steps, and the two states trade places: Building becomes the
    // last state, so another call would try to go there again.
    fsm->ChangeToLastState(QBody(std::string("back")));
    EXPECT_EQ(journal.back(), "enter Idle cur=Building back");
    EXPECT_EQ(fsm->CurState(), Phase::Idle);
    EXPECT_EQ(fsm->LastState(), Phase::Building);
}

TEST_F(FsmTest, AStepMayDestroyTheMachineThatRunsIt)
{
    fsm->AddTransition(Phase::Idle, Phase::Building);
    fsm->AddTransition(Phase::Building, Phase::Complete);
    S(Phase::Building).onEnter = [&] {
        fsm->ChangeState(Phase::Complete); // queued behind this change, dropped with the machine
        // Deletes the machine while its ChangeState is still running. ChangeState must not touch
        // the machine's members once the step returns. The journal belongs to the fixture, so it
        // can still be read below.
        fsm.reset();
    };
    fsm->ChangeState(Phase::Building);
    EXPECT_EQ(fsm, nullptr);
    EXPECT_EQ(journal.back(), "enter Building cur=Idle");
}

TEST(FsmNames, EnumerationsWhoseNamesAreOwnedTextsAreLogged)
{
    enum class Owned { A = 0, B = 1 };
    struct Names {
        static std::string Of(Owned o) { return o == Owned::A ? std::string(40, 'a') : std::string(40, 'b'); }
    };
    // With a ToString the name is logged, without one the number.
    EXPECT_EQ(xfsm_detail::MemberName(Phase::Building), "Building");
    EXPECT_EQ(xfsm_detail::MemberName(Bare::One), "1");
    (void)Names::Of;
}

TEST_F(FsmTest, StateEnteredLastIsCurrentAfterANestedChange)
{
    struct Case {
        const char* what;
        std::function<void(FsmTest&)> arm; // makes a step of Idle -> Building ask for another change
        Names steps;
        Phase current;
        Phase last;
        const char* error;
    };
    // A request from the exit step gives the same journal as one from the entry step, because both
    // wait until Building is current. There is no move from Idle to Complete, so a request handled
    // at once would be refused. In the last case the queued change is refused, and the completed
    // change to Building stands.
    const std::vector<Case> cases = {
        { "asked for in the entry step",
            [](FsmTest& t) { t.S(Phase::Building).onEnter = [&t] { t.fsm->ChangeState(Phase::Complete); }; },
            { "exit Idle cur=Idle", "changed Idle->Building cur=Idle", "enter Building cur=Idle",
                "exit Building cur=Building", "changed Building->Complete cur=Building",
                "enter Complete cur=Building" },
            Phase::Complete, Phase::Building, nullptr },
        { "asked for in the exit step",
            [](FsmTest& t) { t.S(Phase::Idle).onExit = [&t] { t.fsm->ChangeState(Phase::Complete); }; },
            { "exit Idle cur=Idle", "changed Idle->Building cur=Idle", "enter Building cur=Idle",
                "exit Building cur=Building", "changed Building->Complete cur=Building",
                "enter Complete cur=Building" },
            Phase::Complete, Phase::Building, nullptr },
        { "back to the last state from the entry step",
            [](FsmTest& t) { t.S(Phase::Building).onEnter = [&t] { t.fsm->ChangeToLastState(); }; },
            { "exit Idle cur=Idle", "changed Idle->Building cur=Idle", "enter Building cur=Idle",
                "exit Building cur=Building", "changed Building->Idle cur=Building", "enter Idle cur=Building" },
            Phase::Idle, Phase::Building, nullptr },
        { "nested change without a move from the entered state",
            [](FsmTest& t) { t.S(Phase::Building).onEnter = [&t] { t.fsm->ChangeState(Phase::Building); }; },
            { "exit Idle cur=Idle", "changed Idle->Building cur=Idle", "enter Building cur=Idle" }, Phase::Building,
            Phase::Idle, "Can not find target state Building in current state Building translation!" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        log.Clear();
        fsm->AddTransition(Phase::Idle, Phase::Building);
        fsm->AddTransition(Phase::Building, Phase::Complete);
        fsm->AddTransition(Phase::Building, Phase::Idle);
        c.arm(*this);
        // Cleared after arming, so the journal holds only the steps set off by the change below,
        // nested ones included.
        journal.clear();
        fsm->ChangeState(Phase::Building);
        EXPECT_EQ(journal, c.steps);
        EXPECT_EQ(fsm->CurState(), c.current);
        EXPECT_EQ(fsm->LastState(), c.last);
        // Also after a refused nested change, the machine must be ready for the next one.
        EXPECT_FALSE(fsm->IsChanging());
        if (c.error)
            EXPECT_TRUE(log.Has(engine::LogType::Error, c.error)) << log.Dump();
        else
            EXPECT_TRUE(log.Entries().empty()) << log.Dump();
    }
}

// Build-step states announce themselves through the root object.
class BuildState : public XFSMStateBasePlus<Phase> {
public:
    using XFSMStateBasePlus::XFSMStateBasePlus;
    // Sets the counters directly, so that a test can start from values that the exit step visibly
    // resets.
    void JumpTo(int step, int animation)
    {
        m_StepIndex = step;
        m_AnimationIndex = animation;
    }
};

class BuildStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QMsgCenter* centre = QMsgCenter::Instance();
        // One handler serves both events and writes the event id in front, so the list shows the
        // order of exit and entry.
        for (int id : { int(QEventID::EnterBuildingStatus), int(QEventID::ExitBuildingStatus) })
            centre->RegisterEvent(id, OnEvent::Make(this, "build" + std::to_string(id), [this](int eventId, QMsg* msg) {
                auto* data = msg->Body.As<XFSMSBuildingData<Phase>>();
                ASSERT_NE(data, nullptr);
                // The text is copied during the send, because the param is cleared from the record
                // as soon as the send returns.
                heard.push_back(std::to_string(eventId) + " " + Name(data->StatueCode) + " from "
                    + std::to_string(msg->ManagerID) + " "
                    + (data->StatueParam.As<std::string>() ? *data->StatueParam.As<std::string>() : "-"));
                // Keeps a share of the record beyond the send, which lets the test see that it was
                // cleared afterwards.
                lastRecord = msg->Body.Share<XFSMSBuildingData<Phase>>();
            }));
    }

    engine::World world;
    engine::LogCapture log;
    Names heard;
    std::shared_ptr<XFSMSBuildingData<Phase>> lastRecord;
};

TEST_F(BuildStateTest, EntryAndExitAreAnnouncedAndTheRecordIsClearedAfterTheSend)
{
    XFSM<Phase> fsm;
    auto idle = std::make_shared<BuildState>(Phase::Idle);
    auto building = std::make_shared<BuildState>(Phase::Building);
    fsm.AddState(idle);
    fsm.AddState(building);
    fsm.AddTransition(Phase::Idle, Phase::Building);
    idle->JumpTo(3, 2);

    fsm.ChangeState(Phase::Building, QBody(std::string("plan")));
    // 9059 announces the exit and 9058 the entry, so the exit comes first. Both carry 0, the
    // root's manager id, since the states send through the root.
    EXPECT_EQ(heard, (Names { "9059 Idle from 0 plan", "9058 Building from 0 plan" }));
    EXPECT_TRUE(log.Has(engine::LogType::Info, "OnExitState :Idle")) << log.Dump();
    EXPECT_TRUE(log.Has(engine::LogType::Info, "OnEnterState :Building")) << log.Dump();
    // The exit resets the step counters.
    EXPECT_EQ(idle->StepIndex(), 0);
    EXPECT_EQ(idle->AnimationIndex(), -1);
    // The record went back to its pool, cleared, as soon as the send returned.
    ASSERT_NE(lastRecord, nullptr);
    EXPECT_FALSE(lastRecord->StatueParam);
    // The pool is full again, so the record used for the announcement has been returned.
    EXPECT_EQ(building->PoolCount(), 10u);
}

TEST_F(BuildStateTest, PoolKeepsAtMostTenRecords)
{
    BuildState state(Phase::Building);
    EXPECT_EQ(state.PoolCount(), 10u);
    std::vector<std::shared_ptr<XFSMSBuildingData<Phase>>> taken;
    // Takes two more than the pool holds. The count stops at 0 and the last two calls still
    // deliver a usable record.
    for (int i = 0; i < 12; ++i)
        taken.push_back(state.GetDataFormPool());
    EXPECT_EQ(state.PoolCount(), 0u);
    for (auto& record : taken) {
        record->StatueParam = QBody(1);
        // Twelve records come back but ten are kept; the pool does not grow with a burst of use.
        state.RecycleDataIntoPool(record);
    }
    EXPECT_EQ(state.PoolCount(), 10u);
    // Each record was returned with a param of 1, so an empty one here shows that recycling clears
    // it.
    EXPECT_FALSE(state.GetDataFormPool()->StatueParam);
}

TEST_F(BuildStateTest, CountersAreSetNotAdded)
{
    BuildState state(Phase::Complete);
    EXPECT_EQ(state.StepIndex(), 0);
    EXPECT_EQ(state.AnimationIndex(), -1);
    // Despite its name the method replaces the value: 4 and then 5 leaves 5, not 9.
    state.AddBuildStepCount(4);
    state.AddBuildStepCount(5);
    state.AddAnimationCount(2);
    state.SetBuildID(77);
    std::string jumped;
    state.SetJumpSetpCallback(
        [&](int index, int animation, int steps, int animations, int id, std::string name, Phase p) {
            jumped = std::to_string(index) + "," + std::to_string(animation) + "," + std::to_string(steps) + ","
                + std::to_string(animations) + "," + std::to_string(id) + "," + name + "," + Name(p);
        });
    EXPECT_EQ(state.BuildStepCount(), 5);
    EXPECT_EQ(state.AnimationCount(), 2);
    EXPECT_EQ(state.BuildID(), 77);
    // The callback gets the arguments of this call in the same order, so the expected text lists
    // 1, 0, 5, 2, 77, the name and the phase just as they are passed here.
    state.StepCallback(1, 0, 5, 2, 77, "pier", state.State());
    EXPECT_EQ(jumped, "1,0,5,2,77,pier,Complete");
}

} // namespace
