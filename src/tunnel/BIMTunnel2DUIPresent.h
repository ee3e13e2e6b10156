#pragma once
// Owns the tunnel's screen panel: opens it when the view's modules initialise (reporting ready
// once it has loaded), refreshes it with the module's data and closes it with the view.

#include "UI_BIMTunnel.h"

#include "framework/QViewModulePresentBase.h"

class BIMTunnel2DUIPresent : public QViewModulePresentBase {
public:
    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void InitViewModulePresent(OnInitFinished onInitFinished) override;
    void Refresh(QBody data) override;
    void CloseViewModulePresent() override;

    UI_BIMTunnel* Panel() const { return m_TunnelUI.Get(); }

private:
    engine::Handle<UI_BIMTunnel> m_TunnelUI;
};
