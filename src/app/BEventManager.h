#pragma once
// A bus of named events whose listeners return a value: a dispatch calls them in ascending
// priority and hands each result to a result callback. Independent of the message centre.

#include "SkeinSingletion.h"

#include <any>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace CORVID::EventSystem {

class BEventManager : public CORVID::SkeinCore::SkeinSingletion<BEventManager> {
public:
    // A listener; two are the same when they have the same owner and tag.
    struct Listener {
        using Function = std::function<std::any(const std::any&)>;
        const void* owner = nullptr;
        std::string tag;
        Function function;
        explicit operator bool() const { return static_cast<bool>(function); }
        bool SameAs(const Listener& other) const { return owner == other.owner && tag == other.tag; }
    };
    struct EventParam {
        Listener DispatchEvent;
        int Priority = 0;
    };

    void AddListener(const std::string& methodName, Listener listener, int priority);
    // Not supported: logs "not implemented" and registers nothing.
    void AddListener(const std::string& name, const std::any& callback);
    void RemoveListener(const std::string& methodName, const Listener& listener);
    // A listener that adds or removes listeners of the same name stops the dispatch after it.
    void DispatchEvent(const std::string& methodName, const std::any& data,
        const std::function<void(const std::any&)>& resultCallback = nullptr);

    static void SortEventOrder(std::vector<EventParam>& list);
    static void QuickSort(std::vector<EventParam>& list, int left, int right);
    static int Division(std::vector<EventParam>& list, int left, int right);

    const std::vector<EventParam>* Listeners(const std::string& name) const;

private:
    friend class CORVID::SkeinCore::SkeinSingletion<BEventManager>;
    BEventManager() = default;

    struct Entry {
        std::vector<EventParam> list;
        uint64_t version = 0; // changes with every add or remove
    };
    std::map<std::string, Entry> EventManagerDic;
};

} // namespace CORVID::EventSystem
