#pragma once
// Shared helpers: the header-map joiner, the scene-wide component singleton, and the binding of
// component fields to child nodes by name (field tables, see UIFieldTable.h) with the control
// matchers.

#include "IPanel.h"
#include "Log.h"
#include "OrderedMap.h"

#include "engine/ClassRegistry.h"
#include "engine/Log.h"
#include "engine/TypeName.h"
#include "engine/World.h"

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

class XCommonUtility {
public:
    // key, connector, value, separator, ... in the map's order; none for an empty map.
    static std::optional<std::string> JoinDictBySplit(const OrderedMap<std::string, std::string>& dictHeader,
                                                      const std::string& connector, const std::string& separator);

    // The first active T in the scene, else a T added to the top-level node named after T
    // (created when missing).
    template <class T>
    static T* GetComponentSingleton()
    {
        engine::World& world = engine::CurrentWorld();
        if (T* found = world.FindComponent<T>())
            return found;
        std::string name = engine::SimpleTypeName<T>();
        engine::Node* node = FindActiveNode(world, name);
        if (!node)
            node = world.CreateNode(name);
        return node->AddComponent<T>();
    }

    // The T on the node, added when absent, with its fields bound; none (logged) for a null node.
    template <class T>
    static T* BindComponentAutomatically(engine::Node* obj)
    {
        if (!obj) {
            engine::LogError("Target object is null!");
            return nullptr;
        }
        T* component = obj->GetComponent<T>();
        if (!component) {
            if constexpr (std::is_abstract_v<T>) {
                engine::LogError(Log::Format("Type {0} is not found!", engine::SimpleTypeName<T>()));
                return nullptr;
            } else {
                component = obj->AddComponent<T>();
            }
        }
        BindFields(*component, *obj);
        return component;
    }

    // Switches the controls of the class's matcher fields by the first matching entry of
    // arrayMatchers (none: nothing changes). The component of the class on the node is added when
    // absent. None (logged) for a null node, an unknown class or one that cannot be added.
    static engine::Component* ApplyMatcherAttribute(
        engine::Node* obj, const std::string& typeName, const std::vector<std::string>* arrayMatchers);
    static engine::Component* ApplyMatcherAttribute(
        engine::Node* obj, const engine::ClassInfo* type, const std::vector<std::string>* arrayMatchers);

    // Fills the registered fields of the component's class from obj and its subtree (inactive
    // nodes included): a field's path, else the first node in depth-first pre-order named like the
    // field. A missing node is logged and skipped.
    static void BindFields(engine::Component& component, engine::Node& obj);
    // The registered class of that name; none with "Type is not found! " + name.
    static const engine::ClassInfo* FindType(const std::string& typeName);
    // The first component on the node whose class is type, else a new one; none (logged) when the
    // class cannot be added.
    static engine::Component* GetOrAddComponent(engine::Node& obj, const engine::ClassInfo& type);

private:
    // The first active node of that name, depth-first from the top-level nodes.
    static engine::Node* FindActiveNode(engine::World& world, const std::string& name);
};

class XCommonUtilityExtends {
public:
    // Class lookup by registered name; none when not registered.
    static const engine::ClassInfo* GetType(const std::string& typeName)
    {
        return engine::ClassRegistry::Instance().Find(typeName);
    }

    // The panel on the node of the named class: an existing panel of any class is reused, else
    // one of the class is added; its fields are then bound. None (logged) on failure.
    static IPanel* BindComponentAutomatically(engine::Node* obj, const std::string& typeName);
    static IPanel* BindComponentAutomatically(engine::Node* obj, const engine::ClassInfo* type);
    // As above with class T; none when the panel on the node is not a T.
    template <class T>
    static T* BindComponentAutomatically(engine::Node* obj)
    {
        return dynamic_cast<T*>(BindComponentAutomatically(obj, engine::ClassRegistry::Instance().Find<T>()));
    }
};
