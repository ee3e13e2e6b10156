#pragma once
// Stand-in for the host platform's facts: the running platform, its folders and the processor
// count. Each is a setting with a default, kept per world; the runner and the tests set them.

#include <string>

namespace engine {
class World;
}

namespace services {

// The platform numbers configurations are written for; 11 is the phone the view runs on.
enum class RuntimePlatform {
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

class HostPlatform {
public:
    static HostPlatform& Of(engine::World& world);
    // The current world's settings (a world must exist).
    static HostPlatform& Current();

    RuntimePlatform platform = RuntimePlatform::Android;
    // The installed application package (a folder here).
    std::string dataPath = "app";
    // Files shipped with the application.
    std::string streamingAssetsPath = "app/assets";
    // The application's writable folder.
    std::string persistentDataPath = "persistent";
    int processorCount = DefaultProcessorCount();

    bool IsEditor() const
    {
        return platform == RuntimePlatform::OSXEditor || platform == RuntimePlatform::WindowsEditor
            || platform == RuntimePlatform::LinuxEditor;
    }
    bool IsMobile() const { return platform == RuntimePlatform::Android || platform == RuntimePlatform::IPhonePlayer; }

    static int DefaultProcessorCount();
};

} // namespace services
