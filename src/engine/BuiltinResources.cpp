/*
 * Keeps a process-wide table of named factories and runs one to make a node tree in the given
 * world.
 */
#include "BuiltinResources.h"

#include "Log.h"

#include <map>

namespace engine {

namespace {

std::map<std::string, BuiltinResources::Factory, std::less<>>& Factories()
{
    // Built on first use, so registering during static initialisation works too.
    static std::map<std::string, BuiltinResources::Factory, std::less<>> factories;
    return factories;
}

} // namespace

void BuiltinResources::Register(std::string name, Factory factory)
{
    // An empty factory is ignored and leaves an earlier one in place.
    if (factory)
        Factories()[std::move(name)] = std::move(factory);
}

bool BuiltinResources::Contains(std::string_view name)
{
    return Factories().find(name) != Factories().end();
}

Node* BuiltinResources::Load(World& world, std::string_view name)
{
    auto it = Factories().find(name);
    Node* node = it != Factories().end() ? it->second(world) : nullptr;
    // Also reached when a known factory makes nothing.
    if (!node)
        LogError("Builtin resource " + std::string(name) + " is not found!");
    return node;
}

} // namespace engine
