#pragma once
// Base of every dated snapshot record: one integer date yyyymmdd (0 = no date). Snapshots travel
// in event bodies and are read through this base.

#include "framework/JsonRecord.h"
#include "framework/QBody.h"

#include <tuple>

struct TimeDataBase : QRecord {
    int time = 0;
    static constexpr auto JsonFields() { return std::tuple { JsonField("time", &TimeDataBase::time) }; }
};
