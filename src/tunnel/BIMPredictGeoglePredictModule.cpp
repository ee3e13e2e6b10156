/*
 * Gathers the model parts, sub-tunnels, rock colours and predictions once six conditions are
 * finished, and hands them to the present in one record. Afterwards it answers two kinds of text
 * message: an outline request, checked against the current prediction, and a change of prediction,
 * which is passed on both to the present and as an outgoing command. The current prediction id
 * links the two, since it decides which outline requests are accepted.
 */
#include "BIMPredictGeoglePredictModule.h"

#include "TunnelText.h"

#include "app/APICommandData.h"
#include "app/InternalConditionType.h"
#include "app/UnitStateColorRecords.h"

#include "framework/ClassExtention.h"
#include "framework/QMsg.h"

#include "engine/Log.h"

namespace {
using ICT = InternalConditionType;
}

void BIMPredictGeoglePredictModule::OnAwake()
{
    for (const char* name : { ICT::BIM_TUNNEL_PROGRESSSTATE, ICT::BIM_TUNNEL_PREDICTION_DATA, ICT::MODEL_LOAD_SUCCESS,
             ICT::BIM_TUNNEL_ROCK_LEVEL_COLOR, ICT::BIM_TUNNEL_SPWAN_FINISHED, ICT::BIM_CONFIG_LOADED })
        AddInternalCondition(name, true);
}

void BIMPredictGeoglePredictModule::Initialize()
{
    // Starts empty and is only read in this module. The present receives the same object in its
    // record, so entries added there are found by OutLinePredict.
    m_GeologyPredicOutlineDic = std::make_shared<OutlineDict>();
    m_DictParts = std::make_shared<PartsDict>();
    RegisterEvent<&BIMPredictGeoglePredictModule::TunnelSpwanFinished>(QEventID::TunnelSpwanFinished);
    RegisterEvent<&BIMPredictGeoglePredictModule::OutLinePredict>(QEventID::OutLinePredict);
    RegisterEvent<&BIMPredictGeoglePredictModule::ChangePredcitonPile>(QEventID::ChangePredcitonPile);
}

void BIMPredictGeoglePredictModule::Dispose()
{
    UnRegisterEvent<&BIMPredictGeoglePredictModule::TunnelSpwanFinished>(QEventID::TunnelSpwanFinished);
    UnRegisterEvent<&BIMPredictGeoglePredictModule::OutLinePredict>(QEventID::OutLinePredict);
    UnRegisterEvent<&BIMPredictGeoglePredictModule::ChangePredcitonPile>(QEventID::ChangePredcitonPile);
    // The record handed to the present shares this table, so it is emptied there as well.
    if (m_DictParts)
        m_DictParts->clear();
}

void BIMPredictGeoglePredictModule::TunnelSpwanFinished(int, QMsg*)
{
    OnInternalConditionFinished(ICT::BIM_TUNNEL_SPWAN_FINISHED, true);
}

BIMPredictGeoglePredictModule::ColorDict BIMPredictGeoglePredictModule::ReadColors(
    const QueryPredicRockLevelColorResponse& colors)
{
    ColorDict table;
    for (const RockLevelColorData& entry : colors.RockLevelColor)
        table.emplace(entry.rockLevel, entry.color);
    return table;
}

void BIMPredictGeoglePredictModule::OnAllInternalConditionsFinished(InternalConditionMap& conditions)
{
    const InternalConditionData* model = conditions.get(std::string(ICT::MODEL_LOAD_SUCCESS));
    const InternalConditionData* config = conditions.get(std::string(ICT::BIM_CONFIG_LOADED));
    const InternalConditionData* progress = conditions.get(std::string(ICT::BIM_TUNNEL_PROGRESSSTATE));
    const InternalConditionData* list = conditions.get(std::string(ICT::BIM_TUNNEL_PREDICTION_DATA));
    const InternalConditionData* colors = conditions.get(std::string(ICT::BIM_TUNNEL_ROCK_LEVEL_COLOR));
    const auto* rootHandle = model ? model->data.As<engine::Handle<engine::Node>>() : nullptr;
    engine::Node* root = rootHandle ? rootHandle->Get() : nullptr;
    auto baseConfig = config ? config->data.Share<BIMTunnelBaseConfig>() : nullptr;
    auto answer = progress ? progress->data.Share<QueryTunnelSubUnitDurationProgressStatResponse>() : nullptr;
    auto predictions = list ? list->data.Share<QueryTunnelGeologyPredictListResponse>() : nullptr;
    auto colorFile = colors ? colors->data.Share<QueryPredicRockLevelColorResponse>() : nullptr;
    // Only these three are required. Missing colours give an empty table and missing predictions a
    // log entry, and the present is refreshed in both cases.
    if (ClassExtention::IsNull<engine::Node>(root, "MODEL_LOAD_SUCCESS")
        || ClassExtention::IsNull<BIMTunnelBaseConfig>(baseConfig)
        || ClassExtention::IsNull<QueryTunnelSubUnitDurationProgressStatResponse>(answer))
        return;

    auto colorTable = std::make_shared<ColorDict>(colorFile ? ReadColors(*colorFile) : ColorDict());
    m_Config = baseConfig;
    // Zero, negative and NaN scales all become 1.
    m_TunnelScale = baseConfig->TunnelScale > 0.0f ? baseConfig->TunnelScale : 1.0f;
    engine::Node* tunnel = root->Find("Tunnel");
    // The anchor template "GeoglyPredict" is left as it is: the labels hide it, whichever module
    // runs last, and the anchors are its copies.
    auto subTunnels = std::make_shared<SubTunnelInfoDict>(tunnelpredict::ReadSubTunnels(*answer, m_TunnelScale));
    // Cleared in place, not replaced, so holders of the table see the new parts and no old ones
    // remain after a repeated run.
    m_DictParts->clear();
    if (tunnel)
        for (size_t i = 0; i < tunnel->ChildCount(); ++i) {
            engine::Node* child = tunnel->GetChild(i);
            const std::string& name = child->GetName();
            // The key is the part of the name before the first underscore: a child "A1_03" is
            // filed under "A1". Without an underscore, find returns npos and substr takes the
            // whole name.
            m_DictParts->insert(name.substr(0, name.find('_')), engine::Handle<engine::Node>(child));
        }
    // With no list, the prediction table keeps what it held before, and the choice below is made
    // from that.
    if (!predictions)
        engine::LogError("地质数据模块 获取的超前地质预报数据为 null");
    else
        m_QueryGeologyDataDic = tunnelpredict::ReadPredictions(*predictions);

    auto data = std::make_shared<PredictGeoglePredictModuleData>();
    // The first entry is the starting prediction. With an empty table the id is 0 and the record's
    // Data stays null, so a reader of the record must test it.
    if (!m_QueryGeologyDataDic.empty()) {
        m_GpID = m_QueryGeologyDataDic.begin()->first;
        data->Data = std::make_shared<GeologyPredictData>(m_QueryGeologyDataDic.begin()->second);
    } else {
        m_GpID = 0;
    }
    data->GPID = m_GpID;
    data->RootModel = root;
    data->DictParts = m_DictParts;
    data->TunnelInfoDic = subTunnels;
    data->GeologyPredicOutlineDic = m_GeologyPredicOutlineDic;
    data->RockLevelColor = colorTable;
    data->TunnelScale = m_TunnelScale;
    RefreshPresent(data);
}

// The text is a situation id. It must belong to the current prediction and also have an outline in
// the shared table; failing either, the request is logged and dropped.
void BIMPredictGeoglePredictModule::OutLinePredict(int, QMsg* msg)
{
    const std::string* text = msg ? msg->Body.As<std::string>() : nullptr;
    if (!text) {
        engine::LogInfo("OutLinePredict Data type is not string");
        return;
    }
    std::optional<int> id = tunneltext::ParseInt(*text);
    if (!id)
        return;
    const GeologyPredictData* current = m_QueryGeologyDataDic.get(m_GpID);
    if (!current) {
        engine::LogError("OutLinePredict Current PredictData do not contains this gp_id :" + std::to_string(m_GpID));
        return;
    }
    if (!current->situationDic.contains(*id)) {
        engine::LogError(
            "OutLinePredict Current GeologyPredictData do not contains this gpsituation_id :" + std::to_string(*id));
        return;
    }
    const std::shared_ptr<PredictOutLineData>* outline
        = m_GeologyPredicOutlineDic ? m_GeologyPredicOutlineDic->get(*id) : nullptr;
    // Covers both a missing entry and an entry that holds a null pointer.
    if (!outline || !*outline) {
        engine::LogInfo(
            "OutLinePredict Current PredictOutLineData do not contains this gpsituation_id :" + std::to_string(*id));
        return;
    }
    // Sends the shared outline itself, not a copy, so receivers work on the object in the table.
    SendEvent(QEventID::PresentOutLinePredict, *outline);
}

void BIMPredictGeoglePredictModule::ChangePredcitonPile(int, QMsg* msg)
{
    if (!msg || !msg->Body.HasValue()) {
        ClassExtention::IsNull<std::string>(nullptr);
        return;
    }
    const std::string* text = msg->Body.As<std::string>();
    if (!text) {
        engine::LogInfo("ChangePredictionPile Data type is not string");
        return;
    }
    std::optional<int> id = tunneltext::ParseInt(*text);
    // Repeating the current id sends neither the event nor the command.
    if (!id || *id == m_GpID)
        return;
    // Set before the lookup, so after an unknown id outline requests fail until a known one is
    // chosen.
    m_GpID = *id;
    // The present gets a copy, independent of the table's entry.
    if (const GeologyPredictData* data = m_QueryGeologyDataDic.get(*id))
        SendEvent(QEventID::PresentChangePredcitonPile, std::make_shared<GeologyPredictData>(*data));
    else
        engine::LogError("ChangePredictionPile Current PredictData do not contains this gp_id :" + std::to_string(*id));
    // Sent whether or not the id was found, so the command's receiver can be told of an id this
    // module has no data for.
    SendEvent(QEventID::SendCommand, APICommandData::Allocate(APICommand::ChangePerdictionPile, std::to_string(*id)));
}
