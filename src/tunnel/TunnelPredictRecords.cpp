/*
 * Turns prediction and progress answers into ordered tables keyed by id, and provides the
 * chainage, anchor and sub-unit lookups used with them. The functions keep no state; failed
 * lookups are logged here and come back as -1 or null, which the caller must test before going on.
 */
#include "TunnelPredictRecords.h"

#include "app/GlobalUtility.h"

#include "engine/Log.h"
#include "engine/Node.h"

#include <cmath>

namespace tunnelpredict {

GeologyPredictDict ReadPredictions(const QueryTunnelGeologyPredictListResponse& list)
{
    GeologyPredictDict table;
    for (const QueryTunnelGeologyPredictListResult& record : list.result) {
        // Tested first so that a repeated id does not get its situations copied for nothing.
        if (table.contains(record.predict_id))
            continue;
        GeologyPredictData data;
        data.Sub_Tunnel_ID = record.predict_sub_unit_id_un;
        data.Start_Time = record.predict_start;
        data.Pre_Date = record.predict_date;
        data.Start_Pile = record.predict_start;
        data.End_Plie = record.predict_end;
        for (const QueryGeologyPredictList& situation : record.predict_situations)
            data.situationDic.insert(situation.predict_situation_id, situation);
        table.insert(record.predict_id, std::move(data));
    }
    return table;
}

SubTunnelInfoDict ReadSubTunnels(const QueryTunnelSubUnitDurationProgressStatResponse& progress, float scale)
{
    SubTunnelInfoDict table;
    for (const TunnelBuildSummaryResult& result : progress.result) {
        SubTunnelInfo info;
        info.TotalStartPile = result.sub_unit_pile_start * scale;
        info.TotalEndPile = result.sub_unit_pile_end * scale;
        // Start 1200 and end 1500 at scale 0.5 give 600 and 750, so forward; swapped, they give
        // 750 and 600, so not forward. Equal ends also count as not forward.
        info.IsForward = info.TotalStartPile < info.TotalEndPile;
        table.insert(result.sub_unit_id, info); // the first of an id wins
    }
    return table;
}

float ReadPile(std::string_view pile)
{
    // Parsing can yield NaN or infinity, which would spread through any position computed from it;
    // the finite check turns both into -1. A text that really reads as -1 looks the same to the
    // caller, apart from the log.
    const float value = app::GlobalUtility::PileStr2Num(pile);
    if (std::isfinite(value))
        return value;
    engine::LogError("Piles Error! " + std::string(pile));
    return -1.0f;
}

double ReadPileDouble(std::string_view pile)
{
    // Double counterpart of ReadPile with the same -1 rule, for callers that need the extra
    // precision.
    const double value = app::GlobalUtility::PileStr2NumDouble(pile);
    if (std::isfinite(value))
        return value;
    engine::LogError("Piles Error! " + std::string(pile));
    return -1.0;
}

engine::Node* FindAnchor(engine::Node* root, int subUnitId)
{
    // Sub-unit 12 is looked up as "GeogeolgyPiovt/12" below the root. A null root skips the search
    // and is logged as a missing anchor.
    engine::Node* anchor = root ? root->Find("GeogeolgyPiovt/" + std::to_string(subUnitId)) : nullptr;
    if (!anchor)
        engine::LogError("没有找到对应的超前地质预报锚点！" + std::to_string(subUnitId));
    return anchor;
}

const SubTunnelInfo* FindSubTunnel(const SubTunnelInfoDict& table, int subUnitId)
{
    // The result points into the table passed in, so it must not outlive that table.
    const SubTunnelInfo* info = table.get(subUnitId);
    if (!info)
        engine::LogError("InstantiatePredictMode 没有找到当期子单位工程的相关信息！");
    return info;
}

} // namespace tunnelpredict
