/*
 * Keeps one ClassInfo per C++ type, owned by m_All and indexed by type and by name. Register looks
 * up the base by type and passes it to Add, and IsA and AllFields later follow those base links
 * upwards.
 */
#include "ClassRegistry.h"

#include "Log.h"

namespace engine {

void ClassRegistry::ReportMissingBase(const std::string& name, const std::string& baseName)
{
    LogError("Class " + name + " is registered before its base class " + baseName + ".");
}

bool ClassInfo::IsA(const ClassInfo& other) const
{
    // Entries are compared by address, and a class counts as derived from itself.
    for (const ClassInfo* c = this; c; c = c->base)
        if (c == &other)
            return true;
    return false;
}

std::vector<const FieldInfo*> ClassInfo::AllFields() const
{
    // Collected from derived to base, then read backwards: for C over B over A the fields come out
    // A, B, C. The results point into each class's fields vector, so adding fields later can
    // invalidate them.
    std::vector<const ClassInfo*> chain;
    for (const ClassInfo* c = this; c; c = c->base)
        chain.push_back(c);
    std::vector<const FieldInfo*> out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (const FieldInfo& f : (*it)->fields)
            out.push_back(&f);
    return out;
}

ClassRegistry& ClassRegistry::Instance()
{
    static ClassRegistry registry;
    return registry;
}

ClassInfo& ClassRegistry::Add(std::string name, std::type_index type, const ClassInfo* base,
                              std::function<std::shared_ptr<Object>()> create)
{
    if (auto it = m_ByType.find(type); it != m_ByType.end()) {
        // A class first registered before its base learns its base now.
        if (!it->second->base && base)
            it->second->base = base;
        // A repeat registration keeps the first name and create function.
        return *it->second;
    }
    auto info = std::make_unique<ClassInfo>(ClassInfo{name, type, base, std::move(create), {}});
    // The entry lives on the heap, so this reference stays valid when m_All grows.
    ClassInfo& ref = *info;
    m_All.push_back(std::move(info));
    m_ByType[type] = &ref;
    // The first class of a name keeps it; a second one is reachable by type only.
    if (!m_ByName.emplace(std::move(name), &ref).second)
        LogError("Class name registered twice: " + ref.name);
    return ref;
}

const ClassInfo* ClassRegistry::Find(std::string_view name) const
{
    auto it = m_ByName.find(std::string(name));
    return it == m_ByName.end() ? nullptr : it->second;
}

const ClassInfo* ClassRegistry::Find(std::type_index type) const
{
    auto it = m_ByType.find(type);
    return it == m_ByType.end() ? nullptr : it->second;
}

} // namespace engine
