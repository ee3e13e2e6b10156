#pragma once
// Resources built into the application and loaded by name without the asset server: each name
// has a factory that makes a fresh node tree in a world. Registered once per process; loading an
// unknown name logs and gives none.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Node;
class World;

class BuiltinResources {
public:
    using Factory = std::function<Node*(World& world)>;

    // A later registration of a name replaces the earlier one.
    static void Register(std::string name, Factory factory);
    static bool Contains(std::string_view name);
    // A new top-level copy of the named resource, or none (logged "Builtin resource <name> is not found!").
    static Node* Load(World& world, std::string_view name);
};

} // namespace engine
