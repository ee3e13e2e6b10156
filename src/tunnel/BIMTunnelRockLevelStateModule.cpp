/*
 * Waits for four conditions and builds one payload from three of them: the alteration records, the
 * first sub-unit's chainage range and the marker parent under the model root. The configuration is
 * only waited for and its data is not read.
 */
#include "BIMTunnelRockLevelStateModule.h"

#include "app/InternalConditionType.h"

namespace {
using ICT = InternalConditionType;
}

void BIMTunnelRockLevelStateModule::OnAwake()
{
    for (const char* name :
        { ICT::BIM_TUNNEL_PROGRESSSTATE, ICT::BIM_CONFIG_LOADED, ICT::MODEL_LOAD_SUCCESS, ICT::BIM_TUNNEL_ROCK_LEVEL })
        AddInternalCondition(name, true);
}

void BIMTunnelRockLevelStateModule::OnAllInternalConditionsFinished(InternalConditionMap& conditions)
{
    const InternalConditionData* model = conditions.get(std::string(ICT::MODEL_LOAD_SUCCESS));
    const InternalConditionData* progress = conditions.get(std::string(ICT::BIM_TUNNEL_PROGRESSSTATE));
    const InternalConditionData* levels = conditions.get(std::string(ICT::BIM_TUNNEL_ROCK_LEVEL));
    const auto* rootHandle = model ? model->data.As<engine::Handle<engine::Node>>() : nullptr;
    engine::Node* root = rootHandle ? rootHandle->Get() : nullptr;
    auto answer = progress ? progress->data.Share<QueryTunnelSubUnitDurationProgressStatResponse>() : nullptr;
    auto records = levels ? levels->data.Share<QueryTunnelRockAlterRecordResponse>() : nullptr;
    // front() below needs a non-empty result, so this check has to stay ahead of it.
    if (!answer || answer->result.empty() || !records)
        return;
    auto data = std::make_shared<TunnelRockLevelStateModuleData>();
    data->Data = records;
    data->StartPile = answer->result.front().sub_unit_pile_start;
    data->EndPile = answer->result.front().sub_unit_pile_end;
    // A missing root does not stop the refresh; the payload then carries an empty parent handle.
    data->SpawPoint = root ? root->Find("TunnelProgressPivot/RockLevelRoot") : nullptr;
    RefreshPresent(data);
}
