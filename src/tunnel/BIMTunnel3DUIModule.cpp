/*
 * Collects the inputs of the 3D progress labels and refreshes their present once they are
 * complete. OnAwake names the four conditions and listens for the end of the tunnel build, whose
 * handler marks its own condition. OnAllInternalConditionsFinished then unpacks the payloads and
 * stops quietly if one it cannot do without is absent.
 */
#include "BIMTunnel3DUIModule.h"

#include "app/InternalConditionType.h"

#include "framework/ClassExtention.h"

namespace {
using ICT = InternalConditionType;
}

void BIMTunnel3DUIModule::OnAwake()
{
    for (const char* name :
        { ICT::BIM_TUNNEL_PROGRESSSTATE, ICT::BIM_CONFIG_LOADED, ICT::MODEL_LOAD_SUCCESS, ICT::BIM_TUNNEL_SPWAN_FINISHED })
        AddInternalCondition(name, true);
    RegisterEvent<&BIMTunnel3DUIModule::TunnelSpwanFinished>(QEventID::TunnelSpwanFinished);
}

void BIMTunnel3DUIModule::TunnelSpwanFinished(int, QMsg*)
{
    // The message body is dropped: this condition is only a signal, and its data is never read
    // below.
    OnInternalConditionFinished(ICT::BIM_TUNNEL_SPWAN_FINISHED, true);
}

void BIMTunnel3DUIModule::OnAllInternalConditionsFinished(InternalConditionMap& conditions)
{
    const InternalConditionData* model = conditions.get(std::string(ICT::MODEL_LOAD_SUCCESS));
    const InternalConditionData* progress = conditions.get(std::string(ICT::BIM_TUNNEL_PROGRESSSTATE));
    const InternalConditionData* config = conditions.get(std::string(ICT::BIM_CONFIG_LOADED));
    const auto* rootHandle = model ? model->data.As<engine::Handle<engine::Node>>() : nullptr;
    engine::Node* root = rootHandle ? rootHandle->Get() : nullptr;
    auto data = std::make_shared<TunnelBIM3DUIModuleData>();
    data->Data = progress ? progress->data.Share<QueryTunnelSubUnitDurationProgressStatResponse>() : nullptr;
    data->Config = config ? config->data.Share<BIMTunnelConfig>() : nullptr;
    // Config is not checked, so the present may receive a null one; progress data and a live model
    // node are required.
    if (ClassExtention::IsNull<QueryTunnelSubUnitDurationProgressStatResponse>(data->Data)
        || ClassExtention::IsNull<engine::Node>(root, "MODEL_LOAD_SUCCESS"))
        return;
    data->PivotPoint = root->Find("Tunnel3DPiovt");
    RefreshPresent(data);
}

void BIMTunnel3DUIModule::Dispose() { UnRegisterEvent<&BIMTunnel3DUIModule::TunnelSpwanFinished>(QEventID::TunnelSpwanFinished); }
