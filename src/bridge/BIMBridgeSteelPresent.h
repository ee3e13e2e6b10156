#pragma once
// The bridge's steel check: the beam yard's check for a picked bridge component. The lines come
// from the component's parent name ("YZL_N_25": type, position, length), the steel model is the
// parent's name followed by "_1", and the way back is the Timeline state.

#include "BIMBeamSteelPresent.h"

#include "app/BridgeUnitType.h"

#include <string>
#include <vector>

class BIMBridgeSteelPresent : public BIMBeamSteelPresent {
public:
    static constexpr float CHECK_YAW_BRIDGE = 0.0f;

    void EnableCheckMode(int eventID, QMsg* msg) override;
    void BackToRoaming() override;

    // The check panel's lines for a component of that type under a parent of that name.
    static std::vector<std::string> CheckLines(const std::string& parentName, app::BridgeUnitType type);

protected:
    void OnAwake() override { }
    void InitInternalCondition() override;
    void InitRegisterEvents() override;
    void InitCheckMode() override { BIMBeamSteelPresent::InitCheckMode(); }
};
