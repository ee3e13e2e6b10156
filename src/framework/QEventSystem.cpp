#include "QEventSystem.h"

#include <algorithm>

bool QEventSystem::ListenerWrap::Add(const OnEvent& handler)
{
    for (const Entry& e : mEventList)
        if (e.alive && e.handler == handler)
            return false;
    mEventList.push_back({handler, true});
    ++m_Live;
    return true;
}

void QEventSystem::ListenerWrap::Remove(const OnEvent& handler)
{
    for (auto it = mEventList.begin(); it != mEventList.end(); ++it) {
        if (!it->alive || !(it->handler == handler))
            continue;
        --m_Live;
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
            if (--wrap.m_Firing == 0 && wrap.m_HasDead)
                wrap.Sweep();
        }
    };
    ++m_Firing;
    Depth depth{*this};
    // Entries appended during the call are reached by the growing size; a deque keeps the
    // running entry in place while others are appended.
    for (size_t i = 0; i < mEventList.size(); ++i) {
        const Entry& e = mEventList[i];
        if (e.alive)
            e.handler(id, msg);
    }
    return true;
}

bool QEventSystem::RegisterNamed(int id, const OnEvent& handler, std::string_view idName)
{
    if (mAllListenerMap[id].Add(handler))
        return true;
    Log::W(std::string("Already Register Same Event:") + (idName.empty() ? std::to_string(id) : std::string(idName)));
    return false;
}

void QEventSystem::UnRegisterInt(int id, const OnEvent& handler)
{
    auto it = mAllListenerMap.find(id);
    if (it != mAllListenerMap.end())
        it->second.Remove(handler);
}

void QEventSystem::UnRegisterAllInt(int id)
{
    auto it = mAllListenerMap.find(id);
    if (it == mAllListenerMap.end())
        return;
    it->second.RemoveAll();
    // An entry being dispatched stays until its dispatch ends; emptied, it delivers to nobody.
    if (!it->second.IsFiring())
        mAllListenerMap.erase(it);
}

bool QEventSystem::Send(int id, QMsg* msg)
{
    auto it = mAllListenerMap.find(id);
    if (it == mAllListenerMap.end())
        return false;
    return it->second.Fire(id, msg);
}

size_t QEventSystem::HandlerCount(int id) const
{
    auto it = mAllListenerMap.find(id);
    return it == mAllListenerMap.end() ? 0 : it->second.Count();
}
