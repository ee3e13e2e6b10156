#pragma once
// The pooled reply record: a command number and its one argument (any object, or none).

#include "APICommand.h"
#include "PooledRecord.h"

#include "framework/QBody.h"

class APICommandData : public PooledRecord<APICommandData> {
public:
    APICommand command {};
    QBody data;

    static std::shared_ptr<APICommandData> Allocate(APICommand command, QBody data)
    {
        auto record = Take();
        record->command = command;
        record->data = std::move(data);
        return record;
    }
};
