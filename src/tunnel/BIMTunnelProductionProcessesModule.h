#pragma once
// Reads each sub-unit's current excavation-cycle step from the cycle answer and hands the steps,
// the animation entries, the pivots and the built tunnel to the process-cycle present. Runs when
// the model, the cycle answer, the tunnel build (11046) and the animation file (11055) are in;
// every later arrival of one of them runs it again.

#include "TunnelRecords.h"

#include "framework/OrderedMap.h"
#include "framework/QViewModuleBase.h"

class BIMTunnelProductionProcessesModule : public QViewModuleBase {
public:
    struct ProductionProcesses {
        int WorkState = 0;
        int ProcessType = 0;
        ProductionProcesses() = default;
        ProductionProcesses(int workState, int processType)
            : WorkState(workState)
            , ProcessType(processType)
        {
        }
    };
    using ProductionProcessesDict = OrderedMap<int, ProductionProcesses>;

    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void InitRegisterEvents() override;
    void Initialize() override;
    void Dispose() override;
    void OnAllInternalConditionsFinished(InternalConditionMap& conditions) override;

    // One step per sub-unit: the cycle step in work state 4, else the cycle type; first id wins.
    static ProductionProcessesDict AnalyseProcessData(const QueryAutoProcessCycleRoundsSubUnitInfoResponse& response);

private:
    void TunnelSpwanFinished(int, QMsg* msg);
    void OnTunnelAniamtionConfig(int, QMsg* msg);
};
