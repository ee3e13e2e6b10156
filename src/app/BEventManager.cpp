/*
 * Keeps one priority-sorted listener list per event name and calls it in order on dispatch. Adding
 * sorts the list at once, so dispatch only walks it. Each add or remove also raises the entry's
 * version, which a running dispatch compares to notice that its list has changed.
 */
#include "BEventManager.h"

#include "engine/Log.h"

#include <utility>

namespace CORVID::EventSystem {

void BEventManager::AddListener(const std::string& methodName, Listener listener, int priority)
{
    Entry& entry = EventManagerDic[methodName];
    entry.list.push_back({ std::move(listener), priority });
    ++entry.version;
    SortEventOrder(entry.list);
}

void BEventManager::AddListener(const std::string& name, const std::any&)
{
    engine::LogError("The method or operation is not implemented. " + name);
}

void BEventManager::RemoveListener(const std::string& methodName, const Listener& listener)
{
    auto it = EventManagerDic.find(methodName);
    if (it == EventManagerDic.end())
        return;
    auto& list = it->second.list;
    // Takes out one match at most, searching from the highest priority down, so a listener added
    // twice needs two removals. The entry stays even when its list becomes empty.
    for (size_t i = list.size(); i-- > 0;)
        if (list[i].DispatchEvent.SameAs(listener)) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            ++it->second.version;
            return;
        }
}

void BEventManager::DispatchEvent(
    const std::string& methodName, const std::any& data, const std::function<void(const std::any&)>& resultCallback)
{
    auto it = EventManagerDic.find(methodName);
    if (it == EventManagerDic.end())
        return;
    const uint64_t version = it->second.version;
    for (size_t i = 0;; ++i) {
        // looked up again after every call: a listener may have changed the bus
        it = EventManagerDic.find(methodName);
        // Also checked after the last listener, so a change made by that one, or by the result
        // callback, is logged too. The result of the listener that made the change has already
        // been handed on by then.
        if (it == EventManagerDic.end() || it->second.version != version) {
            engine::LogError("Collection was modified; enumeration operation may not execute. " + methodName);
            return;
        }
        if (i >= it->second.list.size())
            return;
        Listener::Function call = it->second.list[i].DispatchEvent.function; // a copy outlives a removal
        if (!call)
            continue;
        std::any result = call(data);
        if (resultCallback)
            resultCallback(result);
    }
}

void BEventManager::SortEventOrder(std::vector<EventParam>& list)
{
    // For an empty list the right bound is -1, so the loop in QuickSort never starts.
    QuickSort(list, 0, static_cast<int>(list.size()) - 1);
}

void BEventManager::QuickSort(std::vector<EventParam>& list, int left, int right)
{
    while (right > left) {
        int p = Division(list, left, right);
        // Recurses into the part right of the pivot and loops on the part left of it.
        QuickSort(list, p + 1, right);
        right = p - 1;
    }
}

int BEventManager::Division(std::vector<EventParam>& list, int left, int right)
{
    // The pivot starts at left and moves right past each smaller neighbour; other neighbours are
    // swapped to the right end. Priorities 3, 1, 2 become 1, 3, 2, then 1, 2, 3, and 2 is
    // returned. Equal priorities do not keep their order of adding: a, b, c added with the same
    // priority end up as a, c, b.
    while (left < right) {
        if (list[static_cast<size_t>(left)].Priority > list[static_cast<size_t>(left) + 1].Priority) {
            std::swap(list[static_cast<size_t>(left)], list[static_cast<size_t>(left) + 1]);
            ++left;
        } else {
            std::swap(list[static_cast<size_t>(right)], list[static_cast<size_t>(left) + 1]);
            --right;
        }
    }
    return left;
}

const std::vector<BEventManager::EventParam>* BEventManager::Listeners(const std::string& name) const
{
    auto it = EventManagerDic.find(name);
    return it == EventManagerDic.end() ? nullptr : &it->second.list;
}

} // namespace CORVID::EventSystem
