#pragma once
// Shared helpers: the header-map joiner and the scene-wide component singleton.

#include "OrderedMap.h"

#include "engine/ClassRegistry.h"
#include "engine/TypeName.h"
#include "engine/World.h"

#include <optional>
#include <string>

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
};
