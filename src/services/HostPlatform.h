#pragma once
// Stand-in for the host platform's facts: the running platform, its folders and the processor
// count. Each is a setting with a default, kept per world; the runner and the tests set them.

#include "engine/RuntimePlatform.h"

#include <string>

namespace services {

// The platform numbers configurations are written for: the engine's one setting.
using RuntimePlatform = engine::RuntimePlatform;

class HostPlatform {
public:
    static HostPlatform& Of(engine::World& world);
    // The current world's settings (a world must exist).
    static HostPlatform& Current();

    // The running platform (the world's setting, 11 unless set otherwise).
    RuntimePlatform Platform() const { return engine::CurrentPlatform(); }
    void SetPlatform(RuntimePlatform platform) { engine::SetCurrentPlatform(platform); }
    // The installed application package (a folder here).
    std::string dataPath = "app";
    // Files shipped with the application.
    std::string streamingAssetsPath = "app/assets";
    // The application's writable folder.
    std::string persistentDataPath = "persistent";
    int processorCount = DefaultProcessorCount();

    bool IsEditor() const
    {
        RuntimePlatform platform = Platform();
        return platform == RuntimePlatform::OSXEditor || platform == RuntimePlatform::WindowsEditor
            || platform == RuntimePlatform::LinuxEditor;
    }
    bool IsMobile() const
    {
        return Platform() == RuntimePlatform::Android || Platform() == RuntimePlatform::IPhonePlayer;
    }

    static int DefaultProcessorCount();

    // The device's unique id: a random UUID made once and kept in the persistent data folder
    // ("device_id"); kept in memory only when the folder cannot be written.
    const std::string& DeviceUniqueIdentifier();

private:
    std::string m_DeviceUniqueIdentifier;
};

} // namespace services
