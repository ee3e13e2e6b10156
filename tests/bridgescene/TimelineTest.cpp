/*
 * Drives the timeline mode through the fixture, from the host's commands and the snapshot answers
 * to the panel's bars, the reported dates and the component colours. A test opens the modes, which
 * sends a first range request, then answers it, which loads the panel; only after that can the
 * bars be moved. Bar positions map to snapshots in the list, and each change of the picked span is
 * read back from the shared trace in the order it was reported. The last part tests the merging of
 * snapshots alone, on hand-built data without a scene.
 */
#include "TimelineFixture.h"

#include "framework/EventTriggerListener.h"

namespace bridgetest {
namespace {

using S = XFSMStateBIMBridge;

// Expected panel state for a list of the given length. The handle is 1 / snapshots with a floor of
// 0.1: 8 snapshots give 0.125, while 12 would give about 0.083 and so get 0.1.
struct PanelCase {
    int snapshots;
    int steps;
    float handle;
    const char* start;
    const char* end;
    bool play;
};

TEST_F(TimelineFixture, RefreshPicksTheWholeListAndReportsFirstThenLastDate)
{
    const PanelCase cases[] = {
        { 1, 1, 1.0f, "2024-1-5", "2024-1-5", false },
        { 8, 8, 0.125f, "2024-1-5", "2024-1-12", true },
        { 12, 12, 0.1f, "2024-1-5", "2024-1-16", true },
    };
    OpenModes();
    BIMBridgeTimelinePresent* present = Present<BIMBridgeTimelinePresent>();
    ASSERT_NE(present, nullptr);
    for (const PanelCase& c : cases) {
        SCOPED_TRACE(c.snapshots);
        // Sends a new range request, so that every pass of the loop has one for AnswerRange to
        // answer.
        present->OnTimelineChanged();
        const size_t from = trace.size();
        AnswerRange(Snapshots(c.snapshots));
        UI_Timeline* panel = Panel();
        ASSERT_NE(panel, nullptr) << log.Dump();
        EXPECT_EQ(panel->Scrollbar_Start->numberOfSteps(), c.steps);
        EXPECT_EQ(panel->Scrollbar_End->numberOfSteps(), c.steps);
        EXPECT_FLOAT_EQ(panel->Scrollbar_Start->size(), c.handle);
        EXPECT_EQ(panel->Text_SelectedStart->text(), c.start);
        EXPECT_EQ(panel->Text_SelectedEnd->text(), c.end);
        EXPECT_EQ(panel->Button_Play->interactable(), c.play);
        // The dates are plain integers, so adding days works only inside one month. Twelve
        // snapshots end at 20240116, still in January.
        const int last = 20240105 + c.snapshots - 1;
        std::vector<std::string> dates;
        // The trace also holds snapshot requests and host replies. The prefix "1002" keeps just
        // the start (10024) and end (10025) reports.
        for (const std::string& line : Since(from))
            if (line.rfind("1002", 0) == 0)
                dates.push_back(line);
        const std::vector<std::string> expected = { "10024(20240105)", "10025(" + std::to_string(last) + ")" };
        EXPECT_EQ(dates, expected);
        EXPECT_EQ(present->StartTime(), 20240105);
        EXPECT_EQ(present->EndTime(), last);
    }
}

TEST_F(TimelineFixture, DraggingOneBarPastTheOtherMovesBothInOrder)
{
    OpenModes();
    AnswerRange(Snapshots(8));
    UI_Timeline* panel = Panel();
    // With 8 snapshots the bar value k / 7 picks snapshot k, so 3 / 7 is 20240108. This places the
    // end where the next drag of the start will pass it.
    panel->Scrollbar_End->SetValue(3.0f / 7.0f);
    size_t from = trace.size();
    panel->Scrollbar_Start->SetValue(5.0f / 7.0f);
    // The start goes to snapshot 5, beyond the end at 3. The end is pushed along and reported
    // first, so a listener that applies the reports one by one never holds a start later than its
    // end.
    EXPECT_EQ(Since(from), (std::vector<std::string> { "10025(20240110)", "10024(20240110)" }));
    from = trace.size();
    panel->Scrollbar_End->SetValue(1.0f / 7.0f);
    // The mirrored case: the end drops to snapshot 1, below the start at 5, so now the start is
    // moved and reported first.
    EXPECT_EQ(Since(from), (std::vector<std::string> { "10024(20240106)", "10025(20240106)" }));
    EXPECT_FALSE(panel->Button_Play->interactable()) << "start equal to end";
}

TEST_F(TimelineFixture, PlayWalksTheEndOneSnapshotPerSecondUntilItsEnd)
{
    OpenModes();
    AnswerRange(Snapshots(8));
    UI_Timeline* panel = Panel();
    // The span becomes snapshots 2 to 5, 20240107 to 20240110. The trace position is taken after
    // both moves, so their reports are not counted below.
    panel->Scrollbar_End->SetValue(5.0f / 7.0f);
    panel->Scrollbar_Start->SetValue(2.0f / 7.0f);
    size_t from = trace.size();
    panel->bPlay(true);
    EXPECT_EQ(Since(from), (std::vector<std::string> { "10025(20240107)" })) << "the end jumps to the start";
    EXPECT_TRUE(panel->bPlay());
    EXPECT_FALSE(panel->Button_Play->GetNode()->ActiveSelf());
    EXPECT_TRUE(panel->Button_Stop->GetNode()->ActiveSelf());
    // At 1/30 s a frame, 29 frames are about 0.97 s. The two frames that follow pass the
    // one-second mark and give the first step.
    Step(29);
    EXPECT_EQ(trace.size(), from + 1) << "nothing before a second";
    Step(2);
    EXPECT_EQ(trace.back(), "10025(20240108)");
    // A step is due after 30 frames; 31 leave room for rounding in the summed frame times without
    // coming near a second step.
    Step(31);
    EXPECT_EQ(trace.back(), "10025(20240109)");
    Step(31);
    EXPECT_EQ(trace.back(), "10025(20240110)");
    // Play ends on reaching the end that was picked before it began, snapshot 5, and not at the
    // end of the list, snapshot 7.
    EXPECT_FALSE(panel->bPlay());
    EXPECT_TRUE(panel->Button_Play->GetNode()->ActiveSelf());
    EXPECT_FALSE(panel->Button_Stop->GetNode()->ActiveSelf());
    EXPECT_FLOAT_EQ(panel->Scrollbar_End->value(), 5.0f / 7.0f);
    // Two more seconds would show up to two further dates if the timer were still running.
    Step(60);
    EXPECT_EQ(trace.back(), "10025(20240110)");
    EXPECT_EQ(Present<BIMBridgeTimelinePresent>()->EndTime(), 20240110);
}

TEST_F(TimelineFixture, PointerDownOnABarStopsPlayWhereItIs)
{
    OpenModes();
    AnswerRange(Snapshots(8));
    UI_Timeline* panel = Panel();
    panel->bPlay(true);
    Step(31);
    // Play began with the whole list picked, so the end jumped to 20240105 and has walked one
    // snapshot since.
    EXPECT_EQ(trace.back(), "10025(20240106)");
    engine::ui::PointerEventData down;
    // Calls the listener directly, as a press would. Pressing the start bar is enough to stop the
    // play, although it is the end bar that moves.
    panel->Scrollbar_Start->GetNode()->GetComponent<EventTriggerListener>()->OnPointerDown(down);
    EXPECT_FALSE(panel->bPlay());
    Step(90);
    // The end stays at the snapshot it had reached and does not return to 20240112, where it was
    // before the play.
    EXPECT_EQ(trace.back(), "10025(20240106)");
}

TEST_F(TimelineFixture, PlayNeedsTwoDifferentSnapshots)
{
    OpenModes();
    AnswerRange(Snapshots(8));
    UI_Timeline* panel = Panel();
    // Puts the start on the last snapshot, where the end already is. Play is refused with a
    // warning, since the walk would have no length.
    panel->Scrollbar_Start->SetValue(1.0f);
    panel->bPlay(true);
    EXPECT_TRUE(HasWarning("Start time is equal with end time! 1"));
    EXPECT_FALSE(panel->bPlay());
    // One snapshot: the bars differ (0 and 1) but there is no step to walk.
    Present<BIMBridgeTimelinePresent>()->OnTimelineChanged();
    AnswerRange(Snapshots(1));
    const size_t from = trace.size();
    panel->bPlay(true);
    Step(60);
    EXPECT_FALSE(panel->bPlay());
    EXPECT_EQ(trace.size(), from);
    EXPECT_FLOAT_EQ(panel->Scrollbar_End->value(), 1.0f);
}

TEST_F(TimelineFixture, EmptyListsShowNoDataOrHideThePanel)
{
    OpenModes();
    // The first request had the open bounds 0-0 and the answer adds no dates, so there is no range
    // to show. The panel is loaded all the same, only inactive.
    AnswerRange(R"({"result":[]})");
    UI_Timeline* panel = Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->GetNode()->ActiveSelf()) << "both bounds 0";
    BIMBridgeTimelinePresent* present = Present<BIMBridgeTimelinePresent>();
    // One known bound is enough to ask again, with the start still open as 0. The empty answer now
    // shows the panel's no-data texts beside the requested end date.
    Send(QEventID::APISetTimelineEnd, 20240301);
    EXPECT_EQ(trace.back(), "5006 0-20240301");
    AnswerRange(R"({"result":[]})");
    EXPECT_TRUE(HasWarning("Timeline data length is 0!"));
    EXPECT_EQ(panel->Text_SelectedStart->text(), "没有数据");
    EXPECT_EQ(panel->Text_SelectedEnd->text(), "没有数据");
    EXPECT_EQ(panel->Text_EndTime->text(), "2024-3-1");
    EXPECT_FALSE(panel->Scrollbar_Start->interactable());
    EXPECT_FALSE(panel->Button_Play->interactable());
    // Leaves the mode and enters it again, to test the path that enables a loaded panel rather
    // than the one that handles an answer.
    ChangeState(S::Progress);
    ChangeState(S::Timeline);
    EXPECT_FALSE(panel->GetNode()->ActiveSelf()) << "no snapshots: enabling shows nothing";
    EXPECT_EQ(present->TotalEndTime(), 20240301);
}

TEST_F(TimelineFixture, HostRangeHeightAndContentCommands)
{
    OpenModes();
    // Sent before the panel exists, as it is loaded only by the AnswerRange below. The height
    // therefore has to be remembered until then.
    Send(QEventID::APISetTimelinePanelHeight, 40);
    AnswerRange(Snapshots(8));
    UI_Timeline* panel = Panel();
    auto* content = engine::ui::RectTransform::Of(panel->Image_ContentBG->GetNode());
    EXPECT_FLOAT_EQ(content->rect().height, panel->OriginalBGHeight() + 40) << "the early height applies on load";
    BIMBridgeTimelinePresent* present = Present<BIMBridgeTimelinePresent>();
    // The request went out with open bounds, so the totals are filled from the first and last
    // snapshot of the answer.
    EXPECT_EQ(present->TotalStartTime(), 20240105);
    EXPECT_EQ(present->TotalEndTime(), 20240112);
    size_t from = trace.size();
    // The new start lies after the total end 20240112, which is raised to the same day. Both
    // changes must go out in one request, not two.
    Send(QEventID::APISetTimelineStart, 20240201);
    std::vector<std::string> asked;
    for (const std::string& line : Since(from))
        if (line.rfind("5006", 0) == 0)
            asked.push_back(line);
    EXPECT_EQ(asked, std::vector<std::string> { "5006 20240201-20240201" }) << "the end follows a later start";
    Send(QEventID::APISetTimelineStart, 20240201);
    // The two requests are the one at opening and the one from the changed start; the repeated
    // command adds none.
    EXPECT_EQ(http->Count("?op=QueryBridgeBimSchemeRange"), 2u) << "an unchanged start asks nothing";
    Send(QEventID::APISetTimelinePanelHeight, 10);
    // Each height is added to the original background height, not to the current one: after 40, a
    // 10 gives +10 and not +50.
    EXPECT_FLOAT_EQ(content->rect().height, panel->OriginalBGHeight() + 10);
    Send(QEventID::APIShowTimelinePanel, 0);
    EXPECT_FALSE(panel->Image_ContentBG->GetNode()->ActiveSelf());
    Send(QEventID::APIShowTimelinePanel, 1);
    EXPECT_TRUE(panel->Image_ContentBG->GetNode()->ActiveSelf());
    // The request for 20240201 is still unanswered, so both buttons reply with the dates of the
    // list that is loaded.
    panel->Button_StartTime->onClick.Invoke();
    EXPECT_EQ(trace.back(), "reply 2101#@20240105");
    panel->Button_EndTime->onClick.Invoke();
    EXPECT_EQ(trace.back(), "reply 2102#@20240112");
}

TEST_F(TimelineFixture, RangeCommandsBeforeThePanelHasLoadedAreIgnored)
{
    OpenModes();
    std::vector<std::string> asked;
    for (const std::string& line : trace)
        if (line.rfind("5006", 0) == 0)
            asked.push_back(line);
    // The mode asks for its range on entry, before any panel is there. As this request is never
    // answered here, the panel stays unloaded for the command that follows.
    EXPECT_EQ(asked, std::vector<std::string> { "5006 0-0" }) << "open bounds at first opening";
    Send(QEventID::APISetTimelineStart, 20240201);
    EXPECT_EQ(Present<BIMBridgeTimelinePresent>()->TotalStartTime(), 0);
    // The ignored command neither stores its date nor sends a request; the single one counted is
    // the request at opening.
    EXPECT_EQ(http->Count("?op=QueryBridgeBimSchemeRange"), 1u);
}

TEST_F(TimelineFixture, OrientationOnAPhoneHidesAndShowsThePanelOnlyWhileTheModeIsOn)
{
    // Set before the modes open, so that the whole scene starts as on a phone.
    engine::SetCurrentPlatform(engine::RuntimePlatform::Android);
    OpenModes();
    AnswerRange(Snapshots(8));
    UI_Timeline* panel = Panel();
    EXPECT_TRUE(panel->GetNode()->ActiveSelf());
    auto turn = [&](engine::ScreenOrientation o) { Send(QEventID::ChangeScreenOrientationInternalEvent, QBody(o)); };
    turn(engine::ScreenOrientation::Portrait);
    EXPECT_FALSE(panel->GetNode()->ActiveSelf());
    turn(engine::ScreenOrientation::LandscapeLeft);
    EXPECT_TRUE(panel->GetNode()->ActiveSelf());
    ChangeState(S::Progress);
    EXPECT_FALSE(panel->GetNode()->ActiveSelf());
    // The turn to portrait comes first so that the landscape turn is a real change. That second
    // turn would show the panel if the handler did not look at the mode.
    turn(engine::ScreenOrientation::PortraitUpsideDown);
    turn(engine::ScreenOrientation::LandscapeRight);
    EXPECT_FALSE(panel->GetNode()->ActiveSelf()) << "the mode is off";
    engine::SetCurrentPlatform(engine::RuntimePlatform::LinuxPlayer);
    ChangeState(S::Timeline);
    turn(engine::ScreenOrientation::Portrait);
    EXPECT_TRUE(panel->GetNode()->ActiveSelf()) << "not a phone";
}

TEST_F(TimelineFixture, TimelineColoursTheMergedStatesOfThePickedSpan)
{
    OpenModes();
    AnswerRange(Snapshots(8));
    UI_Timeline* panel = Panel();
    EXPECT_EQ(Slot("SP1/ZJ/ZJ-1"), "Concrete2") << "the last snapshot (odd) is Finished";
    EXPECT_EQ(Slot("SP1/ZJ/ZJ-2"), "Concrete0") << "never listed";
    // The span shrinks to snapshot 0, which is even and so lists the component as Processing. The
    // digit in the slot name follows the state's value.
    panel->Scrollbar_End->SetValue(0.0f);
    EXPECT_EQ(Slot("SP1/ZJ/ZJ-1"), "Concrete1");
    // Moving the start to the far right pushes the end along, leaving only snapshot 7, where the
    // component is Finished.
    panel->Scrollbar_Start->SetValue(1.0f);
    EXPECT_EQ(Slot("SP1/ZJ/ZJ-1"), "Concrete2");
    ChangeState(S::Progress);
    EXPECT_EQ(Slot("SP1/ZJ/ZJ-2"), "Concrete1") << "the Progress mode recolours the same renderers";
}

// ---- merging ----------------------------------------------------------------------------------

std::shared_ptr<QueryBridgeBimSchemeRangeResult> Snapshot(
    int time, std::vector<std::tuple<const char*, BridgeUnitType, const char*, BridgeUnitState>> rows)
{
    // Builds one snapshot from flat rows, grouping them by sub-project and then by type. Groups
    // keep the order in which the rows first name them, which the expected lines below rely on.
    auto s = std::make_shared<QueryBridgeBimSchemeRangeResult>();
    s->time = time;
    for (auto [sp, type, number, state] : rows) {
        auto sub = std::find_if(s->detail_sub_project.begin(), s->detail_sub_project.end(),
            [sp = sp](const auto& d) { return d.bridge_project_bim_id == sp; });
        if (sub == s->detail_sub_project.end()) {
            s->detail_sub_project.emplace_back().bridge_project_bim_id = sp;
            // Adding an element may reallocate the vector and invalidate the iterator, so it is
            // taken again from the end. The type level below does the same.
            sub = s->detail_sub_project.end() - 1;
        }
        auto t = std::find_if(sub->details.begin(), sub->details.end(),
            [type = type](const auto& d) { return d.bridge_component_type == type; });
        if (t == sub->details.end()) {
            sub->details.emplace_back().bridge_component_type = type;
            t = sub->details.end() - 1;
        }
        t->bridge_component_number_process.push_back({ number, state });
    }
    return s;
}

// "SP/TYPE/number=state" lines of a merged map, in its order.
std::vector<std::string> Lines(const BridgeProgressMap& merged)
{
    // Nothing is sorted here, so comparing the lines also checks the order of sub-projects, types
    // and components in the merged map.
    std::vector<std::string> out;
    for (const auto& [id, sub] : merged)
        for (const auto& type : sub.details)
            for (const auto& c : type.bridge_component_number_process)
                out.push_back(id + "/" + std::string(app::ToString(type.bridge_component_type)) + "/"
                    + c.bridge_component_number + "=" + std::to_string(int(c.bridge_component_state)));
    return out;
}

TEST(TimelineMerge, LaterSnapshotsInListOrderWinWithinTheSpan)
{
    using T = BridgeUnitType;
    using U = BridgeUnitState;
    // The names follow the order of insertion, except d0, the earliest date, which is inserted
    // last. This separates list order from date order.
    const int d1 = 20240105, d2 = 20240210, d0 = 20240101;
    UI_TimelineData data;
    data.dictTimeData.insert(d1, Snapshot(d1, { { "SP1", T::ZJ, "ZJ-1", U::Processing }, { "SP1", T::ZJ, "ZJ-2", U::Processing } }));
    data.dictTimeData.insert(d2, Snapshot(d2, { { "SP1", T::ZJ, "ZJ-1", U::Finished }, { "SP1", T::DZ, "DZ-1", U::Processing } }));
    // Out of date order: listed last, so it overrides whatever it lists.
    data.dictTimeData.insert(d0, Snapshot(d0, { { "SP1", T::ZJ, "ZJ-2", U::None }, { "SP2", T::ZJ, "ZJ-9", U::Finished } }));
    struct Case {
        int start, end;
        std::vector<std::string> lines;
    };
    // Both ends of the span are inclusive. From d1 to d2, ZJ-1 becomes 2 through the later
    // snapshot, while ZJ-2 keeps 1 because d2 does not list it. From d0 on, ZJ-2 drops to 0: d0
    // has the earliest date but comes last in the list. A span without snapshots gives an empty
    // map.
    const Case cases[] = {
        { d1, d1, { "SP1/ZJ/ZJ-1=1", "SP1/ZJ/ZJ-2=1" } },
        { d1, d2, { "SP1/ZJ/ZJ-1=2", "SP1/ZJ/ZJ-2=1", "SP1/DZ/DZ-1=1" } },
        { d2, d2, { "SP1/ZJ/ZJ-1=2", "SP1/DZ/DZ-1=1" } },
        { d0, d2, { "SP1/ZJ/ZJ-1=2", "SP1/ZJ/ZJ-2=0", "SP1/DZ/DZ-1=1", "SP2/ZJ/ZJ-9=2" } },
        { 20240301, 20240401, {} },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Lines(BIMBridgeTimelinePresent::GenerateBridgeProgressData(data, c.start, c.end)), c.lines)
            << c.start << "-" << c.end;
    // Merging d1 to d2 turned ZJ-1 into Finished in the result. The stored d1 snapshot must still
    // say Processing, or a later, shorter span would show the wrong state.
    auto* first = dynamic_cast<QueryBridgeBimSchemeRangeResult*>(data.dictTimeData.get(d1)->get());
    EXPECT_EQ(first->detail_sub_project[0].details[0].bridge_component_number_process[0].bridge_component_state, U::Processing)
        << "the snapshots are never changed";
}

} // namespace
} // namespace bridgetest
