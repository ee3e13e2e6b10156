#pragma once
// The host application as the endpoint reaches it: named methods taking one text. The embedding
// (the view's host-facing API) fills it in; until then replies are formatted and logged only.

#include "engine/World.h"

#include <functional>
#include <map>
#include <string>

class HostActivity {
public:
    using Method = std::function<void(const std::string&)>;

    // The current world's activity, none while the host has registered no method.
    static HostActivity* Current();
    static void SetMethod(engine::World& world, const std::string& name, Method method);
    // False when the host has no method of that name.
    bool Call(const std::string& name, const std::string& text) const;

private:
    std::map<std::string, Method> m_Methods;
};

inline HostActivity* HostActivity::Current()
{
    engine::World* world = engine::World::Current();
    HostActivity* activity = world ? world->FindService<HostActivity>() : nullptr;
    return activity && !activity->m_Methods.empty() ? activity : nullptr;
}

inline void HostActivity::SetMethod(engine::World& world, const std::string& name, Method method)
{
    auto& methods = world.Service<HostActivity>().m_Methods;
    if (method)
        methods[name] = std::move(method);
    else
        methods.erase(name);
}

inline bool HostActivity::Call(const std::string& name, const std::string& text) const
{
    auto it = m_Methods.find(name);
    if (it == m_Methods.end())
        return false;
    Method method = it->second; // the method may replace itself
    method(text);
    return true;
}
