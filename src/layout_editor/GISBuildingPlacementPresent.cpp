#include "GISBuildingPlacementPresent.h"

void GISBuildingPlacementPresent::InitViewModulePresent(OnInitFinished onInitFinished)
{
    bInit(true);
    if (onInitFinished)
        onInitFinished(QBody());
}

void GISBuildingPlacementPresent::Refresh(QBody data)
{
    auto refresh = data.Share<BIMBuildingPlacementData>();
    if (!refresh)
        return;
    m_Last = refresh;
    ++m_RefreshCount;
    if (refresh->Status == BuildingStatus::ROTATION && refresh->BuildingData && refresh->HitInfo.collider)
        if (engine::Node* root = refresh->BuildingData->CursorOnBuilding.Get())
            root->SetPosition(refresh->HitInfo.point);
}
