#pragma once
// Picking in the beam yard: a tap on a beam model (named "YZL...") shows its piece in the beam
// info panel; a tap on a bed asks the manager for the bed's figures (12006) and shows them in the
// bed info panel once answered (12007). A miss and the steel check hide the panels.

#include "BIMBeamObjectDict.h"
#include "BeamYardRoots.h"

#include "app/BIMSelectionModule.h"

#include "framework/QMsg.h"

#include "engine/Node.h"
#include "engine/Object.h"

#include <memory>

class BIMBeamInfoModule : public BIMSelectionModule {
public:
    static constexpr const char* TAG_BEAM = "YZL";

    void Initialize() override;
    void Dispose() override;
    void OnAllInternalConditionsFinished(InternalConditionMap& conditions) override;
    void HitUnit(const engine::RaycastHit& hit) override;
    void UnHitUnit() override;

private:
    void SelectBeam(engine::Node* beam);
    void SelectBed(engine::Node* bed);
    void EnableCheckMode(int, QMsg*);
    void SetBeamObjectData(int, QMsg* msg);
    void OnBedInfoLoaded(int, QMsg* msg);

    std::shared_ptr<BIMBeamObjectDict> m_DictBeamModel;
    engine::Handle<engine::Node> m_ModelRootObj;
    engine::Handle<engine::Node> m_ModelRoot;
    // m_ManufactureRoot_SteelBinding, m_ManufactureRoot_Normal, m_SprayRoot, m_StoreRoot_25/30
    BeamYardRoots m_Roots;
};
