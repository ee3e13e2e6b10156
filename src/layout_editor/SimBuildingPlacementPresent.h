#pragma once
// The simulation's variant of the placement present: it accepts only its own refresh record, and
// an operator panel copy keeps the template's hidden state until the editor mode shows it.

#include "BuildingPlacementPresentBase.h"

class SimBuildingPlacementPresent : public BuildingPlacementPresentBase {
public:
    struct BIMBuildingPlacementData : BuildingPlacementRefreshData {
        using BuildingPlacementRefreshData::BuildingPlacementRefreshData;
    };

    void Refresh(QBody data) override;
};
