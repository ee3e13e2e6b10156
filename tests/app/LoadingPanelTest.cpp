/*
 * Opens the loading and login panels in a test UI, moves time on by hand with Step and checks
 * texts, visibility and callbacks. Each loading record carries callbacks that write "finish" or
 * "cancel" to a shared journal, so the journal shows which ran, how often and in what order. A
 * loading panel can end because its time is up, because Back is pressed or because the
 * LoadingFinish event arrives, and the cases compare how UI_Loading and UI_LoadingSim treat each
 * of these.
 */
#include "PanelFixture.h"

#include "app/UI_Loading.h"
#include "app/UI_LoadingSim.h"
#include "app/UI_Login.h"

#include "framework/QMsgCenter.h"

#include <gtest/gtest.h>

using engine::LogType;

namespace {

struct LoadingPanelTest : paneltest::PanelFixture {
    // Shared by all records of a test: with two panels open both write here, so a case that checks
    // them in turn clears it in between.
    std::vector<std::string> journal;
    // Cases that press Back pass the panel's own name, so that cancelling hides that panel.
    std::shared_ptr<UI_LoadingData> Record(float time, bool cancelHides = true, const std::string& panel = {})
    {
        auto data = std::make_shared<UI_LoadingData>();
        data->time = time;
        data->content = "T-01";
        data->OnFinish = [this] { journal.push_back("finish"); };
        // The flag and the name are captured by value because they end with this call, while the
        // callback runs later.
        data->OnCancel = [this, cancelHides, panel] {
            // Written before the panel is hidden, so that a finish caused by hiding lands after it
            // in the journal.
            journal.push_back("cancel");
            if (cancelHides)
                UIMgr::HidePanel(panel);
        };
        return data;
    }
    static std::string Percent(UI_Loading* panel) { return panel->Text_Infomation->text(); }
    // Goes through the message centre with an empty body, so no panel is addressed by name.
    void SendFinish() { QMsgCenter::Instance()->SendEvent(QEventID::LoadingFinish, QBody {}, 0); }
};

} // namespace

TEST_F(LoadingPanelTest, NonPositiveTimeBecomesTwoSecondsInTheOpenersRecord)
{
    for (float time : { 0.0f, -3.0f }) {
        auto data = Record(time);
        auto* panel = Open<UI_Loading>(UI_Loading::NAME, data);
        ASSERT_NE(panel, nullptr) << log.Dump();
        // The panel writes the default of 2 seconds into the record it was given, so the opener
        // sees it through its own pointer.
        EXPECT_EQ(data->time, 2.0f);
        auto sim = Record(time);
        ASSERT_NE(Open<UI_LoadingSim>(UI_LoadingSim::NAME, sim), nullptr) << log.Dump();
        EXPECT_EQ(sim->time, 2.0f);
    }
}

TEST_F(LoadingPanelTest, CountsTheElapsedShareAndOnlyTheSimulationPanelReadsHundred)
{
    auto* loading = Open<UI_Loading>(UI_Loading::NAME, Record(3.0f));
    auto* sim = Open<UI_LoadingSim>(UI_LoadingSim::NAME, Record(3.0f));
    ASSERT_NE(loading, nullptr);
    ASSERT_NE(sim, nullptr);
    EXPECT_EQ(Percent(loading), "0%");
    EXPECT_EQ(loading->Text_Content->text(), "T-01");
    EXPECT_EQ(loading->Text_Loading->text(), "加载中...");
    EXPECT_EQ(sim->Text_Loading->text(), "正在加载...");
    std::vector<std::string> seen, seenSim;
    // Eight steps of 0.5 s make 4 s and run past the 3 s of both records. The third sample is at
    // 1.5 s, hence 50%.
    for (int i = 0; i < 8; ++i) {
        Step(0.5f);
        seen.push_back(Percent(loading));
        seenSim.push_back(Percent(sim));
    }
    EXPECT_EQ(seen[2], "50%") << "1.5 s of 3";
    EXPECT_EQ(seenSim[2], "50%");
    EXPECT_FLOAT_EQ(sim->Slider_Progress->value(), 1.0f);
    // UI_Loading is hidden when its time is up and never shows the full value; the simulation
    // panel reaches it.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "100%"), 0);
    EXPECT_GE(std::count(seenSim.begin(), seenSim.end(), "100%"), 1);
    EXPECT_FALSE(loading->GetNode()->ActiveSelf()) << "hidden once its time is up";
    // One finish from each panel.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "finish"), 2);
}

TEST_F(LoadingPanelTest, FinishRunsOncePerOpenEvenWhenHiddenAgain)
{
    auto* panel = Open<UI_Loading>(UI_Loading::NAME, Record(1.0f));
    ASSERT_NE(panel, nullptr);
    // 1.5 s, enough to pass the 1 s of the record, so the first finish comes from the time.
    for (int i = 0; i < 3; ++i)
        Step(0.5f);
    EXPECT_EQ(journal, (std::vector<std::string> { "finish" }));
    // Neither a second hide nor a late event may run the finished record's callback again.
    UIMgr::HidePanel(UI_Loading::NAME);
    SendFinish();
    EXPECT_EQ(journal, (std::vector<std::string> { "finish" }));
    // a new open finishes again, from 0%
    Open<UI_Loading>(UI_Loading::NAME, Record(1.0f));
    // Read through the old pointer, as reopening shows the same panel object.
    EXPECT_EQ(Percent(panel), "0%");
    EXPECT_TRUE(panel->GetNode()->ActiveSelf());
    SendFinish();
    EXPECT_EQ(journal, (std::vector<std::string> { "finish", "finish" }));
}

TEST_F(LoadingPanelTest, CancelRunsCancelThenFinishOnceAndTheSimulationPanelOnlyCancel)
{
    auto* panel = Open<UI_Loading>(UI_Loading::NAME, Record(3.0f, true, UI_Loading::NAME));
    ASSERT_NE(panel, nullptr);
    Step();
    panel->Button_Back->Press();
    // Keeps time running after the press, so that a late or repeated callback would still reach
    // the journal.
    for (int i = 0; i < 8; ++i)
        Step();
    EXPECT_EQ(journal, (std::vector<std::string> { "cancel", "finish" }));
    // The hidden panel has dropped its button listener; otherwise each new open would add one and
    // a single press would cancel several times.
    EXPECT_EQ(panel->Button_Back->onClick.ListenerCount(), 0u);

    journal.clear();
    auto* sim = Open<UI_LoadingSim>(UI_LoadingSim::NAME, Record(3.0f, true, UI_LoadingSim::NAME));
    ASSERT_NE(sim, nullptr);
    Step();
    sim->Button_Back->Press();
    for (int i = 0; i < 8; ++i)
        Step();
    EXPECT_EQ(journal, (std::vector<std::string> { "cancel" }));
    // a cancelled open is over: the next open has one cancel and a later event 0 no finish of it
    SendFinish();
    EXPECT_EQ(journal, (std::vector<std::string> { "cancel" }));
    Open<UI_LoadingSim>(UI_LoadingSim::NAME, Record(3.0f, true, UI_LoadingSim::NAME));
    // One press adds exactly one "cancel", which shows that the listener of the first open is
    // gone.
    sim->Button_Back->Press();
    EXPECT_EQ(journal, (std::vector<std::string> { "cancel", "cancel" }));
}

TEST_F(LoadingPanelTest, SimulationPanelFinishesWhenTheEndStartsAndIgnoresASecondEventZero)
{
    // 30 s is far more than the test steps through, so only the event can end the loading.
    auto* sim = Open<UI_LoadingSim>(UI_LoadingSim::NAME, Record(30.0f));
    ASSERT_NE(sim, nullptr);
    Step();
    SendFinish();
    EXPECT_TRUE(sim->IsPlayingEndAnimation());
    // The finish callback has already run while the panel is still fading, and the panel no longer
    // blocks input during the fade.
    EXPECT_EQ(journal, (std::vector<std::string> { "finish" }));
    EXPECT_FALSE(sim->canvasGroup->blocksRaycasts);
    Step();
    // Taken in mid-fade. A second event that restarted the fade would bring the value back up, so
    // it must be lower after the next step.
    float alpha = sim->canvasGroup->alpha();
    SendFinish();
    EXPECT_EQ(journal, (std::vector<std::string> { "finish" }));
    Step();
    EXPECT_LT(sim->canvasGroup->alpha(), alpha) << "the fade goes on, not restarted";
    // The limit of six steps keeps the test from hanging if the panel is never hidden.
    for (int i = 0; i < 6 && sim->GetNode()->ActiveSelf(); ++i)
        Step();
    EXPECT_FALSE(sim->GetNode()->ActiveSelf()) << "hidden when the fade completes";
    EXPECT_FLOAT_EQ(sim->canvasGroup->alpha(), 1.0f) << "reset on hide";
}

TEST_F(LoadingPanelTest, WrongRecordLogsOnTheLoadingPanelAndHidesTheSimulationPanel)
{
    // The base record has the wrong type for this panel: it logs an error, keeps no data and is
    // still returned by Open.
    auto* panel = Open<UI_Loading>(UI_Loading::NAME, std::make_shared<UIPanelData>());
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(HasError("UI_LoadingData is null!"));
    EXPECT_EQ(panel->Data(), nullptr);
    // Removes the error just logged, since the simulation panel must hide itself on a null record
    // without logging one.
    log.Clear();
    auto* sim = Open<UI_LoadingSim>(UI_LoadingSim::NAME, nullptr);
    ASSERT_NE(sim, nullptr);
    EXPECT_FALSE(sim->GetNode()->ActiveSelf());
    EXPECT_EQ(log.CountType(LogType::Error), 0u) << log.Dump();
}

TEST_F(LoadingPanelTest, FrameAnimationRunsForwardThenBack)
{
    auto* panel = Open<UI_Loading>(UI_Loading::NAME, Record(30.0f));
    ASSERT_NE(panel, nullptr);
    std::vector<std::string> frames;
    for (int i = 0; i < 6; ++i) {
        // Read before the step, so the first entry is the frame shown right after opening.
        frames.push_back(panel->CurrentFrame() ? panel->CurrentFrame()->GetName() : "-");
        Step(0.02f);
    }
    EXPECT_EQ(frames, (std::vector<std::string> { "Frame_0", "Frame_1", "Frame_2", "Frame_3", "Frame_3", "Frame_3" }));
    // The last frame is held for a while; this longer step gets past the hold and the short one
    // after it moves back to Frame_2.
    Step(0.3f);
    Step(0.02f);
    EXPECT_EQ(panel->CurrentFrame()->GetName(), "Frame_2");
    // Hiding stops the animation and clears the current frame.
    UIMgr::HidePanel(UI_Loading::NAME);
    EXPECT_EQ(panel->CurrentFrame(), nullptr);
    EXPECT_FALSE(panel->IsAnimating());
}

TEST_F(LoadingPanelTest, SimulationPanelFollowsTheOrientation)
{
    auto* sim = Open<UI_LoadingSim>(UI_LoadingSim::NAME, Record(30.0f));
    ASSERT_NE(sim, nullptr);
    EXPECT_TRUE(sim->Image_HorizontalBG->GetNode()->ActiveSelf());
    // Set on the screen of the test's world; the panel swaps its background and moves its logo
    // within the next step.
    engine::Screen::Of(world).SetOrientation(engine::ScreenOrientation::Portrait);
    Step(0.02f);
    EXPECT_TRUE(sim->Image_VerticalBG->GetNode()->ActiveSelf());
    EXPECT_FALSE(sim->Image_HorizontalBG->GetNode()->ActiveSelf());
    EXPECT_EQ(engine::ui::RectTransform::Of(sim->Image_Logo->GetNode())->anchoredPosition(),
        UI_LoadingSim::LOGO_POSITION_VERTICAL);
}

TEST_F(LoadingPanelTest, LoginKeepsItsRecordAndLogsItsId)
{
    auto data = std::make_shared<UI_LoginData>();
    auto* login = Open<UI_Login>(UI_Login::NAME, data);
    ASSERT_NE(login, nullptr);
    // The same pointer is expected, so the panel keeps the caller's record and not a copy.
    EXPECT_EQ(login->Data(), data);
    EXPECT_TRUE(log.Has(LogType::Info, "1024"));
    EXPECT_TRUE(login->Button_Login);
    EXPECT_TRUE(login->InputField_Password);
}
