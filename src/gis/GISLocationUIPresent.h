#pragma once
// Opens the GIS project panel once the GIS configuration and the streamed scene are in; the panel
// makes the unit tags. Host 1006 (event 9014) shows or hides every tag, and the GIS camera states
// rescale them every frame (9015). Starts disabled: until a 1006, each tag follows its own flag.

#include "framework/QMsg.h"
#include "framework/QViewModulePresentEnabledBase.h"

#include "engine/Object.h"

class UI_LocationPlus;

class GISLocationUIPresent : public QViewModulePresentEnabledBase {
public:
    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void OnAllInternalConditionsFinished(InternalConditionMap& conditions) override;
    void InitViewModulePresent(OnInitFinished onInitFinished) override;
    void Refresh(QBody) override { }
    void OnEnabled() override;
    void OnDisabled() override;
    void OnClosed() override;

    UI_LocationPlus* Panel() const { return m_Panel.Get(); }

private:
    void ShowGisLocation3D(int, QMsg* msg);
    void SetGisLocation3DScale(int, QMsg* msg);
    void ApplyShow(bool bShow);

    engine::Handle<UI_LocationPlus> m_Panel;
    // The panel is asked for once per opening.
    bool m_bPanelRequested = false;
    // A host 1006 came in this opening.
    bool m_bHostSwitched = false;
};
