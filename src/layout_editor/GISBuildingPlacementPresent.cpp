/*
 * Keeps the latest refresh that carries placement data and hands it to RefreshWith; closing lets
 * go of it.
 */
#include "GISBuildingPlacementPresent.h"

void GISBuildingPlacementPresent::Refresh(QBody data)
{
    auto refresh = data.Share<BIMBuildingPlacementData>();
    if (!refresh)
        return;
    m_Last = refresh;
    RefreshWith(*refresh, true);
}

void GISBuildingPlacementPresent::CloseViewModulePresent()
{
    m_Last.reset();
    BuildingPlacementPresentBase::CloseViewModulePresent();
}
