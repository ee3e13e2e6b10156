#pragma once
// The standing date labels on the tunnel paths (UI_SimTunnelProgressDate3D): while switched on
// (19050), every strip disposed leaves its date tag behind as one (19051); switching off and 19052
// remove them all. Starts switched off.

#include "UI_SimTunnelProgressDate3D.h"

#include "framework/QMsg.h"
#include "framework/QViewModulePresentEnabledBase.h"

#include "engine/Object.h"

#include <vector>

namespace engine {
class Node;
}

class SimTunnelProgressDate3DPresent : public QViewModulePresentEnabledBase {
public:
    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    // Loads the label model and scales it by the scene's scale.
    void OnAllInternalConditionsFinished(InternalConditionMap& conditions) override;
    void InitViewModulePresent(OnInitFinished onInitFinished) override;
    void Refresh(QBody) override { }
    void OnEnabled() override { }
    // Removes every label.
    void OnDisabled() override;
    void OnClosed() override;

    const std::vector<engine::Handle<UI_SimTunnelProgressDate3D>>& ListPanel() const { return m_ListPanel; }

private:
    void SimSetTunnelDatePanel3DEnabled(int, QMsg* msg);
    void SimSaveTunnelDatePanel3D(int, QMsg* msg);
    void SimClearTunnelDatePanel3D(int, QMsg* msg);
    void OnTemplateLoaded(engine::Node* model, float globalScale);
    void ClearPanels();

    engine::Handle<UI_SimTunnelProgressDate3D> m_Template;
    std::vector<engine::Handle<UI_SimTunnelProgressDate3D>> m_ListPanel;
    LoadingRequest m_TemplateRequest;
};
