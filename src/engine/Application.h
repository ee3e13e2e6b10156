#pragma once
// Stand-ins for the platform's application settings, kept per world: the target frame rate
// (which the host's frame loop honours when it runs on the wall clock; 0 or less: no cap) and the
// vertical sync count. The screen's size and orientation are engine::Screen's.

#include "World.h"

namespace engine {

class Application {
public:
    static Application& Of(World& world) { return world.Service<Application>(); }
    static Application& Current() { return Of(CurrentWorld()); }

    int targetFrameRate = -1;
    int vSyncCount = 0;
};

} // namespace engine
