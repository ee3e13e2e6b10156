#pragma once
// Marks the chainage range of each construction scheme with one box along the tunnel. Waits for a
// box template ("BIM_TUNNEL_SCHEME_TEMPLET") that nothing in the tunnel view supplies yet, so it
// stays inactive there: the scheme list is fetched and nothing is drawn.

#include "framework/QViewModuleBase.h"

class BIMTunnelSchemesShowModule : public QViewModuleBase {
public:
    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void OnAwake() override;
    void Initialize() override { }
    void Dispose() override { }
    void OnAllInternalConditionsFinished(InternalConditionMap& conditions) override;
};
