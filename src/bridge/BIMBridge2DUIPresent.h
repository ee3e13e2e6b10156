#pragma once
// The bridge side panel and its minimap: opened once the configuration and the sub-projects'
// progress are in, rebuilt on a language change, hidden for the steel check (12013 / 12014);
// host 2002 (10018) chooses a sub-project. BIMBridge2DUIModule is its empty module.

#include "BIMBridgeView.h"
#include "BridgeRecords.h"
#include "UI_BIMBridge.h"
#include "UI_Minimap.h"

#include "framework/QMsg.h"
#include "framework/QViewModuleBase.h"
#include "framework/QViewModulePresentBase.h"

#include <memory>

class BIMBridge2DUIModule : public QViewModuleBase {
public:
    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void Initialize() override { }
    void Dispose() override { }
};

class BIMBridge2DUIPresent : public QViewModulePresentBase {
public:
    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void InitViewModulePresent(OnInitFinished onInitFinished) override;
    void OnAllInternalConditionsFinished(InternalConditionMap& conditions) override;
    void Refresh(QBody) override { }
    void CloseViewModulePresent() override;
    void OnSystemLanguageChanged(LanguageId) override;

    UI_BIMBridge* Panel() const { return m_Panel.Get(); }
    UI_Minimap* PanelMinimap() const { return m_PanelMinimap.Get(); }

protected:
    void InitInternalCondition() override;
    void InitRegisterEvents() override;

private:
    void APIChangeBridgeLocation(int, QMsg* msg);
    void EnableCheckMode(int, QMsg*);
    void DisableCheckMode(int, QMsg*);
    void OnPanelLoaded(UI_BIMBridge* panel);

    std::shared_ptr<BIMBridgeConfig> m_Config;
    std::shared_ptr<BIMBridgeProgressDict> m_DictQueryProgressRateSummaryResult;
    engine::Handle<UI_BIMBridge> m_Panel;
    engine::Handle<UI_Minimap> m_PanelMinimap;
};
