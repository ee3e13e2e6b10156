#pragma once
// What the prediction modules make of the scene's answers: one record per prediction and one per
// sub-unit, read the same way by the bands and the labels, and the lookups both share.

#include "TunnelRecords.h"

#include "framework/OrderedMap.h"

#include <string>
#include <string_view>

namespace engine {
class Node;
}

// One prediction of the list.
struct GeologyPredictData {
    int Sub_Tunnel_ID = 0;
    std::string Start_Time;
    std::string Pre_Date;
    std::string Start_Pile;
    std::string End_Plie;
    // Situation id to situation, in list order; a repeated id keeps its first.
    OrderedMap<int, QueryGeologyPredictList> situationDic;
};

// One sub-unit's scaled chainage range.
struct SubTunnelInfo {
    double TotalStartPile = 0.0;
    double TotalEndPile = 0.0;
    bool IsForward = true;
};

using GeologyPredictDict = OrderedMap<int, GeologyPredictData>;
using SubTunnelInfoDict = OrderedMap<int, SubTunnelInfo>;

namespace tunnelpredict {

// Prediction id to prediction, in list order; a repeated id keeps its first.
GeologyPredictDict ReadPredictions(const QueryTunnelGeologyPredictListResponse& list);
// Sub-unit id to its range times the scale, in list order; a repeated id keeps its first.
SubTunnelInfoDict ReadSubTunnels(const QueryTunnelSubUnitDurationProgressStatResponse& progress, float scale);
// A chainage text in metres; -1 (logged) when it does not read or is not finite.
float ReadPile(std::string_view pile);
double ReadPileDouble(std::string_view pile);
// The geology anchor of the sub-unit under the model root, or none (logged).
engine::Node* FindAnchor(engine::Node* root, int subUnitId);
// The sub-unit's record, or none (logged).
const SubTunnelInfo* FindSubTunnel(const SubTunnelInfoDict& table, int subUnitId);

} // namespace tunnelpredict
