/*
 * Keeps handlers per event id and calls them in registration order. A registration finds or
 * creates the id's list in the map and, for ids in the direct range, stores its address in an
 * index vector that Send looks in first. During a dispatch, removals only mark entries; the
 * outermost dispatch sweeps them at its end.
 */
#include "QEventSystem.h"

#include <algorithm>

// Only live entries count as duplicates: a handler removed and added again during a dispatch gets
// a new entry at the end, which that same dispatch still reaches.
bool QEventSystem::ListenerWrap::Add(const OnEvent& handler)
{
    for (const Entry& e : mEventList)
        if (e.alive && e.handler == handler)
            return false;
    mEventList.push_back({handler, true});
    ++m_Live;
    ++m_Added;
    return true;
}

void QEventSystem::ListenerWrap::Remove(const OnEvent& handler)
{
    for (auto it = mEventList.begin(); it != mEventList.end(); ++it) {
        if (!it->alive || !(it->handler == handler))
            continue;
        --m_Live;
        // Erasing here would shift the entries under the running loop and destroy a handler that
        // may be executing.
        if (m_Firing > 0) {
            it->alive = false;
            m_HasDead = true;
        } else {
            mEventList.erase(it);
        }
        return;
    }
}

void QEventSystem::ListenerWrap::RemoveAll()
{
    if (m_Firing > 0) {
        for (Entry& e : mEventList)
            e.alive = false;
        m_HasDead = !mEventList.empty();
    } else {
        mEventList.clear();
    }
    m_Live = 0;
}

void QEventSystem::ListenerWrap::Sweep()
{
    std::erase_if(mEventList, [](const Entry& e) { return !e.alive; });
    m_HasDead = false;
}

bool QEventSystem::ListenerWrap::Fire(int id, QMsg* msg)
{
    struct Depth {
        ListenerWrap& wrap;
        ~Depth()
        {
            // With one nested send the count goes 1, 2, 1, 0, and only the step to 0 may sweep,
            // since outer loops still use their indexes. Being a destructor, this also runs when a
            // handler throws.
            if (--wrap.m_Firing == 0 && wrap.m_HasDead)
                wrap.Sweep();
        }
    };
    ++m_Firing;
    Depth depth{*this};
    // Entries appended during a call are reached by the grown size; the list is only read again
    // when a call added to it.
    const Entry* entries = mEventList.data();
    size_t count = mEventList.size();
    for (size_t i = 0; i < count; ++i) {
        if (!entries[i].alive)
            continue;
        unsigned added = m_Added;
        entries[i].handler(id, msg);
        if (added != m_Added) {
            entries = mEventList.data();
            count = mEventList.size();
        }
    }
    return true;
}

bool QEventSystem::RegisterNamed(int id, const OnEvent& handler, std::string_view idName)
{
    // References to unordered_map values survive rehashing, so the stored address holds until the
    // entry is erased.
    ListenerWrap& wrap = mAllListenerMap[id];
    if (id >= 0 && id < kDirectIds) {
        if (static_cast<size_t>(id) >= m_Direct.size())
            m_Direct.resize(static_cast<size_t>(id) + 1, nullptr);
        m_Direct[static_cast<size_t>(id)] = &wrap;
    }
    if (wrap.Add(handler))
        return true;
    Log::W(std::string("Already Register Same Event:") + (idName.empty() ? std::to_string(id) : std::string(idName)));
    return false;
}

void QEventSystem::UnRegisterInt(int id, const OnEvent& handler)
{
    if (ListenerWrap* wrap = Find(id))
        wrap->Remove(handler);
}

void QEventSystem::UnRegisterAllInt(int id)
{
    auto it = mAllListenerMap.find(id);
    if (it == mAllListenerMap.end())
        return;
    it->second.RemoveAll();
    // An entry being dispatched stays until its dispatch ends; emptied, it delivers to nobody.
    if (!it->second.IsFiring()) {
        // The index slot is cleared along with the entry, or Find would return a dangling pointer.
        if (id >= 0 && static_cast<size_t>(id) < m_Direct.size())
            m_Direct[static_cast<size_t>(id)] = nullptr;
        mAllListenerMap.erase(it);
    }
}

// False means the id has no entry; a list emptied by Remove keeps its entry and still gives true.
bool QEventSystem::Send(int id, QMsg* msg)
{
    ListenerWrap* wrap = Find(id);
    return wrap ? wrap->Fire(id, msg) : false;
}

size_t QEventSystem::HandlerCount(int id) const
{
    ListenerWrap* wrap = Find(id);
    return wrap ? wrap->Count() : 0;
}
