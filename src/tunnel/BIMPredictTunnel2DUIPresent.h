#pragma once
// Owns the prediction scene's screen panel: opens it when the view's modules initialise
// (reporting ready once it has loaded), hands it the opened sub-unit from the view's
// configuration, refreshes it from the 2D tunnel module and closes it.

#include "UI_TunnelPrediction.h"

#include "framework/QViewModulePresentBase.h"

class BIMPredictTunnel2DUIPresent : public QViewModulePresentBase {
public:
    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void InitViewModulePresent(OnInitFinished onInitFinished) override;
    void Refresh(QBody data) override;
    void CloseViewModulePresent() override;
    void OnAllInternalConditionsFinished(InternalConditionMap& conditions) override;

    UI_TunnelPrediction* Panel() const { return m_PTunnelUI.Get(); }

private:
    void ApplySubUnit();

    engine::Handle<UI_TunnelPrediction> m_PTunnelUI;
    int m_SubUnitID = 0;
};
