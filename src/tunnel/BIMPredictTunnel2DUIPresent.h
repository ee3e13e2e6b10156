#pragma once
// Owns the prediction scene's screen panel: opens it when the view's modules initialise
// (reporting ready once it has loaded), refreshes it from the 2D tunnel module and closes it.

#include "UI_TunnelPrediction.h"

#include "framework/QViewModulePresentBase.h"

class BIMPredictTunnel2DUIPresent : public QViewModulePresentBase {
public:
    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void InitViewModulePresent(OnInitFinished onInitFinished) override;
    void Refresh(QBody data) override;
    void CloseViewModulePresent() override;

    UI_TunnelPrediction* Panel() const { return m_PTunnelUI.Get(); }

private:
    engine::Handle<UI_TunnelPrediction> m_PTunnelUI;
};
