#pragma once
// Opens the label panel and the warning panel, and passes label records to the label panel: the
// first drawing, and every change of prediction (11019). 11050 shows or hides the anchor after
// the first drawing, and only the hazard tips after a change of prediction.

#include "BIMPredicGeogle3DUIModule.h"
#include "UI_TunnelPredict3DUI.h"

#include "framework/QViewModulePresentEnabledBase.h"

#include "engine/Node.h"
#include "engine/Object.h"

class BIMPredicGeogle3DUIPresent : public QViewModulePresentEnabledBase {
public:
    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void InitViewModulePresent(OnInitFinished onInitFinished) override;
    void Refresh(QBody data) override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnClosed() override;

    UI_TunnelPredict3DUI* LabelPanel() const { return m_Panel.Get(); }
    engine::Node* SwitchedNode() const { return m_Switched.Get(); }

private:
    void Present3DUIChangePredcitonPile(int, QMsg* msg);
    void ShowTunnelPrediction3DUI(int, QMsg* msg);

    engine::Handle<UI_TunnelPredict3DUI> m_Panel;
    engine::Handle<engine::Node> m_Switched;
};
