#pragma once
// The info panel of a picked bridge component: its type, number and construction state or date,
// a scheme button (2009) when the component has schemes and a proposal button (2012).
// CheckSteel asks the bridge for its Check state with the panel's record; no button calls it.

#include "BridgeRecords.h"

#include "app/UI_UnitInfoBase.h"

#include <memory>
#include <string>

class UI_BridgeInfo : public UI_UnitInfoBase {
public:
    static inline const std::string NAME = "UI_BridgeInfo";

    bool IsDataTypeMatched(const UI_UnitInfoBaseData& data) const override;
    void Refresh() override;
    std::shared_ptr<UI_BridgeInfoData> Data() const { return std::dynamic_pointer_cast<UI_BridgeInfoData>(m_Data); }

    void CheckSteel();
    void ShowBridgeUnitScheme();
    void ShowBridgeUnitProposal();
};
