#pragma once
// The timeline panel's data, body of the snapshot request 5006 and of its answer 5007: the total
// range (yyyymmdd, 0 = open bound) and the snapshots by date, in the order they were added (the
// panel's step order; never re-sorted by date).

#include "app/TimeDataBase.h"

#include "framework/IUIData.h"
#include "framework/OrderedMap.h"

#include <memory>

struct UI_TimelineData : UIPanelData {
    int totalStartTime = 0;
    int totalEndTime = 0;
    OrderedMap<int, std::shared_ptr<TimeDataBase>> dictTimeData;
};
