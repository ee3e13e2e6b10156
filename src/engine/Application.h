#pragma once
// Stand-ins for the platform's application settings, kept per world: the target frame rate
// (which the host's frame loop honours when it runs on the wall clock; 0 or less: no cap) and the
// screen orientation.

#include "World.h"

namespace engine {

enum class ScreenOrientation { Unknown = 0, Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3, LandscapeRight = 4, AutoRotation = 5 };

class Application {
public:
    static Application& Of(World& world) { return world.Service<Application>(); }
    static Application& Current() { return Of(CurrentWorld()); }

    int targetFrameRate = -1;
    int vSyncCount = 0;
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
};

} // namespace engine
