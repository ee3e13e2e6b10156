#pragma once
// The simulation tunnel's label panel: the BIM label panel ("UI_BIMTunnel3D") bound as this class.
// Its labels show no date line (their tabs still show dates), and every type 1 to 3 part makes a
// candidate without checks of its dates or chainage texts.

#include "tunnel/UI_BIMTunnel3D.h"

class UI_SimTunnel3D : public UI_BIMTunnel3D {
public:
    static inline const std::string NAME = "UI_SimTunnel3D";

    void OnInit(std::shared_ptr<IUIData> uiData) override;

protected:
    bool CheckCandidate(const DurationList&, const TypeList&) const override { return true; }
};

using UI_SimTunnel3DData = UI_BIMTunnel3DData;
