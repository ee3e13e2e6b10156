/*
 * Groups a condition's name, current status, payload and required flag into one value, stored by
 * string key in an ordered map.
 */
#pragma once
// One named internal condition of a behaviour.

#include "OrderedMap.h"
#include "QBody.h"

#include <string>

struct InternalConditionData {
    std::string name;
    bool status = false;
    QBody data;
    bool isRequired = false;

    InternalConditionData() = default;
    // Takes its arguments by value and moves the name and payload into the members, so a caller
    // passing temporaries avoids a copy.
    InternalConditionData(std::string name, bool status, QBody data, bool bRequired)
        : name(std::move(name)), status(status), data(std::move(data)), isRequired(bRequired)
    {
    }
};

using InternalConditionMap = OrderedMap<std::string, InternalConditionData>;
