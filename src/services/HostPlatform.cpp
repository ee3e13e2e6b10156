#include "HostPlatform.h"

#include "engine/World.h"

#include <thread>

namespace services {

HostPlatform& HostPlatform::Of(engine::World& world)
{
    return world.Service<HostPlatform>();
}

HostPlatform& HostPlatform::Current()
{
    return Of(engine::CurrentWorld());
}

int HostPlatform::DefaultProcessorCount()
{
    unsigned n = std::thread::hardware_concurrency();
    return n > 0 ? int(n) : 1;
}

} // namespace services
