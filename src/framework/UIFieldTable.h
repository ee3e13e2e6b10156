#pragma once
// The per-class table of component fields that bind to child nodes by name, declared once next to
// the class's registration, in declaration order:
//   UIFieldTable<UI_Loading>(info).Bind("Button_Back", &UI_Loading::Button_Back);
// A field binds the first component of its type on the node named like the field (or at its
// path); a matcher switches the bound control by the matcher list.

#include "engine/ClassRegistry.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/TypeName.h"

#include <string>
#include <type_traits>

enum class MatcherApplyType { Active = 0, Interactive = 1 };

// The child path, relative to the bound node, of the node whose component fills the field.
struct ComponentPathAttribute {
    std::string Path;
};

// True for the matcher entry that equals m_Matcher exactly.
class ComponentMatcherAttribute {
public:
    ComponentMatcherAttribute(std::string matcher, bool enabled, MatcherApplyType type)
        : m_Matcher(std::move(matcher))
        , m_Enabled(enabled)
        , m_Type(type)
    {
    }
    virtual ~ComponentMatcherAttribute() = default;
    virtual bool Apply(const std::string& matcher) const { return m_Matcher == matcher; }
    const std::string& Matcher() const { return m_Matcher; }
    bool Enabled() const { return m_Enabled; }
    MatcherApplyType Type() const { return m_Type; }

private:
    std::string m_Matcher;
    bool m_Enabled;
    MatcherApplyType m_Type;
};

template <class T> class UIFieldTable {
public:
    explicit UIFieldTable(engine::ClassInfo& info)
        : m_Info(info)
    {
    }

    template <class C>
    UIFieldTable& Bind(std::string name, engine::Handle<C> T::*member, ComponentPathAttribute path = {})
    {
        return Add(std::move(name), member, std::move(path.Path), nullptr);
    }
    template <class C>
    UIFieldTable& Bind(std::string name, engine::Handle<C> T::*member, const ComponentMatcherAttribute& matcher,
        ComponentPathAttribute path = {})
    {
        return Add(std::move(name), member, std::move(path.Path), &matcher);
    }

private:
    template <class C>
    UIFieldTable& Add(
        std::string name, engine::Handle<C> T::*member, std::string path, const ComponentMatcherAttribute* matcher)
    {
        static_assert(std::is_base_of_v<engine::Component, C> && !std::is_same_v<engine::Component, C>,
            "a bound field holds a component class");
        for (const engine::FieldInfo& f : m_Info.fields)
            if (f.name == name)
                return *this; // registered before
        engine::FieldInfo field;
        field.name = std::move(name);
        field.kind = engine::SimpleTypeName<C>();
        field.path = std::move(path);
        // The found object is the target node; its first component of the field's type is stored.
        field.assign = [member](engine::Object& instance, engine::Object* found) {
            auto* node = dynamic_cast<engine::Node*>(found);
            if (!node)
                return;
            if (C* component = node->GetComponent<C>())
                static_cast<T&>(instance).*member = component;
        };
        field.read = [member](engine::Object& instance) -> engine::Object* {
            return (static_cast<T&>(instance).*member).Get();
        };
        if (matcher) {
            field.matcher = matcher->Matcher();
            field.matcherEnabled = matcher->Enabled();
            field.matcherType = static_cast<int>(matcher->Type());
        }
        m_Info.fields.push_back(std::move(field));
        return *this;
    }
    engine::ClassInfo& m_Info;
};
