#pragma once
// The prediction bands' module: reads the prediction list, the progress statistics, the rock-level
// colours and the loaded model into tables, hands them to its present once every condition is in,
// and turns host 8003 (11015, outline a situation) and 8002 (11016, change of prediction) into
// the present's events 11017 and 11018; a change of prediction is answered with reply 8002.

#include "TunnelPredictRecords.h"

#include "framework/OrderedMap.h"
#include "framework/QViewModuleBase.h"

#include "engine/Node.h"
#include "engine/Object.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class BIMPredictGeoglePredictModule : public QViewModuleBase {
public:
    using GeologyPredictData = ::GeologyPredictData;
    using SubTunnelInfo = ::SubTunnelInfo;

    // One situation's bands (filled by the present) and its record.
    struct PredictOutLineData {
        std::vector<engine::Handle<engine::Node>> OutLineList;
        QueryGeologyPredictList data;
    };
    using OutlineDict = OrderedMap<int, std::shared_ptr<PredictOutLineData>>;
    using PartsDict = OrderedMap<std::string, engine::Handle<engine::Node>>;
    using ColorDict = std::map<std::string, std::string>;

    struct PredictGeoglePredictModuleData {
        int GPID = 0;
        engine::Handle<engine::Node> RootModel;
        std::shared_ptr<GeologyPredictData> Data;
        std::shared_ptr<PartsDict> DictParts;
        std::shared_ptr<SubTunnelInfoDict> TunnelInfoDic;
        std::shared_ptr<OutlineDict> GeologyPredicOutlineDic;
        std::shared_ptr<ColorDict> RockLevelColor;
        float TunnelScale = 1.0f;
    };

    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void OnAwake() override;
    void Initialize() override;
    void OnAllInternalConditionsFinished(InternalConditionMap& conditions) override;
    void Dispose() override;

    // Level to colour text; the first entry of a level wins.
    static ColorDict ReadColors(const QueryPredicRockLevelColorResponse& colors);

    int GpID() const { return m_GpID; }
    const GeologyPredictDict& Predictions() const { return m_QueryGeologyDataDic; }

private:
    void OutLinePredict(int, QMsg* msg);
    void ChangePredcitonPile(int, QMsg* msg);
    void TunnelSpwanFinished(int, QMsg* msg);

    GeologyPredictDict m_QueryGeologyDataDic;
    std::shared_ptr<OutlineDict> m_GeologyPredicOutlineDic;
    std::shared_ptr<PartsDict> m_DictParts;
    int m_GpID = 0;
    std::shared_ptr<BIMTunnelBaseConfig> m_Config;
    float m_TunnelScale = 1.0f;
};
