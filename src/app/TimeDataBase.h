#pragma once
// Base of every dated snapshot record: one integer date yyyymmdd.

#include "framework/JsonRecord.h"

#include <tuple>

class TimeDataBase {
public:
    virtual ~TimeDataBase() = default;
    int time = 0;
    static constexpr auto JsonFields() { return std::tuple { JsonField("time", &TimeDataBase::time) }; }
};
