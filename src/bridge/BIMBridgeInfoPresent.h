#pragma once
// Holds the bridge's info panel (opened hidden from the shared prepared info panel) and shows
// each component detail answer in it (10007 -> 10019).

#include "UI_BridgeInfo.h"

#include "framework/QMsg.h"
#include "framework/QViewModulePresentEnabledBase.h"

class BIMBridgeInfoPresent : public QViewModulePresentEnabledBase {
public:
    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void OnAllInternalConditionsFinished(InternalConditionMap& conditions) override;
    void InitViewModulePresent(OnInitFinished onInitFinished) override;
    void Refresh(QBody) override { }
    void OnEnabled() override { }
    void OnDisabled() override { }
    void OnClosed() override;
    void OnProjectInfoBridgeComponentRateDailyDetailLoaded(int eventID, QMsg* msg);

    UI_BridgeInfo* Panel() const { return m_Panel.Get(); }

private:
    engine::Handle<UI_BridgeInfo> m_Panel;
};
