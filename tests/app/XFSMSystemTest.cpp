/*
 * Checks the state machine by the state it ends in and by the events it sends on the way.
 * MachineIn walks a new machine to a starting state and clears the recorder and the log, so each
 * test sees just the effects of its own change. The tests then call ChangeState directly or pass a
 * request message to OnChangeFSMState. Between them they cover the permitted transitions, the
 * enter and exit events with their bodies, and the handling of request records.
 */
#include "AppFixture.h"

#include "app/XFSMStateData.h"
#include "app/XFSMSystem.h"

namespace {

// Holds 7000, sent on entering Empty, and the enter and exit ids of the ten states from GIS on.
// The recorder listens to these alone, so a new state's ids must be added here or checks for
// silence would miss them.
const std::vector<int> kStateEvents = { 7000, 9000, 9002, 10000, 10003, 11000, 11001, 12000, 12008, 14000, 14002,
    15000, 15002, 16000, 16001, 17000, 17003, 19000, 19006, 19063, 19064 };

class XFSMSystemTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        recorder->Listen(kStateEvents);
    }
    // A machine standing in state; the way there is forgotten.
    std::unique_ptr<XFSMSystem> MachineIn(XFSMState state)
    {
        auto fsm = std::make_unique<XFSMSystem>();
        // States are reached by legal steps only: GIS, for example, goes through Initialize, Empty
        // and then GIS.
        fsm->ChangeState(XFSMState::Initialize);
        if (state != XFSMState::Start && state != XFSMState::Initialize)
            fsm->ChangeState(XFSMState::Empty);
        // Relies on the enum order, in which each state after Empty compares greater than or equal
        // to GIS.
        if (state >= XFSMState::GIS)
            fsm->ChangeState(state);
        // No transition leads back to Start, so the machine is replaced by a new one, which still
        // stands there.
        if (state == XFSMState::Start)
            fsm = std::make_unique<XFSMSystem>();
        // Must come after the last step, or the events and messages of the walk would count
        // against the test.
        recorder->heard.clear();
        log.Clear();
        return fsm;
    }
};

TEST_F(XFSMSystemTest, TransitionMatrixOfTheThirteenStates)
{
    // Row: from state; column: to state (Start ... SimTunnel); 1 = allowed.
    const char* matrix[13] = {
        "0100000000000", // Start
        "0010000000000", // Initialize
        "0011111111111", // Empty
        "0011111111111", // GIS
        "0011111111111", // BIMTunnel
        "0011111111111", // BIMBridge
        "0011111111111", // BIMBeam
        "0011111011111", // Organization
        "0011111101111", // TrafficAssurance
        "0011111111111", // TunnelPrediction
        "0011111111111", // BIMStructure
        "0011111011111", // Sim
        "0011111011111", // SimTunnel
    };
    // Each of the 169 pairs gets its own machine, so one result cannot affect the next. The casts
    // need enum values 0 to 12 in the order of the rows. For example, matrix[7][7] is '0', so
    // Organization refuses to enter itself, while matrix[3][3] is '1' and GIS may.
    for (int from = 0; from < 13; ++from)
        for (int to = 0; to < 13; ++to) {
            SCOPED_TRACE(std::string(ToString(XFSMState(from))) + " -> " + std::string(ToString(XFSMState(to))));
            auto fsm = MachineIn(XFSMState(from));
            ASSERT_EQ(fsm->CurState(), XFSMState(from));
            fsm->ChangeState(XFSMState(to), QBody(std::string("data")));
            bool allowed = matrix[from][to] == '1';
            EXPECT_EQ(fsm->CurState(), allowed ? XFSMState(to) : XFSMState(from));
            if (!allowed) {
                EXPECT_TRUE(HasError("Can not find target state " + std::string(ToString(XFSMState(to)))
                    + " in current state " + std::string(ToString(XFSMState(from))) + " translation!"));
                // A refused change must be silent: neither the exit event of the old state nor the
                // enter event of the target is sent.
                EXPECT_TRUE(recorder->heard.empty());
            }
        }
}

TEST_F(XFSMSystemTest, EntryAndExitSendTheManagersEvents)
{
    struct Row {
        XFSMState state;
        int enter;
        int exit;
    };
    const std::vector<Row> rows = { { XFSMState::GIS, 9000, 9002 }, { XFSMState::BIMTunnel, 11000, 11001 },
        { XFSMState::BIMBridge, 10000, 10003 }, { XFSMState::BIMBeam, 12000, 12008 },
        { XFSMState::Organization, 14000, 14002 }, { XFSMState::TrafficAssurance, 15000, 15002 },
        { XFSMState::TunnelPrediction, 16000, 16001 }, { XFSMState::BIMStructure, 17000, 17003 },
        { XFSMState::Sim, 19000, 19006 }, { XFSMState::SimTunnel, 19063, 19064 } };
    for (const Row& row : rows) {
        SCOPED_TRACE(ToString(row.state));
        auto fsm = MachineIn(XFSMState::Empty);
        fsm->ChangeState(row.state, QBody(std::string("T-1")));
        // Fatal on purpose, since the next lines index heard[0].
        ASSERT_EQ(recorder->Ids(), std::vector<int> { row.enter });
        ASSERT_NE(recorder->heard[0].body.As<std::string>(), nullptr);
        EXPECT_EQ(*recorder->heard[0].body.As<std::string>(), "T-1");
        recorder->heard.clear();
        fsm->ChangeState(XFSMState::Empty);
        // The order matters: the old state's exit event, which carries no body, comes before
        // Empty's 7000.
        EXPECT_EQ(recorder->Ids(), (std::vector<int> { row.exit, 7000 }));
        EXPECT_FALSE(recorder->heard[0].body.HasValue());
    }
}

TEST_F(XFSMSystemTest, SelfTransitionOnGisResetsThenInitialises)
{
    auto fsm = MachineIn(XFSMState::GIS);
    fsm->ChangeState(XFSMState::GIS, QBody(false));
    ASSERT_EQ(recorder->Ids(), (std::vector<int> { 9002, 9000 }));
    // As returns a pointer, so a missing body (null) and a body holding false are checked
    // separately.
    ASSERT_NE(recorder->heard[1].body.As<bool>(), nullptr);
    EXPECT_FALSE(*recorder->heard[1].body.As<bool>());
    EXPECT_TRUE(log.Has(engine::LogType::Info, "Change FSM state : GIS -> GIS"));
}

TEST_F(XFSMSystemTest, EmptyAgainLoadsTheEmptySceneAgain)
{
    auto fsm = MachineIn(XFSMState::Empty);
    fsm->ChangeState(XFSMState::Empty);
    // Empty may be entered from itself, and doing so sends 7000 again with no other recorded
    // event.
    EXPECT_EQ(recorder->Ids(), std::vector<int> { 7000 });
}

TEST_F(XFSMSystemTest, ChangeRequestRecordIsRecycledWhetherOrNotTheChangeHappens)
{
    auto fsm = MachineIn(XFSMState::Organization);
    // Organization to Organization is one of the refused pairs, so this request reaches the
    // machine but changes nothing.
    auto refused = XFSMStateData::Allocate(XFSMState::Organization, QBody());
    XFSMStateData* raw = refused.get();
    auto msg = QMsg::Allocate(4001, QBody(refused), 0);
    // The message was built first and carries its own reference. Dropping the local one leaves raw
    // as a plain observer for the IsRecycled check, so msg has to stay alive until then.
    refused.reset();
    fsm->OnChangeFSMState(msg.get());
    EXPECT_EQ(fsm->CurState(), XFSMState::Organization);
    EXPECT_TRUE(raw->IsRecycled);

    // A body of another type is reported as a null record and leaves the state alone, even though
    // its text names a state.
    auto foreign = QMsg::Allocate(4001, QBody(std::string("GIS")), 0);
    fsm->OnChangeFSMState(foreign.get());
    EXPECT_TRUE(HasError("XFSMStateData is null!"));
    EXPECT_EQ(fsm->CurState(), XFSMState::Organization);

    auto accepted = QMsg::Allocate(4001, QBody(XFSMStateData::Allocate(XFSMState::GIS, QBody(true))), 0);
    fsm->OnChangeFSMState(accepted.get());
    EXPECT_EQ(fsm->CurState(), XFSMState::GIS);
}

} // namespace
