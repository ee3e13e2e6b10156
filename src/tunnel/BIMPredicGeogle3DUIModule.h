#pragma once
// The prediction labels' module: reads the prediction list and the progress statistics, finds the
// geology anchor of the current prediction and hands a label record to its present; a change of
// prediction (11016) sends the new record with 11019.

#include "TunnelPredictRecords.h"
#include "UI_TunnelPredict3DUI.h"

#include "framework/QViewModuleBase.h"

#include "engine/Node.h"
#include "engine/Object.h"

#include <memory>

class BIMPredicGeogle3DUIModule : public QViewModuleBase {
public:
    using GeologyPredictData = ::GeologyPredictData;
    using SubTunnelInfo = ::SubTunnelInfo;

    // The label record of one prediction.
    struct PredicGeogle3DUIModuleData : UI_TunnelPredict3DUIata {
        std::shared_ptr<SubTunnelInfoDict> TunnelInfoDic;
    };

    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void OnAwake() override;
    void Initialize() override;
    void OnAllInternalConditionsFinished(InternalConditionMap& conditions) override;
    void Dispose() override;

    int GpID() const { return m_GpID; }
    // The record of that prediction at its anchor, or none (logged).
    std::shared_ptr<PredicGeogle3DUIModuleData> BuildLabelRecord(const GeologyPredictData& prediction);

private:
    void ChangePredcitonPile(int, QMsg* msg);
    void TunnelSpwanFinished(int, QMsg* msg);

    engine::Handle<engine::Node> m_ModelRoot;
    std::shared_ptr<BIMTunnelBaseConfig> m_Config;
    float m_TunnelScale = 1.0f;
    GeologyPredictDict m_QueryGeologyDataDic;
    std::shared_ptr<SubTunnelInfoDict> m_TunnelInfoDic;
    int m_GpID = 0;
};
