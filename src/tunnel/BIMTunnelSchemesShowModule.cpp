/*
 * Gathers four conditions and hands its present the box template, the pivot under the model root,
 * the first sub-unit's chainage texts and the scheme list. A missing piece ends the run before
 * RefreshPresent, so the present gets either all of them or no call.
 */
#include "BIMTunnelSchemesShowModule.h"

#include "TunnelSchemeShowPresentData.h"

#include "app/InternalConditionType.h"

#include "framework/ClassExtention.h"

namespace {
using ICT = InternalConditionType;
}

void BIMTunnelSchemesShowModule::OnAwake()
{
    AddInternalCondition(ICT::BIM_TUNNEL_PROGRESSSTATE, true);
    AddInternalCondition(ICT::MODEL_LOAD_SUCCESS, true);
    AddInternalCondition(ICT::BIM_TUNNEL_SCHEME_SHOW, true);
    AddInternalCondition(ICT::BIM_TUNNEL_SCHEME_TEMPLET, true);
}

void BIMTunnelSchemesShowModule::OnAllInternalConditionsFinished(InternalConditionMap& conditions)
{
    const InternalConditionData* progress = conditions.get(std::string(ICT::BIM_TUNNEL_PROGRESSSTATE));
    const InternalConditionData* model = conditions.get(std::string(ICT::MODEL_LOAD_SUCCESS));
    const InternalConditionData* schemes = conditions.get(std::string(ICT::BIM_TUNNEL_SCHEME_SHOW));
    const InternalConditionData* templet = conditions.get(std::string(ICT::BIM_TUNNEL_SCHEME_TEMPLET));
    const auto* templetHandle = templet ? templet->data.As<engine::Handle<engine::Node>>() : nullptr;
    engine::Node* box = templetHandle ? templetHandle->Get() : nullptr;
    const auto* rootHandle = model ? model->data.As<engine::Handle<engine::Node>>() : nullptr;
    engine::Node* root = rootHandle ? rootHandle->Get() : nullptr;
    auto answer = progress ? progress->data.Share<QueryTunnelSubUnitDurationProgressStatResponse>() : nullptr;
    auto list = schemes ? schemes->data.Share<QueryTunnelSchemeShowResponse>() : nullptr;
    // These checks come before the template is touched, so a run that fails here leaves its active
    // state alone.
    if (ClassExtention::IsNull<engine::Node>(box, "BIM_TUNNEL_SCHEME_TEMPLET")
        || ClassExtention::IsNull<engine::Node>(root, "MODEL_LOAD_SUCCESS")
        || ClassExtention::IsNull<QueryTunnelSubUnitDurationProgressStatResponse>(answer)
        || ClassExtention::IsNull<QueryTunnelSchemeShowResponse>(list))
        return;
    // Only the copies are meant to be seen; the present activates each one after making it.
    box->SetActive(false);
    engine::Node* pivot = root->Find("TunnelProgressPivot/SchemePivot");
    if (ClassExtention::IsNull<engine::Node>(pivot, "SchemePivot"))
        return;
    // An empty result becomes null here, because front() on an empty list is undefined. Later
    // sub-units are not used, so scheme positions are measured from the first one's start.
    const TunnelBuildSummaryResult* first = answer->result.empty() ? nullptr : &answer->result.front();
    if (ClassExtention::IsNull<TunnelBuildSummaryResult>(first))
        return;
    RefreshPresent(std::make_shared<TunnelSchemeShowPresentData>(first->sub_unit_pile_start_string,
        first->sub_unit_pile_end_string, engine::Handle<engine::Node>(box), engine::Handle<engine::Node>(pivot),
        list->result));
}
