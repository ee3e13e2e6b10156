#include "UI_Loading.h"

#include "LocalizedText.h"

#include "engine/Node.h"
#include "engine/World.h"

#include <cmath>

void UI_Loading::SetData(std::shared_ptr<UI_LoadingData> data)
{
    m_Data = data;
    m_UIData = std::move(data);
}

float UI_Loading::Now() const
{
    return static_cast<float>(GetWorld().Time().Time());
}

void UI_Loading::OnInit(std::shared_ptr<IUIData>)
{
    m_TotalFrame = Rect_Animation ? static_cast<int>(Rect_Animation->GetNode()->ChildCount()) : 0;
    RegisterEvent<&UI_Loading::LoadingFinish>(QEventID::LoadingFinish);
}

std::shared_ptr<UI_LoadingData> UI_Loading::TakeRecord(const std::shared_ptr<IUIData>& uiData)
{
    auto data = std::dynamic_pointer_cast<UI_LoadingData>(uiData);
    if (!data) {
        m_UIData.reset();
        m_Data.reset();
        m_FinishPending = false;
    }
    return data;
}

void UI_Loading::Begin(const std::shared_ptr<UI_LoadingData>& data, const char* labelKey)
{
    SetData(data);
    if (data->time <= 0.0f)
        data->time = 2.0f;
    m_FinishPending = true;
    if (data->OnCancel && Button_Back)
        Button_Back->onClick.AddListener(data->OnCancel);
    if (Text_Loading)
        Text_Loading->SetText(GetText(labelKey));
    SetPercent(0);
    m_StartTime = Now();
    GetNode()->SetActive(true);
}

void UI_Loading::OnOpen(std::shared_ptr<IUIData> uiData)
{
    auto data = TakeRecord(uiData);
    if (!data) {
        engine::LogError("UI_LoadingData is null!", GetName());
        return;
    }
    Begin(data, "加载中...");
    if (Text_Content)
        Text_Content->SetText(data->content);
    if (m_Animation.IsDone())
        m_Animation = StartRoutine(PlayAnimation());
}

void UI_Loading::SetPercent(int percent)
{
    if (Text_Infomation)
        Text_Infomation->SetText(std::to_string(percent) + "%");
}

void UI_Loading::Update()
{
    if (!m_Data)
        return;
    float elapsed = Now() - m_StartTime;
    if (elapsed < m_Data->time)
        SetPercent(static_cast<int>(std::floor(elapsed / m_Data->time * 100.0f)));
    else
        Hide();
}

void UI_Loading::LoadingFinish(int, QMsg*)
{
    Hide();
}

void UI_Loading::Finish()
{
    // Hiding a panel that is already hidden does not finish it again.
    if (m_FinishPending && m_Data && m_Data->OnFinish) {
        m_FinishPending = false;
        auto onFinish = m_Data->OnFinish;
        onFinish();
    }
    m_FinishPending = false;
    if (Button_Back)
        Button_Back->onClick.RemoveAllListeners();
}

void UI_Loading::OnHide()
{
    Finish();
    ResetAnimation();
}

void UI_Loading::ResetAnimation()
{
    if (Rect_Animation)
        for (engine::Node* frame : Rect_Animation->GetNode()->Children())
            frame->SetActive(false);
    m_Current.Reset();
    StopRoutine(m_Animation);
    m_Animation = {};
}

void UI_Loading::ShowFrame(int index)
{
    if (engine::Node* previous = m_Current.Get())
        previous->SetActive(false);
    engine::Node* frame = Rect_Animation ? Rect_Animation->GetNode()->GetChild(static_cast<size_t>(index)) : nullptr;
    if (frame)
        frame->SetActive(true);
    m_Current = frame;
}

engine::Routine UI_Loading::PlayAnimation()
{
    for (;;) {
        for (int i = 0; i < m_TotalFrame; ++i) {
            ShowFrame(i);
            engine::NextFrame next;
            co_await next;
        }
        engine::WaitSeconds pause { 0.3 };
        co_await pause;
        for (int i = m_TotalFrame - 1; i >= 0; --i) {
            ShowFrame(i);
            engine::NextFrame next;
            co_await next;
        }
        engine::WaitSeconds pauseBack { 0.3 };
        co_await pauseBack;
    }
}

void UI_Loading::ClearUIComponents()
{
    Button_Back.Reset();
    Rect_Animation.Reset();
    Text_Content.Reset();
    Text_Infomation.Reset();
    Text_Loading.Reset();
}

void UI_Loading::OnSystemLanguageChanged(LanguageId)
{
    if (Text_Loading)
        Text_Loading->SetText(GetText("加载中..."));
}
