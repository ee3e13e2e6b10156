/*
 * Waits for four inputs and turns them into one data record for the process-cycle present. Two of
 * them arrive as events handled here, and their handlers pass the message body on as the
 * condition's data. When the set is complete, OnAllInternalConditionsFinished unpacks and checks
 * it, AnalyseProcessData reduces the answer to one step per sub-unit, and the present is
 * refreshed.
 */
#include "BIMTunnelProductionProcessesModule.h"

#include "BIMTunnelProductionProcessesData.h"

#include "app/InternalConditionType.h"

#include "framework/ClassExtention.h"

#include "engine/Log.h"

namespace {
using ICT = InternalConditionType;
}

void BIMTunnelProductionProcessesModule::InitRegisterEvents()
{
    // These two events complete two of the four conditions named in Initialize; the model and the
    // process data are not completed by this class. Dispose has to mirror this list.
    RegisterEvent<&BIMTunnelProductionProcessesModule::TunnelSpwanFinished>(QEventID::TunnelSpwanFinished);
    RegisterEvent<&BIMTunnelProductionProcessesModule::OnTunnelAniamtionConfig>(QEventID::OnTunnelAniamtionConfig);
}

void BIMTunnelProductionProcessesModule::Initialize()
{
    AddInternalCondition(ICT::MODEL_LOAD_SUCCESS, true);
    AddInternalCondition(ICT::BIM_TUNNEL_PROCESS_DATA, true);
    AddInternalCondition(ICT::BIM_TUNNEL_SPWAN_FINISHED, true);
    AddInternalCondition(ICT::BIM_TUNNEL_PROCESSCYCLE_ANIMATION, true);
}

void BIMTunnelProductionProcessesModule::Dispose()
{
    UnRegisterEvent<&BIMTunnelProductionProcessesModule::TunnelSpwanFinished>(QEventID::TunnelSpwanFinished);
    UnRegisterEvent<&BIMTunnelProductionProcessesModule::OnTunnelAniamtionConfig>(QEventID::OnTunnelAniamtionConfig);
}

void BIMTunnelProductionProcessesModule::TunnelSpwanFinished(int, QMsg* msg)
{
    // The body is kept because the built tunnel is read from it later. A null message still
    // completes the condition, with an empty body that the checks in
    // OnAllInternalConditionsFinished then reject.
    OnInternalConditionFinished(ICT::BIM_TUNNEL_SPWAN_FINISHED, true, msg ? msg->Body : QBody());
}

void BIMTunnelProductionProcessesModule::OnTunnelAniamtionConfig(int, QMsg* msg)
{
    OnInternalConditionFinished(ICT::BIM_TUNNEL_PROCESSCYCLE_ANIMATION, true, msg ? msg->Body : QBody());
}

void BIMTunnelProductionProcessesModule::OnAllInternalConditionsFinished(InternalConditionMap& conditions)
{
    const InternalConditionData* model = conditions.get(std::string(ICT::MODEL_LOAD_SUCCESS));
    const InternalConditionData* process = conditions.get(std::string(ICT::BIM_TUNNEL_PROCESS_DATA));
    const InternalConditionData* spawn = conditions.get(std::string(ICT::BIM_TUNNEL_SPWAN_FINISHED));
    const InternalConditionData* anim = conditions.get(std::string(ICT::BIM_TUNNEL_PROCESSCYCLE_ANIMATION));
    auto config = anim ? anim->data.Share<TunnelAnimationConfig>() : nullptr;
    // The model condition carries a handle, so a node that has been destroyed since resolves to
    // null here and is caught below.
    const auto* rootHandle = model ? model->data.As<engine::Handle<engine::Node>>() : nullptr;
    engine::Node* root = rootHandle ? rootHandle->Get() : nullptr;
    auto answer = process ? process->data.Share<QueryAutoProcessCycleRoundsSubUnitInfoResponse>() : nullptr;
    auto finish = spawn ? spawn->data.Share<TunnelSpwanFinishedData>() : nullptr;
    // All four are needed, and the test ends at the first one that is null. The present is then
    // not refreshed and keeps what it shows.
    if (ClassExtention::IsNull<TunnelAnimationConfig>(config)
        || ClassExtention::IsNull<engine::Node>(root, "MODEL_LOAD_SUCCESS")
        || ClassExtention::IsNull<QueryAutoProcessCycleRoundsSubUnitInfoResponse>(answer)
        || ClassExtention::IsNull<TunnelSpwanFinishedData>(finish))
        return;
    // The pivot is not checked here: if the model has no such node the handle is empty, and the
    // present logs that and stops.
    RefreshPresent(std::make_shared<BIMTunnelProductionProcessesData>(config->tunnel_progress_anim_array,
        AnalyseProcessData(*answer), engine::Handle<engine::Node>(root->Find("Tunnel3DPiovt")), finish));
}

BIMTunnelProductionProcessesModule::ProductionProcessesDict BIMTunnelProductionProcessesModule::AnalyseProcessData(
    const QueryAutoProcessCycleRoundsSubUnitInfoResponse& response)
{
    ProductionProcessesDict processes;
    for (const QueryAutoProcessCycleRoundsSubUnitInfoResult& result : response.result) {
        const ProcessCycleState& now = result.cycle_now;
        const int id = result.sub_unit.sub_unit_id;
        // Skipping a repeated id keeps one sub-unit from getting two sets of machinery on the same
        // pivot.
        if (processes.contains(id)) {
            engine::LogError("子单位工序重复：" + std::to_string(id));
            continue;
        }
        // With step 7 and type 3, work state 4 stores 7 and work state 2 stores 3. The present
        // uses this number as the animation index in both states.
        processes.insert(id,
            ProductionProcesses(
                now.now_cycle_state, now.now_cycle_state == 4 ? now.now_cycle_step : now.now_cycle_type));
    }
    return processes;
}
