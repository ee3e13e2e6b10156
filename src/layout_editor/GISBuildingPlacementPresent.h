#pragma once
// The placement module's present: every refresh carries a BIMBuildingPlacementData (the building
// and its status, the set-down hit, the turn speed, the edge-scroll settings and the roaming
// controller). A building set down or restored gets its operator panel copy, shown at once.

#include "BuildingPlacementPresentBase.h"

#include <memory>

class GISBuildingPlacementPresent : public BuildingPlacementPresentBase {
public:
    struct BIMBuildingPlacementData : BuildingPlacementRefreshData {
        using BuildingPlacementRefreshData::BuildingPlacementRefreshData;
    };

    void Refresh(QBody data) override;
    void CloseViewModulePresent() override;

    const std::shared_ptr<BIMBuildingPlacementData>& LastRefresh() const { return m_Last; }

private:
    std::shared_ptr<BIMBuildingPlacementData> m_Last;
};
