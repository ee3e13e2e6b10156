/*
 * Makes the picker wait for the rock levels and the loaded model, and adds HideInfoPanel to the
 * base class's handling of a missed tap.
 */
#include "BIMTunnelRockInfoModule.h"

#include "app/InternalConditionType.h"

#include "framework/QEventID.h"

void BIMTunnelRockInfoModule::Initialize()
{
    AddInternalCondition(InternalConditionType::BIM_TUNNEL_ROCK_LEVEL, true);
    AddInternalCondition(InternalConditionType::MODEL_LOAD_SUCCESS, true);
}

void BIMTunnelRockInfoModule::UnHitUnit()
{
    BIMSelectionModule::UnHitUnit();
    SendEvent(QEventID::HideInfoPanel);
}
