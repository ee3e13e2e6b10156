#pragma once
// The tunnel's 3D progress labels, module side: once the progress answer, the configuration, the
// model and the progress model's build (11046) are in, hands them with the model's
// "Tunnel3DPiovt" node to its present.

#include "TunnelRecords.h"

#include "framework/QMsg.h"
#include "framework/QViewModuleBase.h"

#include "engine/Node.h"
#include "engine/Object.h"

#include <memory>

class BIMTunnel3DUIModule : public QViewModuleBase {
public:
    struct TunnelBIM3DUIModuleData : QRecord {
        std::shared_ptr<QueryTunnelSubUnitDurationProgressStatResponse> Data;
        engine::Handle<engine::Node> PivotPoint;
        std::shared_ptr<BIMTunnelConfig> Config;
    };

    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void OnAwake() override;
    void OnAllInternalConditionsFinished(InternalConditionMap& conditions) override;
    void Initialize() override { }
    void Dispose() override;

protected:
    void TunnelSpwanFinished(int, QMsg*);
};
