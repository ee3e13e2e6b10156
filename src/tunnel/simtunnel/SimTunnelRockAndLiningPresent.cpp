/*
 * Draws the chainage marks of the pile list from the pivot's template.
 */
#include "SimTunnelRockAndLiningPresent.h"

#include "framework/ClassExtention.h"

void SimTunnelRockAndLiningPresent::Refresh(QBody body)
{
    auto data = body.Share<BIMTunnelRockAndLiningPresentData>();
    // Missing data, pivot or template each end the refresh without marks.
    if (ClassExtention::IsNull<BIMTunnelRockAndLiningPresentData>(data) || !data->Pivot)
        return;
    if (engine::Node* templ = data->Pivot->RockLevelTemplet.Get())
        SpwanRockLevelMark(*templ, data->TunnelPileList);
}
