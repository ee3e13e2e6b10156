#pragma once
// Body of event 9020: each tunnel sub-unit's latest excavation face joined with its rock record.

#include "app/GisQueryRecords.h"

#include <memory>
#include <optional>
#include <vector>

struct GISTunnelProgressData {
    QueryTunnelDailyRecordDetailProcessRecentResult progressData;
    // None when the rock answer has no record of the sub-unit.
    std::optional<QueryTunnelRockAndLiningWithSubUnitResult> rockData;
};

struct GISTunnelProgressConfig : QRecord {
    std::vector<GISTunnelProgressData> arrayData;
};
