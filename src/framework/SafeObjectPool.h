/*
 * Keeps returned records on a stack and lends the last one again before making a new one.
 * IsRecycled marks a record as lying in the pool, so Recycle sets it and Allocate clears it; a
 * reused record comes back as OnRecycled left it.
 */
#pragma once
// The pool behind every pooled record: at most MaxCacheCount (12) free records per type, handed
// out most recently returned first. One pool per record type and world.

#include "QBody.h"
#include "Singleton.h"

#include <memory>
#include <utility>
#include <vector>

class IPoolable : public QRecord {
public:
    virtual void OnRecycled() = 0;
    bool IsRecycled = false;
};

template <class T>
class SafeObjectPool {
public:
    static SafeObjectPool* Instance() { return SingletonProperty<SafeObjectPool>::Instance(); }

    std::shared_ptr<T> Allocate()
    {
        std::shared_ptr<T> t;
        if (m_CacheStack.empty()) {
            t = std::make_shared<T>();
        } else {
            t = std::move(m_CacheStack.back());
            m_CacheStack.pop_back();
        }
        t->IsRecycled = false;
        return t;
    }

    bool Recycle(std::shared_ptr<T> t)
    {
        if (!t || t->IsRecycled)
            return false;
        // A full pool still runs OnRecycled but keeps no reference and returns false; a limit of
        // zero or less means no limit.
        if (m_MaxCount > 0 && int(m_CacheStack.size()) >= m_MaxCount) {
            t->OnRecycled();
            return false;
        }
        t->IsRecycled = true;
        t->OnRecycled();
        m_CacheStack.push_back(std::move(t));
        return true;
    }

    void Init(int maxCount, int initCount)
    {
        MaxCacheCount(maxCount);
        // Without this cap the loop would never end: with a limit of 5 and initCount 8, Recycle
        // refuses the sixth record and the size stays at 5.
        if (maxCount > 0 && initCount > maxCount)
            initCount = maxCount;
        while (int(m_CacheStack.size()) < initCount)
            Recycle(std::make_shared<T>());
    }

    int MaxCacheCount() const { return m_MaxCount; }
    void MaxCacheCount(int value)
    {
        m_MaxCount = value;
        while (m_MaxCount > 0 && int(m_CacheStack.size()) > m_MaxCount)
            m_CacheStack.pop_back();
    }
    int CurCount() const { return int(m_CacheStack.size()); }

    static void Dispose()
    {
        if (engine::World* world = engine::World::Current())
            world->ResetService<SafeObjectPool>();
    }

private:
    std::vector<std::shared_ptr<T>> m_CacheStack;
    int m_MaxCount = 12;
};
