/*
 * Waits for five conditions, then turns the loaded model, configuration, progress statistics and
 * prediction list into lookup tables and passes the first prediction's label record to the
 * present. Later pile changes look up the same tables and send a new record as an event. Both
 * routes build the record in BuildLabelRecord, which needs the model root and the sub-tunnel table
 * filled beforehand.
 */
#include "BIMPredicGeogle3DUIModule.h"

#include "TunnelText.h"

#include "app/InternalConditionType.h"

#include "framework/ClassExtention.h"
#include "framework/QMsg.h"

#include "engine/Log.h"

namespace {
using ICT = InternalConditionType;
}

// The final step runs only when all of these are finished, so a name added here also needs
// something that finishes it.
void BIMPredicGeogle3DUIModule::OnAwake()
{
    for (const char* name : { ICT::BIM_TUNNEL_PROGRESSSTATE, ICT::BIM_TUNNEL_PREDICTION_DATA, ICT::MODEL_LOAD_SUCCESS,
             ICT::BIM_TUNNEL_SPWAN_FINISHED, ICT::BIM_CONFIG_LOADED })
        AddInternalCondition(name, true);
}

void BIMPredicGeogle3DUIModule::Initialize()
{
    m_TunnelInfoDic = std::make_shared<SubTunnelInfoDict>();
    RegisterEvent<&BIMPredicGeogle3DUIModule::TunnelSpwanFinished>(QEventID::TunnelSpwanFinished);
    RegisterEvent<&BIMPredicGeogle3DUIModule::ChangePredcitonPile>(QEventID::ChangePredcitonPile);
}

void BIMPredicGeogle3DUIModule::Dispose()
{
    UnRegisterEvent<&BIMPredicGeogle3DUIModule::TunnelSpwanFinished>(QEventID::TunnelSpwanFinished);
    UnRegisterEvent<&BIMPredicGeogle3DUIModule::ChangePredcitonPile>(QEventID::ChangePredcitonPile);
    // Label records hold this same table, so clearing it empties it for them too.
    if (m_TunnelInfoDic)
        m_TunnelInfoDic->clear();
    m_ModelRoot.Reset();
}

void BIMPredicGeogle3DUIModule::TunnelSpwanFinished(int, QMsg*)
{
    // Turns the event into the last kind of condition, one that carries no data used here.
    OnInternalConditionFinished(ICT::BIM_TUNNEL_SPWAN_FINISHED, true);
}

void BIMPredicGeogle3DUIModule::OnAllInternalConditionsFinished(InternalConditionMap& conditions)
{
    const InternalConditionData* model = conditions.get(std::string(ICT::MODEL_LOAD_SUCCESS));
    const InternalConditionData* config = conditions.get(std::string(ICT::BIM_CONFIG_LOADED));
    const InternalConditionData* progress = conditions.get(std::string(ICT::BIM_TUNNEL_PROGRESSSTATE));
    const InternalConditionData* list = conditions.get(std::string(ICT::BIM_TUNNEL_PREDICTION_DATA));
    const auto* rootHandle = model ? model->data.As<engine::Handle<engine::Node>>() : nullptr;
    engine::Node* root = rootHandle ? rootHandle->Get() : nullptr;
    auto baseConfig = config ? config->data.Share<BIMTunnelBaseConfig>() : nullptr;
    auto answer = progress ? progress->data.Share<QueryTunnelSubUnitDurationProgressStatResponse>() : nullptr;
    auto predictions = list ? list->data.Share<QueryTunnelGeologyPredictListResponse>() : nullptr;
    // Root, configuration and statistics are required. The prediction list is checked later, so
    // the sub-tunnel table is filled even when that list is missing.
    if (ClassExtention::IsNull<engine::Node>(root, "MODEL_LOAD_SUCCESS")
        || ClassExtention::IsNull<BIMTunnelBaseConfig>(baseConfig)
        || ClassExtention::IsNull<QueryTunnelSubUnitDurationProgressStatResponse>(answer))
        return;
    m_ModelRoot = root;
    m_Config = baseConfig;
    // A scale of zero or below falls back to 1, and so does a NaN, because the comparison is then
    // false.
    m_TunnelScale = baseConfig->TunnelScale > 0.0f ? baseConfig->TunnelScale : 1.0f;
    // The anchor template stays hidden; its copies show the labels.
    if (engine::Node* anchorTemplate = root->Find("GeoglyPredict"))
        anchorTemplate->SetActive(false);
    *m_TunnelInfoDic = tunnelpredict::ReadSubTunnels(*answer, m_TunnelScale);
    if (!predictions) {
        engine::LogError("3DUI 获取的超前地质预报数据为 null");
        return;
    }
    m_QueryGeologyDataDic = tunnelpredict::ReadPredictions(*predictions);
    if (m_QueryGeologyDataDic.empty())
        return;
    // The first entry of the table becomes the current prediction. Its id is set before the record
    // is built, so it counts as current even if no anchor is found and nothing is shown.
    m_GpID = m_QueryGeologyDataDic.begin()->first;
    if (auto record = BuildLabelRecord(m_QueryGeologyDataDic.begin()->second))
        RefreshPresent(record);
}

// Yields null when the prediction's sub-tunnel has no anchor in the model or no entry in the
// table; in both cases the anchor's visibility is left alone.
std::shared_ptr<BIMPredicGeogle3DUIModule::PredicGeogle3DUIModuleData> BIMPredicGeogle3DUIModule::BuildLabelRecord(
    const GeologyPredictData& prediction)
{
    engine::Node* anchor = tunnelpredict::FindAnchor(m_ModelRoot.Get(), prediction.Sub_Tunnel_ID);
    if (!anchor)
        return nullptr;
    const SubTunnelInfo* subUnit = tunnelpredict::FindSubTunnel(*m_TunnelInfoDic, prediction.Sub_Tunnel_ID);
    if (!subUnit)
        return nullptr;
    auto record = std::make_shared<PredicGeogle3DUIModuleData>();
    // A copy, so the record does not depend on the entry in this module's table.
    record->Data = std::make_shared<GeologyPredictData>(prediction);
    record->TunnelStartPile = subUnit->TotalStartPile;
    record->TunnelEndPile = subUnit->TotalEndPile;
    // These paths are relative to the anchor and must match the node names in the model.
    record->PredictRockUpPviot = anchor->Find("GeoglyPredictRockLevelLine/PredictRockUp");
    record->PredictRockDownPviot = anchor->Find("GeoglyPredictRockLevelLine/PredictRockDown");
    record->PredictRockLevelUpPviot = anchor->Find("GeoglyPredictRockLevel/PredictRockUp/");
    record->PredictRockLevelDownPviot = anchor->Find("GeoglyPredictRockLevel/PredictRockDown/");
    record->StartPileTxt = anchor->Find("Info/StartPile/StartPileText");
    record->EndPileTxt = anchor->Find("Info/EndPile/EndPileText");
    record->PredictDisasaterPviot = anchor->Find("GeoglyPredictDisaster");
    record->TunnelScale = m_TunnelScale;
    record->TunnelInfoDic = m_TunnelInfoDic;
    // Shown only once both lookups have succeeded and the record is filled.
    anchor->SetActive(true);
    return record;
}

void BIMPredicGeogle3DUIModule::ChangePredcitonPile(int, QMsg* msg)
{
    const std::string* text = msg ? msg->Body.As<std::string>() : nullptr;
    std::optional<int> id = text ? tunneltext::ParseInt(*text) : std::nullopt;
    // Text that is no number is ignored, and so is the id already current, which saves rebuilding
    // the same labels.
    if (!id || *id == m_GpID)
        return;
    // Stored before the lookup, so an unknown id becomes current as well: asking for it again
    // returns above without a second log entry.
    m_GpID = *id;
    const GeologyPredictData* prediction = m_QueryGeologyDataDic.get(*id);
    if (!prediction) {
        engine::LogError("changepredictionpile current predictdata do not contains this gp_id :" + std::to_string(*id));
        return;
    }
    std::shared_ptr<PredicGeogle3DUIModuleData> record = BuildLabelRecord(*prediction);
    // An empty body is sent on purpose when there is no record: the present then removes the old
    // labels and draws none.
    SendEvent(QEventID::Present3DUIChangePredcitonPile, record ? QBody(record) : QBody());
}
