/*
 * Drives a panel where two scroll bars pick a start and an end date from a list of snapshots.
 * OnInit wires the buttons and measures the content; Refresh takes a new list, resets both bars
 * and attaches the value handlers. Each handler turns a bar value into a list index, shows the
 * date, pushes the other bar along if the two would cross, and sends the date out. Play is a
 * routine that only moves the end bar, so its steps run through the same handler as a drag.
 * m_ValueStart and m_ValueEnd hold the last values handled and let the handlers ignore repeats.
 */
#include "UI_Timeline.h"

#include "app/APICommandData.h"
#include "app/GlobalUtility.h"

#include "framework/EventTriggerListener.h"
#include "framework/LocalizationManager.h"
#include "framework/QEventID.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITween.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// These texts go through LocalizedText each time they are set, so a language change reaches them.
const std::string kStartTitle = "开始";
const std::string kEndTitle = "结束";
const std::string kNoData = "没有数据";

std::string DateText(int date)
{
    return app::GlobalUtility::IntDateToString(date, "-");
}

// The shortest text that reads back to the same float.
std::string FloatText(float value)
{
    // The shortest form of a float fits well within 32 characters. to_chars writes no terminating
    // zero, so the returned end pointer bounds the string.
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

void SetText(const engine::Handle<engine::ui::Text>& text, std::string value)
{
    if (engine::ui::Text* t = text.Get())
        t->SetText(std::move(value));
}

void SetActive(const engine::Handle<engine::ui::Button>& button, bool active)
{
    if (engine::ui::Button* b = button.Get())
        b->GetNode()->SetActive(active);
}

void SetInteractable(engine::ui::Selectable* control, bool on)
{
    if (control)
        control->SetInteractable(on);
}

int StepIndex(const engine::ui::Scrollbar& bar, float value)
{
    // Steps count from 0, so a bar with 5 steps at value 0.5 gives round(4 * 0.5) = 2. Rounding
    // keeps a value such as 0.7499 on step 3, where truncation would give 2.
    return int(std::lround(float(bar.numberOfSteps() - 1) * value));
}

} // namespace

void UI_Timeline::OnInit(std::shared_ptr<IUIData>)
{
    // The height is taken before any resize, as hiding moves the content by it and
    // SetTimelinePanelHeight adds to it.
    if (engine::ui::Image* bg = Image_ContentBG.Get())
        m_OriginalBGHeight = engine::ui::RectTransform::Of(bg->GetNode())->rect().height;
    auto click = [this](const engine::Handle<engine::ui::Button>& button, std::function<void()> action) {
        if (engine::ui::Button* b = button.Get())
            b->onClick.AddListener(*this, std::move(action));
    };
    click(Button_Show, [this] { bShow(true); });
    click(Button_Hide, [this] { bShow(false); });
    // m_bShow starts false, so on a new panel this call is not dropped as a repeat and sets the
    // two buttons to match.
    bShow(true);
    // The host gets the date as decimal text, "0" when there is no data. The buttons read m_Data
    // at the tap, so a refresh needs no new wiring.
    auto reply = [this](APICommand command, int date) {
        SendEvent(QEventID::SendCommand, QBody(APICommandData::Allocate(command, QBody(std::to_string(date)))));
    };
    click(Button_StartTime, [this, reply] { reply(APICommand::APISetTimelineStart, m_Data ? m_Data->totalStartTime : 0); });
    click(Button_EndTime, [this, reply] { reply(APICommand::APISetTimelineEnd, m_Data ? m_Data->totalEndTime : 0); });
    click(Button_Play, [this] { bPlay(true); });
    click(Button_Stop, [this] { bPlay(false); });
    engine::Handle<UI_Timeline> self(this);
    // Touching either bar stops play, so the walk does not move the end bar while the user drags.
    // The callback holds a handle instead of a bare this and does nothing once the panel is gone.
    for (const auto* bar : { &Scrollbar_Start, &Scrollbar_End })
        if (engine::ui::Scrollbar* b = bar->Get())
            EventTriggerListener::Get(b->GetNode())->onDown = [self](engine::Node*) {
                if (self)
                    self->bPlay(false);
            };
    SetText(Text_StartTimeTitle, LocalizedText(kStartTitle));
    SetText(Text_EndTimeTitle, LocalizedText(kEndTitle));
}

void UI_Timeline::OnSystemLanguageChanged(LanguageId)
{
    SetText(Text_StartTimeTitle, LocalizedText(kStartTitle));
    SetText(Text_EndTimeTitle, LocalizedText(kEndTitle));
    // The selected texts need translating only while they show the no-data notice, which is the
    // case for an empty list.
    if (m_Data && m_Data->dictTimeData.empty())
        ShowNoData();
}

void UI_Timeline::ShowNoData()
{
    SetText(Text_SelectedStart, LocalizedText(kNoData));
    SetText(Text_SelectedEnd, LocalizedText(kNoData));
}

void UI_Timeline::Refresh(std::shared_ptr<IUIData> data)
{
    m_Data = std::dynamic_pointer_cast<UI_TimelineData>(data);
    if (!m_Data)
        return;
    // Play stops before the bars are reset, so a walk over the old list cannot move them. m_bPlay
    // starts true, so the first call also gets past the repeat check in bPlay and puts Play and
    // Stop into the stopped look.
    bPlay(false);
    // The panel hides only when both bounds are 0; a range open at one end stays up and sets just
    // the text of its known bound.
    if (m_Data->totalStartTime != 0) {
        SetText(Text_StartTime, DateText(m_Data->totalStartTime));
    } else if (m_Data->totalEndTime == 0) {
        Hide();
        return;
    }
    if (m_Data->totalEndTime != 0)
        SetText(Text_EndTime, DateText(m_Data->totalEndTime));
    if (m_Data->dictTimeData.empty()) {
        engine::LogWarning("Timeline data length is 0!", GetName());
        ShowNoData();
        SetControlEnabled(false);
        return;
    }
    SetControlEnabled(true);
    const int n = int(m_Data->dictTimeData.size());
    // The handle shrinks as the list grows, but not below a tenth: 4 snapshots give 0.25, while 20
    // would give 0.05 and get 0.1.
    const float size = std::clamp(1.0f / float(n), 0.1f, 1.0f);
    // The listeners go before the steps change, so a handler of the previous list never runs on
    // this one; then each bar is set from its far end, so the handler sees a change.
    if (engine::ui::Scrollbar* start = Scrollbar_Start.Get()) {
        start->onValueChanged.RemoveAllListeners();
        start->SetNumberOfSteps(n);
        start->SetSize(size);
        // The stored value is set to 1 so that the move to 0 does not look like a repeat: the
        // first date is shown and sent even if the bar already stood at 0. Reading the value back
        // at the end keeps the stored copy equal to the bar.
        m_ValueStart = 1.0f;
        start->SetValue(1.0f);
        start->onValueChanged.AddListener(*this, [this](float v) { OnValueChanged_UpdateTimelineStart(v); });
        start->SetValue(0.0f);
        m_ValueStart = start->value();
    }
    if (engine::ui::Scrollbar* end = Scrollbar_End.Get()) {
        end->onValueChanged.RemoveAllListeners();
        end->SetNumberOfSteps(n);
        end->SetSize(size);
        // The mirror of the start bar, ending on the last snapshot. It comes second, so its
        // handler judges the play button with the new values of both bars.
        m_ValueEnd = 0.0f;
        end->SetValue(0.0f);
        end->onValueChanged.AddListener(*this, [this](float v) { OnValueChanged_UpdateTimelineEnd(v); });
        end->SetValue(1.0f);
        m_ValueEnd = end->value();
    }
}

const TimeDataBase* UI_Timeline::SnapshotAt(const engine::ui::Scrollbar& bar, float value, const char* what) const
{
    const int index = StepIndex(bar, value);
    const int n = m_Data ? int(m_Data->dictTimeData.size()) : 0;
    const TimeDataBase* found = nullptr;
    if (index >= 0 && index < n)
        found = (m_Data->dictTimeData.begin() + index)->second.get();
    if (found && found->time != 0)
        return found;
    // An index past the list is logged as the list's size, so with 5 snapshots it reads 5. The
    // same error covers an entry without a record or with date 0.
    engine::LogError(std::string("Can not find timeline data ") + what + " index! " + std::to_string(index >= n ? n : index),
        GetName());
    return nullptr;
}

void UI_Timeline::UpdatePlayInteractable()
{
    // Matches the refusals in bPlay: with equal ends or fewer than two snapshots there is nothing
    // to walk.
    const bool many = m_Data && m_Data->dictTimeData.size() > 1;
    SetInteractable(Button_Play.Get(), m_ValueStart != m_ValueEnd && many);
}

void UI_Timeline::OnValueChanged_UpdateTimelineStart(float value)
{
    if (value == m_ValueStart)
        return;
    // The value is stored before the lookup, so it stays recorded even if no snapshot is found;
    // then no text, push or event follows.
    m_ValueStart = value;
    engine::ui::Scrollbar* start = Scrollbar_Start.Get();
    const TimeDataBase* snapshot = start ? SnapshotAt(*start, value, "start") : nullptr;
    if (!snapshot)
        return;
    const int date = snapshot->time;
    SetText(Text_SelectedStart, DateText(date));
    // The end is pushed along so the range cannot turn round. With the end at 0.5 and the start
    // moved to 0.75, the end handler runs with 0.75, finds the start not above it and pushes
    // nothing back, so the pushing stops there. The end's event goes out before the start's.
    if (engine::ui::Scrollbar* end = Scrollbar_End.Get(); end && end->value() < m_ValueStart)
        end->SetValue(m_ValueStart);
    UpdatePlayInteractable();
    SendEvent(QEventID::SetTimelineStart, QBody(date));
}

void UI_Timeline::OnValueChanged_UpdateTimelineEnd(float value)
{
    if (value == m_ValueEnd)
        return;
    m_ValueEnd = value;
    engine::ui::Scrollbar* end = Scrollbar_End.Get();
    const TimeDataBase* snapshot = end ? SnapshotAt(*end, value, "end") : nullptr;
    if (!snapshot)
        return;
    const int date = snapshot->time;
    SetText(Text_SelectedEnd, DateText(date));
    if (engine::ui::Scrollbar* start = Scrollbar_Start.Get(); start && start->value() > m_ValueEnd)
        start->SetValue(m_ValueEnd);
    UpdatePlayInteractable();
    SendEvent(QEventID::SetTimelineEnd, QBody(date));
}

void UI_Timeline::SetControlEnabled(bool enabled)
{
    SetInteractable(Scrollbar_Start.Get(), enabled);
    SetInteractable(Scrollbar_End.Get(), enabled);
    SetInteractable(Button_Play.Get(), enabled);
    SetInteractable(Button_Stop.Get(), enabled);
}

void UI_Timeline::bPlay(bool value)
{
    if (value == m_bPlay)
        return;
    if (value) {
        if (m_ValueStart == m_ValueEnd) {
            engine::LogWarning("Start time is equal with end time! " + FloatText(m_ValueStart), GetName());
            return;
        }
        // One snapshot has no step to walk (the step would divide by zero).
        if (!m_Data || m_Data->dictTimeData.size() < 2)
            return;
        // The flag goes up before the routine starts, because a walk may finish inside
        // StartRoutine and call bPlay(false), which would be dropped as a repeat if m_bPlay were
        // still false.
        m_bPlay = true;
        m_PlayRoutine = StartRoutine(PlayTimeline(1.0f));
        if (m_PlayRoutine.IsDone())
            return; // the walk ended at once and set the stopped look
    } else if (!m_PlayRoutine.IsDone()) {
        StopRoutine(m_PlayRoutine);
        m_PlayRoutine = {};
    }
    SetActive(Button_Play, !value);
    SetActive(Button_Stop, value);
    m_bPlay = value;
}

engine::Routine UI_Timeline::PlayTimeline(float interval)
{
    // The list is held, so a refresh during a wait cannot pull it away (a refresh stops play).
    std::shared_ptr<UI_TimelineData> data = m_Data;
    if (!data)
        co_return;
    engine::ui::Scrollbar* start = Scrollbar_Start.Get();
    engine::ui::Scrollbar* end = Scrollbar_End.Get();
    if (!start || !end)
        co_return;
    // Both indexes are fixed before the loop, because the loop moves the end bar and m_ValueEnd
    // with it. With 5 snapshots, the start at index 1 and the end at 3, the step is 0.25: the end
    // bar jumps back to 0.25, then goes to 0.5 and 0.75, waiting after the first two only.
    const int startIndex = StepIndex(*start, m_ValueStart);
    const int endIndex = StepIndex(*end, m_ValueEnd);
    const size_t n = data->dictTimeData.size();
    const float step = 1.0f / float(n - 1);
    for (size_t counter = 0; counter < n; ++counter) {
        if (int(counter) < startIndex || int(counter) > endIndex)
            continue;
        // The bar is looked up again on each pass, since it may have gone during the wait.
        engine::ui::Scrollbar* bar = Scrollbar_End.Get();
        if (!bar)
            co_return;
        bar->SetValue(float(counter) * step);
        if (int(counter) < endIndex)
            co_await engine::WaitSeconds { interval };
    }
    // The handle is emptied first, so bPlay(false) does not try to stop the very routine that is
    // calling it.
    m_PlayRoutine = {};
    bPlay(false);
}

void UI_Timeline::bShow(bool value)
{
    if (value == m_bShow)
        return;
    // A slide under way is killed first, so two tweens do not pull at the same content.
    m_Tweener.Kill();
    m_Tweener = {};
    if (engine::ui::Image* bg = Image_ContentBG.Get()) {
        engine::ui::RectTransform* rect = engine::ui::RectTransform::Of(bg->GetNode());
        // Shown content rests at y 0 and hidden content at minus its measured height, so -200 for
        // a height of 200; x is kept.
        const glm::vec2 target(rect->anchoredPosition().x, value ? 0.0f : -m_OriginalBGHeight);
        engine::Handle<UI_Timeline> self(this);
        m_Tweener = engine::ui::UITween::AnchoredPosition(rect, target, durationAnim).OnComplete([self] {
            if (self)
                self->m_Tweener = {};
        });
    }
    SetActive(Button_Show, !value);
    SetActive(Button_Hide, value);
    m_bShow = value;
}

void UI_Timeline::SetTimelinePanelHeight(int height)
{
    // The extra is added to the measured height, not the current one, so calls do not add up: with
    // 300 measured, 50 gives 350 and a later 20 gives 320.
    if (engine::ui::Image* bg = Image_ContentBG.Get())
        engine::ui::RectTransform::Of(bg->GetNode())->SetSizeWithCurrentAnchors(1, m_OriginalBGHeight + float(height));
    m_HeightOffsetY = height;
}

// Stops the slide and the walk and takes off what OnInit and Refresh attached. It reaches the
// controls through their handles, so it has to run before ClearUIComponents empties them.
void UI_Timeline::OnClose()
{
    m_Tweener.Kill();
    m_Tweener = {};
    if (!m_PlayRoutine.IsDone())
        StopRoutine(m_PlayRoutine);
    m_PlayRoutine = {};
    for (const auto* bar : { &Scrollbar_Start, &Scrollbar_End })
        if (engine::ui::Scrollbar* b = bar->Get()) {
            b->onValueChanged.RemoveAllListeners();
            if (auto* listener = b->GetNode()->GetComponent<EventTriggerListener>())
                listener->onDown = nullptr;
        }
    for (const auto* button : { &Button_Show, &Button_Hide, &Button_StartTime, &Button_EndTime, &Button_Play, &Button_Stop })
        if (engine::ui::Button* b = button->Get())
            b->onClick.RemoveAllListeners();
}

void UI_Timeline::ClearUIComponents()
{
    m_Data.reset();
    for (auto* text : { &Text_SelectedStart, &Text_SelectedEnd, &Text_StartTimeTitle, &Text_EndTimeTitle,
             &Text_StartTime, &Text_EndTime })
        text->Reset();
    for (auto* button : { &Button_Show, &Button_Hide, &Button_StartTime, &Button_EndTime, &Button_Play, &Button_Stop })
        button->Reset();
    Image_ContentBG.Reset();
    Scrollbar_Start.Reset();
    Scrollbar_End.Reset();
}
