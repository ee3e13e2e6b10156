#pragma once
// Opens the GIS progress summary panel on the pop-up layer once the GIS configuration is in, and
// closes it with the view's modules.

#include "framework/QViewModulePresentBase.h"

#include "engine/Object.h"

class UI_GISProgress;

class GISProgressUIPresent : public QViewModulePresentBase {
public:
    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void InitViewModulePresent(OnInitFinished onInitFinished) override;
    void OnAllInternalConditionsFinished(InternalConditionMap& conditions) override;
    void Refresh(QBody) override { }
    void CloseViewModulePresent() override;

    UI_GISProgress* Panel() const { return m_Panel.Get(); }

private:
    engine::Handle<UI_GISProgress> m_Panel;
    bool m_bPanelRequested = false;
};
