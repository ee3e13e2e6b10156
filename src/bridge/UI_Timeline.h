#pragma once
// The timeline panel: two scroll bars pick the start and the end snapshot of the panel data's
// dated list (a step per snapshot, in the list's order), play walks the end forward one snapshot
// per interval, the content slides in and out, and two buttons ask the host for a new total range.
// The picked dates go out as 10024 and 10025. UI_Timeline_Mobile is the prepared panel it runs on.

#include "UI_TimelineData.h"

#include "framework/UIPanel.h"

#include "engine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>

class UI_Timeline : public UIPanel {
public:
    static inline const std::string NAME = "UI_Timeline";

    engine::Handle<engine::ui::Image> Image_ContentBG;
    engine::Handle<engine::ui::Scrollbar> Scrollbar_Start;
    engine::Handle<engine::ui::Scrollbar> Scrollbar_End;
    engine::Handle<engine::ui::Text> Text_SelectedStart;
    engine::Handle<engine::ui::Text> Text_SelectedEnd;
    engine::Handle<engine::ui::Text> Text_StartTimeTitle;
    engine::Handle<engine::ui::Text> Text_EndTimeTitle;
    engine::Handle<engine::ui::Text> Text_StartTime;
    engine::Handle<engine::ui::Text> Text_EndTime;
    engine::Handle<engine::ui::Button> Button_Show;
    engine::Handle<engine::ui::Button> Button_Hide;
    engine::Handle<engine::ui::Button> Button_StartTime;
    engine::Handle<engine::ui::Button> Button_EndTime;
    engine::Handle<engine::ui::Button> Button_Play;
    engine::Handle<engine::ui::Button> Button_Stop;

    static constexpr float durationAnim = 0.5f;

    void OnSystemLanguageChanged(LanguageId) override;
    void OnShow() override { bShow(true); }
    void OnHide() override { bPlay(false); }
    void ClearUIComponents() override;
    void OnInit(std::shared_ptr<IUIData> uiData) override;
    void RegisterUIEvent() override { }
    void OnOpen(std::shared_ptr<IUIData> uiData) override { Refresh(std::move(uiData)); }
    void OnClose() override;
    virtual void Refresh(std::shared_ptr<IUIData> data);
    virtual void SetControlEnabled(bool enabled);
    virtual void OnValueChanged_UpdateTimelineStart(float value);
    virtual void OnValueChanged_UpdateTimelineEnd(float value);

    bool bShow() const { return m_bShow; }
    void bShow(bool value);
    bool bPlay() const { return m_bPlay; }
    void bPlay(bool value);
    void SetTimelinePanelHeight(int height);
    engine::Routine PlayTimeline(float interval);

    const std::shared_ptr<UI_TimelineData>& Data() const { return m_Data; }
    float OriginalBGHeight() const { return m_OriginalBGHeight; }
    int HeightOffsetY() const { return m_HeightOffsetY; }
    float ValueStart() const { return m_ValueStart; }
    float ValueEnd() const { return m_ValueEnd; }

protected:
    std::shared_ptr<UI_TimelineData> m_Data;
    float m_OriginalBGHeight = 0.0f;
    int m_HeightOffsetY = 0;
    bool m_bShow = false;
    engine::Tween m_Tweener;
    engine::RoutineHandle m_PlayRoutine;
    bool m_bPlay = true;
    float m_ValueStart = 0.0f;
    float m_ValueEnd = 0.0f;

private:
    // The snapshot at a scroll bar's value (its steps spread over the list); none, logged with
    // what, when there is none or it has no date.
    const TimeDataBase* SnapshotAt(const engine::ui::Scrollbar& bar, float value, const char* what) const;
    void ShowNoData();
    void UpdatePlayInteractable();
};

// The phone's prepared timeline panel; the same behaviour under its own name.
class UI_Timeline_Mobile : public UI_Timeline {
public:
    static inline const std::string NAME = "UI_Timeline_Mobile";
};
