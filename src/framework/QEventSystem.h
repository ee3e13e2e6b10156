#pragma once
// The listener table of the message centre: per event id, the handlers in registration order.
// Dispatch is re-entrant: handlers may register, unregister (themselves too) and send.

#include "Log.h"
#include "OnEvent.h"
#include "QEventID.h"
#include "SafeObjectPool.h"

#include <unordered_map>
#include <vector>

class QEventSystem : public IPoolable {
public:
    // Handlers of one id. Removal during a dispatch leaves a tombstone that is swept when the
    // outermost dispatch of the list ends, so the dispatch never copies the list.
    class ListenerWrap {
    public:
        bool Add(const OnEvent& handler);
        void Remove(const OnEvent& handler);
        void RemoveAll();
        bool Fire(int id, QMsg* msg);
        size_t Count() const { return m_Live; }
        bool IsFiring() const { return m_Firing > 0; }

    private:
        struct Entry {
            OnEvent handler;
            bool alive;
        };
        void Sweep();
        // Entries appended during a call may move the list: a handler's call reads what it needs
        // of its entry before it runs, and removals during a dispatch only mark entries, so the
        // running handler's state stays alive.
        std::vector<Entry> mEventList;
        size_t m_Live = 0;
        unsigned m_Added = 0; // counts additions, so a dispatch sees a list that grew
        int m_Firing = 0;
        bool m_HasDead = false;
    };

    QEventSystem() { mAllListenerMap.reserve(50); }

    template <class TId>
    bool Register(TId id, const OnEvent& handler)
    {
        if constexpr (std::is_enum_v<TId>)
            return RegisterNamed(ToEventInt(id), handler, ToString(id));
        else
            return RegisterNamed(ToEventInt(id), handler, {});
    }
    // idName is the member's name the id was given as; empty for a plain number.
    bool RegisterNamed(int id, const OnEvent& handler, std::string_view idName);
    template <class TId>
    void UnRegister(TId id, const OnEvent& handler)
    {
        UnRegisterInt(ToEventInt(id), handler);
    }
    // Empties the id's list and removes its entry.
    template <class TId>
    void UnRegister(TId id)
    {
        UnRegisterAllInt(ToEventInt(id));
    }
    bool Send(int id, QMsg* msg);

    // Handlers currently listed for the id (for tests and diagnostics).
    size_t HandlerCount(int id) const;
    void OnRecycled() override
    {
        mAllListenerMap.clear();
        m_Direct.clear();
    }

private:
    void UnRegisterInt(int id, const OnEvent& handler);
    void UnRegisterAllInt(int id);
    ListenerWrap* Find(int id) const
    {
        if (id >= 0 && static_cast<size_t>(id) < m_Direct.size())
            return m_Direct[static_cast<size_t>(id)];
        if (id >= 0 && id < kDirectIds)
            return nullptr;
        auto it = mAllListenerMap.find(id);
        return it == mAllListenerMap.end() ? nullptr : const_cast<ListenerWrap*>(&it->second);
    }

    // The map's entries stay in place; ids below kDirectIds are also found by index.
    static constexpr int kDirectIds = 1 << 16;
    std::unordered_map<int, ListenerWrap> mAllListenerMap;
    std::vector<ListenerWrap*> m_Direct;
};
