#pragma once
// The rock-level alteration markers of a tunnel view: once the sub-unit progress, the
// configuration, the model and the rock levels are in, hands the alteration records with the
// sub-unit's chainage range and the markers' parent node to its present. Records of another kind
// (the BIM tunnel delivers rock and lining stretches there) make no markers.

#include "TunnelRecords.h"

#include "framework/QViewModuleBase.h"

#include "engine/Node.h"
#include "engine/Object.h"

#include <memory>

class BIMTunnelRockLevelStateModule : public QViewModuleBase {
public:
    struct TunnelRockLevelStateModuleData : QRecord {
        std::shared_ptr<QueryTunnelRockAlterRecordResponse> Data;
        float StartPile = 0.0f;
        float EndPile = 0.0f;
        engine::Handle<engine::Node> SpawPoint;
    };

    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void OnAwake() override;
    void OnAllInternalConditionsFinished(InternalConditionMap& conditions) override;
    void Initialize() override { }
    void Dispose() override { }
};
