#pragma once
// A strategy a panel refreshes on every open and disposes at close. UIPanelStrategy<T> is the base
// that holds the panel it serves.

#include "engine/Object.h"

class IUIPanelStrategy {
public:
    virtual ~IUIPanelStrategy() = default;
    virtual void Refresh() = 0;
    virtual void Dispose() = 0;
};

template <class T> class UIPanelStrategy : public IUIPanelStrategy {
public:
    explicit UIPanelStrategy(T* panel)
        : m_Panel(panel)
    {
    }
    void Refresh() override { }
    void Dispose() override { m_Panel.Reset(); }

protected:
    engine::Handle<T> m_Panel;
};
