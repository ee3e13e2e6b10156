/*
 * Forwards a body to RefreshWith only if it holds this class's record.
 */
#include "SimBuildingPlacementPresent.h"

void SimBuildingPlacementPresent::Refresh(QBody data)
{
    if (auto refresh = data.Share<BIMBuildingPlacementData>())
        RefreshWith(*refresh, false);
}
