#pragma once
// Base of the pooled records that travel as event bodies: taken from the shared pool of their
// type and given back by the receiver. Giving back does not clear the fields; the next Take
// overwrites them.

#include "framework/SafeObjectPool.h"

#include <memory>

template <class TRecord>
class PooledRecord : public IPoolable {
public:
    static std::shared_ptr<TRecord> Take() { return SafeObjectPool<TRecord>::Instance()->Allocate(); }
    static bool Recycle2Cache(std::shared_ptr<TRecord> record)
    {
        return SafeObjectPool<TRecord>::Instance()->Recycle(std::move(record));
    }
    void OnRecycled() override {}
};
