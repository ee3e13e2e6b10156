#pragma once
// The simulation tunnel's 3D progress labels: the BIM present with the BIM label panel resource
// bound as UI_SimTunnel3D, and its clean-up run when the switchable present closes (OnClosed,
// after OnDisabled).

#include "tunnel/BIMTunnel3DUIPresent.h"

class SimTunnel3DUIPresent : public BIMTunnel3DUIPresent {
public:
    void CloseViewModulePresent() override { QViewModulePresentEnabledBase::CloseViewModulePresent(); }
    void OnClosed() override { CleanUp(); }

protected:
    void OpenTemplet(std::function<void(UI_BIMTunnel3D*)> onLoaded) override;
    void CloseTemplet() override;
};
