#pragma once
// Collects what the tunnel's screen panel shows (the sub-unit lists, the duration and complete
// progress answers and the configuration) and hands it to its present once all four are in.

#include "TunnelRecords.h"

#include "framework/QViewModuleBase.h"

#include <memory>

class BIMTunnel2DUIModule : public QViewModuleBase {
public:
    struct TunnelBIM2DUIModuleData : QRecord {
        std::shared_ptr<TunnelSubInfoDict> SubUnitInfo;
        std::shared_ptr<QueryTunnelSubUnitDurationProgressStatResponse> ProgressState;
        std::shared_ptr<QueryTunnelSubUnitProgressStatResponse> CompleteProgressInfo;
        QBody Config;
    };

    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void OnAwake() override;
    void OnAllInternalConditionsFinished(InternalConditionMap& conditions) override;
    void Initialize() override { }
    void Dispose() override { }
};
