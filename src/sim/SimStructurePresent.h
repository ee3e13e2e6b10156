#pragma once
// Opens the structure list panel once the scene is in and keeps it in step with the structure
// list (19045).

#include "QuerySimStructureResponse.h"
#include "UI_SimStructure.h"

#include "framework/QViewModulePresentEnabledBase.h"

#include "engine/Object.h"

#include <memory>

class SimStructurePresent : public QViewModulePresentEnabledBase {
public:
    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void OnAllInternalConditionsFinished(InternalConditionMap& conditions) override;
    void InitViewModulePresent(OnInitFinished onInitFinished) override;
    void Refresh(QBody) override { }
    // Refreshes the panel with the kept content.
    void OnEnabled() override;
    void OnDisabled() override { }
    // Forgets the content and closes the panel.
    void OnClosed() override;

    UI_SimStructure* Panel() const { return m_Panel.Get(); }

private:
    void RefreshParamsStructurePanel(int, QMsg* msg);

    engine::Handle<UI_SimStructure> m_Panel;
    std::shared_ptr<QuerySimStructureResult> m_Result;
    bool m_bPanelRequested = false;
};
