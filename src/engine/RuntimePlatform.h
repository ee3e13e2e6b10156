#pragma once
// The run-time platform the view reports, as numbered by the platform's enumeration. A setting of
// the current world: Android player (11) unless set otherwise, so phone configurations apply.

#include "World.h"

namespace engine {

enum class RuntimePlatform : int {
    OSXEditor = 0,
    OSXPlayer = 1,
    WindowsPlayer = 2,
    WindowsEditor = 7,
    IPhonePlayer = 8,
    Android = 11,
    LinuxPlayer = 13,
    LinuxEditor = 16,
    WebGLPlayer = 17,
};

struct PlatformSettings {
    RuntimePlatform platform = RuntimePlatform::Android;
};

// The current world's platform; Android when there is no world.
inline RuntimePlatform CurrentPlatform()
{
    World* world = World::Current();
    return world ? world->Service<PlatformSettings>().platform : RuntimePlatform::Android;
}

inline void SetCurrentPlatform(RuntimePlatform platform)
{
    CurrentWorld().Service<PlatformSettings>().platform = platform;
}

} // namespace engine
