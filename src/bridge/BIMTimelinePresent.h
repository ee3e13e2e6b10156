#pragma once
// The timeline of a scene that shows its model over a span of dated snapshots: keeps the total
// range asked of the back end and the span picked on the panel, takes the host's range, height
// and content commands, opens the panel "UI_Timeline_Mobile" (key "UI_Timeline") on every answer,
// and has a derived present colour its model whenever the span changes. BIMTimelineModule is the
// empty module that carries it.

#include "UI_Timeline.h"
#include "UI_TimelineData.h"

#include "framework/QMsg.h"
#include "framework/QViewModuleBase.h"
#include "framework/QViewModulePresentEnabledBase.h"

#include "engine/Object.h"
#include "engine/Screen.h"

#include <memory>

class BIMTimelineModule : public QViewModuleBase {
public:
    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void Initialize() override { }
    void Dispose() override { }
};

class BIMTimelinePresent : public QViewModulePresentEnabledBase {
public:
    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void OnAllInternalConditionsFinished(InternalConditionMap& dictInternalConditions) override;
    void InitViewModulePresent(OnInitFinished onInitFinished) override;
    void Refresh(QBody) override { }
    void OnEnabled() override;
    void OnDisabled() override;
    void OnClosed() override;
    // A derived present declares its further conditions and sends its snapshot request.
    virtual void Initialize() = 0;
    virtual void APISetTimelineStart(int eventID, QMsg* msg);
    virtual void APISetTimelineEnd(int eventID, QMsg* msg);
    // After the host changed the total range.
    virtual void OnTimelineChanged() { }
    // Colours the model from the snapshots between m_StartTime and m_EndTime.
    virtual void ApplyDataToModel() = 0;

    void OnTimeDataLoaded(int eventID, QMsg* msg);
    void ShowTimeline(int eventID, QMsg* msg);
    void SetTimelineStart(int eventID, QMsg* msg);
    void SetTimelineEnd(int eventID, QMsg* msg);
    void APISetTimelinePanelHeight(int eventID, QMsg* msg);
    void APIShowTimelinePanel(int eventID, QMsg* msg);
    void ChangeScreenOrientationInternalEvent(int eventID, QMsg* msg);
    void UpdateScreenRotaion(engine::ScreenOrientation orientation);

    const std::shared_ptr<UI_TimelineData>& UIData() const { return m_UIData; }
    UI_Timeline* Panel() const { return m_Panel.Get(); }
    int TotalStartTime() const { return m_TotalStartTime; }
    int TotalEndTime() const { return m_TotalEndTime; }
    int StartTime() const { return m_StartTime; }
    int EndTime() const { return m_EndTime; }
    int HeightOffsetY() const { return m_HeightOffsetY; }

protected:
    // Show the loaded panel when it has snapshots.
    void ShowPanelWithData();

    std::shared_ptr<UI_TimelineData> m_UIData;
    engine::Handle<UI_Timeline> m_Panel;
    int m_TotalStartTime = 0;
    int m_TotalEndTime = 0;
    int m_StartTime = 0;
    int m_EndTime = 0;
    int m_HeightOffsetY = 0;
};
