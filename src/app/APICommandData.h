#pragma once
// The pooled reply record: a command number and its one argument (any object, or none).

#include "APICommand.h"

#include "framework/QBody.h"
#include "framework/SafeObjectPool.h"

#include <memory>

class APICommandData : public IPoolable {
public:
    APICommand command {};
    QBody data;

    static std::shared_ptr<APICommandData> Allocate(APICommand command, QBody data)
    {
        auto record = SafeObjectPool<APICommandData>::Instance()->Allocate();
        record->command = command;
        record->data = std::move(data);
        return record;
    }
    // Returning does not clear the fields; the next Allocate overwrites them.
    static bool Recycle2Cache(std::shared_ptr<APICommandData> record)
    {
        return SafeObjectPool<APICommandData>::Instance()->Recycle(std::move(record));
    }
    void OnRecycled() override {}
};
