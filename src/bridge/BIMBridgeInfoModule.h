#pragma once
// Picking in the bridge scene: a tap on a component outlines it and asks the bridge manager for
// its detail (10006); the type comes from the parent node's name, the sub-project from the
// grandparent's. A miss and the steel check hide the info panel.

#include "BIMBridgeView.h"

#include "app/BIMSelectionModule.h"

#include "framework/QMsg.h"

#include <memory>

class BIMBridgeInfoModule : public BIMSelectionModule {
public:
    static constexpr const char* TAG_BEAM = "YZL";

    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void OnAllInternalConditionsFinished(InternalConditionMap& conditions) override;
    void Initialize() override;
    void HitUnit(const engine::RaycastHit& hit) override;
    void UnHitUnit() override;
    void EnableCheckMode(int eventID, QMsg* msg);

private:
    std::shared_ptr<BIMBridgeProgressDict> m_DictQueryProgressRateSummaryResult;
};
