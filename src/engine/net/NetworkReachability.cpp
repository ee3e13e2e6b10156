/*
 * Reads reachability from the current world's service, so code that runs without a world sees
 * itself as offline.
 */
#include "NetworkReachability.h"

#include "engine/World.h"

namespace engine::net {

NetworkReachability& NetworkReachability::Of(World& world)
{
    return world.Service<NetworkReachability>();
}

Reachability NetworkReachability::Current()
{
    World* world = World::Current();
    return world ? Of(*world).Get() : Reachability::NotReachable;
}

} // namespace engine::net
