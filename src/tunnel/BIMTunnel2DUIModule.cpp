#include "BIMTunnel2DUIModule.h"

#include "app/InternalConditionType.h"

namespace {
using ICT = InternalConditionType;
}

void BIMTunnel2DUIModule::OnAwake()
{
    for (const char* name : { ICT::BIM_TUNNEL_PROGRESSSTATE, ICT::BIM_TUNNEL_COMPLETE_PROGRESS,
             ICT::BIM_TUNNEL_SUBUNIT_INFO, ICT::BIM_CONFIG_LOADED })
        AddInternalCondition(name, true);
}

void BIMTunnel2DUIModule::OnAllInternalConditionsFinished(InternalConditionMap& conditions)
{
    auto data = std::make_shared<TunnelBIM2DUIModuleData>();
    if (const InternalConditionData* c = conditions.get(std::string(ICT::BIM_TUNNEL_SUBUNIT_INFO)))
        data->SubUnitInfo = c->data.Share<TunnelSubInfoDict>();
    if (const InternalConditionData* c = conditions.get(std::string(ICT::BIM_TUNNEL_PROGRESSSTATE)))
        data->ProgressState = c->data.Share<QueryTunnelSubUnitDurationProgressStatResponse>();
    if (const InternalConditionData* c = conditions.get(std::string(ICT::BIM_TUNNEL_COMPLETE_PROGRESS)))
        data->CompleteProgressInfo = c->data.Share<QueryTunnelSubUnitProgressStatResponse>();
    if (const InternalConditionData* c = conditions.get(std::string(ICT::BIM_CONFIG_LOADED)))
        data->Config = c->data;
    RefreshPresent(data);
}
