#pragma once
// Listener lists of the UI controls (click, value changed, end edit): listeners are added with an id
// and optionally bound to an owner, so a destroyed owner is never called back. Invoke walks a
// snapshot, so listeners may add or remove listeners while it runs. Main thread only.

#include "engine/Object.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine::ui {

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener; an empty function adds nothing and returns 0.
    int AddListener(Listener listener) { return Add(std::move(listener), nullptr); }
    // Bound to owner: skipped, then dropped, once owner is destroyed.
    int AddListener(const Object& owner, Listener listener) { return Add(std::move(listener), &owner); }
    bool RemoveListener(int id)
    {
        for (auto it = m_Entries.begin(); it != m_Entries.end(); ++it)
            if (it->id == id) {
                m_Entries.erase(it);
                return true;
            }
        return false;
    }
    // Every listener bound to owner.
    void RemoveListeners(const Object& owner)
    {
        std::erase_if(m_Entries, [&owner](const Entry& e) { return e.bound && e.ownerKey == &owner; });
    }
    void RemoveAllListeners() { m_Entries.clear(); }
    size_t ListenerCount() const { return m_Entries.size(); }

    void Invoke(Args... args)
    {
        std::vector<Entry> snapshot = m_Entries;
        for (const Entry& e : snapshot) {
            if (!Contains(e.id))
                continue; // removed by an earlier listener
            if (e.bound && (e.owner.expired() || e.ownerKey->IsDestroyed())) {
                RemoveListener(e.id);
                continue;
            }
            e.fn(args...);
        }
    }

private:
    struct Entry {
        int id;
        Listener fn;
        bool bound;
        const Object* ownerKey;
        std::weak_ptr<const Object> owner;
    };
    int Add(Listener fn, const Object* owner)
    {
        if (!fn)
            return 0;
        Entry e { ++m_NextId, std::move(fn), owner != nullptr, owner, {} };
        if (owner)
            e.owner = owner->weak_from_this();
        m_Entries.push_back(std::move(e));
        return m_NextId;
    }
    bool Contains(int id) const
    {
        for (const Entry& e : m_Entries)
            if (e.id == id)
                return true;
        return false;
    }
    std::vector<Entry> m_Entries;
    int m_NextId = 0;
};

} // namespace engine::ui
