#pragma once
// The info panel of a picked bed: its number and beam count by bed type, and a button for the
// host's detail view (4001).

#include "BIMBeamRecords.h"

#include "app/UI_UnitInfoBase.h"

#include <memory>
#include <string>

class UI_BedInfo : public UI_UnitInfoBase {
public:
    static inline const std::string NAME = "UI_BedInfo";

    bool IsDataTypeMatched(const UI_UnitInfoBaseData& data) const override;
    void Refresh() override;
    std::shared_ptr<UI_BedInfoData> Data() const { return std::dynamic_pointer_cast<UI_BedInfoData>(m_Data); }

    void ShowBedDetail();
};
