#pragma once
// The full-screen loading panel of the scene views: counts the elapsed share of its duration as a
// percentage while a frame animation plays, then hides itself and runs the opener's finish action
// (once per open). Event 0 ends it at once; the back button runs the opener's cancel action.

#include "UI_LoadingData.h"

#include "framework/UIPanel.h"

#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>

class UI_Loading : public UIPanel {
public:
    static inline const std::string NAME = "UI_Loading";

    engine::Handle<engine::ui::Button> Button_Back;
    engine::Handle<engine::ui::RectTransform> Rect_Animation;
    engine::Handle<engine::ui::Text> Text_Content;
    engine::Handle<engine::ui::Text> Text_Infomation;
    engine::Handle<engine::ui::Text> Text_Loading;

    const std::shared_ptr<UI_LoadingData>& Data() const { return m_Data; }
    // Stores the record as this panel's record and as the panel's data.
    void SetData(std::shared_ptr<UI_LoadingData> data);

    void OnInit(std::shared_ptr<IUIData> uiData) override;
    void OnOpen(std::shared_ptr<IUIData> uiData) override;
    void OnHide() override;
    void OnClose() override { }
    void ClearUIComponents() override;
    void OnSystemLanguageChanged(LanguageId) override;

    virtual void LoadingFinish(int eventID, QMsg* msg);
    virtual void ResetAnimation();
    virtual engine::Routine PlayAnimation();

    // The frame of the animation shown, or none.
    engine::Node* CurrentFrame() const { return m_Current.Get(); }
    bool IsAnimating() const { return !m_Animation.IsDone(); }

protected:
    void Update() override;
    float Now() const;
    // A record given to Open, or none (the panel's data and record are then cleared).
    std::shared_ptr<UI_LoadingData> TakeRecord(const std::shared_ptr<IUIData>& uiData);
    // Starts a record: time fixed, cancel attached, count from 0%.
    void Begin(const std::shared_ptr<UI_LoadingData>& data, const char* labelKey);
    // The record's finish action, at most once per open; the back button's listeners go.
    void Finish();
    void SetPercent(int percent);

    std::shared_ptr<UI_LoadingData> m_Data;
    float m_StartTime = 0.0f;
    int m_TotalFrame = 0;
    engine::RoutineHandle m_Animation;
    engine::Handle<engine::Node> m_Current;
    bool m_FinishPending = false;

private:
    void ShowFrame(int index);
};
