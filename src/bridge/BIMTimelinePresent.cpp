/*
 * Drives a timeline panel from event messages and has the subclass recolour the model as the
 * picked span changes. An answer with time data finishes TIME_DATA_LOADED, and once all conditions
 * are finished the panel opens; its callback stores the panel and sets bInit. Two ranges are kept
 * apart: the total range, which the host's API events change, and the picked span, which
 * SetTimelineStart and SetTimelineEnd change. In the total range 0 means not set yet. Whether the
 * panel shows depends on the enabled state, on there being snapshots and, on phones, on the screen
 * orientation.
 */
#include "BIMTimelinePresent.h"

#include "app/InternalConditionType.h"

#include "framework/ClassExtention.h"
#include "framework/UIManager.h"

#include "engine/RuntimePlatform.h"

using ICT = InternalConditionType;

// The condition and the events are set up before Initialize, because a subclass sends its request
// there and the answer must find OnTimeDataLoaded registered. The present starts disabled until
// ShowTimeline turns it on.
void BIMTimelinePresent::InitViewModulePresent(OnInitFinished onInitFinished)
{
    AddInternalCondition(ICT::TIME_DATA_LOADED, true);
    RegisterEvent<&BIMTimelinePresent::ShowTimeline>(QEventID::ShowTimeline);
    RegisterEvent<&BIMTimelinePresent::SetTimelineStart>(QEventID::SetTimelineStart);
    RegisterEvent<&BIMTimelinePresent::SetTimelineEnd>(QEventID::SetTimelineEnd);
    RegisterEvent<&BIMTimelinePresent::OnTimeDataLoaded>(QEventID::OnTimeDataLoaded);
    RegisterEvent<&BIMTimelinePresent::APISetTimelineStart>(QEventID::APISetTimelineStart);
    RegisterEvent<&BIMTimelinePresent::APISetTimelineEnd>(QEventID::APISetTimelineEnd);
    RegisterEvent<&BIMTimelinePresent::APISetTimelinePanelHeight>(QEventID::APISetTimelinePanelHeight);
    RegisterEvent<&BIMTimelinePresent::APIShowTimelinePanel>(QEventID::APIShowTimelinePanel);
    RegisterEvent<&BIMTimelinePresent::ChangeScreenOrientationInternalEvent>(QEventID::ChangeScreenOrientationInternalEvent);
    bEnabled(false);
    Initialize();
    if (onInitFinished)
        onInitFinished({});
}

void BIMTimelinePresent::OnTimeDataLoaded(int, QMsg* msg)
{
    std::shared_ptr<UI_TimelineData> data = msg ? msg->Body.Share<UI_TimelineData>() : nullptr;
    if (ClassExtention::IsNull<UI_TimelineData>(data)) {
        OnInternalConditionFinished(ICT::TIME_DATA_LOADED, false);
        return;
    }
    // Only an unset bound is taken from the answer, so a range set by the host or by an earlier
    // answer stays. With totals of 0 and 0, data of 10 to 50 gives 10 to 50; a later answer of 5
    // to 90 changes nothing.
    if (m_TotalStartTime == 0)
        m_TotalStartTime = data->totalStartTime;
    if (m_TotalEndTime == 0)
        m_TotalEndTime = data->totalEndTime;
    OnInternalConditionFinished(ICT::TIME_DATA_LOADED, true, QBody(data));
}

void BIMTimelinePresent::OnAllInternalConditionsFinished(InternalConditionMap& dictInternalConditions)
{
    const InternalConditionData* loaded = dictInternalConditions.get(std::string(ICT::TIME_DATA_LOADED));
    m_UIData = loaded ? loaded->data.Share<UI_TimelineData>() : nullptr;
    UIManager* ui = UIManager::Instance();
    if (!ui)
        return;
    engine::Handle<BIMTimelinePresent> self(this);
    ui->OpenUI<UI_Timeline>(UI_Timeline_Mobile::NAME, m_UIData, UILevel::Common, [self](IPanel* panel) {
        BIMTimelinePresent* present = self.Get();
        auto* timeline = dynamic_cast<UI_Timeline*>(panel);
        if (!present || !timeline)
            return;
        present->m_Panel = timeline;
        // A height command may have come before the panel existed, so the stored offset is applied
        // now. bInit is set last and lets the host's range commands and the orientation handling
        // through.
        timeline->SetTimelinePanelHeight(present->m_HeightOffsetY);
        present->bInit(true);
    });
}

void BIMTimelinePresent::ShowPanelWithData()
{
    if (UI_Timeline* panel = m_Panel.Get(); panel && m_UIData && !m_UIData->dictTimeData.empty())
        panel->Show();
}

void BIMTimelinePresent::OnEnabled()
{
    ShowPanelWithData();
    ApplyDataToModel();
    // The orientation is applied last, because on a phone in portrait it hides what
    // ShowPanelWithData has just shown.
    UpdateScreenRotaion(engine::Screen::Current().Orientation());
}

void BIMTimelinePresent::OnDisabled()
{
    if (UI_Timeline* panel = m_Panel.Get())
        panel->Hide();
}

void BIMTimelinePresent::OnClosed()
{
    UnRegisterEvent<&BIMTimelinePresent::ShowTimeline>(QEventID::ShowTimeline);
    UnRegisterEvent<&BIMTimelinePresent::SetTimelineStart>(QEventID::SetTimelineStart);
    UnRegisterEvent<&BIMTimelinePresent::SetTimelineEnd>(QEventID::SetTimelineEnd);
    UnRegisterEvent<&BIMTimelinePresent::OnTimeDataLoaded>(QEventID::OnTimeDataLoaded);
    UnRegisterEvent<&BIMTimelinePresent::APISetTimelineStart>(QEventID::APISetTimelineStart);
    UnRegisterEvent<&BIMTimelinePresent::APISetTimelineEnd>(QEventID::APISetTimelineEnd);
    UnRegisterEvent<&BIMTimelinePresent::APISetTimelinePanelHeight>(QEventID::APISetTimelinePanelHeight);
    UnRegisterEvent<&BIMTimelinePresent::APIShowTimelinePanel>(QEventID::APIShowTimelinePanel);
    UnRegisterEvent<&BIMTimelinePresent::ChangeScreenOrientationInternalEvent>(
        QEventID::ChangeScreenOrientationInternalEvent);
    m_UIData.reset();
    // Back to 0, the unset value, so that the first answer after a reopening fills the total range
    // again.
    m_TotalStartTime = m_TotalEndTime = m_StartTime = m_EndTime = 0;
    m_Panel.Reset();
    if (UIManager* ui = UIManager::Instance())
        ui->CloseUI(UI_Timeline::NAME);
}

void BIMTimelinePresent::ShowTimeline(int, QMsg* msg)
{
    const int* value = msg ? msg->Body.As<int>() : nullptr;
    if (ClassExtention::IsNull<int>(value))
        return;
    bEnabled(*value != 0);
}

void BIMTimelinePresent::SetTimelineStart(int, QMsg* msg)
{
    const int* date = msg ? msg->Body.As<int>() : nullptr;
    if (ClassExtention::IsNull<int>(date) || *date == m_StartTime)
        return;
    m_StartTime = *date;
    // While the present is disabled the date is only stored; OnEnabled colours the model with it
    // later.
    if (bEnabled())
        ApplyDataToModel();
}

void BIMTimelinePresent::SetTimelineEnd(int, QMsg* msg)
{
    const int* date = msg ? msg->Body.As<int>() : nullptr;
    if (ClassExtention::IsNull<int>(date) || *date == m_EndTime)
        return;
    m_EndTime = *date;
    if (bEnabled())
        ApplyDataToModel();
}

void BIMTimelinePresent::APISetTimelineStart(int, QMsg* msg)
{
    const int* date = msg ? msg->Body.As<int>() : nullptr;
    if (!bInit() || ClassExtention::IsNull<int>(date) || *date == m_TotalStartTime)
        return;
    m_TotalStartTime = *date;
    // The end follows so that the start never exceeds it: with 10 to 20, a new start of 25 gives
    // 25 to 25.
    if (m_TotalEndTime < m_TotalStartTime)
        m_TotalEndTime = m_TotalStartTime;
    OnTimelineChanged();
}

void BIMTimelinePresent::APISetTimelineEnd(int, QMsg* msg)
{
    const int* date = msg ? msg->Body.As<int>() : nullptr;
    if (!bInit() || ClassExtention::IsNull<int>(date) || *date == m_TotalEndTime)
        return;
    m_TotalEndTime = *date;
    // Here the start gives way: with 10 to 20, a new end of 5 gives 5 to 5.
    if (m_TotalEndTime < m_TotalStartTime)
        m_TotalStartTime = m_TotalEndTime;
    // The subclass hears of the change only once both bounds are in order.
    OnTimelineChanged();
}

void BIMTimelinePresent::APISetTimelinePanelHeight(int, QMsg* msg)
{
    const int* height = msg ? msg->Body.As<int>() : nullptr;
    if (ClassExtention::IsNull<int>(height))
        return;
    // Stored first, so a height that comes before the panel is not lost; the opening callback
    // applies it.
    m_HeightOffsetY = *height;
    if (UI_Timeline* panel = m_Panel.Get())
        panel->SetTimelinePanelHeight(m_HeightOffsetY);
}

void BIMTimelinePresent::APIShowTimelinePanel(int, QMsg* msg)
{
    const int* value = msg ? msg->Body.As<int>() : nullptr;
    if (ClassExtention::IsNull<int>(value))
        return;
    // Only the node of the content background is switched, not the enabled state, and the value is
    // not kept: without a panel the command has no effect.
    if (UI_Timeline* panel = m_Panel.Get())
        if (engine::ui::Image* content = panel->Image_ContentBG.Get())
            content->GetNode()->SetActive(*value != 0);
}

void BIMTimelinePresent::ChangeScreenOrientationInternalEvent(int, QMsg* msg)
{
    if (!msg)
        return;
    // The orientation may come as the engine's enum or as its number; other bodies are ignored.
    if (const auto* orientation = msg->Body.As<engine::ScreenOrientation>())
        UpdateScreenRotaion(*orientation);
    else if (const int* number = msg->Body.As<int>())
        UpdateScreenRotaion(engine::ScreenOrientation(*number));
}

void BIMTimelinePresent::UpdateScreenRotaion(engine::ScreenOrientation orientation)
{
    const engine::RuntimePlatform platform = engine::CurrentPlatform();
    if (!bInit() || !bEnabled()
        || (platform != engine::RuntimePlatform::Android && platform != engine::RuntimePlatform::IPhonePlayer))
        return;
    // Both portrait positions hide the panel; every other value shows it again, provided there are
    // snapshots.
    if (orientation == engine::ScreenOrientation::Portrait || orientation == engine::ScreenOrientation::PortraitUpsideDown) {
        if (UI_Timeline* panel = m_Panel.Get())
            panel->Hide();
        return;
    }
    ShowPanelWithData();
}
