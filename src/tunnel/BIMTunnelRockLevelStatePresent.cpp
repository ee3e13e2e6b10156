/*
 * Copies the module's payload field by field into the marker panel's own data type and opens the
 * panel with it, on every refresh. No reference to the panel is kept, so closing goes by its name
 * alone.
 */
#include "BIMTunnelRockLevelStatePresent.h"

#include "BIMTunnelRockLevelStateModule.h"
#include "UI_RockLevel3D.h"

#include "framework/UIMgr.h"

void BIMTunnelRockLevelStatePresent::InitViewModulePresent(OnInitFinished onInitFinished)
{
    if (onInitFinished)
        onInitFinished({});
}

void BIMTunnelRockLevelStatePresent::Refresh(QBody body)
{
    auto payload = body.Share<BIMTunnelRockLevelStateModule::TunnelRockLevelStateModuleData>();
    if (!payload)
        return;
    auto data = std::make_shared<UI_RockLevel3DData>();
    data->Data = payload->Data;
    data->StartPile = payload->StartPile;
    data->EndPile = payload->EndPile;
    data->SpawPoint = payload->SpawPoint;
    UIMgr::OpenPanel(UI_RockLevel3D::NAME, data, UILevel::Common);
}

void BIMTunnelRockLevelStatePresent::CloseViewModulePresent()
{
    UIMgr::ClosePanel(UI_RockLevel3D::NAME);
}
