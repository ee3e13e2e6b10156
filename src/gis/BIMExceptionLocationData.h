#pragma once
// One geology warning on the GIS: its record, its marker while placed and the camera target of
// the marker (all zero until placed).

#include "UI_Exception.h"

#include "app/BIMConfig.h"
#include "app/GisQueryRecords.h"

#include "engine/Object.h"

#include <optional>

struct BIMExceptionLocationData : BIMLocationData {
    engine::Handle<UI_Exception> panel;
    std::optional<QueryTunnelGeologyPredictSituationInfoResult> result;
};
