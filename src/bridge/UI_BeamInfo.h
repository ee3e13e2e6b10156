#pragma once
// The info panel of a picked beam: its bridge, number, type, length, concrete strength and the
// date of its current stage; buttons for the steel check (12001 Check) and the host's detail
// view (4002).

#include "BIMBeamRecords.h"

#include "app/UI_UnitInfoBase.h"

#include <memory>
#include <string>

class UI_BeamInfo : public UI_UnitInfoBase {
public:
    static inline const std::string NAME = "UI_BeamInfo";

    bool IsDataTypeMatched(const UI_UnitInfoBaseData& data) const override;
    void Refresh() override;
    std::shared_ptr<UI_BeamInfoData> Data() const { return std::dynamic_pointer_cast<UI_BeamInfoData>(m_Data); }

    void CheckSteel();
    void ShowBeamDetail();
};
