#pragma once
// Classes that configuration names (view modules, presents, panels, prefab components, response
// records) are found here by class name. A name that is not registered creates nothing, and a
// registered name of the wrong base class is refused before anything is created.

#include "Object.h"
#include "ObjectPool.h"
#include "TypeName.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

// One bindable field of a class (panel binding): declared once per class, in declaration order.
struct FieldInfo {
    std::string name;    // the member's name, also the child node's name unless path is set
    std::string kind;    // the bound type's registered name ("Node", "Text", "Button", ...)
    std::string path;    // optional path below the owner, "a/b/c"
    std::string matcher; // optional matcher name
    // Stores the found object into the instance; given the instance and the found object.
    std::function<void(Object& instance, Object* found)> assign;
    // With a matcher: the value it switches and the way it switches it (0 active, 1 interactable).
    bool matcherEnabled = true;
    int matcherType = 0;
    // The field's current value, or none.
    std::function<Object*(Object& instance)> read {};
};

struct ClassInfo {
    std::string name;
    std::type_index type;
    const ClassInfo* base = nullptr;
    std::function<std::shared_ptr<Object>()> create; // empty for abstract classes
    std::vector<FieldInfo> fields;

    bool IsA(const ClassInfo& other) const;
    // Fields of the bases first, then this class's own, each in declaration order.
    std::vector<const FieldInfo*> AllFields() const;
};

class ClassRegistry {
public:
    static ClassRegistry& Instance();

    // Registers T under name with its direct base (registered before, or none for a root class).
    // Registering the same class again returns the existing entry.
    template <class T, class Base = void>
    ClassInfo& Register(std::string name = SimpleTypeName<T>())
    {
        const ClassInfo* base = nullptr;
        if constexpr (!std::is_void_v<Base>) {
            static_assert(std::is_base_of_v<Base, T>, "Base must be a base class of T");
            base = Find(std::type_index(typeid(Base)));
            if (!base)
                ReportMissingBase(name, SimpleTypeName<Base>());
        }
        std::function<std::shared_ptr<Object>()> create;
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            create = [] { return std::static_pointer_cast<Object>(MakeObject<T>()); };
        return Add(std::move(name), std::type_index(typeid(T)), base, std::move(create));
    }

    const ClassInfo* Find(std::string_view name) const;
    const ClassInfo* Find(std::type_index type) const;
    template <class T>
    const ClassInfo* Find() const
    {
        return Find(std::type_index(typeid(T)));
    }

    // The class of that name when it is registered and derives from Base; otherwise none, with
    // the reason in error. Nothing is created.
    template <class Base>
    const ClassInfo* Resolve(std::string_view name, std::string* error = nullptr) const
    {
        const ClassInfo* info = Find(name);
        const ClassInfo* base = Find<Base>();
        if (!info) {
            if (error)
                *error = "not registered";
            return nullptr;
        }
        if (!base || !info->IsA(*base)) {
            if (error)
                *error = "wrong base";
            return nullptr;
        }
        return info;
    }

    // Creates an instance of a class resolved above; none for abstract classes.
    template <class Base>
    std::shared_ptr<Base> Create(const ClassInfo& info) const
    {
        if (!info.create)
            return nullptr;
        if constexpr (requires(Object* o) { static_cast<Base*>(o); }) {
            // Registered bases are real bases (Register checks), so a class of Base's line needs
            // no dynamic cast.
            static const ClassInfo* s_Base = nullptr; // main thread only; entries never move
            if (!s_Base)
                s_Base = Find<Base>();
            if (s_Base && info.IsA(*s_Base))
                return std::static_pointer_cast<Base>(info.create());
        }
        return std::dynamic_pointer_cast<Base>(info.create());
    }

private:
    static void ReportMissingBase(const std::string& name, const std::string& baseName);
    ClassInfo& Add(std::string name, std::type_index type, const ClassInfo* base,
                   std::function<std::shared_ptr<Object>()> create);
    std::vector<std::unique_ptr<ClassInfo>> m_All;
    std::unordered_map<std::string, ClassInfo*> m_ByName;
    std::unordered_map<std::type_index, ClassInfo*> m_ByType;
};

} // namespace engine
